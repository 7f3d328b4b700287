// The browser build's test: build-web/ served on the loopback address, Debian's Chromium
// headless with WebGL 2 on SwiftShader, a phone held sideways (844x390 CSS pixels at 3x), driven
// over the DevTools protocol (playwright-core). It taps where the game says its buttons are
// drawn (countersteer_query("rect:<object>"), the script driver's `print`).
//   node tests/web/browser_test.mjs [--figures]     (bash scripts/web.sh test)
// --figures also measures the page's frame rate in the garage and on the track.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { animationFrames, checks, expect, launchChromium, limit, phone, query, serveFolder, tap, until, waitForGame }
  from './page_helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../build-web');
const figures = process.argv.includes('--figures');
// COUNTERSTEER_WEB_SHOTS=<folder>: the garage and track pictures go there (docs/ holds them),
// and a picture of the page at each failure.
const shots = process.env.COUNTERSTEER_WEB_SHOTS || '';
// The browser's own visibility cannot be set headless: the page is told it is hidden (or shown)
// the way a tab switch tells it.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// How many kinds of colour a screenshot holds (a blank or one-colour page has one or two).
async function colours(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
    return seen.size;
  }, png.toString('base64'));
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = (now) => {
      frames++;
      if (now - start < s * 1000) requestAnimationFrame(step);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(step);
  }), seconds);
}

const server = await serveFolder(root);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();
// A picture of the page at each failure, with the shots.
const { check, failures } = checks(async (n) => {
  if (shots) await page.screenshot({ path: path.join(shots, `web_failed_${n}.png`) });
});
// What the game asks of the world outside (the free-money check) the test answers itself, as
// a server on the internet would: 204, no content.
const outside = [];
async function answerOutside(context) {
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => {
    outside.push(route.request().url());
    route.fulfill({ status: 204, headers: { 'Access-Control-Allow-Origin': '*' } });
  });
}
const logs = [];
const watch = (page) => {
  page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
};

const context = await browser.newContext(phone);
await answerOutside(context);
const page = await context.newPage();
page.setDefaultTimeout(limit.load * 1000);
watch(page);
const opened = Date.now();
await page.goto(`${base}?autopilot`);

await check('the garage draws on a phone held sideways', async () => {
  await waitForGame(page, limit.load);
  console.log(`     first garage frame ${((Date.now() - opened) / 1000).toFixed(1)} s after the page was asked for`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  expect('the canvas (capped at 2x)', size.join('x'), '1688x780');
  await tap(page, 'select_language/SelectLanguage_1');
  await until(page, 'active:ClosePanel', 'true', limit.step);
  await tap(page, 'ClosePanel');
  // Three seconds on, the garage offers the first track as a test drive: not now.
  await tap(page, 'Test_drive_no');
  await until(page, 'active:Test_drive', 'false', limit.step);
  const png = await page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, 'screenshot_web_garage.png'), png);
  const kinds = await colours(page, png);
  if (kinds < 40) throw new Error(`the screenshot holds ${kinds} colours: blank`);
  if (figures) console.log(`     garage: ${(await framesPerSecond(page, 5)).toFixed(1)} frames a second`);
});

await check('a tap on Buy opens the buy dialog, and its Buy buys the car', async () => {
  expect('key:car0_buy', await query(page, 'key:car0_buy'), '<missing>');
  await tap(page, 'unlock_car_btn');
  await until(page, 'active:buy_car_panel', 'true', limit.step);
  const copies = await page.evaluate(() => Module.profileSyncs || 0);
  await tap(page, 'BuyCar');
  await until(page, 'key:car0_buy', '1', limit.step);
  // The purchase is committed, and the page copies the profile to IndexedDB at once.
  await page.waitForFunction((before) => Module.profileSyncs > before, copies, { timeout: limit.step * 1000 });
  expect('key:TotalMoney', await query(page, 'key:TotalMoney'), '3000');
});

