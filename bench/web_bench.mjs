// Size and speed of the browser build on a phone-sized page in Debian's Chromium: what a
// static server sends (gzip), the first drawn frame after the page load, frame times during
// the deal and a drag (the game's frames, and the browser's own animation frames, in which a
// gap is a frame missed on screen), and long tasks from the tap on Play on (after 3 s on the
// start screen).
// The first frame is taken twice: the splash a player sees first, and the start screen
// when the splash is skipped (which paints the board's art at once).
//
//   bash scripts/build.sh --web && node bench/web_bench.mjs build-web/site [ROUNDS]

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';
import {serve} from '../web/tools/static_server.mjs';
import {startGame} from '../tests/web/page_player.mjs';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const {chromium} = require('playwright-core');
const [site, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 5);
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const range = (xs) => `${median(xs).toFixed(1)} (${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)})`;

let total = 0;
console.log('| file | bytes | gzip -9 |\n|---|---|---|');
for (const name of fs.readdirSync(site).sort()) {
  const body = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(body, {level: 9}).length;
  total += gz;
  console.log(`| ${name} | ${body.length} | ${gz} |`);
}
console.log(`| all | | ${total} (${(total / 1048576).toFixed(2)} MiB) |\n`);

const browser = await chromium.launch({executablePath: process.env.UPTURN_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking']});
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/?seed=3&skip-splash`;
const splashUrl = `http://127.0.0.1:${server.address().port}/?seed=3`;
const firstFrame = async (page) => {
  await page.waitForFunction(() => window.upturnFrames && window.upturnFrames.length > 0 && window.upturn);
  return page.evaluate(() => window.upturnFrames[0][0] + window.upturnFrames[0][1]);
};
const splash = [], first = [], dealP50 = [], dealMax = [], dealCost = [], dragMax = [], longTasks = [], longest = [];
const dealRaf = [], dealMissed = [], dealSlow = [], dragRaf = [], dragMissed = [], share = [];
// The browser's frame intervals between two of the game's frame times, and how many of them
// missed a frame (longer than one and a half 60 Hz intervals).
const rafGaps = (page, from, to) => page.evaluate(([a, b]) => {
  const t = window.upturnRafs.filter((x) => x >= a && x <= b);
  return t.slice(1).map((x, i) => x - t[i]);
}, [from, to]);
const missed = (gaps) => gaps.filter((g) => g > 25).length;
// The compositor's own account of each frame while `run` runs (Chromium's frame reporter in
// its trace): frames shown late, without the page's update of them ("partial"), or dropped.
const late = [], dropped = [], dragLate = [], dragDropped = [];
async function framesShown(page, run) {
  await browser.startTracing(page, {categories: ['cc', 'benchmark']});
  await run();
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const count = {late: 0, dropped: 0};
  for (const e of events) {
    if (e.name !== 'PipelineReporter' || e.ph !== 'b') continue;
    const state = (e.args.chrome_frame_reporter || e.args.frame_reporter || {}).state;
    if (state === 'STATE_PRESENTED_PARTIAL') count.late++;
    if (state === 'STATE_DROPPED') count.dropped++;
  }
  return count;
}
for (let r = 0; r < rounds; r++) {
  // What a player sees first: the splash, as the page opens without options.
  const splashContext = await browser.newContext(kPhone);
  const splashPage = await splashContext.newPage();
  await splashPage.goto(splashUrl);
  splash.push(await firstFrame(splashPage));
  await splashContext.close();
  const context = await browser.newContext(kPhone);
  await context.addInitScript(() => {
    // The browser's own frames, whether or not the game steps in them: a gap in these is a
    // frame the page missed on screen. (The game steps no frame while nothing moves, so gaps
    // between its frames are partly rest, not lateness.)
    window.upturnRafs = [];
    const tick = (t) => {
      window.upturnRafs.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.upturnLongTasks = [];
    new PerformanceObserver((l) => window.upturnLongTasks.push(...l.getEntries().map((e) => [e.startTime, e.duration])))
      .observe({type: 'longtask', buffered: true});
  });
  const page = await context.newPage();
  await page.goto(url);
  first.push(await firstFrame(page));
  // A player looks at the start screen for a moment before Play; the page paints ahead then.
  await page.waitForTimeout(3000);
  const startedAt = await page.evaluate(() => performance.now());
  const before = await page.evaluate(() => window.upturnFrames.length);
  const dealShown = await framesShown(page, () => startGame(page));
  late.push(dealShown.late);
  dropped.push(dealShown.dropped);
  const deal = await page.evaluate((n) => window.upturnFrames.slice(n), before);
  const gaps = deal.slice(1).map(([t], i) => t - deal[i][0]).filter((g) => g < 500);
  dealP50.push(median(gaps));
  dealMax.push(pct(gaps, 0.99));
  dealCost.push(pct(deal.map(([, took]) => took), 0.99));
  dealSlow.push(deal.filter(([, took]) => took > 16.7).length);
  // From the second frame of the deal: the first follows the tap, after the page's rest.
  const dr = await rafGaps(page, deal[1][0], deal.at(-1)[0]);
  dealRaf.push(pct(dr, 0.99));
  dealMissed.push(missed(dr));
  const draws = await page.evaluate(() => window.upturnDraws);
  if (draws) share.push(100 * draws.share / (draws.part + draws.whole));
  // A card dragged around for a second by a finger, then let go where it was.
  const card = await page.evaluate(() => {
    const s = window.upturn.state();
    const top = s.piles.Tableau6[s.piles.Tableau6.length - 1];
    return window.upturn.locate(top.id);
  });
  const cdp = await context.newCDPSession(page);
  let n0 = 0;
  const dragShown = await framesShown(page, async () => {
    n0 = await page.evaluate(() => window.upturnFrames.length);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: card.x, y: card.y}]});
    for (let i = 0; i < 60; i++) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: card.x - i * 3, y: card.y - i * 4}]});
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForTimeout(500);
  });
  dragLate.push(dragShown.late);
  dragDropped.push(dragShown.dropped);
  const drag = await page.evaluate((n) => window.upturnFrames.slice(n), n0);
  const dgaps = drag.slice(1).map(([t], i) => t - drag[i][0]);
  dragMax.push(pct(dgaps, 0.99));
  const gr = await rafGaps(page, drag[0][0], drag.at(-1)[0]);
  dragRaf.push(pct(gr, 0.99));
  dragMissed.push(missed(gr));
  const tasks = (await page.evaluate(() => window.upturnLongTasks)).filter(([t]) => t > startedAt);
  longTasks.push(tasks.filter(([, d]) => d > 50).length);
  longest.push(Math.max(0, ...tasks.map(([, d]) => d)));
  await context.close();
}
await browser.close();
server.close();
console.log(`${rounds} rounds, 390x844 CSS px at device scale 3 (canvas 1170x2532), median (min–max):`);
console.log(`| measure | value |\n|---|---|`);
console.log(`| first drawn frame after navigation start: the splash (ms) | ${range(splash)} |`);
console.log(`| first drawn frame after navigation start: the start screen, splash skipped (ms) | ${range(first)} |`);
console.log(`| the game's frame interval during the deal, median (ms) | ${range(dealP50)} |`);
console.log(`| the game's frame interval during the deal, 99th percentile (ms) | ${range(dealMax)} |`);
console.log(`| the browser's frame interval during the deal, 99th percentile (ms) | ${range(dealRaf)} |`);
console.log(`| the browser's frames missed during the deal (count) | ${range(dealMissed)} |`);
console.log(`| the game's own time per frame during the deal, 99th percentile (ms) | ${range(dealCost)} |`);
console.log(`| the game's frames over 16.7 ms during the deal (count) | ${range(dealSlow)} |`);
console.log(`| the game's frame interval during a drag, 99th percentile (ms) | ${range(dragMax)} |`);
console.log(`| the browser's frame interval during a drag, 99th percentile (ms) | ${range(dragRaf)} |`);
console.log(`| the browser's frames missed during a drag (count) | ${range(dragMissed)} |`);
console.log(`| frames shown late (without the page's update) or dropped during the deal, by the compositor (count) | ${range(late)} late, ${range(dropped)} dropped |`);
console.log(`| frames shown late or dropped during a drag, by the compositor (count) | ${range(dragLate)} late, ${range(dragDropped)} dropped |`);
if (share.length) console.log(`| share of the canvas drawn again per drawn frame, from the start to the end of the deal (%) | ${range(share)} |`);
console.log(`| long tasks over 50 ms after start-up (count) | ${range(longTasks)} |`);
console.log(`| longest task after start-up (ms) | ${range(longest)} |`);
