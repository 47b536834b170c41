// Plays walkthroughs in the web build in headless Chromium (Debian's, over the DevTools protocol)
// and prints what they reached and the web figures.
//   node tools/web/check.mjs BUILD_DIR OUT_DIR [DESKTOP_FIGURES.json]
// Each walkthrough runs from a fresh browser profile at 1280x720 (mouse) and at a phone's 844x390
// (touch, device pixel ratio 3) until its `print state` shows LEVELCOMPLETE; the level complete
// screen is saved. A walkthrough counts in `web walkthroughs: N/2` when it got there at both sizes.
// After each the page is reloaded without a script: the main menu is saved and the coins, unlocks
// and stars it finds in the browser's storage must be those the walkthrough ended with.
// Then the page itself: the manifest's icons, a second tab, offline after the first visit, a phone
// held upright; level 1 played by hand with real browser input (the first tap asks for fullscreen,
// Escape backs out of a menu and pauses the operation, leaving the tab pauses it, two fingers at
// once make one gesture); and broken, foreign and partly broken saves in the browser's storage,
// each kept aside whole while the game starts.
// Exit status 0 when every run reached LEVELCOMPLETE, the progress survived and the page passed.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir, desktopFile] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node check.mjs BUILD_DIR OUT_DIR [DESKTOP_FIGURES.json]');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const scripts = ['Level1', 'Level2'];
const sizes = [
  { name: '1280x720', viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } },
  { name: '844x390-touch', viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true } },
];
const runTimeoutMs = 15 * 60 * 1000;

// --- a static server for the build ---------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json', '.png': 'image/png' };
const root = path.resolve(buildDir);
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const base = `http://127.0.0.1:${server.address().port}/`;

// --- the transfer size: every file the page fetches, gzipped ------------------------------------
const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest', 'icon.svg',
  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
let raw = 0, gz = 0;
for (const f of pageFiles) {
  const data = fs.readFileSync(path.join(root, f));
  raw += data.length;
  gz += zlib.gzipSync(data, { level: 9 }).length;
}

// --- the runs ------------------------------------------------------------------------------------
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
});
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const waitFor = async (page, fn, ms, what) => {
  try { await page.waitForFunction(fn, { timeout: ms, polling: 250 }); } catch { throw new Error('timed out waiting for ' + what); }
};

async function openPage(context, size, query, log) {
  const page = await context.newPage();
  await page.setViewport(size.viewport);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('error: page: ' + e.message));
  await page.goto(base + query);
  return page;
}

// Runs one walkthrough; resolves with its last state.
async function runScript(page, log, name) {
  const start = Date.now();
  for (;;) {
    const states = log.filter((l) => l.startsWith('{') && l.includes('"gameState"'));
    const last = states.length ? JSON.parse(states[states.length - 1]) : null;
    if (last && last.gameState === 'LEVELCOMPLETE') return last;
    const failed = log.find((l) => l.startsWith('error:') || l.startsWith('Aborted'));
    if (failed) throw new Error(failed);
    if (Date.now() - start > runTimeoutMs) throw new Error(name + ' timed out' + (last ? ' at ' + last.gameState : ''));
    await new Promise((r) => setTimeout(r, 250));
  }
}

