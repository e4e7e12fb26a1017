// The web build in a real browser: Debian's Chromium, headless, WebGL2 on SwiftShader, at a
// phone's size with touch. Run by scripts/test (and alone by scripts/test --web) after the web
// build; STAIRCLASH_SITE names the built site and STAIRCLASH_PROGRAM the native program whose
// headless transcripts the browser's must equal.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../web/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = process.env.STAIRCLASH_SITE || path.join(ROOT, 'build/web/site');
const PROGRAM = process.env.STAIRCLASH_PROGRAM || path.join(ROOT, 'build/release/stairclash');
const SHOTS = process.env.STAIRCLASH_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'stairclash-shots-'));
fs.mkdirSync(SHOTS, { recursive: true });
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// At 540x960 CSS pixels and twice the pixels the canvas is the headless screen, 1080x1920.
const HEADLESS_SCREEN = { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server;
let origin;
let browser;

before(async () => {
  server = await new Promise((resolve) => {
    const s = serve(SITE, 0, '127.0.0.1', () => resolve(s));
  });
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-default-apps', '--disable-extensions', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
                                     protocolTimeout: 600000 });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page in a fresh profile (its own IndexedDB), with its console collected: the game's
// transcript lines (JSON, from "?transcript=-") apart from the rest.
async function openPage(device, query, context, beforeLoad) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.emulate({ viewport: device,
                       userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36' });
  const log = { errors: [], transcript: [], lines: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') log.errors.push(text);
    for (const line of text.split('\n')) {
      if (line.startsWith('{"')) log.transcript.push(line);
      else log.lines.push(line);
    }
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForFunction(() => window.stairclashFirstFrame !== undefined, { timeout: 120000 });
  return { page, log, context };
}

// The tab put in the background or brought back, as the browser tells the page.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The files of the data folder as the game sees them.
function readSaves(page) {
  return page.evaluate(() => {
    const FS = window.Module.FS;
    const files = {};
    for (const name of FS.readdir('/data')) {
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat('/data/' + name).mode))
        files[name] = FS.readFile('/data/' + name, { encoding: 'utf8' });
    }
    return files;
  });
}

// Every write asked for has reached IndexedDB.
function savesWritten(page) {
  return page.waitForFunction(() => (window.stairclashSaves || 0) > 0 && !window.stairclashSaving, { timeout: 60000 });
}

function events(log, name) {
  return log.transcript.map((line) => JSON.parse(line)).filter((event) => event.event === name);
}

async function waitFor(predicate, what, seconds = 120) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    if (predicate()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`waited ${seconds} s for ${what}`);
}

