// What the browser tests share: the checks' report, Debian's headless Chromium with WebGL 2 on
// SwiftShader and no name looked up outside the machine, a plain server for build-web/, and the
// game's own view of itself (countersteer_query, the script driver's `print`) to wait on and to
// tap where a button is drawn. Every wait is for something the page or game does; the limits
// are only when to give up, generous so that a machine loaded by other work is slow, not red.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const limit = { step: 60, load: 180, lap: 900 };
// A phone held sideways: 844x390 CSS pixels at 3x, fingers for a pointer.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// check(name, body) runs one check and prints ok or FAIL; failures() counts the FAILs. onFail
// runs after a failure (a screenshot of the page).
export function checks(onFail = async () => {}) {
  let failed = 0;
  return {
    async check(name, body) {
      const start = Date.now();
      try {
        await body();
        console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${name}: ${error.message}`);
        await onFail(failed).catch(() => {});
      }
    },
    failures: () => failed,
  };
}

export function expect(what, actual, wanted) {
  if (actual !== wanted) throw new Error(`${what} is ${JSON.stringify(actual)}, not ${JSON.stringify(wanted)}`);
}

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run'],
  });
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// The folder on the loopback address, as it is (no compression, no cache headers), nothing
// outside it.
export function serveFolder(root) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const query = (page, what) =>
  page.evaluate((w) => Module.ccall('countersteer_query', 'string', ['string'], [w]), what);

export async function until(page, what, value, seconds = limit.step) {
  const deadline = Date.now() + seconds * 1000;
  let last = '';
  while (Date.now() < deadline) {
    last = await query(page, what).catch((e) => `error: ${e.message}`);
    if (last === value) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what} still reads ${JSON.stringify(last)} after ${seconds} s, not ${JSON.stringify(value)}`);
}

export const animationFrames = (page, count) =>
  page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);

// The game runs and its garage has drawn.
export async function waitForGame(page, seconds = limit.load) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: seconds * 1000 });
  await until(page, 'scene', '0', seconds);
  await animationFrames(page, 2);
}

// A finger on the middle of the object's widget. The game measures in the canvas's pixels,
// the page in CSS pixels. The finger stays down a few of the page's frames, as a player's
// does, and the game gets a few more to act on the release before the next tap.
export async function tap(page, name, seconds = limit.step) {
  await until(page, `active:${name}`, 'true', seconds);
  const rect = await query(page, `rect:${name}`);
  const [x, y, w, h] = rect.split(' ').map(Number);
  if (![x, y, w, h].every(Number.isFinite)) throw new Error(`rect:${name} is "${rect}"`);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  const point = { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio };
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await animationFrames(page, 3);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await animationFrames(page, 4);
  await devtools.detach();
}