const readPrefs = (page) => page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/progress/prefs.json')));
// The coins, the unlocked levels per episode and the stars in a saved progress.
const progress = (text) => {
  const ints = JSON.parse(text).ints || {};
  const list = (prefix) => Object.keys(ints).filter((k) => new RegExp('^' + prefix + '\\d+$').test(k))
    .sort((x, y) => Number(x.slice(prefix.length)) - Number(y.slice(prefix.length))).map((k) => ints[k]);
  return { coins: ints.totalCoins, unlocks: list('unlockLevelsArrays'), stars: list('starsAgainstLevel') };
};
let passed = 0, total = 0, progressOk = true;
const reached = {};  // script → the sizes it reached LEVELCOMPLETE at
const figures = { gzippedMB: gz / 1e6, rawMB: raw / 1e6, menuMs: [], level1FrameMs: [] };
for (const size of sizes) {
  for (const name of scripts) {
    total++;
    const context = await browser.createIncognitoBrowserContext();
    const log = [];
    const tag = `${size.name} ${name}`;
    try {
      const page = await openPage(context, size, `?nosw&script=tools/walkthroughs/${name}.script`, log);
      const state = await runScript(page, log, name);
      // The page tears the canvas down once the script ends: the level complete screen is the
      // walkthrough's own last `shot`, read from the page's files.
      const shot = await page.evaluate((file) => {
        const lines = new TextDecoder().decode(Module.FS.readFile(file)).split('\n').filter((l) => /^shot /.test(l));
        const last = lines.length ? '/' + lines[lines.length - 1].slice(5).trim() : null;
        return last && Module.FS.analyzePath(last).exists ? Array.from(Module.FS.readFile(last)) : null;
      }, `/tools/walkthroughs/${name}.script`);
      const shotFile = path.join(outDir, `${size.name}-${name}-levelcomplete.png`);
      if (shot) fs.writeFileSync(shotFile, Buffer.from(shot));
      else await page.screenshot({ path: shotFile });
      passed++;
      reached[name] = (reached[name] || 0) + 1;
      console.log(`${tag}: LEVELCOMPLETE`);
      if (name === 'Level1') {
        const frames = await page.evaluate(() => Module.page.frameTimes.GamePlayScene || []);
        figures.level1FrameMs.push(median(frames));
      }
      {
        // The progress must be in the browser's storage: a reload without a script reads it back.
        await waitFor(page, () => !Module.page.syncing, 10000, 'the storage to settle');
        const before = progress(await readPrefs(page));
        await page.close();
        const again = await openPage(context, size, '?nosw', []);
        await waitFor(again, () => Module.page && 'Plugins' in Module.page.scenes, 60000, 'the main menu');
        await new Promise((r) => setTimeout(r, 1500));  // the menu's entrance
        await again.screenshot({ path: path.join(outDir, `${size.name}-${name}-mainmenu.png`) });
        if (name === 'Level1') figures.menuMs.push(await again.evaluate(() => Module.page.scenes.Plugins));
        const after = progress(await readPrefs(again));
        // Level2 starts from a progress with level 2 open: a fresh profile would show 1.
        const ok = JSON.stringify(before) === JSON.stringify(after) && (name !== 'Level2' || after.unlocks[0] >= 2);
        console.log(`${tag}: after a reload: coins ${after.coins}, unlocks ${JSON.stringify(after.unlocks)} — ${ok ? 'kept' : 'LOST (before: ' + JSON.stringify(before) + ')'}`);
        if (!ok) progressOk = false;
      }
    } catch (e) {
      console.log(`${tag}: FAILED: ${e.message}`);
      for (const l of log.slice(-15)) console.log('  | ' + l.slice(0, 300));
    }
    await context.close();
  }
}
// --- the page itself: a second tab, a phone held upright, offline after the first visit ----------
let pageOk = true;
const expect = (ok, what) => { console.log(`page: ${what}: ${ok ? 'yes' : 'NO'}`); if (!ok) pageOk = false; };
// The manifest's icons are there, and each PNG is as large as it says (its IHDR width and height).
{
  const icons = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8')).icons || [];
  const bad = icons.filter((icon) => {
    const file = path.join(root, icon.src);
    if (!fs.existsSync(file)) return true;
    if (icon.type !== 'image/png') return false;
    const png = fs.readFileSync(file);
    return png.readUInt32BE(12) !== 0x49484452 || `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` !== icon.sizes;
  });
  expect(icons.some((i) => i.sizes === '192x192') && icons.some((i) => i.sizes === '512x512') && !bad.length,
    `the manifest's icons are there at 192 and 512 pixels${bad.length ? ' (not: ' + bad.map((i) => i.src).join(', ') + ')' : ''}`);
}
try {
  const context = await browser.createIncognitoBrowserContext();
  const first = await openPage(context, sizes[0], '', []);
  await waitFor(first, () => Module.page && 'Plugins' in Module.page.scenes, 60000, 'the main menu');
  const second = await openPage(context, sizes[0], '?nosw', []);
  await waitFor(second, () => Module.page && 'Plugins' in Module.page.scenes, 60000, 'the second tab\'s main menu');
  const held = await second.evaluate(() => Module.page.heldElsewhere && getComputedStyle(document.getElementById('notice')).display !== 'none');
  await second.screenshot({ path: path.join(outDir, 'second-tab.png') });
  expect(held && !(await first.evaluate(() => Module.page.heldElsewhere)), 'a second tab says it plays without saving');
  await second.close();
  await first.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((r) => setTimeout(r, 1000));  // the worker's cache filled
  await first.setOfflineMode(true);
  await first.reload();
  await waitFor(first, () => Module.page && 'Plugins' in Module.page.scenes, 60000, 'the main menu offline');
  expect(true, 'the main menu comes up offline after the first visit');
  // (Puppeteer reloads the page when isMobile changes.)
  await first.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 500));
  await first.screenshot({ path: path.join(outDir, '390x844-upright.png') });
  expect(await first.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'flex'),
    'a phone held upright is asked to turn sideways');
  await context.close();
} catch (e) {
  expect(false, e.message);
}
// --- played by hand: the first tap, Escape, two fingers at once, leaving the tab ----------------
// Real input from the browser (mouse, touch, keys), with the game asked between frames where its
// objects are and what state it is in (Module.page.ask).
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ask = (page, what, arg) => page.evaluate((w, a) => Module.page.ask(w, a), what, arg);
const gameState = async (page) => JSON.parse(await ask(page, 'print', 'state')).gameState;
// The centre of an active object in CSS pixels, or null.
const centre = async (page, objectPath) => {
  const text = await ask(page, 'where', objectPath);
  if (text.startsWith('error')) throw new Error(text);
  if (!text) return null;
  const r = JSON.parse(text);
  const box = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  return { x: box[0] + (r.x + r.w / 2) * box[2], y: box[1] + (r.y + r.h / 2) * box[3] };
};
const until = async (what, fn, ms = 30000) => {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(200);
  }
};
const stateIs = (page, want) => until('the state ' + want, async () => (await gameState(page)) === want);
// Taps an object once it is there and its menu has come in.
async function tapObject(page, touch, objectPath) {
  await until(objectPath, () => centre(page, objectPath));
  await sleep(1200);
  const at = await centre(page, objectPath);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}
