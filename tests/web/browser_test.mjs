// The browser build on a phone-sized page in Debian's Chromium, by real touch: Play, a legal
// drag, the board through the page driver, a reload that keeps the store, a screenshot that
// the window test's board check reads, and a whole game played to a win by a tapping finger.
//
//   node browser_test.mjs SITE_DIR CHECK_BOARD_PY UPTURN_BINARY PART    exit 0 pass, 1 fail, 77 skip
// PART is "basics" (everything but the whole game and the partial redraws), "win" (the whole
// game), "damage" (partial redraws against whole ones), "languages" (Korean and Japanese
// text), "touch" (what a finger sees and does), "idle" (the frames a page asks for), "tabs"
// (the game open in two tabs), "storage" (a browser that keeps nothing) or "install" (the
// first load and the installed page), so that ctest runs them at once.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {chromium} from 'playwright-core';
import {serve} from '../../web/tools/static_server.mjs';
import {TapBot, settled, winsHeadless} from './tap_bot.mjs';
import {startGame, tap} from './page_player.mjs';

const [site, checkBoard, binary, part] = process.argv.slice(2);
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

function findChromium() {
  if (process.env.UPTURN_CHROMIUM) return process.env.UPTURN_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

// The first numbered deal whose seven face-up cards are all pip cards: the board check reads
// a strip down each card's left margin, where a court card's figure would lie.
function plainTopsDeal(binary) {
  for (let deal = 1; deal < 200; deal++) {
    const out = execFileSync(binary, ['--headless', '--skip-splash', '--deal', String(deal), '--prefs',
                                      fs.mkdtempSync(path.join(os.tmpdir(), 'upturn-deal-'))],
                             {input: 'tap PlayButton\nwait 2.5\nstate\n', encoding: 'utf8'});
    const piles = JSON.parse(out.trim().split('\n').pop()).piles;
    const tops = [0, 1, 2, 3, 4, 5, 6].map((i) => piles[`Tableau${i}`].at(-1).id);
    if (tops.every((id) => !/_(Jack|Queen|King)$/.test(id))) return deal;
  }
  fail('no deal of the first 200 shows only pip cards');
}

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

// Finger gestures go in as the phone's own touch events, through the DevTools protocol.
async function touchDrag(cdp, from, to, steps = 12) {
  const point = (p) => [{x: p.x, y: p.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    const at = {x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

const kRanks = ['Ace', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
                'Jack', 'Queen', 'King'];
const card = (id) => {
  const [suit, rank] = id.split('_');
  return {id, suit, rank: kRanks.indexOf(rank) + 1, red: suit === 'hearts' || suit === 'diamonds'};
};

// A legal move between the face-up tops of the board: onto a tableau top of the other colour
// and one rank higher, or an ace onto an empty foundation.
function legalMove(piles) {
  const tops = [];
  for (const [name, cards] of Object.entries(piles)) {
    if (!name.startsWith('Tableau') && name !== 'Waste') continue;
    const top = cards[cards.length - 1];
    if (top && top.up) tops.push({pile: name, card: card(top.id)});
  }
  for (const from of tops) {
    if (from.card.rank === 1) return {card: from.card.id, target: 'Foundation0', from: from.pile};
    for (const onto of tops) {
      if (onto.pile === from.pile || !onto.pile.startsWith('Tableau')) continue;
      if (onto.card.red !== from.card.red && onto.card.rank === from.card.rank + 1)
        return {card: from.card.id, target: onto.card.id, from: from.pile, to: onto.pile};
    }
  }
  return null;
}

// Turns the stock by touch until a legal move between the board's tops shows.
async function untilLegalMove(page, state) {
  let move = legalMove(state.piles);
  for (let taps = 0; !move && taps < 30; taps++) {
    await tap(page, 'Stock');
    state = await waitFor(page, 'a stock turn', (s) => s.moving.length === 0 && s.queue.status === 'none');
    move = legalMove(state.piles);
  }
  if (!move) fail('no legal move in 30 stock turns');
  return {state, move};
}

async function waitFor(page, what, test, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await page.evaluate(() => window.upturn && window.upturn.state());
    if (state && test(state)) return state;
    if (Date.now() > end) fail(`${what}: not within ${seconds} s (last state: ${JSON.stringify(state).slice(0, 400)})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A page whose localStorage holds these entries ({name: text}, the preference store when
// only a text is given) before its first load, and not again on reload.
async function pageWithStore(browser, url, store) {
  const context = await browser.newContext(kPhone);
  const entries = typeof store === 'string' ? {'prefs.json': store} : store;
  await context.addInitScript((e) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [name, text] of Object.entries(e)) localStorage.setItem('upturn:' + name, text);
  }, entries);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  return page;
}

// The store in the browser keeps the file format and the damaged-store handling of the
// desktop: a stored store is read back, a damaged one is set aside byte for byte.
async function checkStore(browser, url) {
  const kept = await pageWithStore(browser, url, '{"Draw3":1}');
  let prefs = (await kept.evaluate(() => window.upturn.state())).prefs;
  if (prefs.Draw3 !== 1) fail('a stored preference was not read back: ' + JSON.stringify(prefs));
  await kept.reload();
  await kept.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'));
  prefs = (await kept.evaluate(() => window.upturn.state())).prefs;
  if (prefs.Draw3 !== 1) fail('a stored preference did not survive a reload: ' + JSON.stringify(prefs));

  const damaged = '{"Draw3": 1, "Sound';
  const broken = await pageWithStore(browser, url, damaged);
  const log = (await broken.evaluate(() => window.upturn.state())).log || [];
  if (!log.some((l) => l.includes('damaged'))) fail('no log line tells of the damaged store: ' + JSON.stringify(log));
  await broken.evaluate(() => window.upturn.command('frames 1'));  // what a frame changed is stored
  const entries = await broken.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.startsWith('upturn:')).map((k) => [k, localStorage.getItem(k)]));
  const aside = entries.filter(([k, v]) => k.startsWith('upturn:prefs.json.damaged-') && v === damaged);
  if (aside.length !== 1) fail('a damaged store was not set aside as it was: ' + JSON.stringify(entries));
}

// A deal the tapping player wins (found on the headless binary, whose deals are the page's),
// played on the page by a finger, each tap once the board has settled.
async function winByTouch(browser, server) {
  let seed = 1;
  while (!(await winsHeadless(binary, seed))) if (++seed > 200) fail('the tap player won none of 200 deals');
  const page = await (await browser.newContext(kPhone)).newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=${seed}&skip-splash`);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  const bot = new TapBot();
  let taps = 0;
  for (; taps < 500 && !state.isGameWon; taps++) {
    const name = bot.decide(state);
    if (!name) fail(`the player gave up on seed ${seed} after ${taps} taps`);
    await tap(page, name);
    await page.waitForTimeout(50);
    state = await waitFor(page, `the tap on ${name}`, (s) => s.isGameWon || settled(s), 30);
  }
  if (!state.isGameWon) fail(`seed ${seed} not won by touch in ${taps} taps`);
  const foundations = [0, 1, 2, 3].map((i) => state.piles['Foundation' + i].length);
  if (foundations.some((n) => n !== 13)) fail('won with foundations of ' + foundations);
  return {seed, taps};
}

// The page as it opens: the splash's first frame draws the title's cards, and the start
// screen follows.
async function checkSplash(browser, server) {
  const page = await (await browser.newContext(kPhone)).newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=3`);
  await page.waitForFunction(() => window.upturnFrames && window.upturnFrames.length > 0 && window.upturn);
  const white = await page.evaluate(() => {
    const at = window.upturn.locate('LogoArt'), canvas = document.getElementById('board');
    const r = canvas.getBoundingClientRect(), k = canvas.width / r.width;
    const x = Math.round((at.x - r.left) * k), y = Math.round((at.y - r.top) * k), half = 150;
    const px = canvas.getContext('2d').getImageData(x - half, y - half, 2 * half, 2 * half).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) n += px[i] > 235 && px[i + 1] > 235 && px[i + 2] > 225;
    return n / (px.length / 4);
  });
  if (white < 0.2) fail(`the splash's title shows ${Math.round(white * 100)} % card stock where its cards are`);
  // The splash lasts 3 s of the game's time: the page, which steps no frame while nothing
  // moves, must not make that several times longer.
  try {
    await page.waitForFunction(() => window.upturn.locate('PlayButton'), null, {timeout: 8000});
  } catch {
    fail('the start screen did not follow the splash within 8 s: ' + JSON.stringify(await page.evaluate(() => window.upturn.state().realTime)));
  }
}

// A phone held on its side gets the wide board, and turning it lays the board out again for
// the new shape, mid-game, with every card where its pile is drawn.
async function checkTurning(browser, url) {
  const context = await browser.newContext({...kPhone, viewport: {width: 844, height: 390}});
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  if (state.screen.layout !== 'wide') fail('a page on its side is not laid out wide: ' + JSON.stringify(state.screen));
  const inside = (s) => Object.entries(s.screen.tops).every(([, [x, y]]) =>
    x > 0 && y > 0 && x < s.screen.width && y < s.screen.height);
  if (!inside(state)) fail('a pile of the wide board is off the page: ' + JSON.stringify(state.screen));
  await page.setViewportSize({width: 390, height: 844});
  state = await waitFor(page, 'the board laid out for the turned page', (s) => s.screen.layout === 'portrait');
  if (state.screen.width !== 1170 || state.screen.height !== 2532 || !inside(state))
    fail('the turned page is not the portrait board: ' + JSON.stringify(state.screen));
  if (state.piles.Tableau6.length !== 7) fail('turning the page changed the deal: ' + JSON.stringify(state.piles.Tableau6));
  await context.close();
}

// A phone on its side with a notch: the page keeps the game inside the safe area (nothing
// under the notch or the home indicator), and its cards and menu buttons are a finger wide.
async function checkLandscapePhone(browser, url) {
  const context = await browser.newContext({...kPhone, viewport: {width: 844, height: 390}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const insets = {top: 0, left: 47, right: 47, bottom: 21};
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  const state = await startGame(page);
  const ratio = kPhone.deviceScaleFactor;
  const card = state.screen.cardSize[0] / ratio, button = 96 * state.screen.scale / ratio;
  if (card < 44 || button < 44)
    fail(`on a phone on its side cards are ${card.toFixed(1)} and buttons ${button.toFixed(1)} CSS pixels wide, under 44`);
  const r = await page.evaluate(() => {
    const b = document.getElementById('board').getBoundingClientRect();
    return {left: b.left, top: b.top, right: b.right, bottom: b.bottom};
  });
  const safe = {left: insets.left, top: insets.top, right: 844 - insets.right, bottom: 390 - insets.bottom};
  if (r.left < safe.left || r.top < safe.top || r.right > safe.right || r.bottom > safe.bottom)
    fail('the game lies outside the safe area: ' + JSON.stringify(r));
  for (const name of ['PauseButton', 'NewGameButton', 'UndoButton', 'Stock']) {
    const at = await page.evaluate((n) => window.upturn.locate(n), name);
    if (!at || at.x < safe.left || at.x > safe.right || at.y < safe.top || at.y > safe.bottom)
      fail(`${name} is outside the safe area: ${JSON.stringify(at)}`);
  }
  await context.close();
}

// Once opened, the page plays without the network: a reload while offline still starts it
// and deals.
async function checkOffline(browser, url) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  const kept = await page.evaluate(async () => {
    const timeout = new Promise((r) => setTimeout(() => r(false), 10000));
    if (!navigator.serviceWorker || !(await Promise.race([navigator.serviceWorker.ready, timeout]))) return false;
    for (let i = 0; i < 100; i++) {
      const cache = await caches.open('upturn-page');
      if (await cache.match('upturn.wasm')) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  });
  if (!kept) fail('the page was not kept for offline play');
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  const state = await startGame(page);
  if (state.piles.Tableau6.length !== 7) fail('offline, the page did not deal: ' + JSON.stringify(state.piles.Tableau6));
  // The page by its own name too.
  await page.goto(new URL('index.html', url).href);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000})
    .catch(() => fail('offline, /index.html did not open the game'));
  await context.close();
}

// A long game comes back in the page with its whole undo history: the history's file, kept in
// the store in chunks, is put back together, and a move rewrites only the last chunk. The game
// is played by the headless binary (the page would take a minute for it) and stored in chunks
// as the page stores a file, one character a byte.
async function checkResume(browser, url) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'upturn-long-'));
  const turns = 'tap Stock\nwait 0.35\n'.repeat(1000);
  const out = execFileSync(binary, ['--headless', '--skip-splash', '--seed', '3', '--prefs', folder],
                           {input: 'tap PlayButton\nwait 2.5\n' + turns + 'state\n', encoding: 'utf8'});
  const played = JSON.parse(out.trim().split('\n').pop());
  const entries = {};
  for (const name of fs.readdirSync(folder)) {
    const text = fs.readFileSync(path.join(folder, name)).toString('latin1');
    for (let i = 0, at = 0; at === 0 || at < text.length; i++, at += 16384)
      entries[i ? `${name}/${i}` : name] = text.substr(at, 16384);
  }
  const chunks = Object.keys(entries).filter((k) => k.startsWith('game.history.'));
  if (chunks.length < 2) fail('the long history fits one chunk: ' + JSON.stringify(chunks));
  const page = await pageWithStore(browser, url, entries);
  await page.waitForFunction(() => window.upturn.locate('ResumeButton'), null, {timeout: 15000});
  await tap(page, 'ResumeButton');
  let state = await waitFor(page, 'the resumed game', (s) => s.undo === played.undo && settled(s));
  if (JSON.stringify(state.piles) !== JSON.stringify(played.piles))
    fail('the resumed board is not the one played');
  const stored = () => page.evaluate((names) => names.map((k) => localStorage.getItem('upturn:' + k)), chunks);
  const before = await stored();
  const stock = await page.evaluate(() => window.upturn.locate('Stock'));
  await page.touchscreen.tap(stock.x, stock.y);
  state = await waitFor(page, 'a stock turn', (s) => s.undo === played.undo + 1 && settled(s));
  let after = await stored();
  for (let i = 0; i < 50 && after.join() === before.join(); i++) {
    await page.waitForTimeout(100);
    after = await stored();
  }
  const last = chunks.length - 1;
  if (after.slice(0, last).join() !== before.slice(0, last).join() || !(after[last].length > before[last].length))
    fail('a move did not only grow the history\'s last chunk: ' + JSON.stringify([before.map((c) => c && c.length), after.map((c) => c && c.length), state.undo]));
  await page.context().close();
}

// Play, a legal drag, the dealt board's picture, a loss and a setting kept across a reload, and
// the store's damaged-file handling.
async function basics(browser, server, url) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});

  // Play, by a finger on the button.
  let state = await startGame(page);

  // A legal move by dragging a finger.
  let move;
  ({state, move} = await untilLegalMove(page, state));
  const cdp = await context.newCDPSession(page);
  const from = await page.evaluate((n) => window.upturn.locate(n), move.card);
  const to = await page.evaluate((n) => window.upturn.locate(n), move.target);
  await touchDrag(cdp, from, to);
  state = await waitFor(page, `${move.card} dragged onto ${move.target}`, (s) => {
    const pile = move.to || 'Foundation0';
    return s.moving.length === 0 && s.piles[pile].some((c) => c.id === move.card);
  });
  if (state.moves < 1) fail('the drag counted no move');

  // The dealt board, as the window test reads it (on a fresh deal of the same seed, in a
  // browser of its own: a second tab of this one would find the game open here).
  const shotPage = await (await browser.newContext(kPhone)).newPage();
  await shotPage.goto(url);
  await shotPage.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  await startGame(shotPage);
  const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'upturn-web-')), 'board.png');
  await shotPage.locator('#board').screenshot({path: shot});
  try {
    execFileSync('python3', [checkBoard, shot], {stdio: 'inherit'});
  } catch {
    fail('the screenshot does not show a dealt board (kept at ' + shot + ')');
  }

  // A game abandoned after its first move counts a loss; the sound switched off in the
  // settings stays off; a reload keeps both.
  await tap(page, 'NewGameButton');
  state = await waitFor(page, 'the loss of the abandoned game', (s) =>
    s.statistics && s.statistics.Stat1card && s.statistics.Stat1card.loseCount === 1);
  await tap(page, 'SettingsButton');
  await waitFor(page, 'the settings panel', (s) => s.active.includes('SettingPanel'));
  const soundBefore = state.prefs.SoundEnabled;
  await tap(page, 'SoundButton');
  state = await waitFor(page, 'the sound switched', (s) => s.prefs.SoundEnabled !== soundBefore);
  const before = state.prefs;
  await page.reload();
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  const after = await page.evaluate(() => window.upturn.state());
  if (after.prefs.SoundEnabled !== before.SoundEnabled || after.prefs.Stat1card !== before.Stat1card)
    fail(`the store changed across a reload: ${JSON.stringify(before)} -> ${JSON.stringify(after.prefs)}`);
  if (!after.statistics || after.statistics.Stat1card.loseCount !== 1)
    fail('the loss did not survive a reload: ' + JSON.stringify(after.statistics));
  await checkStore(browser, url);
  await checkResume(browser, url);
  await checkSplash(browser, server);
  await checkOffline(browser, url);
  await checkTurning(browser, url);
  await checkLandscapePhone(browser, url);
  if (errors.length) fail('the page threw: ' + errors.join('; '));
  console.log(`PASS: played ${move.card} onto ${move.target} by touch; a loss and a setting kept across a reload; a damaged store set aside; the splash's title drawn at once; played offline; turned from wide to portrait`);
}

