// The web build held open in a phone-shaped Chromium (780x360 CSS px landscape,
// 3 device pixels to the CSS pixel, touch only), driven one command at a time, so
// that a maker can play a room by touch from screenshots, as a new player would,
// and see after every tap what it reached. Presses go through the touchscreen only.
//   node bench/web/touchplay.mjs [--cmds FILE] [--cpu 4] [--width 780 --height 360] [--shots DIR]
// Commands, one a line, read from FILE as it grows (a plain file you append to, or a
// FIFO; default: standard input):
//   tap X Y            a finger tap at CSS pixel (X, Y), then the presses it made
//   shot NAME [grid|full|X Y W H]  a screenshot into the shots folder (CSS scale; grid:
//                      every 20 CSS px marked, labels every 100; full: device pixels;
//                      X Y W H: that CSS rectangle in device pixels, a closer look)
//   wait MS            let the page run
//   reload             reload the page (the storage stays, as a phone tab reloaded)
//   turn               swap width and height (a phone turned)
//   cpu N              slow the processor N times (1: full speed)
//   quit
// Every console line of the game is printed as it comes, after the time since the
// start; the game prints "press: ..." for what a press reached, "scene: NAME" on a
// load and "screen: X Y W H" (CSS px) on a fit. After each command the harness
// prints "ok <command>" once it is done, so that a driver can wait for it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const require = createRequire(path.join(top, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

const opt = { cmds: '', cpu: '1', width: '780', height: '360', shots: 'touchshots', query: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const k = process.argv[i].replace(/^--/, '');
  if (!(k in opt) || i + 1 >= process.argv.length) {
    console.error(`usage: touchplay.mjs [--cmds FILE] [--cpu N] [--width W] [--height H] [--shots DIR] [--query Q]`);
    process.exit(2);
  }
  opt[k] = process.argv[i + 1];
}
fs.mkdirSync(opt.shots, { recursive: true });