// From the main menu of a fresh progress into level 1's operation.
async function intoLevel1(page, touch) {
  await tapObject(page, touch, '**/MainMenu(Clone)/Play');
  await tapObject(page, touch, '**/Case/Play');
  // The loading screen, then the operation's intro over it; its Start brings the tray in.
  await stateIs(page, 'GAMEPLAY');
  await tapObject(page, touch, '**/Intro/Case/Start');
  await until('the tray', () => centre(page, '**/Tray/Tourniquet'));
  await sleep(1000);
}
const spyOnFullscreen = (page) => page.evaluateOnNewDocument(() => {
  window.fullscreenAsked = 0;
  const ask = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) { window.fullscreenAsked++; return ask.apply(this, args); };
});
async function byHand(size, touch, steps) {
  const context = await browser.createIncognitoBrowserContext();
  const log = [];
  const page = await context.newPage();
  await page.setViewport(size.viewport);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('error: page: ' + e.message));
  await spyOnFullscreen(page);
  await page.goto(base + '?nosw');
  await settled(page, 'the main menu');
  try {
    await steps(page, context);
  } finally {
    const errors = log.filter((l) => l.startsWith('error:') || l.startsWith('Aborted'));
    expect(!errors.length, `${size.name}: no errors while played by hand` + (errors.length ? ' — ' + errors[0].slice(0, 200) : ''));
    await context.close();
  }
}
const settled = (page, what) =>
  waitFor(page, () => Module.page && 'Plugins' in Module.page.scenes && !Module.page.syncing, 60000, what);

