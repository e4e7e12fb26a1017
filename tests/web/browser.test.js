// The web build in a real browser: Debian's Chromium, headless, WebGL2 on SwiftShader, at a
// phone's size with touch. Run by scripts/test (and alone by scripts/test --web) after the web
// build; STAIRCLASH_SITE names the built site and STAIRCLASH_PROGRAM the native program whose
// headless transcripts the browser's must equal.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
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
async function openPage(device, query, context) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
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

// Where the follow camera keeps the player, in CSS pixels of the phone's screen.
const PLAYER_ON_SCREEN = { x: 195, y: 420 };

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
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('a touch drag turns and moves the player, who collects bricks; the screenshot shows every identity and the joystick', async () => {
  const { page, log, context } = await openPage(PHONE, '?level=1&transcript=-');
  await page.touchscreen.tap(195, 560);
  await waitFor(() => events(log, 'match_started').length === 1, 'the match to start');
  const player = events(log, 'match_started')[0].player;
  // Hold the thumb low on the screen and steer: each turn, push it from the player (who stays
  // where the camera keeps them) towards the nearest brick of their colour on the screen.
  const level = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/levels/01-first-steps.json'), 'utf8'));
  const colour = level.identities.find((identity) => identity.name === player).color.slice(0, 3);
  const centre = { x: 195, y: 640 };
  const mine = () => events(log, 'collected').filter((event) => event.who === player);
  await page.touchscreen.touchStart(centre.x, centre.y);
  let shot;
  for (let turn = 0; turn < 60 && mine().length === 0; ++turn) {
    shot = await page.screenshot();
    if (turn === 1) fs.writeFileSync(path.join(SHOTS, 'match.png'), shot);
    const target = nearestOfColour(decodePng(shot), colour, PLAYER_ON_SCREEN);
    const toward = target ? Math.atan2(target.x - PLAYER_ON_SCREEN.x, PLAYER_ON_SCREEN.y - target.y) : turn * 2.1;
    await page.touchscreen.touchMove(centre.x + 70 * Math.sin(toward), centre.y - 70 * Math.cos(toward));
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await page.touchscreen.touchEnd();
  assert.ok(mine().length > 0, `the player collected no brick (${log.transcript.length} transcript lines)`);

  const image = decodePng(fs.readFileSync(path.join(SHOTS, 'match.png')));
  for (const identity of level.identities) {
    const share = shareOfColour(image, identity.color.slice(0, 3));
    assert.ok(share > 0.0005, `${identity.name}'s colour covers ${share} of the screenshot`);
  }
  // The joystick: its knob, near white, under the thumb (pushed 70 px from where it went down),
  // where the arena's floor has no such pixels.
  const { width, channels } = image;
  let white = 0;
  for (let y = (centre.y - 110) * 3; y < (centre.y + 110) * 3; y += 3) {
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
  const first = await openPage(PHONE, '?autopilot&level=1&seed=1&transcript=-', context);
  await waitFor(() => events(first.log, 'outcome').length === 1, 'the outcome', 300);
  assert.equal(events(first.log, 'outcome')[0].won, true, 'the autopilot wins level 1 with seed 1');
  await first.page.screenshot({ path: path.join(SHOTS, 'won.png') });
  const read = (page) => page.evaluate(() => {
    const FS = window.Module.FS;
    const files = {};
    for (const name of FS.readdir('/data')) {
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat('/data/' + name).mode))
        files[name] = FS.readFile('/data/' + name, { encoding: 'utf8' });
    }
    return files;
  });
  // Wait for the store's writes to reach IndexedDB.
  await first.page.waitForFunction(() => (window.stairclashSaves || 0) > 0 && !window.stairclashSaving, { timeout: 60000 });
  const saved = await read(first.page);
  assert.ok(Object.keys(saved).length > 0, 'the game stored its progress');
  const second = await openPage(PHONE, '?transcript=-', context).then(async (opened) => {
    await first.page.close();
    return opened;
  });
  assert.equal((await read(second.page))['save.json'], saved['save.json'], 'the saves came back from IndexedDB');
  const store = JSON.parse(saved['save.json']);
  assert.ok(store.floats.totalCoinCount > 0, `the won match's coins are stored: ${saved['save.json']}`);
  assert.ok(store.ints.Level >= 2, `the level reached is stored: ${saved['save.json']}`);
  // The start-up scene loads the level reached (its build index is the stored level).
  const levels = events(second.log, 'scene').filter((event) => event.index >= 2);
  assert.equal(levels[0].index, store.ints.Level, 'the reload opens the level reached');
  assert.deepEqual([...first.log.errors, ...second.log.errors], []);
  await context.close();
});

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