// The canvas as drawn in parts, frame after frame, against the same frame drawn whole: a
// pixel that differs is one a partial redraw left stale. Compared in one task of the page, so
// no frame is stepped in between.
async function partsMatchWhole(page, when) {
  const r = await page.evaluate(() => {
    const c = document.getElementById('board'), ctx = c.getContext('2d');
    const parts = ctx.getImageData(0, 0, c.width, c.height).data;
    Module._upturn_redraw_all();
    const whole = ctx.getImageData(0, 0, c.width, c.height).data;
    let differ = 0, worst = 0, at = -1;
    for (let i = 0; i < parts.length; i += 4) {
      const d = Math.max(Math.abs(parts[i] - whole[i]), Math.abs(parts[i + 1] - whole[i + 1]),
                         Math.abs(parts[i + 2] - whole[i + 2]));
      if (d > 0) differ++;
      if (d > worst) worst = d, at = i / 4;
    }
    return {differ, worst, x: at % c.width, y: Math.floor(at / c.width)};
  });
  if (r.differ > 0)
    fail(`${when}: ${r.differ} pixels drawn in parts differ from the frame drawn whole (up to ${r.worst}, e.g. at ${r.x},${r.y})`);
}

// A frame draws again only where it changed: after a deal, a drag (mid-way and dropped), the
// stock turned, the settings panel fading in and out, a new deal, the page turned and its
// pixel ratio changed, every pixel of the canvas is what a whole redraw of the same frame
// paints.
async function damage(browser, url) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  await partsMatchWhole(page, 'the dealt board');
  const drawsAfterDeal = await page.evaluate(() => ({...window.upturnDraws}));

  const cdp = await context.newCDPSession(page);
  const top = state.piles.Tableau6.at(-1).id;
  const from = await page.evaluate((n) => window.upturn.locate(n), top);
  const point = (x, y) => [{x, y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from.x, from.y)});
  for (let i = 1; i <= 20; i++) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(from.x - i * 6, from.y - i * 9)});
    await page.waitForTimeout(16);
  }
  await partsMatchWhole(page, 'a card held mid-drag');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  state = await waitFor(page, 'the dropped card back', (s) => settled(s));
  await partsMatchWhole(page, 'the card dropped back');
  const drag = await page.evaluate(() => ({...window.upturnDraws}));
  if (drag.part - drawsAfterDeal.part < 10)
    fail('the drag was not drawn in parts: ' + JSON.stringify({drawsAfterDeal, drag}));

  for (let turn = 0; turn < 3; turn++) {
    await tap(page, 'Stock');
    await page.waitForTimeout(60 + 40 * turn);
    await partsMatchWhole(page, `the stock turning (${turn + 1})`);
    await waitFor(page, 'the stock turned', (s) => settled(s));
    await partsMatchWhole(page, `the stock turned (${turn + 1})`);
  }
  await tap(page, 'SettingsButton');
  await page.waitForTimeout(80);
  await partsMatchWhole(page, 'the settings panel fading in');
  await waitFor(page, 'the settings panel', (s) => s.active.includes('SettingPanel') && settled(s));
  await page.waitForTimeout(400);
  await partsMatchWhole(page, 'the settings panel');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(80);
  await partsMatchWhole(page, 'the settings panel fading out');
  await waitFor(page, 'the settings panel closed', (s) => !s.active.includes('SettingPanel') && settled(s));
  await tap(page, 'NewGameButton');
  await page.waitForTimeout(300);
  await partsMatchWhole(page, 'a new deal on its way');
  await startGame(page);
  await partsMatchWhole(page, 'the new deal');

  // The page turned on its side and back, and its pixel ratio changed: the canvas takes a
  // new size, drawn whole, and the frames after it in parts again.
  const canvasSize = () => page.evaluate(() => {
    const c = document.getElementById('board');
    return [c.width, c.height, Math.round(c.clientWidth * devicePixelRatio), Math.round(c.clientHeight * devicePixelRatio)];
  });
  for (const [width, height, scale] of [[844, 390, 3], [390, 844, 3], [390, 844, 2]]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile: true});
    // The emulated ratio changes without the event a browser sends when a page moves to
    // another screen.
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await page.waitForFunction(([w, h]) => {
      const c = document.getElementById('board');
      return c.width === w && c.height === h;
    }, [width * scale, height * scale], {timeout: 5000}).catch(async () =>
      fail(`the canvas did not follow a page of ${width}x${height} at ${scale}: ${await canvasSize()}`));
    await waitFor(page, 'the board laid out again', (s) => settled(s));
    await page.waitForTimeout(200);
    await partsMatchWhole(page, `the page at ${width}x${height}, pixel ratio ${scale}`);
    await tap(page, 'Stock');
    await waitFor(page, 'the stock turned', (s) => settled(s));
    await partsMatchWhole(page, `the stock turned at ${width}x${height}, pixel ratio ${scale}`);
  }
  const draws = await page.evaluate(() => window.upturnDraws);
  await context.close();
  return draws;
}

