// Plays walkthroughs in the web build in headless Chromium (Debian's, over the DevTools protocol)
// and prints what they reached and the web figures.
//   node tools/web/check.mjs BUILD_DIR OUT_DIR [DESKTOP_FIGURES.json]
// Each walkthrough runs from a fresh browser profile at 1280x720 (mouse) and at a phone's 844x390
// (touch, device pixel ratio 3) until its `print state` shows LEVELCOMPLETE; the level complete
// screen is saved. A walkthrough counts in `web walkthroughs: N/2` when it got there at both sizes.
// After each the page is reloaded without a script: the main menu is saved and the coins, unlocks
// and stars it finds in the browser's storage must be those the walkthrough ended with.
// Exit status 0 when every run reached LEVELCOMPLETE and the progress survived.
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
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json' };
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
const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest', 'icon.svg'];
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
  await first.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await new Promise((r) => setTimeout(r, 500));
  await first.screenshot({ path: path.join(outDir, '390x844-upright.png') });
  expect(await first.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'flex'),
    'a phone held upright is asked to turn sideways');
  // A broken save in the browser's storage is kept aside, as on the desktop, and the game starts.
  await first.setViewport(sizes[0].viewport);
  await first.evaluate(() => new Promise((done) => {
    Module.FS.writeFile('/progress/prefs.json', '{"ints": {"totalCoins": 12');
    Module.FS.syncfs(false, done);
  }));
  await first.reload();
  await waitFor(first, () => Module.page && 'Plugins' in Module.page.scenes && !Module.page.syncing, 60000, 'the main menu after a broken save');
  const files = await first.evaluate(() => Module.FS.readdir('/progress'));
  expect(files.some((f) => f.startsWith('prefs.json.broken-')), `a broken save is kept aside (${files.filter((f) => f[0] !== '.').join(', ')})`);
  await context.close();
} catch (e) {
  expect(false, e.message);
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
