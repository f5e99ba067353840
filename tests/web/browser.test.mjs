// The web build in a real Chromium: the title shows, presses by mouse and by
// touch move through the menus, a walkthrough passes inside the page and its
// progress survives a reload, and other window shapes keep the bars.
// Run by tools/test.sh after tools/web.sh --build-only; needs Debian's chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../build/web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
let server, base, browser;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

before(async () => {
  assert.ok(fs.existsSync(path.join(root, 'sixrooms.html')), 'build/web/sixrooms.html: run tools/web.sh --build-only');
  server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ''));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  base = `http://127.0.0.1:${server.address().port}/sixrooms.html`;
  browser = await chromium.launch({ executablePath: findChromium(), headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'] });
});

after(async () => { await browser?.close(); server?.close(); });

// A page that records what the game prints: scene loads, its screen rectangle, presses.
async function open(context, query = '', size = { width: 1280, height: 720 }) {
  const page = await context.newPage();
  await page.setViewportSize(size);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  const p = { page, lines,
    async waitFor(re, timeout = 30000) {
      const end = Date.now() + timeout;
      for (;;) {
        const hit = lines.find((l) => re.test(l));
        if (hit) return hit;
        if (Date.now() > end) throw new Error(`no console line ${re} within ${timeout} ms; saw:\n${lines.slice(-20).join('\n')}`);
        await page.waitForTimeout(50);
      }
    },
    screen() {  // the game's screen in CSS pixels, as last fitted
      const l = [...lines].reverse().find((t) => t.startsWith('screen: '));
      const [x, y, w, h] = l.slice(8).split(' ').map(Number);
      return { x, y, w, h };
    },
    at(rx, ry) { const s = p.screen(); return [s.x + (rx * s.w) / 1920, s.y + (ry * s.h) / 1080]; },
    async pixels() { return decodePng(await page.screenshot()); },
    async settle(ms = 700) { await page.waitForTimeout(ms); },
  };
  // trace=1: the game prints its scene loads, screen fits and presses to the console.
  await page.goto(base + (query ? query + '&' : '?') + 'trace=1');
  return p;
}

// What the browser's storage lacks of the page's data folder: a file it holds
// at another time, or one the folder no longer has (empty: they agree).
async function storageLag(page) {
  return page.evaluate(() => new Promise((ok) => {
    const mount = FS.lookupPath('/libsdl').node.mount;
    IDBFS.getLocalSet(mount, (e1, local) => IDBFS.getRemoteSet(mount, (e2, remote) => {
      if (e1 || e2) return ok([String(e1 || e2)]);
      const lag = [];
      for (const [k, e] of Object.entries(local.entries)) {
        if (FS.isDir(FS.stat(k).mode)) continue;
        const r = remote.entries[k];
        if (!r || r.timestamp.getTime() !== e.timestamp.getTime()) lag.push('not copied: ' + k);
      }
      for (const k of Object.keys(remote.entries)) if (!local.entries[k]) lag.push('left behind: ' + k);
      ok(lag);
    }));
  }));
}

const orange = ([r, g, b]) => r > 200 && g > 80 && g < 215 && r - b > 80;
const black = ([r, g, b]) => r < 8 && g < 8 && b < 8;

test('the title shows, START leads to the room select, Room 1 plays the opening', async () => {
  const context = await browser.newContext();
  const p = await open(context);
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  const shot = await p.pixels();
  const [sx, sy] = p.at(960, 835).map(Math.round);
  assert.ok(orange(shot.pixel(sx, sy)), `START is orange at ${sx},${sy}: ${shot.pixel(sx, sy)}`);
  await p.page.mouse.click(...p.at(960, 835));
  await p.waitFor(/^scene: RoomSelect$/);
  await p.settle(2500);
  await p.page.mouse.click(...p.at(525, 390));
  await p.waitFor(/^scene: Room1OP$/);
  await context.close();
});

test('a touch tap presses once, as a click does', async () => {
  const context = await browser.newContext({ hasTouch: true, isMobile: true });
  const p = await open(context);
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  const before = p.lines.filter((l) => l.startsWith('press: ')).length;
  await p.page.touchscreen.tap(...p.at(960, 835));
  await p.waitFor(/^scene: RoomSelect$/);
  await p.settle(500);
  assert.equal(p.lines.filter((l) => l.startsWith('press: ')).length - before, 1, 'one press for one tap');
  await context.close();
});

test('the Room 1 walkthrough passes in the page, and a reload keeps Room 2 open', async () => {
  const context = await browser.newContext();
  const run = await open(context, '?run=tests/scenarios/room1_walkthrough.scn');
  const result = await run.waitFor(/^\d+ passed, \d+ failed$/, 240000);
  assert.match(result, /^[1-9]\d* passed, 0 failed$/, run.lines.slice(-15).join('\n'));
  await run.page.close();

  const p = await open(context, '?scene=RoomSelect');
  await p.waitFor(/^scene: RoomSelect$/);
  await p.settle(1500);
  const shot = await p.pixels();
  // Room 2's card: its picture when open, a dark lock plate when shut.
  let bright = 0, n = 0;
  for (let rx = 800; rx <= 1100; rx += 20) for (let ry = 300; ry <= 440; ry += 20) {
    const [x, y] = p.at(rx, ry).map(Math.round);
    const [r, g, b] = shot.pixel(x, y); bright += (r + g + b) / 3; n++;
  }
  assert.ok(bright / n > 90, `Room 2's card shows its picture after the reload (mean ${Math.round(bright / n)})`);
  await context.close();
});