// The share of card stock (near-white pixels) in a square of the canvas around a point of the
// page, read once the frames the page owes have been drawn.
async function cardStockAround(page, at, half = 20) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(([p, h]) => {
    const c = document.getElementById('board'), r = c.getBoundingClientRect(), k = c.width / r.width;
    const x = Math.round((p.x - r.left) * k), y = Math.round((p.y - r.top) * k);
    const px = c.getContext('2d').getImageData(x - h, y - h, 2 * h, 2 * h).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) n += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200;
    return n / (px.length / 4);
  }, [at, half]);
}

// A card dragged by a finger is drawn under it on every frame of the drag.
async function checkDragDrawn(page, cdp, state) {
  const pile = 'Tableau6';
  const point = (p) => [{x: p.x, y: p.y, id: 1}];
  const top = state.piles[pile].at(-1).id;
  const from = await page.evaluate((n) => window.upturn.locate(n), top);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  // Down and to the left, over cloth no card lies on.
  for (let i = 1; i <= 10; i++) {
    const at = {x: from.x - i * 12, y: from.y + i * 30};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
    const under = await cardStockAround(page, at);
    if (under < 0.5)
      fail(`mid-drag (step ${i}) the finger shows ${Math.round(under * 100)} % card stock: ${top} is not drawn under it`);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await waitFor(page, 'the dragged card back on its pile', (s) => settled(s) && s.piles[pile].at(-1).id === top);
}

// A finger put down on a node, slid `by` CSS pixels to the right in a few moves, held there
// `holdMs` and lifted.
async function slide(page, cdp, name, by, holdMs = 0) {
  const from = await page.evaluate((n) => window.upturn.locate(n), name);
  const point = (dx) => [{x: from.x + dx, y: from.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let i = 1; i <= 3; i++) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(by * i / 3)});
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// A finger that slides less than the touch slop (8 CSS pixels) taps, at the phone's pixel
// ratio of 3, on a card, the stock and a button alike; a long press taps too; a longer slide
// on a card drags it. A card's tap sends it where it fits (a move counted, undone after).
async function checkSlop(page, cdp, state) {
  let move;
  ({state, move} = await untilLegalMove(page, state));
  const moved = (s) => settled(s) && s.moves === state.moves + 1;
  const cases = [
    {what: 'a card slid 5 px', node: move.card, by: 5, done: moved},
    {what: 'a card held 800 ms', node: move.card, by: 0, hold: 800, done: moved},
    {what: 'the stock slid 5 px', node: 'Stock', by: 5,
     done: (s) => settled(s) && JSON.stringify(s.piles.Waste) !== JSON.stringify(state.piles.Waste)},
    {what: 'a button slid 5 px', node: 'SettingsButton', by: 5, done: (s) => s.active.includes('SettingPanel')},
  ];
  for (const c of cases) {
    await slide(page, cdp, c.node, c.by, c.hold);
    await waitFor(page, `${c.what} taps`, c.done, 5);
    if (c.node === 'SettingsButton') await page.keyboard.press('Escape');
    else if (c.node !== 'Stock') await tap(page, 'UndoButton');
    state = await waitFor(page, `after ${c.what}`, (s) => settled(s) && !s.active.includes('SettingPanel') &&
                          s.piles[move.from].some((x) => x.id === move.card));
  }
  await slide(page, cdp, move.card, 14);
  const after = await waitFor(page, 'a card slid 14 px dropped back', (s) => settled(s));
  if (after.moves !== state.moves || after.piles[move.from].at(-1).id !== move.card)
    fail('a slide of 14 px did not drag the card (it moved): ' + JSON.stringify({moves: after.moves, from: after.piles[move.from]}));
}

// Touch on a phone: the dragged card is drawn under the finger; a short slide is a tap.
async function touch(browser, url) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  const state = await startGame(page);
  const cdp = await context.newCDPSession(page);
  await checkDragDrawn(page, cdp, state);
  await checkSlop(page, cdp, state);
  await context.close();
}

