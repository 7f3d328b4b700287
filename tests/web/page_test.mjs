// The page around the game (web/index.html, page_loader.js, profile_lock.js): what it says when
// the browser lacks WebGL 2, a download that fails and is tried again, the progress figure over
// all three files, one tab per profile with "Play here", and the free-money check against a
// site that lets no page read it and one that fails. Served and driven as browser_test.mjs
// does (tests/web/page_helpers.mjs); every wait is for something the page or game does.
//   node tests/web/page_test.mjs     (run by tests/web/run.sh)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checks, expect, launchChromium, limit, phone, query, serveFolder, tap, until, waitForGame }
  from './page_helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../build-web');
const gameFiles = ['countersteer.js', 'countersteer.wasm', 'countersteer.data'];

// The first run's language panel and the test drive it offers: English, and not now.
async function pastFirstRun(page) {
  await tap(page, 'select_language/SelectLanguage_1');
  await tap(page, 'ClosePanel');
  await tap(page, 'Test_drive_no');
}
const panelText = (page) => page.locator('#panel').innerText();
async function panelSays(page, ...parts) {
  await page.locator('#panel').waitFor({ state: 'visible', timeout: limit.step * 1000 });
  const text = await panelText(page);
  for (const part of parts) if (!text.includes(part)) throw new Error(`the panel reads "${text}", without "${part}"`);
}

// The build's list of its files as the contract has it (plain names here, with their sizes),
// so the progress figure knows every file's size whether or not this build wrote one.
const buildFiles = `self.countersteerBuild = ${JSON.stringify({
  version: 'test',
  files: Object.fromEntries(gameFiles.map((f) => [f, { url: f, bytes: fs.statSync(path.join(root, f)).size }])),
})};`;
const checkUrl = JSON.parse(fs.readFileSync(path.join(root, '../data/links.json'), 'utf8')).connectivity_check;

async function newContext(outside) {
  const context = await browser.newContext(phone);
  await context.route((url) => url.hostname !== '127.0.0.1', outside);
  await context.route('**/build_files.js', (route) =>
    route.fulfill({ status: 200, contentType: 'text/javascript', body: buildFiles }));
  return context;
}
function watch(page, into) {
  page.on('console', (m) => {
    if (m.type() === 'error') into.push({ text: m.text(), url: m.location().url });
  });
  page.on('pageerror', (e) => into.push({ text: `pageerror: ${e.message}`, url: '' }));
  page.setDefaultTimeout(limit.load * 1000);
  return page;
}

const server = await serveFolder(root);
const { check, failures } = checks();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();

await check('without WebGL 2 the page says so in both languages and loads nothing of the game', async () => {
  const context = await newContext((route) => route.abort());
  await context.addInitScript(() => {
    delete window.WebGL2RenderingContext;
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const page = watch(await context.newPage(), []);
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1)));
  await page.goto(base);
  await panelSays(page, 'WebGL 2', 'аппаратное ускорение', 'hardware acceleration', 'another');
  expect('the game files asked for', asked.filter((f) => gameFiles.includes(f)).join(), '');
  expect('Module.calledRun', await page.evaluate(() => Module.calledRun), undefined);
  await context.close();
});

await check('a failing wasm is tried again, Retry after the failure reaches the garage, and the check fails offline', async () => {
  const context = await newContext((route) => route.abort());
  let wasmTries = 0, failing = true, releaseWasm, held = new Promise((resolve) => { releaseWasm = resolve; });
  await context.route('**/countersteer.wasm', async (route) => {
    wasmTries++;
    if (failing) return route.abort();
    await held;  // answered only once the test read the figure without it
    return route.continue();
  });
  const logs = [];
  const page = watch(await context.newPage(), logs);
  await page.goto(base);
  await panelSays(page, 'Не удалось загрузить игру', 'could not be downloaded', 'Retry');
  expect('the tries of the wasm', wasmTries, 3);

  failing = false;
  await page.click('#panel_button');
  // The figure counts all three files: with the JS and the data in and the wasm held back it
  // is short of 100.
  await page.waitForFunction(() => countersteerDownload.files.filter((f) => f.done).length === 2, null,
                             { timeout: limit.step * 1000 });
  const [percent, shown] = await page.evaluate(() => [countersteerDownload.percent,
                                                      document.getElementById('status_text').innerText]);
  const sizes = gameFiles.map((f) => fs.statSync(path.join(root, f)).size);
  expect('the figure without the wasm', percent, Math.floor(((sizes[0] + sizes[2]) * 100) / (sizes[0] + sizes[1] + sizes[2])));
  if (!shown.includes(`${percent}%`)) throw new Error(`the page shows "${shown}" at ${percent}%`);
  releaseWasm();
  await waitForGame(page);
  expect('the figure at the end', await page.evaluate(() => countersteerDownload.percent), 100);

  // The free-money check failed: the game reads it as offline and pays nothing.
  await pastFirstRun(page);
  await page.waitForFunction(() => (Module.reachLog || []).length > 0, null, { timeout: limit.step * 1000 });
  expect('the check', JSON.stringify(await page.evaluate(() => Module.reachLog)), JSON.stringify([[checkUrl, 'no answer']]));
  await tap(page, 'free_money_btn');
  await tap(page, 'FreeMoney');
  await until(page, 'text:notice_txt', 'You are offline');
  expect('key:TotalMoney', await query(page, 'key:TotalMoney'), '6000');
  // No error but the browser's own line for each request that failed, which no page can hide:
  // none of the check's beyond that line (a CORS refusal was a second).
  const other = logs.filter(({ text, url }) => !(text.startsWith('Failed to load resource') &&
                                                  (url === checkUrl || url.endsWith('/countersteer.wasm'))));
  if (other.length) throw new Error(other.map((l) => l.text).join(' | '));
  await context.close();
});

