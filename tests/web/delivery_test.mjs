// How build-web/ reaches a phone: `bash scripts/web.sh serve` (scripts/web_serve.py) answers
// with brotli, gzip or the plain file, ETags and the cache headers a static host should send,
// and nothing outside the folder; the cut fonts hold every glyph the game can show; the page
// installs (manifest, icons), keeps itself for offline play (service worker), and on a slow
// phone link (1.6 Mbit/s, 150 ms) draws its first garage frame within 12 s.
//   node tests/web/delivery_test.mjs          (run by tests/web/run.sh after the browser test)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { checks, expect, launchChromium, limit, phone, waitForGame } from './page_helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const root = path.join(repo, 'build-web');
const slowLink = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const firstFrameWithin = 12;  // s on the slow link

const { check, failures } = checks();

const freePort = () => new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// web.sh serve, on a free port, ready once it takes a connection.
async function startServer() {
  const port = await freePort();
  const child = spawn('bash', [path.join(repo, 'scripts/web.sh'), 'serve', '--port', String(port)],
                      { stdio: ['ignore', 'ignore', 'pipe'], detached: false });
  child.stderr.on('data', () => {});  // its request log
  const deadline = Date.now() + limit.step * 1000;
  for (;;) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return { child, port };
    if (Date.now() > deadline || child.exitCode !== null) throw new Error('web.sh serve did not start');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A raw request: the path as written (no normalising), the body as sent (no decoding).
function get(port, requestPath, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: requestPath, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
}

const build = (() => {
  const text = fs.readFileSync(path.join(root, 'build_files.js'), 'utf8');
  const sandbox = {};
  new Function('self', text)(sandbox);
  return sandbox.countersteerBuild;
})();
const wasm = build.files['countersteer.wasm'].url;

const { child: server, port } = await startServer();
const base = `http://127.0.0.1:${port}/`;

console.log('     the game\'s download (raw, gzip, brotli): ' + ['countersteer.js', 'countersteer.wasm', 'countersteer.data']
  .map((name) => build.files[name].url)
  .map((url) => ['', '.gz', '.br'].map((s) => fs.statSync(path.join(root, url + s)).size))
  .reduce((sum, sizes) => sum.map((v, i) => v + sizes[i]), [0, 0, 0])
  .map((bytes) => `${(bytes / 1e6).toFixed(2)} MB`).join(', '));

await check('web.sh serve picks brotli, then gzip, then the plain file, by Accept-Encoding', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: zlib.brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: 'br;q=0, gzip', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: undefined, encoding: undefined, decode: (b) => b },
  ];
  for (const name of [wasm, 'index.html']) {
    const file = fs.readFileSync(path.join(root, name));
    for (const c of cases) {
      const response = await get(port, `/${name}`, c.accept ? { 'Accept-Encoding': c.accept } : {});
      expect(`${name} for "${c.accept}": the status`, response.status, 200);
      expect(`${name} for "${c.accept}": Content-Encoding`, response.headers['content-encoding'], c.encoding);
      expect(`${name} for "${c.accept}": Vary`, response.headers.vary, 'Accept-Encoding');
      if (!c.decode(response.body).equals(file)) throw new Error(`${name} for "${c.accept}": not the file's bytes`);
    }
  }
});

await check('an ETag answers If-None-Match with 304, and HEAD sends the headers alone', async () => {
  const first = await get(port, '/index.html', { 'Accept-Encoding': 'br' });
  const tag = first.headers.etag;
  if (!/^"[^"]+"$/.test(tag || '')) throw new Error(`the ETag is ${tag}`);
  const again = await get(port, '/index.html', { 'Accept-Encoding': 'br', 'If-None-Match': tag });
  expect('the status with If-None-Match', again.status, 304);
  expect('the body of the 304', again.body.length, 0);
  const other = await get(port, '/index.html', { 'If-None-Match': tag });
  expect('the status for another encoding', other.status, 200);
  const head = await get(port, `/${wasm}`, { 'Accept-Encoding': 'br' }, 'HEAD');
  expect('HEAD: the status', head.status, 200);
  expect('HEAD: the body', head.body.length, 0);
  expect('HEAD: Content-Length', Number(head.headers['content-length']), fs.statSync(path.join(root, `${wasm}.br`)).size);
});

await check('versioned names are cached for a year, the rest revalidated, each with its type', async () => {
  const cases = [
    [wasm, 'public, max-age=31536000, immutable', 'application/wasm'],
    [build.files['countersteer.js'].url, 'public, max-age=31536000, immutable', 'text/javascript'],
    ['index.html', 'no-cache', 'text/html'],
    ['build_files.js', 'no-cache', 'text/javascript'],
    ['service_worker.js', 'no-cache', 'text/javascript'],
    ['manifest.webmanifest', 'no-cache', 'application/manifest+json'],
  ];
  for (const [name, cache, type] of cases) {
    const { headers } = await get(port, `/${name}`, {}, 'HEAD');
    expect(`${name}: Cache-Control`, headers['cache-control'], cache);
    expect(`${name}: Content-Type`, headers['content-type'].split(';')[0], type);
  }
});

await check('nothing outside build-web/ is sent', async () => {
  const outside = path.join(root, 'outside_link');
  fs.symlinkSync(path.join(repo, 'README.md'), outside);
  try {
    for (const p of ['/../README.md', '/%2e%2e/README.md', '/icons/../../README.md', '/outside_link']) {
      const { status } = await get(port, p);
      if (status !== 403 && status !== 404) throw new Error(`${p} answered ${status}`);
    }
  } finally {
    fs.unlinkSync(outside);
  }
});

