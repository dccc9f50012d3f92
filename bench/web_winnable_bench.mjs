// "Still winnable?" on the page, where there are no threads: each position the board comes to
// rest in is solved in slices of the frames that follow. A tapping player plays the same deals
// with the setting off and on, waiting after each move for the answer; the bench prints the
// game's own time per frame, the browser's frames missed while playing, what the indicator
// answered and how long it showed "thinking" first.
//
//   bash scripts/build.sh --web && node bench/web_winnable_bench.mjs build-web/site [ROUNDS] [TAPS]

import {createRequire} from 'node:module';
import {serve} from '../web/tools/static_server.mjs';
import {startGame, tap} from '../tests/web/page_player.mjs';
import {TapBot, settled} from '../tests/web/tap_bot.mjs';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const {chromium} = require('playwright-core');
const [site, roundsArg, tapsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 3), taps = Number(tapsArg || 40);
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const median = (xs) => pct(xs, 0.5);
const range = (xs) => `${median(xs).toFixed(1)} (${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)})`;

// One deal played by taps with the setting as given; what its frames cost.
async function play(browser, url, on) {
  const context = await browser.newContext(kPhone);
  await context.addInitScript((v) => {
    localStorage.setItem('upturn:prefs.json', JSON.stringify({StillWinnable: v}));
    window.upturnRafs = [];
    const tick = (t) => {
      window.upturnRafs.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }, on ? 1 : 0);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 15000});
  let state = await startGame(page);
  await page.waitForTimeout(1500);  // the faces painted ahead, as a player looks at the deal
  const n0 = await page.evaluate(() => window.upturnFrames.length);
  const t0 = await page.evaluate(() => performance.now());
  const bot = new TapBot(), answers = {}, waits = [];
  for (let i = 0; i < taps && !state.isGameWon; i++) {
    const name = bot.decide(state);
    if (!name) break;
    await tap(page, name);
    await page.waitForTimeout(50);
    for (let w = 0; w < 100; w++) {
      state = await page.evaluate(() => window.upturn.state());
      if (settled(state)) break;
      await page.waitForTimeout(100);
    }
    // The solve goes on over frames: the answer is the one shown once it is in.
    const asked = await page.evaluate(() => performance.now());
    for (let w = 0; w < 100 && state.stillWinnable === 'thinking'; w++) {
      await page.waitForTimeout(50);
      state = await page.evaluate(() => window.upturn.state());
    }
    if (on) waits.push(await page.evaluate(() => performance.now()) - asked);
    answers[state.stillWinnable] = (answers[state.stillWinnable] || 0) + 1;
  }
  const frames = await page.evaluate((n) => window.upturnFrames.slice(n), n0);
  const gaps = await page.evaluate((a) => {
    const t = window.upturnRafs.filter((x) => x >= a);
    return t.slice(1).map((x, i) => x - t[i]);
  }, t0);
  await context.close();
  const took = frames.map(([, ms]) => ms);
  return {p99: pct(took, 0.99), max: Math.max(...took), slow: took.filter((ms) => ms > 16.7).length,
          missed: gaps.filter((g) => g > 25).length, answers, wait: waits.length ? median(waits) : 0};
}

const browser = await chromium.launch({executablePath: process.env.UPTURN_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking']});
const server = await serve(site);
const rows = {off: [], on: []};
for (let r = 0; r < rounds; r++) {
  const url = `http://127.0.0.1:${server.address().port}/?seed=${3 + r}&skip-splash`;
  for (const on of [false, true]) rows[on ? 'on' : 'off'].push(await play(browser, url, on));
}
await browser.close();
server.close();
console.log(`${rounds} deals (seeds 3–${2 + rounds}), up to ${taps} taps each, 390x844 at device scale 3; median (min–max):`);
console.log('| "Still winnable?" | game time per frame, 99th pct (ms) | longest frame (ms) | frames over 16.7 ms | browser frames missed | answers | wait for the answer, median (ms) |');
console.log('|---|---|---|---|---|---|---|');
for (const [name, rs] of Object.entries(rows)) {
  const answers = {};
  for (const x of rs) for (const [k, v] of Object.entries(x.answers)) answers[k] = (answers[k] || 0) + v;
  console.log(`| ${name} | ${range(rs.map((x) => x.p99))} | ${range(rs.map((x) => x.max))} | ` +
              `${range(rs.map((x) => x.slow))} | ${range(rs.map((x) => x.missed))} | ${JSON.stringify(answers)} | ` +
              `${range(rs.map((x) => x.wait))} |`);
}