test('a 4:3 and a 21:9 window keep the 16:9 picture with bars', async () => {
  const context = await browser.newContext();
  for (const [size, edge] of [[{ width: 1024, height: 768 }, 'bottom'], [{ width: 2100, height: 900 }, 'side']]) {
    const p = await open(context, '', size);
    await p.waitFor(/^scene: Title$/);
    await p.settle(1500);
    const s = p.screen(), shot = await p.pixels();
    assert.ok(Math.abs(s.w / s.h - 16 / 9) < 0.01, `16:9 screen ${JSON.stringify(s)}`);
    if (edge === 'bottom') assert.ok(black(shot.pixel(size.width >> 1, size.height - 2)), 'a bar below the picture');
    else { assert.ok(black(shot.pixel(2, size.height >> 1)), 'a bar left'); assert.ok(black(shot.pixel(size.width - 3, size.height >> 1)), 'a bar right'); }
    assert.ok(!black(shot.pixel(Math.round(s.x + s.w / 2), Math.round(s.y + s.h / 2))), 'the picture in the middle');
    await p.page.close();
  }
  // A window resized (a phone turned) fits again.
  const p = await open(context, '', { width: 1280, height: 720 });
  await p.waitFor(/^scene: Title$/);
  await p.settle(1000);
  await p.page.setViewportSize({ width: 720, height: 1280 });
  await p.settle(1500);
  const s = p.screen();
  assert.ok(Math.abs(s.w / s.h - 16 / 9) < 0.01 && s.w <= 720.5 && s.w > 700, `refitted to the narrow window: ${JSON.stringify(s)}`);
  await context.close();
});

// A phone held sideways: 780x360 CSS px at three device pixels each, touch only.
const phone = { viewport: { width: 780, height: 360 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

test('the page installs as an app: a valid manifest with its icons, and a favicon', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  await p.waitFor(/^scene: Title$/);
  const found = await p.page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = [];
    for (const i of m.icons) {
      const r = await fetch(new URL(i.src, link.href));
      const b = new Uint8Array(await r.arrayBuffer());
      const v = new DataView(b.buffer);
      icons.push({ ...i, ok: r.ok, w: v.getUint32(16), h: v.getUint32(20) });
    }
    const fav = await fetch(document.querySelector('link[rel=icon]').href);
    return { m, icons, favicon: fav.ok && fav.headers.get('content-type') };
  });
  const { m, icons } = found;
  for (const k of ['name', 'short_name', 'start_url', 'theme_color', 'background_color']) assert.ok(m[k], `manifest has ${k}`);
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'landscape');
  for (const size of [192, 512]) {
    for (const purpose of ['any', 'maskable']) {
      const i = icons.find((x) => x.sizes === `${size}x${size}` && x.purpose === purpose);
      assert.ok(i && i.ok && i.w === size && i.h === size, `a ${purpose} icon of ${size} px: ${JSON.stringify(i)}`);
    }
  }
  assert.equal(found.favicon, 'image/png');
  assert.ok(!p.lines.some((l) => /404|Failed to load/.test(l)), p.lines.filter((l) => /404|Failed/.test(l)).join('\n'));
  await context.close();
});

test('after one visit the title comes back with the network off', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  await p.waitFor(/^service worker: registered$/);
  await p.page.evaluate(() => navigator.serviceWorker.ready);
  await p.waitFor(/^scene: Title$/);
  await context.setOffline(true);
  p.lines.length = 0;
  await p.page.reload();
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  const shot = await p.pixels();
  const [sx, sy] = p.at(960, 835).map((v) => Math.round(v * phone.deviceScaleFactor));
  assert.ok(orange(shot.pixel(sx, sy)), `START is drawn offline: ${shot.pixel(sx, sy)}`);
  await context.close();
});

test('held upright, the page asks to turn the phone; a double tap never zooms', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  await p.waitFor(/^scene: Title$/);
  const shown = () => p.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.equal(await shown(), false, 'no turn card sideways');
  await p.page.setViewportSize({ width: 360, height: 780 });
  await p.settle(300);
  assert.equal(await shown(), true, 'the turn card upright');
  assert.match(await p.page.textContent('#turn-text'), /Turn your phone/);
  await p.page.setViewportSize(phone.viewport);
  await p.settle(300);
  assert.equal(await shown(), false, 'gone once turned back');
  // Two quick taps on an empty part of the title: the page keeps its scale.
  const [x, y] = p.at(1700, 150);
  await p.page.touchscreen.tap(x, y);
  await p.page.waitForTimeout(120);
  await p.page.touchscreen.tap(x, y);
  await p.settle(500);
  assert.equal(await p.page.evaluate(() => window.visualViewport.scale), 1, 'no zoom on a double tap');
  await context.close();
});