// RGB(A) pixels of a PNG as puppeteer writes them (8 bits, not interlaced).
function decodePng(bytes) {
  const buffer = Buffer.from(bytes);
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(body[8] === 8 && channels && body[12] === 0, 'an 8-bit RGB or RGBA PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// Share of clearly coloured pixels of the colour's hue (shading and fog change brightness and
// saturation).
function hueOf(red, green, blue) {
  const max = Math.max(red, green, blue), min = Math.min(red, green, blue);
  if (max - min < 1e-6) return { h: 0, s: 0 };
  let h;
  if (max === red) h = ((green - blue) / (max - min) + 6) % 6;
  else if (max === green) h = (blue - red) / (max - min) + 2;
  else h = (red - green) / (max - min) + 4;
  return { h: h * 60, s: (max - min) / max };
}

function shareOfColour(image, [r, g, b]) {
  const want = hueOf(r, g, b);
  let found = 0;
  const { pixels, channels } = image;
  for (let i = 0; i < pixels.length; i += channels * 7) {
    const got = hueOf(pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255);
    const dh = Math.min(Math.abs(got.h - want.h), 360 - Math.abs(got.h - want.h));
    if (got.s > 0.3 && dh < 15) ++found;
  }
  return found / (pixels.length / (channels * 7));
}

// Where the follow camera keeps the player, in CSS pixels of the phone's screen: the middle of
// the near-white marker under the player's character, the one near-white thing on the arena
// before a thumb brings the joystick (below the screen's labels). The camera's framing is the
// level's, so it is found rather than assumed.
// The centre of the player's white marker in CSS pixels, or null when no marker shows.
function markerOnScreen(image) {
  const { width, height, channels, pixels } = image;
  const white = [];
  for (let row = Math.floor(height * 0.3); row < height; row += 3) {
    for (let column = 0; column < width; column += 3) {
      const i = (row * width + column) * channels;
      if (Math.min(pixels[i], pixels[i + 1], pixels[i + 2]) > 228) white.push({ column, row });
    }
  }
  // The first level's drag hint, a white hand, is drawn low on the screen: the marker is the
  // uppermost white shape (past a stray pixel or two), a ring well under 50 CSS pixels tall.
  const band = (top) => white.filter((pixel) => pixel.row >= top && pixel.row < top + 50 * 3);
  const first = white.find((pixel) => band(pixel.row).length > 20);
  if (!first) return null;
  const ring = band(first.row);
  const sum = ring.reduce((total, pixel) => ({ x: total.x + pixel.column, y: total.y + pixel.row }), { x: 0, y: 0 });
  return { x: sum.x / ring.length / 3, y: sum.y / ring.length / 3 };
}

function playerOnScreen(image) {
  const marker = markerOnScreen(image);
  assert.ok(marker, 'no marker under the player');
  return marker;
}

// The pixel of the colour's hue nearest to `from` (CSS pixels), away from the player's own figure
// and below the screen's labels; none when there is none.
function nearestOfColour(image, colour, from) {
  const want = hueOf(colour[0], colour[1], colour[2]);
  const { width, height, channels, pixels } = image;
  let best = null;
  for (let y = Math.floor(height * 0.3); y < height; y += 6) {
    for (let x = 0; x < width; x += 6) {
      const i = (y * width + x) * channels;
      const got = hueOf(pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255);
      if (got.s <= 0.3 || Math.min(Math.abs(got.h - want.h), 360 - Math.abs(got.h - want.h)) >= 15) continue;
      const point = { x: x / 3, y: y / 3 };
      const distance = Math.hypot(point.x - from.x, point.y - from.y);
      if (distance > 45 && (!best || distance < best.distance)) best = { ...point, distance };
    }
  }
  return best;
}

function nativeTranscript(level, seed, frames) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stairclash-native-'));
  const transcript = path.join(work, 'transcript.jsonl');
  execFileSync(PROGRAM, ['--headless', '--autopilot', '--level', String(level), '--seed', String(seed),
                         '--frames', String(frames), '--data-dir', path.join(work, 'data'), '--transcript', transcript],
               { env: { ...process.env, STAIRCLASH_QUIET: '1' }, stdio: ['ignore', 'ignore', 'inherit'] });
  const lines = fs.readFileSync(transcript, 'utf8').split('\n').filter((line) => line.length > 0);
  fs.rmSync(work, { recursive: true, force: true });
  return lines;
}

test('a tap starts a match on a page that loads with no console error, and the audio runs after it', async () => {
  const { page, log, context } = await openPage(PHONE, '?level=1&transcript=-');
  assert.deepEqual(await page.evaluate(() => [window.innerWidth, window.innerHeight, document.documentElement.scrollHeight]),
                   [390, 844, 844], 'the page fills the phone and does not scroll');
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [780, 1688], 'the canvas draws at the capped ratio of 2');
  assert.equal(events(log, 'match_started').length, 0);
  await page.screenshot({ path: path.join(SHOTS, 'start.png') });
  await page.touchscreen.tap(195, 560);
  await waitFor(() => events(log, 'match_started').length === 1, 'the match to start');
  const audio = await page.evaluate(async () => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    for (let i = 0; context && context.state !== 'running' && i < 50; ++i) await new Promise((r) => setTimeout(r, 100));
    return context ? context.state : 'none';
  });
  assert.equal(audio, 'running');
  // Turned to landscape, the page asks for portrait.
  const notice = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  assert.equal(await notice(), 'none');
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
  assert.equal(await notice(), 'flex');
  // The home screen's icons: each PNG the manifest lists is one, of the size it says.
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    return Promise.all(manifest.icons.filter((icon) => icon.type === 'image/png').map(async (icon) => {
      const bytes = new Uint8Array(await (await fetch(icon.src)).arrayBuffer());
      return { sizes: icon.sizes, bytes: Array.from(bytes.subarray(0, 24)) };
    }));
  });
  assert.ok(icons.length >= 2, 'the manifest lists PNG icons');
  for (const icon of icons) {
    const head = Buffer.from(icon.bytes);
    assert.equal(head.toString('latin1', 1, 4), 'PNG', `${icon.sizes} is a PNG`);
    assert.equal(`${head.readUInt32BE(16)}x${head.readUInt32BE(20)}`, icon.sizes);
  }
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('the page arrives compressed, and its loading bar counts the bytes to go down to the start', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE });
  // Every text the bar's status shows, from the first.
  await page.evaluateOnNewDocument(() => {
    window.statusTexts = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      window.statusTexts.push(status.textContent);
      new MutationObserver(() => window.statusTexts.push(status.textContent))
        .observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 8e6 / 8,
                                                          uploadThroughput: 8e6 / 8 });
  const encodings = {};
  page.on('response', (response) => {
    encodings[path.basename(new URL(response.url()).pathname)] = response.headers()['content-encoding'];
  });
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.stairclashFirstFrame !== undefined, { timeout: 120000 });
  for (const file of ['index.html', 'stairclash.js', 'stairclash.wasm', 'stairclash.data'])
    assert.equal(encodings[file], 'br', `${file} is sent brotli-compressed`);

  const texts = await page.evaluate(() => window.statusTexts);
  const left = texts.map((text) => /(\d+) KB to go/.exec(text)).filter(Boolean).map((match) => Number(match[1]));
  const raw = ['stairclash.wasm', 'stairclash.data'].map((file) => fs.statSync(path.join(SITE, file)).size);
  assert.equal(left[0], Math.ceil((raw[0] + raw[1]) / 1024), 'the bar starts from the whole download');
  assert.ok(new Set(left).size > 10, `the bar moves as the bytes arrive: ${texts.join(' | ')}`);
  assert.ok(left.every((kb, i) => i === 0 || kb <= left[i - 1]), 'the bytes to go never grow');
  assert.match(texts[texts.length - 1], /^Starting/);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none',
               'the bar leaves with the first frame');
  await context.close();
});