await check('a store link opens in a new tab that cannot reach back to the game', async () => {
  // window.open recorded, not followed: nothing outside the machine is asked for.
  await page.evaluate(() => {
    window.openedLinks = [];
    window.open = (url, target, features) => {
      window.openedLinks.push([url, target, features]);
      return null;
    };
  });
  await tap(page, 'more_rate_games_btn_2');
  await page.waitForFunction(() => window.openedLinks.length > 0, null, { timeout: limit.step * 1000 });
  const [url, target, features] = (await page.evaluate(() => window.openedLinks))[0];
  if (!url.startsWith('https://play.google.com/')) throw new Error(`it opened ${url}`);
  expect('the target', target, '_blank');
  if (!features.split(',').includes('noopener')) throw new Error(`opened with "${features}"`);
});

await check('a track starts from the track screen', async () => {
  for (const button of ['next_mode_btn', 'SelectMode_1', 'next_track_btn', 'unlock_track_btn', 'Buy_Track']) {
    await tap(page, button);
  }
  expect('key:track0_buy', await query(page, 'key:track0_buy'), '1');
  await tap(page, 'play_btn');
  await until(page, 'scene', '1', limit.load);
  // The picture a few seconds into the run, counted in the page's frames, not the clock's.
  await animationFrames(page, 240);
  if (shots) fs.writeFileSync(path.join(shots, 'screenshot_web_track.png'), await page.screenshot());
  if (figures) console.log(`     track: ${(await framesPerSecond(page, 10)).toFixed(1)} frames a second`);
});

await check('a hidden tab pauses the run and copies the profile out', async () => {
  const copies = await page.evaluate(() => Module.profileSyncs || 0);
  await setHidden(page, true);
  await until(page, 'key:Pause', '1', limit.step);
  expect('active:pause_panel', await query(page, 'active:pause_panel'), 'true');
  await page.waitForFunction((before) => (Module.profileSyncs || 0) > before, copies, { timeout: limit.step * 1000 });
  await setHidden(page, false);
  await tap(page, 'Continue');
  await until(page, 'key:Pause', '0', limit.step);
});

await check('the run goes on with the autopilot to its result panel', async () => {
  await until(page, 'active:accept_win', 'true', limit.lap);
});

await check('after a reload the profile still holds what was bought', async () => {
  // Reloaded from addresses that ask for another profile, which the page does not take: as an
  // option, and smuggled in as a value (it moved the profile to a file named "--report").
  await page.goto(`${base}?autopilot&profile=/tmp/elsewhere`);
  await waitForGame(page, limit.load);
  expect('the profile storage', await page.evaluate(() => Module.profileStorage), 'indexeddb');
  await page.goto(`${base}?autopilot=--profile&report`);
  await waitForGame(page, limit.load);
  expect('the arguments', JSON.stringify(await page.evaluate(() => Module.pageArguments)), '["--autopilot","--report"]');
  expect('the profile storage', await page.evaluate(() => Module.profileStorage), 'indexeddb');
  // And the developer's money keys stay off (E in the tuning screen added 1,000,000).
  await page.goto(`${base}?autopilot=--dev`);
  await waitForGame(page, limit.load);
  expect('the arguments', JSON.stringify(await page.evaluate(() => Module.pageArguments)), '["--autopilot"]');
  expect('key:car0_buy', await query(page, 'key:car0_buy'), '1');
  expect('key:track0_buy', await query(page, 'key:track0_buy'), '1');
  expect('active:select_language', await query(page, 'active:select_language'), 'false');
});

await check('without IndexedDB the game plays from memory and says so once', async () => {
  const refused = await browser.newContext(phone);
  await answerOutside(refused);
  await refused.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
  const second = await refused.newPage();
  second.setDefaultTimeout(limit.load * 1000);
  watch(second);
  await second.goto(base);
  await waitForGame(second, limit.load);
  expect('the profile storage', await second.evaluate(() => Module.profileStorage), 'memory');
  // What the page showed, from its own log: the notice may already have timed out on a slow
  // machine, and that is no fault.
  const shown = (await second.evaluate(() => Module.noticeLog)).filter((entry) => entry[1] === 'shown');
  expect('the notices shown', shown.length, 1);
  const notice = shown[0][2];
  if (!notice.startsWith('Сохранение недоступно') || !notice.includes('Saving is unavailable'))
    throw new Error(`the notice reads "${notice}"`);
  await tap(second, 'select_language/SelectLanguage_1');
  await until(second, 'key:language', '1', limit.step);
  await refused.close();
});

