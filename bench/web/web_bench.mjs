// The web build beside its floor (an empty SDL2 page built the same way), in
// headless Chromium on this machine: the page's transfer size, the time from
// navigation to the first picture, and the tab's idle CPU on the title. Files are
// sent as a browser gets them from tools/web/serve.py (brotli where the build packed it).
//   node bench/web/web_bench.mjs          (after tools/web.sh --build-only and build-floor)
//   CPU=4 node bench/web/web_bench.mjs    (the processor slowed four times, as a mid-range phone)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const require = createRequire(path.join(top, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const runs = Number(process.env.RUNS || 5);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const cpu = Number(process.env.CPU || 1);

function serve(root) {
  const s = http.createServer((req, res) => {
    const f = path.join(root, path.normalize(new URL(req.url, 'http://x').pathname));
    if (!f.startsWith(root) || !fs.existsSync(f) || !fs.statSync(f).isFile()) { res.writeHead(404); res.end(); return; }
    const head = { 'Content-Type': types[path.extname(f)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    const br = /\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(f + '.br');
    if (br) head['Content-Encoding'] = 'br';
    res.writeHead(200, head);
    fs.createReadStream(br ? f + '.br' : f).pipe(res);
  });
  return new Promise((ok) => s.listen(0, '127.0.0.1', () => ok(s)));
}

// What a first visit fetches: the page's own files, as sent (the .br copy where there is one).
function sizes(root, page) {
  let raw = 0, gz = 0;
  for (const f of fs.readdirSync(root).filter((f) => f.startsWith(page + '.') && !/\.(gz|br)$/.test(f))) {
    const b = fs.readFileSync(path.join(root, f));
    const sent = fs.existsSync(path.join(root, f + '.br')) ? fs.statSync(path.join(root, f + '.br')).size
                                                           : zlib.gzipSync(b, { level: 9 }).length;
    raw += b.length; gz += sent;
    console.log(`  ${f.padEnd(20)} ${(b.length / 1e6).toFixed(2)} MB, sent ${(sent / 1e6).toFixed(2)} MB`);
  }
  return { raw, gz };
}

const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];

async function firstPicture(browser, url, marker) {
  const context = await browser.newContext();  // a fresh storage each run: a first visit
  const page = await context.newPage();
  await page.setViewportSize({ width: 1280, height: 720 });
  if (cpu > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: cpu });
  let t0 = 0, seen = 0;
  page.on('console', (m) => { if (!seen && m.text().startsWith(marker)) seen = Date.now() - t0; });
  t0 = Date.now();
  await page.goto(url);
  while (!seen) await page.waitForTimeout(5);
  return { ms: seen, page, context };
}

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking'] });
const game = await serve(path.join(top, 'build/web'));
const floor = await serve(path.join(top, 'build/web-floor'));

console.log('transfer size, game:');
const g = sizes(path.join(top, 'build/web'), 'sixrooms');
console.log(`  all                  ${(g.raw / 1e6).toFixed(2)} MB, sent ${(g.gz / 1e6).toFixed(2)} MB`);
console.log('transfer size, floor:');
const f = sizes(path.join(top, 'build/web-floor'), 'floor');

const gt = [], ft = [];
let idle = null;
for (let i = 0; i < runs; i++) {
  const a = await firstPicture(browser, `http://127.0.0.1:${game.address().port}/sixrooms.html?trace=1`, 'first picture');
  gt.push(a.ms);
  if (i === runs - 1) {
    // Idle CPU: the main thread's busy time over ten still seconds on the title.
    await a.page.waitForTimeout(4000);
    const cdp = await a.context.newCDPSession(a.page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const b0 = await busy(), w0 = Date.now();
    await a.page.waitForTimeout(10000);
    idle = (100 * (await busy() - b0)) / ((Date.now() - w0) / 1000);
  }
  await a.context.close();
  const b = await firstPicture(browser, `http://127.0.0.1:${floor.address().port}/floor.html`, 'scene: Floor');
  ft.push(b.ms);
  await b.context.close();
}
console.log(`CPU slowed ${cpu}x`);
console.log(`first picture: game ${median(gt)} ms (${gt.join(', ')}), floor ${median(ft)} ms (${ft.join(', ')}), ratio ${(median(gt) / median(ft)).toFixed(2)}`);
console.log(`idle CPU of the tab on the title: ${idle.toFixed(2)} % of a core`);
await browser.close(); game.close(); floor.close();