test('the site server sends the compressed copy the browser accepts, else the file itself', async () => {
  const file = 'stairclash.wasm';
  const raw = fs.readFileSync(path.join(SITE, file));
  const get = (accepted) => new Promise((resolve, reject) => {
    http.get(`${origin}/${file}`, { headers: { 'Accept-Encoding': accepted } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ encoding: response.headers['content-encoding'], body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body };
  for (const [accepted, sent] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['identity', 'none'], ['', 'none']]) {
    const { encoding, body } = await get(accepted);
    assert.equal(encoding || 'none', sent, `Accept-Encoding: ${accepted}`);
    assert.ok(raw.equals(decode[sent](body)), `the body for Accept-Encoding: ${accepted} is the file`);
  }
});

test('a touch drag turns and moves the player, who collects bricks; the screenshot shows every identity and the joystick', async () => {
  const { page, log, context } = await openPage(PHONE, '?level=1&transcript=-', null, () => {
    window.vibrations = [];
    navigator.vibrate = (milliseconds) => window.vibrations.push(milliseconds) > 0;
  });
  await page.touchscreen.tap(195, 560);
  await waitFor(() => events(log, 'match_started').length === 1, 'the match to start');
  const player = events(log, 'match_started')[0].player;
  // Hold the thumb low on the screen and steer: each turn, push it from the player towards the
  // nearest brick of their colour on the screen. The camera follows the player but not exactly
  // (it stops at the platform's edges), so the player is found again on every screenshot: steered
  // from a stale place, the player's own figure became the nearest brick to chase.
  const level = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/levels/01-first-steps.json'), 'utf8'));
  const colour = level.identities.find((identity) => identity.name === player).color.slice(0, 3);
  const onScreen = playerOnScreen(decodePng(await page.screenshot()));
  // The thumb goes down low, away from the player's marker, which is white as the joystick is.
  const centre = { x: 195, y: 760 };
  assert.ok(onScreen.y < centre.y - 150, `the player is at ${JSON.stringify(onScreen)}, under the thumb`);
  const mine = () => events(log, 'collected').filter((event) => event.who === player);
  await page.touchscreen.touchStart(centre.x, centre.y);
  let shot;
  for (let turn = 0; turn < 60 && mine().length === 0; ++turn) {
    shot = await page.screenshot();
    if (turn === 1) fs.writeFileSync(path.join(SHOTS, 'match.png'), shot);
    const image = decodePng(shot);
    const from = markerOnScreen(image) || onScreen;
    const target = nearestOfColour(image, colour, from);
    const toward = target ? Math.atan2(target.x - from.x, from.y - target.y) : turn * 2.1;
    await page.touchscreen.touchMove(centre.x + 70 * Math.sin(toward), centre.y - 70 * Math.cos(toward));
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await page.touchscreen.touchEnd();
  assert.ok(mine().length > 0, `the player collected no brick (${log.transcript.length} transcript lines)`);
  // The phone vibrates once for each of the game's haptics, which the hidden page's pause holds
  // still while they are counted.
  await setHidden(page, true);
  const haptics = await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)))
    .then(() => page.evaluate(() => window.vibrations));
  assert.ok(haptics.length > 0 && haptics.every((milliseconds) => milliseconds > 0), `vibrations: ${haptics}`);
  assert.equal(events(log, 'haptic').length, haptics.length, 'a vibration for each haptic');

  const image = decodePng(fs.readFileSync(path.join(SHOTS, 'match.png')));
  for (const identity of level.identities) {
    const share = shareOfColour(image, identity.color.slice(0, 3));
    assert.ok(share > 0.0005, `${identity.name}'s colour covers ${share} of the screenshot`);
  }
  // The joystick: its knob, near white, under the thumb (pushed 70 px from where it went down),
  // where the arena's floor has no such pixels.
  const { width, channels } = image;
  let white = 0;
  for (let y = (centre.y - 110) * 3; y < Math.min(centre.y + 110, PHONE.height) * 3; y += 3) {
    for (let x = (centre.x - 110) * 3; x < (centre.x + 110) * 3; x += 3) {
      const i = (y * width + x) * channels;
      if (Math.min(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) > 228) white += 1;
    }
  }
  assert.ok(white > 200, `no joystick knob where the thumb is (${white} near-white pixels)`);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('after a won match and a reload the level reached and the coins are kept', async () => {
  const context = await browser.createBrowserContext();
  // A browser without vibration: the match's haptics go nowhere, with no error.
  const first = await openPage(PHONE, '?autopilot&level=1&seed=1&transcript=-', context, () => {
    delete Navigator.prototype.vibrate;
  });
  // The browser's frames follow its clock, so matches vary: the autopilot retries until it wins.
  const won = () => events(first.log, 'outcome').findIndex((outcome) => outcome.won);
  await waitFor(() => won() >= 0, 'a won match', 600);
  await first.page.screenshot({ path: path.join(SHOTS, 'won.png') });
  // It taps next, which stores the level reached, and the next level loads; the hidden page then
  // holds the game still while its saves are read.
  const scenesBefore = events(first.log, 'scene').length;
  await waitFor(() => events(first.log, 'scene').length > scenesBefore, 'the next level', 120);
  await setHidden(first.page, true);
  assert.ok(events(first.log, 'haptic').length > 0, 'the match had haptics');
  await savesWritten(first.page);
  const saved = await readSaves(first.page);
  assert.ok(Object.keys(saved).length > 0, 'the game stored its progress');
  const second = await openPage(PHONE, '?transcript=-', context).then(async (opened) => {
    await first.page.close();
    return opened;
  });
  assert.equal((await readSaves(second.page))['save.json'], saved['save.json'], 'the saves came back from IndexedDB');
  const store = JSON.parse(saved['save.json']);
  assert.ok(store.floats.totalCoinCount > 0, `the won match's coins are stored: ${saved['save.json']}`);
  assert.ok(store.ints.Level >= 2, `the level reached is stored: ${saved['save.json']}`);
  // The start-up scene loads the level reached (its build index is the stored level).
  const levels = events(second.log, 'scene').filter((event) => event.index >= 2);
  assert.equal(levels[0].index, store.ints.Level, 'the reload opens the level reached');
  assert.deepEqual([...first.log.errors, ...second.log.errors], []);
  await context.close();
});

test('a hidden page pauses the match and saves; back on screen, the match waits for RESUME', async () => {
  const { page, log, context } = await openPage(PHONE, '?level=1&transcript=-');
  await page.touchscreen.tap(195, 560);
  await waitFor(() => events(log, 'match_started').length === 1, 'the match to start');
  await setHidden(page, true);
  await savesWritten(page);
  await setHidden(page, false);
  // The pause panel's RESUME, in the middle of the screen a little above the centre.
  await page.touchscreen.tap(195, 509);
  await waitFor(() => events(log, 'button').some((event) => event.name === 'resume'), 'RESUME to be tapped');
  assert.deepEqual(log.errors, []);
  await context.close();
});

// Faults of the browser's storage: each fails the first IndexedDB transaction of a kind, made
// after the page has loaded for a save (whose copy opens a 'readwrite' one), before it loads for
// the load (whose first is 'readonly'). A fault is handed the call that opens the transaction.
const STORAGE_FAULTS = {
  'a save that cannot start': ['readwrite', () => {
    throw new DOMException('The database connection is closing.', 'InvalidStateError');
  }],
  'a save the browser aborts': ['readwrite', (open) => {
    const transaction = open();
    queueMicrotask(() => transaction.abort());
    return transaction;
  }],
  'a load that cannot start': ['readonly', () => {
    throw new DOMException('The database connection is closing.', 'InvalidStateError');
  }],
};

function failFirstTransaction(mode, fault) {
  const open = IDBDatabase.prototype.transaction;
  let failed = false;
  IDBDatabase.prototype.transaction = function (stores, kind, ...rest) {
    const opening = () => open.call(this, stores, kind, ...rest);
    if (failed || (kind || 'readonly') !== mode) return opening();
    failed = true;
    return fault(opening);
  };
}

for (const [name, [mode, fault]] of Object.entries(STORAGE_FAULTS)) {
  test(`${name} is reported and nothing stored is lost`, async () => {
    const context = await browser.createBrowserContext();
    // Level 3 stores a level reached that fresh progress would not.
    const first = await openPage(PHONE, '?level=3', context);
    await setHidden(first.page, true);
    await savesWritten(first.page);
    const stored = (await readSaves(first.page))['save.json'];
    assert.ok(stored, 'the first visit stored its progress');
    await first.page.close();

    const script = `(${failFirstTransaction})(${JSON.stringify(mode)}, ${fault})`;
    const saving = mode === 'readwrite';
    const faulty = await openPage(PHONE, saving ? '?level=5' : '', context, saving ? null : script);
    if (saving) await faulty.page.evaluate(script);
    await setHidden(faulty.page, true);
    const warned = (what) => faulty.log.lines.some((line) => line.includes(what));
    if (saving) {
      // Reported, then tried again until it is written.
      await waitFor(() => warned('could not save'), 'the failed save to be reported');
      await savesWritten(faulty.page);
    } else {
      await waitFor(() => warned('could not read the saves'), 'the failed load to be reported');
      await faulty.page.waitForFunction(() => window.Module.FS.analyzePath('/data/save.json').exists);
    }
    const written = (await readSaves(faulty.page))['save.json'];
    await faulty.page.close();

    const after = await openPage(PHONE, '', context);
    const kept = (await readSaves(after.page))['save.json'];
    assert.equal(kept, saving ? written : stored,
                 saving ? 'the retried save reached the storage' : 'the unread saves were not written over');
    assert.notEqual(kept, saving ? stored : written, 'the two visits stored different progress');
    assert.deepEqual([...first.log.errors, ...faulty.log.errors, ...after.log.errors], []);
    await context.close();
  });
}

for (const [level, seed] of [[1, 4], [3, 2]]) {
  test(`the autopilot's transcript in the browser equals the native headless one (level ${level}, seed ${seed})`, async () => {
    const frames = 720;
    const expected = nativeTranscript(level, seed, frames);
    const { log, context } = await openPage(HEADLESS_SCREEN, `?autopilot&level=${level}&seed=${seed}&frames=${frames}&transcript=-`);
    // The run prints its summary ("match 1: ...") when its last frame is played.
    await waitFor(() => log.lines.some((line) => /^match \d+:/.test(line)), 'the run to end', 600);
    assert.deepEqual(log.transcript, expected);
    await context.close();
  });
}
