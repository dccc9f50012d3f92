// A player who only taps: a card that can go up to a foundation, a face-up run whose move
// turns a card or empties a pile, the waste's top card where it fits, else the stock; the
// autocomplete offer is taken. The game's own tap-to-move picks each card's destination.
// It decides from the driver's state line alone, so the same player plays the headless
// binary (to find a deal it wins) and the page by touch.

import {spawn} from 'node:child_process';
import readline from 'node:readline';

const kRanks = ['Ace', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
                'Jack', 'Queen', 'King'];

function card(c) {
  const [suit, rank] = c.id.split('_');
  return {id: c.id, suit, rank: kRanks.indexOf(rank) + 1, red: suit === 'hearts' || suit === 'diamonds', up: c.up};
}

const onFoundation = (piles, c) => [0, 1, 2, 3].some((i) => {
  const f = piles['Foundation' + i];
  const top = f.length ? card(f[f.length - 1]) : null;
  return top ? top.suit === c.suit && top.rank + 1 === c.rank : c.rank === 1;
});

const onTableau = (piles, c, except) => [0, 1, 2, 3, 4, 5, 6].some((i) => {
  if ('Tableau' + i === except) return false;
  const t = piles['Tableau' + i];
  if (!t.length) return c.rank === 13;
  const top = card(t[t.length - 1]);
  return top.up && top.red !== c.red && top.rank === c.rank + 1;
});

export class TapBot {
  constructor() {
    this.stockTapsWithoutPlay = 0;
  }

  // The name of the node to tap next, or null when the player gives up.
  decide(state) {
    if (state.autocompleteOffer) return 'AutocompleteButton';
    const piles = state.piles;
    const play = (name) => {
      this.stockTapsWithoutPlay = 0;
      return name;
    };
    const tableaus = [0, 1, 2, 3, 4, 5, 6].map((i) => ['Tableau' + i, piles['Tableau' + i].map(card)]);
    const waste = piles.Waste.map(card);
    const wasteTop = waste[waste.length - 1];
    for (const [, cards] of tableaus) {
      const top = cards[cards.length - 1];
      if (top && top.up && onFoundation(piles, top)) return play(top.id);
    }
    if (wasteTop && onFoundation(piles, wasteTop)) return play(wasteTop.id);
    for (const [name, cards] of tableaus) {
      const base = cards.findIndex((c) => c.up);
      if (base < 0) continue;
      const useful = base > 0 || cards[base].rank !== 13;  // a king alone gains nothing
      if (useful && onTableau(piles, cards[base], name)) return play(cards[base].id);
    }
    if (wasteTop && onTableau(piles, wasteTop, null)) return play(wasteTop.id);
    const cycle = piles.Stock.length + waste.length;
    if (cycle === 0 || this.stockTapsWithoutPlay > cycle + 2) return null;
    this.stockTapsWithoutPlay++;
    return 'Stock';
  }
}

export const settled = (s) => !s.boardLocked && s.moving.length === 0 && s.queue.status === 'none' &&
  s.queue.waiting === 0 && !s.hintMode;

// Plays one seed on the headless binary; true when the tap player wins it.
export async function winsHeadless(binary, seed, maxTaps = 500) {
  const child = spawn(binary, ['--headless', '--skip-splash', '--seed', String(seed), '--prefs',
                               `/tmp/upturn-bot-${process.pid}-${seed}`], {stdio: ['pipe', 'pipe', 'ignore']});
  const lines = readline.createInterface({input: child.stdout})[Symbol.asyncIterator]();
  const ask = async (commands) => {
    child.stdin.write(commands.join('\n') + '\nstate\n');
    for (;;) {
      const {value, done} = await lines.next();
      if (done) throw new Error('the headless game ended early');
      if (value.startsWith('{"frame"')) return JSON.parse(value);
    }
  };
  try {
    let state = await ask(['tap PlayButton', 'wait 2.5']);
    const bot = new TapBot();
    for (let taps = 0; taps < maxTaps && !state.isGameWon; taps++) {
      const name = bot.decide(state);
      if (!name) return false;
      state = await ask([`tap ${name}`, 'wait 0.6']);
      for (let w = 0; w < 40 && !settled(state) && !state.isGameWon; w++) state = await ask(['wait 0.5']);
    }
    return state.isGameWon;
  } finally {
    child.stdin.end();
    child.kill();
  }
}