const root = path.join(top, 'build/web');
if (!fs.existsSync(path.join(root, 'sixrooms.html'))) {
  console.error('build/web/sixrooms.html is missing: run bash tools/web.sh --build-only');
  process.exit(1);
}
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };
// Sent as tools/web/serve.py sends them: the build's brotli copy where the browser takes it.
const server = http.createServer((req, res) => {
  const f = path.join(root, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  if (!f.startsWith(root + path.sep) || !fs.existsSync(f) || !fs.statSync(f).isFile()) { res.writeHead(404); res.end(); return; }
  const head = { 'Content-Type': types[path.extname(f)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  const br = /\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(f + '.br');
  if (br) { head['Content-Encoding'] = 'br'; head.Vary = 'Accept-Encoding'; }
  res.writeHead(200, head);
  fs.createReadStream(br ? f + '.br' : f).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/sixrooms.html?trace=1${opt.query ? '&' + opt.query : ''}`;

const t0 = Date.now();
const stamp = () => ((Date.now() - t0) / 1000).toFixed(2).padStart(8);
const say = (s) => process.stdout.write(`${stamp()} ${s}\n`);

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
let size = { width: Number(opt.width), height: Number(opt.height) };
const context = await browser.newContext({ viewport: size, screen: size, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
const throttle = (n) => cdp.send('Emulation.setCPUThrottlingRate', { rate: Math.max(1, n) });
await throttle(Number(opt.cpu));
page.on('console', (m) => say(m.text()));
page.on('pageerror', (e) => say('pageerror: ' + e.message));
page.on('requestfailed', (r) => say(`requestfailed: ${r.url()} ${r.failure()?.errorText || ''}`));
page.on('response', (r) => { if (r.status() >= 400) say(`http ${r.status()}: ${r.url()}`); });
say(`open ${url} at ${size.width}x${size.height} CSS px, DPR 3, touch, cpu x${opt.cpu}`);
await page.goto(url);

// A grid drawn over the page for the screenshot only; it takes no touches.
async function grid(on) {
  await page.evaluate((on) => {
    document.getElementById('touchplay-grid')?.remove();
    if (!on) return;
    const c = document.createElement('canvas');
    c.id = 'touchplay-grid';
    const w = innerWidth, h = innerHeight;
    c.width = w * 2; c.height = h * 2;
    Object.assign(c.style, { position: 'fixed', left: 0, top: 0, width: w + 'px', height: h + 'px',
                             pointerEvents: 'none', zIndex: 2147483647 });
    const g = c.getContext('2d');
    g.scale(2, 2);
    for (let x = 0; x <= w; x += 20) {
      g.strokeStyle = x % 100 ? 'rgba(0,255,255,0.25)' : 'rgba(255,0,255,0.7)';
      g.beginPath(); g.moveTo(x + 0.5, 0); g.lineTo(x + 0.5, h); g.stroke();
    }
    for (let y = 0; y <= h; y += 20) {
      g.strokeStyle = y % 100 ? 'rgba(0,255,255,0.25)' : 'rgba(255,0,255,0.7)';
      g.beginPath(); g.moveTo(0, y + 0.5); g.lineTo(w, y + 0.5); g.stroke();
    }
    g.font = '7px sans-serif'; g.fillStyle = '#ff0';
    for (let x = 0; x <= w; x += 100) for (let y = 0; y <= h; y += 100) g.fillText(`${x},${y}`, x + 1, y + 8);
    document.body.appendChild(c);
  }, on);
}

async function run(line) {
  const [cmd, ...a] = line.trim().split(/\s+/);
  switch (cmd) {
    case 'tap': {
      const x = Number(a[0]), y = Number(a[1]);
      if (!Number.isFinite(x) || !Number.isFinite(y)) throw new Error('tap X Y');
      say(`tap ${x} ${y}`);
      await page.touchscreen.tap(x, y);
      await page.waitForTimeout(Number(a[2] || 300));
      break;
    }
    case 'shot': {
      if (!a[0]) throw new Error('shot NAME [grid|full|X Y W H]');
      const file = path.join(opt.shots, a[0].endsWith('.png') ? a[0] : a[0] + '.png');
      const clip = a.length >= 5 ? { x: +a[1], y: +a[2], width: +a[3], height: +a[4] } : undefined;
      if (a[1] === 'grid') await grid(true);
      await page.screenshot({ path: file, scale: a[1] === 'full' || clip ? 'device' : 'css', clip });
      if (a[1] === 'grid') await grid(false);
      say(`shot ${file}`);
      break;
    }
    case 'wait': await page.waitForTimeout(Number(a[0] || 500)); break;
    case 'reload': await page.reload(); break;
    case 'turn':
      size = { width: size.height, height: size.width };
      await page.setViewportSize(size);
      break;
    case 'cpu': await throttle(Number(a[0] || 1)); break;
    case 'quit': case 'exit':
      await browser.close(); server.close(); say('bye'); process.exit(0);
    default: throw new Error(`unknown command: ${cmd}`);
  }
}

// Commands from a file that grows, from a FIFO (opened again after each writer
// closes it) or from standard input.
async function* lines() {
  if (!opt.cmds) { for await (const l of readline.createInterface({ input: process.stdin })) yield l; return; }
  if (fs.statSync(opt.cmds).isFIFO()) {
    for (;;) for await (const l of readline.createInterface({ input: fs.createReadStream(opt.cmds) })) yield l;
  }
  let at = 0, rest = '';
  for (;;) {
    const now = fs.statSync(opt.cmds).size;
    if (now < at) at = 0;  // truncated: start again from the top
    if (now > at) {
      const fd = fs.openSync(opt.cmds, 'r'), buf = Buffer.alloc(now - at);
      fs.readSync(fd, buf, 0, buf.length, at); fs.closeSync(fd);
      at = now;
      const parts = (rest + buf.toString('utf8')).split('\n');
      rest = parts.pop();
      for (const l of parts) yield l;
    } else await new Promise((ok) => setTimeout(ok, 100));
  }
}

for await (const l of lines()) {
  if (!l.trim() || l.trim().startsWith('#')) continue;
  try { await run(l); say(`ok ${l.trim()}`); } catch (e) { say(`error ${l.trim()}: ${e.message}`); }
}
await browser.close();
server.close();