// A small phone held sideways with a notch on both long sides and a home bar: every target a
// thumb's size, every text readable, and nothing a finger presses under the notch or the bar.
// Read from the game's own list of what it draws (countersteer_query('drawn')).
const notch = { left: 47, right: 47, top: 0, bottom: 21 };
async function checkThumbs(page, where) {
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  const css = await page.evaluate(() => [innerWidth, innerHeight]);
  const faults = [];
  for (const line of (await query(page, 'drawn')).split('\n').filter(Boolean)) {
    const [kind, name, ...numbers] = line.split(' ');
    const [x, y, w, h, fontPx] = numbers.map((n) => Number(n) / ratio);
    if (kind === 'text' && fontPx < 12 - 0.5) faults.push(`${name}: text of ${fontPx.toFixed(1)} px`);
    if (kind !== 'target') continue;
    if (w < 44 - 0.5 || h < 44 - 0.5) faults.push(`${name}: ${w.toFixed(0)}x${h.toFixed(0)} px`);
    if (x < notch.left - 0.5 || y < notch.top - 0.5 || x + w > css[0] - notch.right + 0.5 ||
        y + h > css[1] - notch.bottom + 0.5)
      faults.push(`${name}: meets the notch or the home bar`);
  }
  if (faults.length) throw new Error(`${where}: ${faults.slice(0, 6).join('; ')}`);
}

await check('on a small phone with a notch, every target and text is a thumb\'s and an eye\'s size', async () => {
  const small = await browser.newContext({ viewport: { width: 667, height: 375 }, deviceScaleFactor: 2,
                                           isMobile: true, hasTouch: true });
  await answerOutside(small);
  const phonePage = await small.newPage();
  phonePage.setDefaultTimeout(limit.load * 1000);
  watch(phonePage);
  const devtools = await small.newCDPSession(phonePage);
  await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
  await phonePage.goto(base);
  await waitForGame(phonePage, limit.load);
  const screen = await phonePage.evaluate(() => Module.pageScreen);
  expect('the insets the page read', JSON.stringify([screen.left, screen.top, screen.right, screen.bottom]),
         JSON.stringify([notch.left, notch.top, notch.right, notch.bottom]));
  await checkThumbs(phonePage, 'the language question');
  await tap(phonePage, 'select_language/SelectLanguage_1');
  await checkThumbs(phonePage, 'the welcome');
  await tap(phonePage, 'ClosePanel');
  await tap(phonePage, 'Test_drive_no');
  await checkThumbs(phonePage, 'the garage');
  if (shots) fs.writeFileSync(path.join(shots, 'screenshot_web_phone_sideways.png'), await phonePage.screenshot());
  await tap(phonePage, 'unlock_car_btn');
  await until(phonePage, 'active:buy_car_panel', 'true', limit.step);
  await checkThumbs(phonePage, 'the car purchase');
  await tap(phonePage, 'Close_buy_cars');
  await tap(phonePage, 'setting_btn');
  for (const tab of [1, 2, 3]) {
    await tap(phonePage, `selectOptions_${tab}`);
    await checkThumbs(phonePage, `settings, tab ${tab}`);
  }
  await tap(phonePage, 'back_setting_btn');
  // Held upright: the turn prompt covers the game, and goes when the phone is turned back.
  await phonePage.setViewportSize({ width: 375, height: 667 });
  await phonePage.waitForFunction(() => !document.getElementById('turn').hidden, null, { timeout: limit.step * 1000 });
  if (shots) fs.writeFileSync(path.join(shots, 'screenshot_web_phone_upright.png'), await phonePage.screenshot());
  await phonePage.setViewportSize({ width: 667, height: 375 });
  await phonePage.waitForFunction(() => document.getElementById('turn').hidden, null, { timeout: limit.step * 1000 });
  await small.close();
});

const warnings = logs.filter((line) => /GL_INVALID|WebGL: |pageerror|Aborted|ERR_NAME_NOT_RESOLVED/.test(line));
console.log(`     answered for the world outside: ${[...new Set(outside)].join(', ') || 'nothing'}`);
await check('no WebGL errors, no page errors and no name looked up outside the machine', async () => {
  if (warnings.length) throw new Error(warnings.slice(0, 5).join(' | '));
});

await browser.close();
server.close();
if (failures()) {
  console.log(logs.slice(-30).join('\n'));
  console.log(`browser test: ${failures()} failed`);
  process.exit(1);
}
console.log('browser test: all passed');