// The animation frames the page asks the browser for, counted from its first script on.
async function countFrameRequests(context) {
  await context.addInitScript(() => {
    window.upturnFramesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.upturnFramesAsked++;
      return ask(callback);
    };
  });
}

// What the page has asked for and stepped so far.
const pacing = (page) => page.evaluate(() => ({asked: window.upturnFramesAsked, stepped: window.upturnFrames.length,
                                              time: window.upturn.state().timeText}));

// The page as a phone's system shows and hides it (another tab, the home screen).
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// A page with nothing moving asks the browser for no frame: on a dealt board before the first
// move for 3 s, none at all; once the clock runs, about one a second for its second. Out of
// sight it asks for none and steps none, a drag under way ends (the card goes back), the
// clock stops; in sight again the game goes on where it was.
async function idle(browser, url) {
  const context = await browser.newContext(kPhone);
  await countFrameRequests(context);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  await page.waitForTimeout(1500);  // what the deal left to do (the game saved, pictures painted ahead)
  let before = await pacing(page);
  await page.waitForTimeout(3000);
  let after = await pacing(page);
  if (after.asked !== before.asked || after.stepped !== before.stepped)
    fail(`a dealt board left alone asked for ${after.asked - before.asked} frames and stepped ${after.stepped - before.stepped} in 3 s`);

  await tap(page, 'Stock');
  state = await waitFor(page, 'the clock running', (s) => settled(s) && s.gameStart);
  await page.waitForTimeout(500);
  before = await pacing(page);
  await page.waitForTimeout(3000);
  after = await pacing(page);
  if (after.asked - before.asked > 8 || after.time === before.time)
    fail(`with the clock running the page asked for ${after.asked - before.asked} frames in 3 s, the clock from ${before.time} to ${after.time}`);

  // Out of sight in the middle of a drag.
  const top = state.piles.Tableau6.at(-1).id;
  const cdp = await context.newCDPSession(page);
  const from = await page.evaluate((n) => window.upturn.locate(n), top);
  const point = (dy) => [{x: from.x, y: from.y + dy, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let i = 1; i <= 5; i++) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(i * 20)});
    await page.waitForTimeout(20);
  }
  await setHidden(page, true);
  before = await pacing(page);
  await page.waitForTimeout(3000);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  after = await pacing(page);
  if (after.asked !== before.asked || after.stepped !== before.stepped || after.time !== before.time)
    fail('out of sight the page went on: ' + JSON.stringify({before, after}));
  await setHidden(page, false);
  state = await waitFor(page, 'the dragged card back on its pile', (s) => settled(s) && s.piles.Tableau6.at(-1).id === top);
  const seconds = (t) => Number(t.split(':')[0]) * 60 + Number(t.split(':')[1]);
  if (seconds(state.timeText) > seconds(before.time) + 1)
    fail(`the clock counted the time out of sight: ${before.time} when hidden, ${state.timeText} when shown again`);
  await context.close();
}