test('on a 19.5:9 phone the picture fills the height and the house strip stands in the bar beside it', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  const s = p.screen();
  assert.ok(Math.abs(s.h - 360) < 0.6 && Math.abs(s.w - 640) < 1 && Math.abs(s.x - 70) < 1 && Math.abs(s.y) < 0.6,
            `640x360 in the middle of 780x360: ${JSON.stringify(s)}`);
  const shot = await p.pixels(), k = phone.deviceScaleFactor;
  const strip = ([r, g, b]) => Math.abs(r - 0x3a) < 6 && Math.abs(g - 0x22) < 6 && Math.abs(b - 0x18) < 6;
  assert.ok(strip(shot.pixel(3 * k, 3 * k)), `the strip at the top of the left bar: ${shot.pixel(3 * k, 3 * k)}`);
  assert.ok(black(shot.pixel(3 * k, 340 * k)), 'the bar below it black');
  const [sx, sy] = p.at(960, 835).map((v) => Math.round(v * k));
  assert.ok(orange(shot.pixel(sx, sy)), `START where the fit says: ${shot.pixel(sx, sy)}`);
  // A tap on the strip presses nothing.
  await p.page.touchscreen.tap(30, 20);
  await p.settle(600);
  assert.ok(!p.lines.some((l) => /^scene: (?!Title)/.test(l)), 'still on the title');
  await context.close();
});

test('a room brought back after a reload shows the presses made before it', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  const tap = async (rx, ry, ms = 500) => { await p.page.touchscreen.tap(...p.at(rx, ry)); await p.settle(ms); };
  // Shot of the picture alone, in device pixels, as mean brightness per 30x30 cell.
  const cells = async () => {
    const shot = await p.pixels(), s = p.screen(), k = phone.deviceScaleFactor, out = [];
    for (let ry = 15; ry < 1080; ry += 30) for (let rx = 15; rx < 1920; rx += 30) {
      const [r, g, b] = shot.pixel(Math.round((s.x + (rx * s.w) / 1920) * k), Math.round((s.y + (ry * s.h) / 1080) * k));
      out.push(r + g + b);
    }
    return out;
  };
  const apart = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length / 3;
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  await tap(960, 835, 2500);
  await p.waitFor(/^scene: RoomSelect$/);
  await tap(525, 390, 1500);
  await p.waitFor(/^scene: Room1OP$/);
  await tap(1750, 160, 0);
  await p.waitFor(/^scene: Room1$/);
  await p.settle(2000);
  const fresh = await cells();
  // The sofa's memo into the bar, then the picture above it pushed open: down, left, right, down, up.
  for (const [rx, ry] of [[730, 630], [854.7, 734.4], [975, 275.4]]) await tap(rx, ry);
  for (const [rx, ry] of [[960, 851.6], [490, 511.6], [1430, 511.6], [960, 851.6], [960, 196.5]]) await tap(rx, ry, 700);
  await p.settle(1500);
  const played = await cells();
  assert.ok(apart(fresh, played) > 10, `the presses changed the room (${apart(fresh, played).toFixed(1)})`);
  // Each write goes to the browser's storage by itself: the visit's lines, the
  // cached pictures, and nothing the folder has dropped (the saves' spare files).
  assert.deepEqual(await storageLag(p.page), []);

  p.lines.length = 0;
  await p.page.reload();
  const line = await p.waitFor(/^restored: /);
  assert.equal(line, 'restored: Room1, 8 presses');
  await p.waitFor(/^scene: Room1$/);
  await p.settle(2000);
  assert.ok(!p.lines.some((l) => l === 'scene: Title'), 'no title on the way back');
  const back = await cells();
  assert.ok(apart(played, back) < 3, `the room as it was left (${apart(played, back).toFixed(1)} apart)`);
  await context.close();
});

test('the options panel switches the whole screen off and on again', async () => {
  const context = await browser.newContext(phone);
  const p = await open(context, '', phone.viewport);
  const whole = () => p.page.evaluate(() => !!document.fullscreenElement);
  await p.waitFor(/^scene: Title$/);
  await p.settle(1500);
  await p.page.touchscreen.tap(...p.at(1520, 880));  // the first tap takes the whole screen
  await p.waitFor(/^fullscreen: on$/);
  await p.settle(1000);
  assert.equal(await whole(), true);
  const sw = p.at(540, 262);
  p.lines.length = 0;
  await p.page.touchscreen.tap(...sw);
  await p.waitFor(/^fullscreen: off$/);
  await p.settle(800);
  assert.equal(await whole(), false);
  await p.page.touchscreen.tap(...sw);
  await p.waitFor(/^fullscreen: on$/);
  assert.equal(await whole(), true);
  await context.close();
});
