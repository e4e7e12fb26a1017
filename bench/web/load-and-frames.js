// Measures the web build in Debian's Chromium (headless, SwiftShader): the time from opening the
// page to the game's first frame, on loopback and over a link throttled to 9 Mbit/s, with the
// bytes moved and how they were encoded, and the frame times of a match at a phone's size
// (390x844, device scale 3). Usage: node bench/web/load-and-frames.js [SITE]; after
// scripts/web-test has installed the driver. Prints one line a figure.
'use strict';
const path = require('node:path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));
const { serve } = require('../../web/serve.js');

const SITE = process.argv[2] || path.join(__dirname, '../../build/web/site');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const ARGS = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
              '--disable-default-apps', '--disable-extensions', '--mute-audio'];

async function firstFrame(browser, origin, throttle) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (throttle)
    await client.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
      downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) });
  let bytes = 0;
  const encodings = {};
  client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  page.on('response', (response) => {
    const name = path.basename(new URL(response.url()).pathname);
    encodings[name] = response.headers()['content-encoding'] || 'none';
  });
  const start = Date.now();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.stairclashFirstFrame !== undefined, { timeout: 120000, polling: 10 });
  const ms = Date.now() - start;
  await context.close();
  return { ms, bytes, encodings };
}

async function frameTimes(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(`${origin}/index.html?level=2&autopilot`);
  await page.waitForFunction(() => window.stairclashFirstFrame !== undefined, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const times = await page.evaluate(() => new Promise((resolve) => {
    const intervals = [];
    let last = performance.now();
    const tick = (now) => {
      intervals.push(now - last);
      last = now;
      if (intervals.length < 300) requestAnimationFrame(tick);
      else resolve(intervals);
    };
    requestAnimationFrame(tick);
  }));
  await context.close();
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
  return { mean: (times.reduce((a, b) => a + b, 0) / times.length).toFixed(1), median: at(0.5), p95: at(0.95), max: at(1) };
}

(async () => {
  const server = await new Promise((resolve) => { const s = serve(SITE, 0, '127.0.0.1', () => resolve(s)); });
  const origin = `http://127.0.0.1:${server.address().port}`;
  if (process.getuid && process.getuid() === 0) ARGS.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ARGS });
  for (const throttle of [false, true]) {
    const runs = [];
    for (let i = 0; i < 3; ++i) runs.push(await firstFrame(browser, origin, throttle));
    const ms = runs.map((run) => run.ms).sort((a, b) => a - b);
    console.log(`first frame, ${throttle ? '9 Mbit/s' : 'loopback'}: median ${ms[1]} ms (runs ${ms.join(', ')}), ` +
                `${(runs[0].bytes / 1024).toFixed(0)} KB moved, encodings ${JSON.stringify(runs[0].encodings)}`);
  }
  const frames = await frameTimes(browser, origin);
  console.log(`frames at 390x844 x3 (canvas at the capped ratio 2), autopilot match: mean ${frames.mean} ms, ` +
              `median ${frames.median}, 95th percentile ${frames.p95}, longest ${frames.max}`);
  await browser.close();
  server.close();
})();