const english = JSON.parse(fs.readFileSync(new URL('../../assets/locale_en.json', import.meta.url), 'utf8'))
  .items.reduce((o, item) => ({...o, [item.key]: item.value}), {});

// The page's notice, once it shows (kind 1: the game is open in another tab).
async function noticeOf(page, kind, which) {
  await page.waitForSelector(`#upturn-notice[data-kind="${kind}"]`, {state: 'visible', timeout: 10000})
    .catch(() => fail(`the ${which} tab shows no notice of kind ${kind}`));
  return page.evaluate(() => document.getElementById('upturn-notice-text').textContent);
}

// Each page counts what it writes to the store.
async function countStoreWrites(context) {
  await context.addInitScript(() => {
    window.upturnStoreWrites = 0;
    const set = Storage.prototype.setItem, remove = Storage.prototype.removeItem;
    Storage.prototype.setItem = function (k, v) {
      if (String(k).startsWith('upturn:')) window.upturnStoreWrites++;
      return set.call(this, k, v);
    };
    Storage.prototype.removeItem = function (k) {
      if (String(k).startsWith('upturn:')) window.upturnStoreWrites++;
      return remove.call(this, k);
    };
  });
}

// The saved game resumed by touch, closing the tutorial first when it has opened.
async function resume(page) {
  const end = Date.now() + 15000;
  for (;;) {
    const s = await page.evaluate(() => window.upturn.state());
    if (!s.active.includes('StartPanel') && !s.active.includes('TutoPanel') && settled(s)) return s;
    if (Date.now() > end) fail('the saved game did not resume: ' + JSON.stringify(s.active));
    if (s.active.includes('TutoPanel')) await tap(page, 'CloseButton');
    else if (s.active.includes('StartPanel')) await tap(page, 'ResumeButton');
    await page.waitForTimeout(400);
  }
}

