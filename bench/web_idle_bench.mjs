// What the browser build costs a phone while it waits and while a finger drags, beside a
// static page with a canvas in the same run: Chromium's CPU (every process of the browser,
// from /proc) over a stretch of each, the animation frames the page asks for while a dealt
// board is left alone, and the bytes a first visit fetches (all of them, the offline
// worker's included, counted at the server).
//
//   bash scripts/build.sh --web upturn upturn_web_picture_files upturn_web_compressed
//   node bench/web_idle_bench.mjs build-web/site [ROUNDS] [SECONDS]
//
// Each round launches a fresh browser per subject, in turn: the static page, the game idle on
// a dealt board (phone and 1280x800 desktop profiles), and a drag at 60 Hz on the phone.

import fs from 'node:fs';
import {createRequire} from 'node:module';
import {serve} from '../web/tools/static_server.mjs';
import {startGame} from '../tests/web/page_player.mjs';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const {chromium} = require('playwright-core');
const [site, roundsArg, secondsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 3);
const seconds = Number(secondsArg || 5);
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kDesktop = {viewport: {width: 1280, height: 800}, deviceScaleFactor: 1, hasTouch: true};  // touch: the player's taps
const kTick = 0.01;  // seconds per clock tick of /proc/PID/stat (USER_HZ is 100 on Linux)

// CPU seconds so far of a process and all its descendants.
function treeCpu(root) {
  const children = new Map();
  const cpu = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(f[1]);
    cpu.set(Number(pid), (Number(f[11]) + Number(f[12])) * kTick);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(pid));
  }
  let total = 0;
  const walk = (pid) => {
    total += cpu.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(root);
  return total;
}

// A browser whose processes can be counted: launched as a server, with its process known.
async function launch() {
  const launched = await chromium.launchServer({executablePath: process.env.UPTURN_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update']});
  const browser = await chromium.connect(launched.wsEndpoint());
  browser.pid = launched.process().pid;
  browser.shutDown = async () => {
    await browser.close();
    await launched.close();
  };
  return browser;
}

// The share of one core the browser takes over `seconds` while `during` runs (or nothing).
async function cpuShare(browser, during) {
  const pid = browser.pid;
  const before = treeCpu(pid), start = Date.now();
  await (during ? during() : new Promise((r) => setTimeout(r, seconds * 1000)));
  return (treeCpu(pid) - before) / ((Date.now() - start) / 1000);
}

// A page that draws a canvas once and nothing after.
async function staticPage(profile) {
  const browser = await launch();
  const page = await (await browser.newContext(profile)).newPage();
  await page.setContent('<body style="margin:0;background:#0c100e"><canvas id="c" style="width:100vw;height:100vh"></canvas>' +
    '<script>const c = document.getElementById("c"); c.width = innerWidth * devicePixelRatio;' +
    'c.height = innerHeight * devicePixelRatio; const x = c.getContext("2d"); x.fillStyle = "#1d6b43";' +
    'x.fillRect(0, 0, c.width, c.height);</script></body>');
  await page.waitForTimeout(1500);
  const share = await cpuShare(browser);
  await browser.shutDown();
  return share;
}

async function dealtGame(profile, url) {
  const browser = await launch();
  const context = await browser.newContext(profile);
  await context.addInitScript(() => {
    window.upturnFramesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => (window.upturnFramesAsked++, ask(cb));
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.upturn && window.upturn.locate('PlayButton'), null, {timeout: 20000});
  const state = await startGame(page);
  await page.waitForTimeout(1500);  // what the deal leaves to do (the save, pictures painted ahead)
  return {browser, context, page, state};
}

// Idle: CPU over the stretch, and the frames asked for in it.
async function idle(profile, url) {
  const {browser, page} = await dealtGame(profile, url);
  const asked = await page.evaluate(() => window.upturnFramesAsked);
  const share = await cpuShare(browser);
  const frames = (await page.evaluate(() => window.upturnFramesAsked)) - asked;
  await browser.shutDown();
  return {share, frames};
}

// A finger holding the top card of the last column and moving it in a circle, one touch
// event every 1/60 s.
async function drag(url) {
  const {browser, context, page, state} = await dealtGame(kPhone, url);
  const cdp = await context.newCDPSession(page);
  const from = await page.evaluate((n) => window.upturn.locate(n), state.piles.Tableau6.at(-1).id);
  const at = (t) => [{x: from.x - 120 + 80 * Math.cos(t * 2), y: from.y + 250 + 80 * Math.sin(t * 2), id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: from.x, y: from.y, id: 1}]});
  for (let i = 0; i < 30; i++) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(0)});
    await page.waitForTimeout(16);
  }
  const share = await cpuShare(browser, async () => {
    const start = Date.now();
    for (let i = 1; Date.now() - start < seconds * 1000; i++) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(i / 60)});
      const wait = start + (i * 1000) / 60 - Date.now();
      if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    }
  });
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await browser.shutDown();
  return share;
}

