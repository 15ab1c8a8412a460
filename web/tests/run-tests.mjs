// Browser tests of the web build: the page in headless Chromium (software
// WebGL 2), driven with touches as a phone player would. The page is served
// on 127.0.0.1 by web/serve.py, started and stopped here by its process id.
// Prints one line per test and a closing "N passed, N failed"; exits
// non-zero when any test fails. Figures (time to the first frame, sizes,
// frame rate) are printed as information and asserted nowhere.
//
//   node web/tests/run-tests.mjs [--dir build/web] [--keep-shots DIR]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { decodePng } from './png.mjs';
import { bigOverlaps, brightShare, pixelSpread } from './checks.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const siteDir = path.resolve(root, option('--dir', 'build/web'));
const shotsDir = path.resolve(root, option('--keep-shots', path.join('build', 'web-test')));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---------------------------------------------------------------- server

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'web', 'serve.py'), '--dir', siteDir, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the page server did not start: ' + out)), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ child, url: m[0] });
      }
    });
    child.stderr.on('data', (d) => (out += d));
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the page server stopped (${code}): ${out}`));
    });
  });
}

// ---------------------------------------------------------------- page helpers

// A page that records what its console and network say.
async function openPage(browser, viewport) {
  const page = await browser.newPage();
  const record = { errors: [], warnings: [], lines: [] };
  page.on('console', (m) => {
    const text = m.text();
    record.lines.push(text);
    if (m.type() === 'error') record.errors.push(text);
    else if (m.type() === 'warning' || m.type() === 'warn') record.warnings.push(text);
  });
  page.on('pageerror', (e) => record.errors.push('page error: ' + e.message));
  page.on('requestfailed', (r) => record.errors.push('request failed: ' + r.url()));
  page.on('response', (r) => {
    if (r.status() >= 400) record.errors.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  page.on('error', (e) => record.errors.push('page crashed: ' + e.message));
  await page.setViewport(viewport);
  return { page, record };
}

async function waitFirstFrame(page, timeout = 20000) {
  await page.waitForFunction('window.ashgrove && window.ashgrove.firstFrameMs !== null', { timeout, polling: 50 });
  return page.evaluate('window.ashgrove.firstFrameMs');
}

const describe = (page) => page.evaluate(() => window.ashgrove.screen());
const dpr = (page) => page.evaluate(() => window.devicePixelRatio || 1);

// Waits until `test(screen)` holds for the game's own description of the screen.
async function waitScreen(page, test, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await describe(page);
    const hit = test(last);
    if (hit) return hit;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; the screen showed scene "${last && last.scene}" with ` +
    (last ? last.graphics.filter((g) => g.text).map((g) => JSON.stringify(g.text)).slice(0, 12).join(', ') : 'nothing'));
}

const findButton = (screen, pathPart) =>
  screen.graphics.find((g) => g.button === true && g.path.endsWith(pathPart) && g.w > 0 && g.h > 0);

// The button whose own label reads `caption`.
function buttonLabelled(screen, caption) {
  const label = screen.graphics.find((g) => g.text === caption);
  if (!label) return null;
  const owner = screen.graphics
    .filter((g) => g.button === true && label.path.startsWith(g.path + '/'))
    .sort((a, b) => b.path.length - a.path.length)[0];
  return owner || null;
}

async function tapRect(page, rect) {
  const ratio = await dpr(page);
  await page.touchscreen.tap((rect.x + rect.w / 2) / ratio, (rect.y + rect.h / 2) / ratio);
}