const storeWrites = (page) => page.evaluate(() => window.upturnStoreWrites);
const boardOf = (s) => JSON.stringify({piles: s.piles, moves: s.moves});

// One game in two tabs: the second neither starts it nor writes the store, and says that it
// is open in the other tab; "Play here" hands the store over (the first tab stores its game,
// stops writing and says so) and the game goes on in the second, no loss recorded; a reload
// keeps it; the first tab takes it back the same way. With Web Locks, and without them
// (the entry in localStorage that the tabs watch).
async function twoTabs(browser, url, withLocks) {
  const context = await browser.newContext(kPhone);
  if (!withLocks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
  await countStoreWrites(context);
  const a = await context.newPage();
  await a.goto(url);
  await a.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  await startGame(a);
  await tap(a, 'Stock');
  await waitFor(a, 'a stock turn in the first tab', (s) => settled(s) && s.moves === 1);

  const b = await context.newPage();
  await b.goto(url);
  const said = await noticeOf(b, 1, 'second');
  if (said !== english.lo_othertab) fail('the second tab says: ' + said);
  if (await b.evaluate(() => window.upturn && window.upturn.locate('PlayButton')))
    fail('the second tab started the game while the first has it');
  await tap(a, 'Stock');
  let played = await waitFor(a, 'the first tab playing on', (s) => settled(s) && s.moves === 2);
  await a.waitForTimeout(500);
  if (await storeWrites(b)) fail(`the second tab wrote the store ${await storeWrites(b)} times`);

  await b.tap('#upturn-notice-button');
  if ((await noticeOf(a, 1, 'first')) !== english.lo_othertab) fail('the first tab does not say where the game went');
  await b.waitForFunction(() => window.upturn && window.upturn.locate('ResumeButton'), null, {timeout: 15000})
    .catch(() => fail('the second tab does not offer the first tab\'s game'));
  await resume(b);
  let resumed = await waitFor(b, 'the game resumed in the second tab', (s) => settled(s) && s.moves === played.moves);
  if (boardOf(resumed) !== boardOf(played)) fail('the second tab resumed another board than the first tab left');
  const losses = (s) => s.statistics.Stat1card.loseCount + s.statistics.Stat3card.loseCount;
  if (losses(resumed) !== 0) fail('handing the game over recorded a loss: ' + JSON.stringify(resumed.statistics));

  const aWrites = await storeWrites(a);
  await tap(b, 'Stock');
  played = await waitFor(b, 'the second tab playing on', (s) => settled(s) && s.moves === 3);
  await b.waitForTimeout(500);
  if ((await storeWrites(a)) !== aWrites) fail('the first tab wrote the store after handing it over');
  await b.reload();
  await b.waitForFunction(() => window.upturn && window.upturn.locate('ResumeButton'), null, {timeout: 15000});
  await resume(b);
  resumed = await waitFor(b, 'the game resumed after a reload', (s) => settled(s) && s.moves === played.moves);
  if (boardOf(resumed) !== boardOf(played)) fail('a reload of the second tab lost its game');

  await a.tap('#upturn-notice-button');
  await noticeOf(b, 1, 'second');
  await a.waitForFunction(() => window.upturn && window.upturn.locate('ResumeButton'), null, {timeout: 15000})
    .catch(() => fail('the first tab could not take the game back'));
  await resume(a);
  resumed = await waitFor(a, 'the game back in the first tab', (s) => settled(s) && s.moves === played.moves);
  if (boardOf(resumed) !== boardOf(played) || losses(resumed) !== 0)
    fail('the game taken back is not the one the second tab left');
  await context.close();
}

// A browser whose storage is full: the page says so once, on screen, in the player's language
// (German here), and plays on.
async function fullStorage(browser, url) {
  const context = await browser.newContext(kPhone);
  // Full before the game's first write.
  await context.addInitScript(() => {
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const filler = 'x'.repeat(size);
      for (let i = 0; ; i++) {
        try {
          localStorage.setItem(`filler-${size}-${i}`, filler);
        } catch {
          break;
        }
      }
    }
  });
  const page = await context.newPage();
  await page.goto(url);
  const german = JSON.parse(fs.readFileSync(new URL('../../assets/locale_de.json', import.meta.url), 'utf8'))
    .items.reduce((o, item) => ({...o, [item.key]: item.value}), {});
  const said = await noticeOf(page, 0, 'full');
  if (said !== german.lo_unsaved) fail('the full storage notice says: ' + said);
  await page.tap('#upturn-notice-button');
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  await tap(page, 'Stock');
  state = await waitFor(page, 'a stock turn unsaved', (s) => settled(s) && s.moves === 1);
  await page.waitForTimeout(500);
  if (await page.evaluate(() => document.getElementById('upturn-notice').style.display !== 'none'))
    fail('the full storage was told twice');
  await context.close();
}