try {
  await byHand(sizes[0], false, async (page, context) => {
    // The first tap asks for fullscreen (headless may or may not grant it) and opens the next menu.
    await tapObject(page, false, '**/MainMenu(Clone)/Play');
    await until('the case menu', () => centre(page, '**/Case/Play'));
    const fullscreen = await page.evaluate(() => [window.fullscreenAsked, !!document.fullscreenElement]);
    expect(fullscreen[0] === 1, `the first tap asks for fullscreen (${fullscreen[1] ? 'granted' : 'not granted here'})`);
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    // Escape backs out of a menu...
    await sleep(1200);
    await page.keyboard.press('Escape');
    await until('the main menu again', async () => !(await centre(page, '**/Case/Play')) && (await gameState(page)) === 'MAINMENU', 10000)
      .then(() => expect(true, 'Escape backs out of a menu'), (e) => expect(false, 'Escape backs out of a menu: ' + e.message));
    // ... and pauses an operation, and a second Escape goes back to it.
    await intoLevel1(page, false);
    await page.keyboard.press('Escape');
    const paused = await stateIs(page, 'PAUSED').then(() => true, () => false);
    await page.keyboard.press('Escape');
    const resumed = await stateIs(page, 'GAMEPLAY').then(() => true, () => false);
    expect(paused && resumed, 'Escape pauses an operation and resumes it');
    // Leaving the tab (another tab in front) pauses the operation.
    const before = await gameState(page);
    const other = await context.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    await sleep(500);
    await other.close();
    await page.bringToFront();
    const pausedOnLeave = await stateIs(page, 'PAUSED').then(() => true, () => false);
    expect(before === 'GAMEPLAY' && hidden === 'hidden' && pausedOnLeave,
      `leaving the tab pauses an operation (${before} before, the tab was ${hidden})`);
  });
} catch (e) {
  expect(false, 'played by mouse: ' + e.message);
}
try {
  await byHand(sizes[1], true, async (page) => {
    await intoLevel1(page, true);
    expect(await page.evaluate(() => window.fullscreenAsked === 1), 'the first touch asks for fullscreen');
    // Two fingers at once: the one that came down first takes the tourniquet to the thigh, the
    // other sweeps across the screen and adds nothing.
    await tapObject(page, true, '**/Tray/Tourniquet');
    const from = await until('the tourniquet in the hand', () => centre(page, '**/Instruments/Tourniquet'));
    const to = await until('the tourniquet point', () => centre(page, '**/Areas/Tourniquet/Point'));
    const vp = sizes[1].viewport;
    const second = { x: vp.width * 0.5, y: vp.height * 0.85 };
    const cdp = await page.target().createCDPSession();
    const touches = (t) => [
      { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 0 },
      { x: second.x - vp.width * 0.3 * t, y: second.y - vp.height * 0.2 * t, id: 1 },
    ];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches(0) });
    for (let i = 1; i <= 12; i++) {
      await sleep(30);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touches(i / 12) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const placed = await until('the tourniquet placed', async () => !(await centre(page, '**/Areas/Tourniquet/Point')), 10000)
      .then(() => true, () => false);
    await page.screenshot({ path: path.join(outDir, `${sizes[1].name}-two-fingers.png`) });
    expect(placed && (await gameState(page)) === 'GAMEPLAY', 'two fingers at once make one gesture: the tourniquet is placed, the operation goes on');
  });
} catch (e) {
  expect(false, 'played by touch: ' + e.message);
}

