// A finger on the page: taps where the page driver says a node can be touched.

import {settled} from './tap_bot.mjs';

export async function tap(page, name) {
  const at = await page.evaluate((n) => window.upturn.locate(n), name);
  if (!at) throw new Error(`nothing named ${name} to tap`);
  await page.touchscreen.tap(at.x, at.y);
}

// Play by touch, closing the tutorial first when it has opened for a new player (it does a
// second after start-up while the start screen shows); resolves once the deal has landed.
export async function startGame(page) {
  const end = Date.now() + 20000;
  for (;;) {
    const s = await page.evaluate(() => window.upturn.state());
    if (s.piles.Tableau6.length === 7 && settled(s)) return s;
    if (Date.now() > end) throw new Error('no deal: ' + JSON.stringify({active: s.active, panels: s.panels}));
    if (s.active.includes('TutoPanel')) await tap(page, 'CloseButton');
    else if (s.active.includes('StartPanel') && s.piles.Tableau6.length === 0) await tap(page, 'PlayButton');
    await page.waitForTimeout(400);
  }
}