// A PNG's pixels as the page decodes them: whether every one is opaque.
const opaquePicture = (page, file) => page.evaluate(async (f) => {
  const img = new Image();
  img.src = f;
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.naturalWidth, c.height = img.naturalHeight;
  const x = c.getContext('2d');
  x.drawImage(img, 0, 0);
  const px = x.getImageData(0, 0, c.width, c.height).data;
  for (let i = 3; i < px.length; i += 4) if (px[i] !== 255) return false;
  return true;
}, file);

// What a first visit and an installed page get: a progress indicator within 200 ms while the
// game loads (held back here), the files compressed as the server keeps them, opaque touch
// and maskable icons, and a page whose language, canvas label and fonts follow the game's.
async function install(browser, server) {
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  let release;
  const held = new Promise((r) => (release = r));
  await page.route('**/upturn.wasm', async (route) => {
    await held;
    await route.continue();
  });
  const encodings = {};
  page.on('response', (r) => (encodings[new URL(r.url()).pathname] = r.headers()['content-encoding']));
  await page.goto(base + '?seed=3&skip-splash&lang=jp', {waitUntil: 'commit'});
  await page.waitForTimeout(200);
  const shown = await page.evaluate(() => {
    const bar = document.getElementById('loading');
    return !!bar && bar.getBoundingClientRect().width > 0;
  });
  if (!shown) fail('no progress indicator 200 ms into the load');
  release();
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  await page.waitForFunction(() => !document.getElementById('loading'), null, {timeout: 5000})
    .catch(() => fail('the progress indicator stayed after the game drew'));
  for (const file of ['/upturn.wasm', '/upturn.js'])
    if (encodings[file] !== 'gzip') fail(`${file} was not sent compressed: ${JSON.stringify(encodings)}`);

  const japanese = JSON.parse(fs.readFileSync(new URL('../../assets/locale_jp.json', import.meta.url), 'utf8'))
    .items.reduce((o, item) => ({...o, [item.key]: item.value}), {});
  const shows = await page.evaluate(() => ({lang: document.documentElement.lang,
                                            label: document.getElementById('board').getAttribute('aria-label'),
                                            face: window.upturnTextFace(20, false)}));
  if (shows.lang !== 'ja' || shows.label !== japanese.lo_canvaslabel)
    fail('the page does not follow the game\'s Japanese: ' + JSON.stringify(shows));
  if (!(shows.face.indexOf('CJK JP') < shows.face.indexOf('CJK KR') && shows.face.indexOf('CJK JP') < shows.face.indexOf('Nanum')))
    fail('Japanese is not drawn with a Japanese face first: ' + shows.face);

  const manifest = await (await page.request.get(base + 'manifest.webmanifest')).json();
  const maskable = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable'));
  if (!maskable) fail('the manifest names no maskable icon');
  const touch = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
  for (const file of [touch, base + maskable.src])
    if (!(await opaquePicture(page, file))) fail(`${file} has pixels that are not opaque`);
  await context.close();
}