// A swipe as a thumb makes it: down in the middle of the screen, a quick
// stroke, then up as soon as the game has read it. The touches are made in
// the page, timed by the game's own frames: on a busy machine a software
// renderer may take a fifth of a second a frame and the browser's remote
// input answers later still, and a finger left down that long walks on.
// (Taps go through the browser's touchscreen input.)
const STROKE = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
async function swipe(page, move) {
  const [dx, dy] = STROKE[move];
  await page.evaluate(async (dx, dy) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const x0 = box.width / 2, y0 = box.height * 0.55;
    const length = Math.min(box.width, box.height) * 0.25;
    const animationFrame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const gameFrame = async () => {
      const seen = window.ashgrove.screen().frames;
      while (window.ashgrove.screen().frames <= seen) await animationFrame();
    };
    const touch = (x, y) => new Touch({ identifier: 1, target: canvas, clientX: x, clientY: y,
      pageX: x, pageY: y, screenX: x, screenY: y, radiusX: 8, radiusY: 8, force: 1 });
    const fire = (type, t, down) => canvas.dispatchEvent(new TouchEvent(type, {
      bubbles: true, cancelable: true, composed: true,
      touches: down ? [t] : [], targetTouches: down ? [t] : [], changedTouches: [t] }));
    fire('touchstart', touch(x0, y0), true);
    await gameFrame();
    for (const part of [0.4, 0.7, 1]) fire('touchmove', touch(x0 + dx * length * part, y0 + dy * length * part), true);
    await gameFrame();
    fire('touchend', touch(x0 + dx * length, y0 + dy * length), false);
  }, dx, dy);
}

async function screenshot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, name + '.png');
  const png = await page.screenshot({ path: file });
  return { file, image: decodePng(Buffer.from(png)) };
}

// The part counter of the HUD, as the game shows it.
const partsShown = (screen) => {
  const label = screen.graphics.find((g) => /(^|\/)Parts?[^/]*\/Text$|Counter/i.test(g.path) && g.text);
  return label ? label.text : null;
};

// ---------------------------------------------------------------- tests