// Everything a first visit fetches, until the offline worker has kept the page.
async function firstVisit() {
  const server = await serve(site);
  let bytes = 0;
  server.on('connection', (s) => s.on('close', () => (bytes += s.bytesWritten)));
  const browser = await launch();
  const page = await (await browser.newContext(kPhone)).newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=3`);
  await page.waitForFunction(async () => {
    const kept = (await (await caches.open('upturn-page')).keys()).map((r) => new URL(r.url).pathname);
    return ['upturn.wasm', 'index.html', 'apple-touch-icon.png', 'icon-maskable-512.png'].every((f) => kept.includes('/' + f));
  }, null, {timeout: 30000, polling: 200});
  await page.waitForTimeout(500);
  await browser.shutDown();
  await new Promise((r) => server.close(r));
  return bytes;
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/?seed=5&skip-splash`;
const rows = {static: [], staticDesktop: [], idle: [], idleDesktop: [], frames: [], framesDesktop: [], drag: []};
for (let round = 0; round < rounds; round++) {
  rows.static.push(await staticPage(kPhone));
  const phone = await idle(kPhone, url);
  rows.idle.push(phone.share);
  rows.frames.push(phone.frames);
  rows.staticDesktop.push(await staticPage(kDesktop));
  const desktop = await idle(kDesktop, url);
  rows.idleDesktop.push(desktop.share);
  rows.framesDesktop.push(desktop.frames);
  rows.drag.push(await drag(url));
}
server.close();
const transfer = await firstVisit();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pc = (xs) => `${(100 * median(xs)).toFixed(2)} % (${(100 * Math.min(...xs)).toFixed(2)}–${(100 * Math.max(...xs)).toFixed(2)})`;
console.log(`${rounds} rounds of ${seconds} s, medians (min–max), share of one core for all of Chromium's processes\n`);
console.log('| measure | value | target |\n|---|---|---|');
console.log(`| static page with a canvas, phone | ${pc(rows.static)} | |`);
console.log(`| idle dealt board, phone | ${pc(rows.idle)} | ≤ 1.5 × static |`);
console.log(`| idle / static, phone | ${(median(rows.idle) / median(rows.static)).toFixed(2)} | ≤ 1.5 |`);
console.log(`| animation frames asked for while idle, phone | ${median(rows.frames)} (max ${Math.max(...rows.frames)}) in ${seconds} s | 0 |`);
console.log(`| static page with a canvas, 1280x800 | ${pc(rows.staticDesktop)} | |`);
console.log(`| idle dealt board, 1280x800 | ${pc(rows.idleDesktop)} | ≤ 1.5 × static |`);
console.log(`| animation frames asked for while idle, 1280x800 | ${median(rows.framesDesktop)} (max ${Math.max(...rows.framesDesktop)}) in ${seconds} s | 0 |`);
console.log(`| a drag at 60 Hz, phone | ${pc(rows.drag)} | ≤ 5 % |`);
console.log(`| first visit, every byte the server sent (gzip) | ${(transfer / 1024).toFixed(1)} KB | ≤ 450 KB |`);