await check('one tab per profile: the second is refused, Play here moves the game with nothing lost', async () => {
  // A site that lets no page read its answer (Playwright would add this page's origin to an
  // answer without the header): a no-cors check reads it as an answer, online.
  const context = await newContext((route) =>
    route.fulfill({ status: 204, headers: { 'Access-Control-Allow-Origin': 'https://elsewhere.invalid' } }));
  const logs = [];
  const first = watch(await context.newPage(), logs);
  await first.goto(base);
  await waitForGame(first);
  await pastFirstRun(first);
  await until(first, 'active:free_money_btn', 'true');
  expect('the check', JSON.stringify(await first.evaluate(() => Module.reachLog)), JSON.stringify([[checkUrl, 'answered']]));

  const second = watch(await context.newPage(), logs);
  const asked = [];
  second.on('request', (r) => asked.push(new URL(r.url()).pathname.slice(1)));
  await second.goto(base);
  await panelSays(second, 'уже открыта в другой вкладке', 'already open in another tab', 'Play here');
  expect('the game files the second tab asked for', asked.filter((f) => gameFiles.includes(f)).join(), '');

  // A few commits in the first tab, each waited for until its copy is in IndexedDB: the free
  // money the check allows, then the car. (A tab behind another draws no frames: the player
  // goes back to it.)
  await first.bringToFront();
  await tap(first, 'free_money_btn');
  for (let i = 1; i <= 4; i++) {
    const copies = await first.evaluate(() => Module.profileSyncs || 0);
    await tap(first, 'FreeMoney');
    await until(first, 'key:TotalMoney', String(6000 + 100 * i));
    await first.waitForFunction((n) => Module.profileSyncs > n, copies, { timeout: limit.step * 1000 });
  }
  await tap(first, 'ClosePanels_1');
  await tap(first, 'unlock_car_btn');
  const copies = await first.evaluate(() => Module.profileSyncs || 0);
  await tap(first, 'BuyCar');
  await until(first, 'key:car0_buy', '1');
  await first.waitForFunction((n) => Module.profileSyncs > n, copies, { timeout: limit.step * 1000 });
  const windows = (await first.evaluate(() => Module.saveWindows)).slice(-5).sort((a, b) => a - b);
  console.log(`     from a commit to its copy in IndexedDB: min ${windows[0]} ms, median ${windows[2]} ms, max ${windows[4]} ms`);
  await first.waitForFunction(() => localStorage.getItem('countersteer.persistAsked') === '1');

  await second.bringToFront();
  await second.click('#panel_button');
  await waitForGame(second);
  expect('key:car0_buy in the second tab', await query(second, 'key:car0_buy'), '1');
  expect('key:TotalMoney in the second tab', await query(second, 'key:TotalMoney'), '3400');
  await panelSays(first, 'перешла в другую вкладку', 'moved to another tab', 'Play here');

  // A change in the second tab outlives the first tab's close and a reload.
  await tap(second, 'free_money_btn');
  const before = await second.evaluate(() => Module.profileSyncs || 0);
  await tap(second, 'FreeMoney');
  await until(second, 'key:TotalMoney', '3500');
  await second.waitForFunction((n) => Module.profileSyncs > n, before, { timeout: limit.step * 1000 });
  await first.close({ runBeforeUnload: true });
  await second.reload();
  await waitForGame(second);
  expect('key:TotalMoney after the reload', await query(second, 'key:TotalMoney'), '3500');
  expect('key:car0_buy after the reload', await query(second, 'key:car0_buy'), '1');
  if (logs.length) throw new Error(logs.map((l) => l.text).join(' | '));
  await context.close();
});

await browser.close();
server.close();
if (failures()) {
  console.log(`page test: ${failures()} failed`);
  process.exit(1);
}
console.log('page test: all passed');