const results = [];
const info = [];
async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e && e.message ? e.message : e}`);
  }
}
function assert(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    console.log(`FAIL the page is built: no index.html in ${siteDir} (run make web)`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  }
  const server = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ashgrove-web-test-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
      '--no-first-run', '--disable-extensions', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  try {
    await runAll(browser, server.url);
  } finally {
    await browser.close().catch(() => {});
    process.kill(server.child.pid);
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const line of info) console.log('info: ' + line);
  const passed = results.filter((r) => r.ok).length;
  const failed = results.length - passed;
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

async function runAll(browser, url) {
  const desktop = { width: 1280, height: 720, hasTouch: true };
  const { page, record } = await openPage(browser, desktop);

  await test('page loads with no console error', async () => {
    await page.goto(url, { waitUntil: 'load' });
    const first = await waitFirstFrame(page);
    info.push(`first frame ${first.toFixed(0)} ms after the page started (1280x720, headless Chromium)`);
    await sleep(1500);
    assert(record.errors.length === 0, 'console errors: ' + record.errors.join(' | '));
    // The game reports a program that does not build, or a drawer that
    // cannot start, as a warning line and carries on without it.
    const broken = record.warnings.filter((w) => /shader|link:|cannot be drawn|cannot|could not|WebGL:|GL_INVALID/i.test(w));
    assert(broken.length === 0, 'the game warned: ' + broken.join(' | '));
    const loading = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    assert(loading === 'none', 'the loading bar is still shown after the first frame');
    const sizes = await page.evaluate(() =>
      performance.getEntriesByType('resource').filter((e) => /ashgrove\.(js|wasm|data)$/.test(e.name))
        .map((e) => [e.name.split('/').pop(), e.transferSize, e.decodedBodySize]));
    const total = sizes.reduce((a, s) => a + s[1], 0);
    info.push('transferred ' + sizes.map((s) => `${s[0]} ${(s[1] / 1024).toFixed(0)} KiB (${(s[2] / 1024).toFixed(0)} KiB unpacked)`).join(', ') +
      `; ${(total / 1024).toFixed(0)} KiB in all`);
  });

  await test('title screen is drawn', async () => {
    const screen = await waitScreen(page, (s) => (s.scene === 'MainMenu' ? s : null), 'the title screen');
    const title = screen.graphics.find((g) => g.text === 'Ashgrove');
    assert(title, 'no title label on the title screen');
    const { image } = await screenshot(page, 'title');
    const ratio = await dpr(page);
    const spread = pixelSpread(image);
    assert(spread.distinct > 200 && spread.deviation > 10,
      `the screenshot is nearly blank (${spread.distinct} colours, deviation ${spread.deviation.toFixed(1)})`);
    const r = { x: title.x / ratio, y: title.y / ratio, w: title.w / ratio, h: title.h / ratio };
    const inTitle = brightShare(image, r);
    const below = brightShare(image, { x: r.x, y: image.height - r.h - 4, w: r.w, h: r.h });
    assert(inTitle > 0.08 && inTitle > below * 3,
      `the title's letters are missing: ${(inTitle * 100).toFixed(1)}% bright pixels in its box, ${(below * 100).toFixed(1)}% elsewhere`);
  });

  await test('sound context runs after the first touch', async () => {
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.width - 5, y: r.height - 5 };
    });
    await page.touchscreen.tap(box.x, box.y);  // a corner with nothing on it
    await page.waitForFunction(() => window.ashgrove.soundState() === 'running', { timeout: 5000 });
    const t0 = await page.evaluate(() => Module.SDL2.audioContext.currentTime);
    await sleep(400);
    const t1 = await page.evaluate(() => Module.SDL2.audioContext.currentTime);
    assert(t1 > t0, 'the audio context does not advance');
    const screen = await describe(page);
    assert(screen.audioDevice, 'the game opened no sound device');
  });

  let winScreen = null;
  await test('a tap on Play and swipes win level 1 by its route', async () => {
    const routes = JSON.parse(fs.readFileSync(path.join(root, 'Assets', 'Data', 'solutions.json'), 'utf8')).routes;
    const route = routes['1'].split(/\s+/).join('').split('');
    const menu = await describe(page);
    const play = findButton(menu, 'PlayButton');
    assert(play, 'no Play button on the title screen');
    await tapRect(page, play);
    await waitScreen(page, (s) => s.scene === 'Gameplay', 'the level to load');
    await sleep(1500);  // the ground flies into place

    const at = async () => (await page.evaluate(() => window.ashgrove.object('Pipkin'))).position;
    const same = (a, b) => a && b && a.every((v, i) => Math.abs(v - b[i]) < 1e-3);
    // Swipes and waits for the step to end: it is under way once the avatar
    // leaves its tile and over when it stands still on the next one. A move
    // the board refuses leaves it where it was; true when it moved.
    const step = async (move, mustMove) => {
      const from = await at();
      await swipe(page, move);
      let now = from, still = 0;
      const end = Date.now() + (mustMove ? 6000 : 2500);
      while (Date.now() < end && (same(now, from) || still < 3)) {
        await sleep(80);
        const next = await at();
        still = same(next, now) ? still + 1 : 0;
        now = next;
      }
      if (process.env.WEB_TEST_TRACE) console.log("step", move, JSON.stringify(from), "->", JSON.stringify(now));
      return !same(now, from);
    };
    const start = await at();

    // A first game teaches the moves: follow each slide as a player does.
    const taught = [];
    for (let slides = 0; slides < 8; slides++) {
      const screen = await describe(page);
      // Its line names the move in the words of the device in use.
      const slide = screen.graphics.find((g) => /Tutorial\/Slide[^/]*\/Line\/Text$/.test(g.path) && g.text);
      if (!slide) break;
      const m = /\b(up|down|left|right)\b/.exec(slide.text);
      if (m) {
        await sleep(500);
        const move = { up: 'U', down: 'D', left: 'L', right: 'R' }[m[1]];
        if (await step(move, false)) taught.push(move);
      } else {
        await sleep(2200);  // the last slide takes a tap once it has been read
        await page.touchscreen.tap(page.viewport().width / 2, page.viewport().height * 0.4);
      }
      await waitScreen(page, (s) => !s.graphics.some((g) => g.path === slide.path) || null,
        `the tutorial slide "${slide.text}" to go`, 8000).catch(() => {});
      await sleep(900);
    }
    // Walking straight back undoes the tutorial's steps, back to the start.
    const back = { U: 'D', D: 'U', L: 'R', R: 'L' };
    for (const move of taught.reverse()) await step(back[move], true);
    const ready = await at();
    assert(same(ready, start), `after the tutorial the avatar stands at ${ready}, not on the start tile ${start}`);

    for (const [i, move] of route.entries())
      assert(await step(move, true), `move ${i + 1} (${move}) of the route did not move the avatar`);
    winScreen = await waitScreen(page, (s) => (s.graphics.some((g) => /WinMenu/.test(g.path)) ? s : null),
      'the win panel', 15000);
    await sleep(1500);  // the stars fill
    await screenshot(page, 'win');
    const next = buttonLabelled(await describe(page), 'Next level');
    assert(next, 'the win panel has no "Next level" button');
  });

  await test('a reload keeps the progress', async () => {
    assert(winScreen, 'level 1 was not won');
    await tapRect(page, buttonLabelled(await describe(page), 'Next level'));
    await waitScreen(page, (s) => !s.graphics.some((g) => /WinMenu/.test(g.path)) || null, 'the next level', 10000);
    // Every save is carried to the browser's database by the next frame;
    // wait until the last one has been written.
    await sleep(500);
    await page.waitForFunction(() => window.ashgrove.storage().syncs > 0 && !window.ashgrove.storage().busy,
      { timeout: 10000 });
    const stored = await page.evaluate(() => window.ashgrove.storedSettings());
    const progress = stored.strings && stored.strings.Gamedata;
    assert(progress && /1/.test(progress), 'no progress was stored after the win: ' + JSON.stringify(stored));
    await page.reload({ waitUntil: 'load' });
    await waitFirstFrame(page);
    const after = await page.evaluate(() => window.ashgrove.storedSettings());
    assert(after.strings && after.strings.Gamedata === progress,
      `the progress after the reload differs: ${JSON.stringify(after.strings)} against ${progress}`);
    assert(after.ints && after.ints.tutorial === 1, 'the finished tutorial was forgotten: ' + JSON.stringify(after.ints));
  });

  await test('keys move the avatar as on the desktop', async () => {
    const title = await waitScreen(page, (s) => (s.scene === 'MainMenu' ? s : null), 'the title screen');
    const play = findButton(title, 'PlayButton');
    assert(play, 'no Play button on the title screen');
    await tapRect(page, play);
    await waitScreen(page, (s) => s.scene === 'Gameplay' || null, 'the level to load');
    await sleep(1500);
    const at = async () => (await page.evaluate(() => window.ashgrove.object('Pipkin'))).position;
    const from = await at();
    // The level won before is followed by the next one; its route's first
    // move is held on its key until the step starts.
    const routes = JSON.parse(fs.readFileSync(path.join(root, 'Assets', 'Data', 'solutions.json'), 'utf8')).routes;
    const first = routes['2'].trim()[0];
    const key = { U: 'w', D: 's', L: 'a', R: 'd' }[first];
    await page.keyboard.down(key);
    const moved = await page.waitForFunction((p) => {
      const q = window.ashgrove.object('Pipkin').position;
      return Math.abs(q[0] - p[0]) + Math.abs(q[2] - p[2]) > 0.1;
    }, { timeout: 5000, polling: 30 }, from).then(() => true, () => false);
    await page.keyboard.up(key);
    assert(moved, `pressing ${key.toUpperCase()} left the avatar at ${from}`);
  });

  await test('the page follows a resize and a rotation', async () => {
    await page.setViewport({ width: 900, height: 600, hasTouch: true });
    await waitScreen(page, (s) => Math.round(s.width) === 900 && Math.round(s.height) === 600 || null, 'a 900x600 screen', 5000);
    await page.setViewport({ width: 600, height: 900, hasTouch: true, isLandscape: false });
    await waitScreen(page, (s) => Math.round(s.width) === 600 && Math.round(s.height) === 900 || null, 'a 600x900 screen', 5000);
    await page.setViewport(desktop);
  });
  await page.close();

  let phoneScreen = null;
  let phonePage = null;
  await test('a phone held upright (390x844, touch) gets the whole page', async () => {
    const phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
    const { page: p, record: r } = await openPage(browser, phone);
    await p.goto(url, { waitUntil: 'load' });
    await waitFirstFrame(p);
    await sleep(800);
    const canvas = await p.evaluate(() => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      return { w: b.width, h: b.height, bw: c.width, bh: c.height };
    });
    assert(canvas.w === 390 && canvas.h === 844, `the canvas is ${canvas.w}x${canvas.h}, not the whole 390x844 viewport`);
    assert(canvas.bw === 780 && canvas.bh === 1688, `the canvas draws ${canvas.bw}x${canvas.bh} pixels, not 780x1688`);
    // A drag on the page does not scroll or zoom it.
    await p.touchscreen.touchStart(200, 600);
    for (let i = 1; i <= 5; i++) await p.touchscreen.touchMove(200, 600 - i * 60);
    await p.touchscreen.touchEnd();
    const moved = await p.evaluate(() => ({ y: window.scrollY, x: window.scrollX, zoom: window.visualViewport.scale }));
    assert(moved.x === 0 && moved.y === 0 && moved.zoom === 1, 'the page scrolled or zoomed: ' + JSON.stringify(moved));
    phoneScreen = await waitScreen(p, (s) => (s.scene === 'MainMenu' ? s : null), 'the title screen');
    assert(Math.round(phoneScreen.width) === 780 && Math.round(phoneScreen.height) === 1688,
      `the interface is laid out for ${phoneScreen.width}x${phoneScreen.height}`);
    await screenshot(p, 'portrait-title');
    assert(r.errors.length === 0, 'console errors: ' + r.errors.join(' | '));
    phonePage = p;
  });

  await test('a phone held upright lays out the title without overlap', async () => {
    assert(phoneScreen, 'the portrait page did not show the title');
    const problems = bigOverlaps(phoneScreen);
    assert(problems.length === 0, 'overlapping or cut widgets: ' + problems.slice(0, 6).join('; '));
  });

  await test('a phone held upright lays out a level without overlap', async () => {
    assert(phonePage, 'the portrait page did not open');
    const play = findButton(phoneScreen, 'PlayButton');
    assert(play, 'no Play button on the upright title screen');
    await tapRect(phonePage, play);
    await waitScreen(phonePage, (s) => s.scene === 'Gameplay' || null, 'the level to load');
    await sleep(1500);
    const screen = await describe(phonePage);
    await screenshot(phonePage, 'portrait-level');
    const problems = bigOverlaps(screen);
    assert(problems.length === 0, 'overlapping or cut widgets: ' + problems.slice(0, 6).join('; '));
  });
  if (phonePage) await phonePage.close();

  // Figures only: the frame rate of level 1 at 1280x720.
  const { page: f } = await openPage(browser, desktop);
  await f.goto(url, { waitUntil: 'load' });
  await waitFirstFrame(f);
  const menu = await describe(f);
  const play = findButton(menu, 'PlayButton');
  if (play) {
    await tapRect(f, play);
    await waitScreen(f, (s) => s.scene === 'Gameplay', 'the level', 10000).catch(() => {});
    await sleep(2500);
    const fps = await f.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = () => {
        frames++;
        if (performance.now() - start < 4000) requestAnimationFrame(tick);
        else resolve((frames * 1000) / (performance.now() - start));
      };
      requestAnimationFrame(tick);
    }));
    const renderer = await f.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const i = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return i ? gl.getParameter(i.UNMASKED_RENDERER_WEBGL) : 'unknown';
    });
    info.push(`level 1 at 1280x720: ${fps.toFixed(1)} frames a second on ${renderer}`);
  }
  await f.close();
}

main().catch((e) => {
  console.log('FAIL the browser tests could not run: ' + (e && e.stack ? e.stack : e));
  console.log(`${results.filter((r) => r.ok).length} passed, ${results.filter((r) => !r.ok).length + 1} failed`);
  process.exit(1);
});