// Letters the page's fonts have no glyph for are drawn as the first face's missing-glyph
// box, the same for every such letter: a letter drawn just as an unassigned code point is
// one the page cannot show. The font list is the page's own (window.upturnTextFace).
async function lettersWithoutGlyph(page, text) {
  return page.evaluate((letters) => {
    const c = document.createElement('canvas');
    c.width = c.height = 96;
    const x = c.getContext('2d', {willReadFrequently: true});
    x.font = window.upturnTextFace(64, false);
    const draw = (ch) => {
      x.clearRect(0, 0, 96, 96);
      x.fillText(ch, 8, 72);
      return x.getImageData(0, 0, 96, 96).data.join();
    };
    const box = draw('\u0378');
    return letters.filter((ch) => draw(ch) === box);
  }, [...new Set(text.replace(/[\s\p{P}\p{S}\d]/gu, ''))]);
}

// The settings panel in Korean and Japanese, as a phone shows it: its captions and buttons
// read as the window test reads them, and every letter of the language's texts has a glyph
// in the page's fonts (a phone brings its script's own; this machine has Debian's).
async function languages(browser, server, checkPanels) {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'upturn-web-lang-'));
  for (const lang of ['kr', 'jp']) {
    // A player with a few finished games, so that the tutorial stays away; the panel opens
    // over the start screen, as the window test opens it.
    const page = await pageWithStore(browser, `http://127.0.0.1:${server.address().port}/?seed=1&skip-splash&lang=${lang}`,
                                     JSON.stringify({Stat1card: JSON.stringify({winCount: 3, loseCount: 1})}));
    const context = page.context();
    await tap(page, 'SettingsButton');
    await waitFor(page, 'the settings panel', (s) => s.active.includes('SettingPanel') && settled(s));
    await page.waitForTimeout(600);  // the panel's fade
    const shot = path.join(shots, `settings-${lang}.png`);
    await page.locator('#board').screenshot({path: shot});
    const size = await page.evaluate(() => [document.getElementById('board').width, document.getElementById('board').height]);
    try {
      execFileSync('python3', [checkPanels, shot, 'settings', `${size[0]}x${size[1]}@480`, 'android'], {stdio: 'inherit'});
    } catch {
      fail(`the ${lang} settings panel does not read as one (kept at ${shot})`);
    }
    const strings = JSON.parse(fs.readFileSync(new URL(`../../assets/locale_${lang}.json`, import.meta.url), 'utf8'));
    const text = strings.items.map((item) => item.value).join(' ');
    const missing = await lettersWithoutGlyph(page, text);
    if (missing.length) fail(`${lang}: the page draws ${missing.length} letters as boxes: ${missing.slice(0, 20).join('')}`);
    await context.close();
  }
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('SKIP: no chromium on PATH (install Debian\'s chromium package)');
    process.exit(77);
  }
  let browser;
  try {
    browser = await chromium.launch({
      executablePath,
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync'],
    });
  } catch (e) {
    console.log('SKIP: chromium could not start: ' + String(e.message).split('\n')[0]);
    process.exit(77);
  }
  const server = await serve(site);
  try {
    if (part === 'languages') {
      await languages(browser, server, checkBoard.replace(/check_board\.py$/, 'check_panels.py'));
      console.log('PASS: the Korean and Japanese settings panels read, every letter with a glyph');
    } else if (part === 'damage') {
      const d = await damage(browser, `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash`);
      console.log(`PASS: frames drawn in parts (${d.part}, ${d.whole} whole, ${(100 * d.share / (d.part + d.whole)).toFixed(1)} % of the canvas each on average) end as drawn whole`);
    } else if (part === 'tabs') {
      const url = `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash`;
      await twoTabs(browser, url, true);
      console.log('with Web Locks: one game');
      await twoTabs(browser, url, false);
      console.log('PASS: two tabs keep one game and one record, with Web Locks and without');
    } else if (part === 'install') {
      await install(browser, server);
      console.log('PASS: a progress indicator at once, compressed files, opaque icons, the page in Japanese');
    } else if (part === 'storage') {
      await fullStorage(browser, `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash&lang=de`);
      console.log('PASS: full storage is told once, on screen, in German');
    } else if (part === 'idle') {
      await idle(browser, `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash`);
      console.log('PASS: a board left alone asks for no frame; out of sight the game pauses');
    } else if (part === 'touch') {
      await touch(browser, `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash`);
      console.log('PASS: a dragged card is drawn under the finger; a slide within the touch slop and a long press tap');
    } else if (part === 'win') {
      const won = await winByTouch(browser, server);
      console.log(`PASS: seed ${won.seed} won by touch in ${won.taps} taps`);
    } else {
      const deal = plainTopsDeal(binary);
      await basics(browser, server, `http://127.0.0.1:${server.address().port}/?deal=${deal}&skip-splash`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => fail(e.stack || String(e)));