await check('a text that needs a glyph the cut fonts lost fails the font check', async () => {
  const fonts = path.join(repo, 'build-web-tree/fonts');
  const text = path.join(os.tmpdir(), `countersteer-glyph-${process.pid}.txt`);
  fs.writeFileSync(text, 'Сердце ♥ heart');  // DejaVu has the heart; no text of the game does
  try {
    const run = (...extra) => spawnSync('/usr/bin/python3', [path.join(repo, 'scripts/web_fonts.py'), '--check', fonts, ...extra],
                                        { encoding: 'utf8' });
    expect('the check of the game\'s own texts', run().status, 0);
    const lost = run(text);
    if (lost.status === 0 || !lost.stdout.includes('U+2665')) throw new Error(`it passed: ${lost.stdout}`);
  } finally {
    fs.unlinkSync(text);
  }
});

const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
await check('the manifest names the game, its full screen, its sideways screen and its icons', async () => {
  for (const key of ['name', 'short_name', 'start_url', 'scope', 'background_color', 'theme_color'])
    if (typeof manifest[key] !== 'string' || !manifest[key]) throw new Error(`no ${key}`);
  expect('display', manifest.display, 'fullscreen');
  expect('orientation', manifest.orientation, 'landscape');
  const sizes = manifest.icons.map((i) => i.sizes).sort();
  expect('the icon sizes', sizes.join(' '), '192x192 512x512');
  if (!manifest.icons.some((i) => i.purpose.split(' ').includes('maskable'))) throw new Error('no maskable icon');
});

const browser = await launchChromium();
const context = await browser.newContext(phone);
// The world outside (the free-money check) answered here, as in the browser test.
await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.fulfill({ status: 204 }));
const page = await context.newPage();
page.setDefaultTimeout(limit.load * 1000);
const logs = [];
page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));


await check(`on a 1.6 Mbit/s, 150 ms link the first garage frame comes within ${firstFrameWithin} s`, async () => {
  const devtools = await context.newCDPSession(page);
  await devtools.send('Network.enable');
  await devtools.send('Network.emulateNetworkConditions', { offline: false, ...slowLink });
  const asked = Date.now();
  await page.goto(base);
  await waitForGame(page);
  const seconds = (Date.now() - asked) / 1000;
  console.log(`     first garage frame ${seconds.toFixed(1)} s after the page was asked for, on the slow link`);
  await devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await devtools.detach();
  if (seconds >= firstFrameWithin) throw new Error(`it took ${seconds.toFixed(1)} s`);
});

await check('the manifest\'s icons load as PNGs of their stated sizes', async () => {
  const loaded = await page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
    const image = new Image();
    image.src = icon.src;
    await image.decode();
    return `${image.naturalWidth}x${image.naturalHeight}`;
  })), manifest.icons);
  expect('the sizes', loaded.join(' '), manifest.icons.map((i) => i.sizes).join(' '));
  for (const icon of manifest.icons)
    expect(`${icon.src}: its PNG signature`, fs.readFileSync(path.join(root, icon.src)).subarray(1, 4).toString(), 'PNG');
});

await check('the service worker is registered, active and in control of the page', async () => {
  const state = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== 'activated') await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    return [worker.state, worker.scriptURL.split('/').pop(), (await caches.keys()).join(' ')];
  });
  expect('the worker', state.slice(0, 2).join(' '), 'activated service_worker.js');
  expect('its cache', state[2], `countersteer-${build.key}`);
});

await check('a new release takes over, drops the old cache, and the open page offers a reload', async () => {
  // The worker of another release: its file differs, as a new build's does.
  const file = path.join(root, 'service_worker.js');
  const kept = ['', '.br', '.gz'].map((suffix) => [file + suffix, fs.readFileSync(file + suffix)]);
  const other = '0123456789abcdef';
  try {
    fs.writeFileSync(file, kept[0][1].toString().replaceAll(`key: "${build.key}"`, `key: "${other}"`));
    for (const [name] of kept.slice(1)) fs.unlinkSync(name);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForSelector('#new-release', { timeout: limit.step * 1000 });
    const text = await page.locator('#new-release').innerText();
    if (!text.includes('новая версия') || !text.includes('A new version is ready')) throw new Error(`it reads "${text}"`);
    await page.waitForFunction((name) => caches.keys().then((k) => k.join(' ') === name), `countersteer-${other}`,
                               { timeout: limit.step * 1000 });
  } finally {
    for (const [name, bytes] of kept) fs.writeFileSync(name, bytes);
  }
});

await check('with the server gone and the network off, the page still reaches the garage', async () => {
  server.kill();
  await new Promise((resolve) => (server.exitCode !== null ? resolve() : server.once('exit', resolve)));
  await context.setOffline(true);
  // The player closed the game and opens it again: the page before held the profile's lock.
  for (const open of context.pages()) await open.close();
  const offline = await context.newPage();
  offline.setDefaultTimeout(limit.load * 1000);
  offline.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
  await offline.goto(`${base}index.html?autopilot`);
  await waitForGame(offline);
});

await check('no page errors', async () => {
  const errors = logs.filter((line) => /pageerror|Aborted/.test(line));
  if (errors.length) throw new Error(errors.slice(0, 5).join(' | '));
});

await browser.close();
if (server.exitCode === null) server.kill();
if (failures()) {
  console.log(logs.slice(-30).join('\n'));
  console.log(`delivery test: ${failures()} failed`);
  process.exit(1);
}
console.log('delivery test: all passed');