// --- a broken or foreign save in the browser's storage: kept aside whole, the game starts fresh ---
// Each is written into the storage of a page at rest, which is then reloaded; a second reload shows
// that what was kept aside reached IndexedDB too.
// One with a few broken entries is copied aside and its good entries are used.
const badSaves = [
  { what: 'a broken save', text: '{"ints": {"totalCoins": 12', coinsKept: false },
  { what: 'a foreign save', text: '["another program\'s file", {"totalCoins": 12}]', coinsKept: false },
  { what: 'a save with a broken entry', text: '{"ints": {"totalCoins": 12, "starsAgainstLevel1": "three"}, "bools": {"dataSaved": true}}', coinsKept: true },
];
for (const bad of badSaves) {
  try {
    const context = await browser.createIncognitoBrowserContext();
    const log = [];
    const page = await openPage(context, sizes[0], '?nosw', log);
    await settled(page, 'the main menu');
    await page.evaluate((text) => new Promise((done, fail) => {
      Module.FS.writeFile('/progress/prefs.json', text);
      Module.FS.syncfs(false, (err) => (err ? fail(err) : done()));
    }), bad.text);
    const asides = async () => page.evaluate(() => Module.FS.readdir('/progress').filter((f) => f.startsWith('prefs.json.broken-'))
      .map((f) => ({ name: f, text: new TextDecoder().decode(Module.FS.readFile('/progress/' + f)) })));
    await page.reload();
    await settled(page, 'the main menu after ' + bad.what);
    const kept = await asides();
    const coins = await page.evaluate(() => Module.FS.analyzePath('/progress/prefs.json').exists
      ? (JSON.parse(new TextDecoder().decode(Module.FS.readFile('/progress/prefs.json'))).ints || {}).totalCoins : undefined);
    await page.reload();
    await settled(page, 'the main menu on the next visit');
    const still = await asides();
    const whole = kept.length === 1 && kept[0].text === bad.text && JSON.stringify(still) === JSON.stringify(kept);
    const errors = log.filter((l) => l.startsWith('error:') || /Saving to the browser storage failed/.test(l));
    expect(whole && (coins === 12) === bad.coinsKept && !errors.length,
      `${bad.what} is kept aside whole (${kept.map((k) => k.name).join(', ') || 'nothing'}) and the game ` +
      (bad.coinsKept ? 'keeps its good entries' : 'starts fresh') + ` (coins ${coins})` +
      (errors.length ? ' — ' + errors[0] : ''));
    await context.close();
  } catch (e) {
    expect(false, bad.what + ': ' + e.message);
  }
}
await browser.close();
server.close();

const desktop = desktopFile && fs.existsSync(desktopFile) ? JSON.parse(fs.readFileSync(desktopFile, 'utf8')) : {};
const f1 = (v) => (Number.isFinite(v) ? v.toFixed(1) : 'n/a');
// A walkthrough counts when it reached the level complete screen at every size.
const whole = scripts.filter((n) => reached[n] === sizes.length).length;
console.log(`web runs: ${passed}/${total} LEVELCOMPLETE (${sizes.map((s) => s.name).join(', ')})`);
console.log(`web walkthroughs: ${whole}/${scripts.length} LEVELCOMPLETE`);
console.log(`web transfer size, gzipped: ${f1(figures.gzippedMB)} MB (goal <= 6 MB; ${f1(figures.rawMB)} MB unpacked)`);
console.log(`navigation to the first main-menu frame: ${figures.menuMs.map((v) => f1(v / 1000)).join(' s, ')} s` +
  ` (desktop start to its first main-menu frame: ${f1(desktop.firstMenuS)} s)`);
console.log(`level 1 frame median: Chromium ${figures.level1FrameMs.map(f1).join(' ms, ')} ms` +
  ` (desktop: ${f1(desktop.level1FrameMs)} ms)`);
process.exit(passed === total && progressOk && pageOk ? 0 : 1);
