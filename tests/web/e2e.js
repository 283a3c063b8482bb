// The page in headless Chromium, played as a player would: opened on the game scene, a tap
// starts stage 0, which plays to its clear and loads stage 1; a reload keeps that progress; with the network off a reload still
// starts, and stage 1 plays to its clear with its taps where the stage checker puts them. The
// page's event lines are compared with lockstep-sim's for the same stage and taps, and
// screenshots must show the stage's background and more than one colour. From the title, real
// touches where the page says its buttons show walk through the stage select into the first
// stage, as lockstep-sim does; a wheel notch and a drag scroll the select's grid. Back on the
// title, the M key mutes and unmutes, and the info window's policy link opens a new tab. A
// synthetic pad alone walks from the title through the stage select into the first stage. A
// link that stagecheck --link prints for a small stage file asks to play its stages; accepted,
// its first stage plays to its clear with its progress kept apart from the shipped progress,
// and a reload asks no more; a file dropped on the page becomes the custom list too.
//
// usage: node e2e.js PAGE_DIR LOCKSTEP_SIM STAGECHECK STAGES OUT_DIR
// (playwright-core on NODE_PATH; CHROMIUM names the browser when it is not `chromium` on PATH)
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {chromium} = require('playwright-core');

const [pageDir, simProgram, stagecheckProgram, stagesFile, outDir] = process.argv.slice(2);
const VIEWPORT = {width: 540, height: 960};
const SIM_DT = 1 / 60;
const LINE_TIMEOUT_MS = 30000;  // a bound on waiting for a line, not a measured figure
const POLICY_URL = 'https://lockstep.example.org/privacy-policy-app-ad/';
const SHARED_FILE = path.join(__dirname, 'shared-stages.json');

function fail(message) {
  throw new Error(message);
}

// A static server for the page, on this machine only.
function serve(root) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
  };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// The event lines a page writes to its console, and waits for the next one that matches.
class Lines {
  constructor(page) {
    this.all = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (!text.startsWith('{')) return;
      let line;
      try { line = JSON.parse(text); } catch (e) { return; }
      line.wallMs = Date.now();
      this.all.push(line);
      this.waiters = this.waiters.filter((w) => !w.take(line));
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  // The first line from index `from` on for which `match` holds.
  next(what, match, from = 0) {
    const seen = this.all.slice(from).find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what} line in ${LINE_TIMEOUT_MS} ms; ` +
                                                      `last: ${JSON.stringify(this.all.slice(-3))}`)),
                               LINE_TIMEOUT_MS);
      this.waiters.push({take: (line) => match(line) && (clearTimeout(timer), resolve(line), true)});
    });
  }

  state(name, from) {
    return this.next(`state ${name}`, (l) => l.ev === 'state' && l.state === name, from);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the comparison with lockstep-sim covers: state changes, taps, sounds and scenes. The
// clock's own lines are left out: a tick due in the frame that reloads a stage may come just
// before the reload or not at all, depending on where the frames fall.
const COMPARED = new Set(['state', 'tap', 'se', 'scene']);

// One line as both programs write it, less the time and the frame.
function key(line) {
  const {t, frame, wallMs, ...rest} = line;
  return JSON.stringify(Object.keys(rest).sort().map((k) => [k, rest[k]]));
}

// The page's lines against lockstep-sim's for the same stage and taps: the same events, each
// at the same game time give or take frame steps. The page's frames follow the display and a
// busy machine's swiftshader, so the allowance is two of its longest frames (an event that a
// late one started can be late twice) and one of the runner's (1/60 s). Lines after `until`
// are not compared.
async function compareWithSim(page, pageLines, simArgs, until) {
  const longestFrame = await page.evaluate(() => window.longestFrameMs / 1000);
  const tolerance = 2 * longestFrame + SIM_DT + 1e-6;
  const out = execFileSync(simProgram, [...simArgs, '--until', String(until + 1)],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  const simLines = out.trim().split('\n').map((l) => JSON.parse(l)).filter((l) => COMPARED.has(l.ev));
  const simTimes = new Map();
  for (const l of simLines) {
    if (!simTimes.has(key(l))) simTimes.set(key(l), []);
    simTimes.get(key(l)).push(l.t);
  }
  const used = new Map();
  const matched = [];
  for (const l of pageLines.filter((p) => p.t <= until && COMPARED.has(p.ev))) {
    const k = key(l);
    const n = used.get(k) || 0;
    used.set(k, n + 1);
    const simT = (simTimes.get(k) || [])[n];
    if (simT === undefined) fail(`the page wrote ${k} at ${l.t} s, lockstep-sim ${simArgs.join(' ')} never did`);
    if (l.t < simT - 2 * SIM_DT || l.t > simT + tolerance) {
      fail(`${k}: the page wrote it at ${l.t} s, lockstep-sim at ${simT} s (allowed ${tolerance.toFixed(4)} s)`);
    }
    matched.push(simT);
  }
  for (const [k, times] of simTimes) {
    const missed = times.slice(used.get(k) || 0).filter((t) => t <= until - 2 * tolerance);
    if (missed.length) fail(`lockstep-sim wrote ${k} at ${missed[0]} s, the page did not`);
  }
  console.log(`  ${matched.length} lines match lockstep-sim ${simArgs.join(' ')} ` +
              `(longest page frame ${(longestFrame * 1000).toFixed(1)} ms)`);
}

// A screenshot that is not blank and whose commonest colour is the stage's background (when one
// is given).
async function checkScreenshot(context, page, name, background) {
  const file = path.join(outDir, name);
  const png = await page.screenshot({path: file});
  const probe = await context.newPage();
  const stats = await probe.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const c = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      counts.set(c, (counts.get(c) || 0) + 1);
    }
    let commonest = 0, most = 0;
    for (const [c, n] of counts) if (n > most) [commonest, most] = [c, n];
    return {colours: counts.size, commonest, share: most / (data.length / 4)};
  }, png.toString('base64'));
  await probe.close();
  const hex = stats.commonest.toString(16).padStart(6, '0').toUpperCase();
  console.log(`  ${name}: ${stats.colours} colours, the commonest #${hex} covers ${(stats.share * 100).toFixed(1)}%`);
  if (stats.colours < 3 || stats.share > 0.99) fail(`${name} looks blank`);
  if (!background) return;
  const want = parseInt(background.slice(1), 16);
  const near = [16, 8, 0].every((s) => Math.abs(((stats.commonest >> s) & 255) - ((want >> s) & 255)) <= 2);
  if (!near) fail(`${name}: the commonest colour is #${hex}, not the stage's background ${background}`);
}

// Taps the middle of the screen (the play area), as a finger does.
async function tap(page) {
  await page.touchscreen.tap(VIEWPORT.width / 2, VIEWPORT.height / 2);
}

// Resolves once the stage select shown from line `from` on is running: a page holds its first
// frame while it makes its sounds, and UI sliding in then has not moved yet.
async function running(lines, from) {
  const select = await lines.next('select scene', (l) => l.ev === 'scene' && l.name === 'Select', from);
  await lines.next('a later frame', (l) => l.frame >= 2, lines.all.indexOf(select));
}

// The named element's box in page CSS pixels once it has stopped moving (the page's UI slides
// and scrolls in over a few frames).
async function settledRect(page, name) {
  let last = null;
  for (let i = 0; i < 100; ++i) {
    const rect = await page.evaluate((n) => Module.elementRect(n), name);
    if (rect && last && Math.abs(rect.top - last.top) < 0.5 && Math.abs(rect.left - last.left) < 0.5) return rect;
    last = rect;
    await sleep(100);
  }
  fail(`${name} ${last ? 'never stopped moving' : 'is not on the page'}`);
}

// A finger's tap in the middle of the named element, where a player sees it.
async function tapElement(page, name) {
  const rect = await settledRect(page, name);
  await page.touchscreen.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
}

// A finger put down at (x, y), moved `dy` up the screen in steps a frame or so apart, lifted.
async function drag(page, x, y, dy) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: at ? [at] : []});
  await touch('touchStart', {x, y});
  const STEPS = 10;
  for (let i = 1; i <= STEPS; ++i) {
    await touch('touchMove', {x, y: y - (dy * i) / STEPS});
    await sleep(20);
  }
  await touch('touchEnd');
  await cdp.detach();
}

// Plays the stage now waiting: a tap to start, then a tap in the middle of each of the stage
// checker's windows, timed from the moment play starts. Resolves at the clear with the game
// times of the taps, for lockstep-sim.
async function playToClear(page, lines, windows) {
  // Just after a half tick, a quarter of a tick from either tick: a tap in the same frame as
  // a tick counts for that tick on the page, and the runner is told only the frame's end.
  await lines.next('half tick', (l) => l.ev === 'half', lines.all.length);
  const from = lines.all.length;
  await tap(page);
  const play = await lines.state('Play', from);
  const startTap = await lines.next('tap', (l) => l.ev === 'tap', from);
  const taps = [startTap.t];
  for (const w of windows) {
    await sleep(Math.max(0, play.wallMs + ((w.from + w.to) / 2) * 1000 - Date.now()));
    const before = lines.all.length;
    await tap(page);
    taps.push((await lines.next('tap', (l) => l.ev === 'tap', before)).t);
  }
  const clear = await lines.state('Clear', from);
  return {taps, clear};
}

// When the page writes its first line after frame 0, in the page's own clock (0 = navigation), and
// its longest display frame from then on: window.firstFrameMs and window.longestFrameMs.
async function watchFrames(page) {
  await page.addInitScript(() => {
    const log = console.log;
    window.longestFrameMs = 0;
    const watch = (last) => requestAnimationFrame((now) => {
      window.longestFrameMs = Math.max(window.longestFrameMs, now - last);
      watch(now);
    });
    console.log = function (...args) {
      if (window.firstFrameMs === undefined && /"frame":[1-9]/.test(String(args[0]))) {
        window.firstFrameMs = performance.now();
        requestAnimationFrame(watch);
      }
      return log.apply(this, args);
    };
  });
}

// A finger's tap on the named button; resolves with the game time of the button's sound, which
// is when the page took the press.
async function tapButton(page, lines, name) {
  const from = lines.all.length;
  await tapElement(page, name);
  const sound = await lines.next(`${name}'s sound`, (l) => l.ev === 'se' && l.name.startsWith('button'), from);
  return sound.t;
}

// The SOUND_MUTED_BOOL entry of the page's saved store once it reads `want` (0 or 1; a store
// without the entry reads 0).
async function savedMute(page, want) {
  const read = () => page.evaluate(() => {
    const text = localStorage.getItem('lockstep-prefs');
    const entry = text && JSON.parse(text).entries.find((e) => e.key === 'SOUND_MUTED_BOOL');
    return entry ? entry.int : 0;
  });
  for (let i = 0; i < 50; ++i) {
    if ((await read()) === want) return;
    await sleep(100);
  }
  fail(`after the M key the store's SOUND_MUTED_BOOL is ${await read()}, not ${want}`);
}

// On the title: the M key mutes and unmutes, one press each, as the saved store shows; the
// info window's PolicyButton opens the policy in a new tab that cannot reach back into the page.
async function titleKeysAndLinks(page, lines, url) {
  console.log('the title: the M key, and the policy link');
  const from = lines.all.length;
  await page.goto(url);
  await lines.next('title shown', (l) => l.ev === 'se' && l.name === 'titleFinish', from);
  for (const want of [1, 0]) {
    await page.keyboard.press('m');
    await savedMute(page, want);
  }
  // In place of the browser's own: a headless tab would load nothing here, and the test wants
  // the arguments.
  await page.evaluate(() => {
    window.opened = [];
    window.open = (...args) => (window.opened.push(args), null);
  });
  const infoSound = (what, at) => lines.next(what, (l) => l.ev === 'se' && l.name === 'infoButton', at);
  const beforeInfo = lines.all.length;
  await tapElement(page, 'InfoButton');
  await infoSound('the info window opening', beforeInfo);
  const beforePolicy = lines.all.length;
  await tapElement(page, 'PolicyButton');
  await infoSound("PolicyButton's sound", beforePolicy);
  const opened = await page.evaluate(() => window.opened);
  const want = [POLICY_URL, '_blank', 'noopener'];
  if (JSON.stringify(opened) !== JSON.stringify([want])) {
    fail(`PolicyButton called window.open with ${JSON.stringify(opened)}, not once with ${JSON.stringify(want)}`);
  }
}

// The page's saved store as {key: int}, once `ready` holds for it (polled; null when it never does).
async function savedEntries(page, ready = () => true) {
  for (let i = 0; i < 50; ++i) {
    const entries = await page.evaluate(() => {
      const text = localStorage.getItem('lockstep-prefs');
      const all = {};
      for (const e of text ? JSON.parse(text).entries : []) all[e.key] = e.int;
      return all;
    });
    if (ready(entries)) return entries;
    await sleep(100);
  }
  return null;
}

// A file dropped on the page as a browser drops one: a drop event carrying it.
async function dropFile(page, name, text) {
  await page.evaluate(([name, text]) => {
    const data = new DataTransfer();
    data.items.add(new File([text], name, {type: 'application/json'}));
    document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
  }, [name, text]);
}

// The link stagecheck --link prints for SHARED_FILE, opened in a page that holds shipped
// progress: the page asks and forgets the fragment, SharedStagesPlayButton plays the list from
// its stage select (ShippedListButton shows a custom list plays), its first stage plays to its
// clear, and the store keeps that clear under the list's own keys with the shipped ones as they
// were. A reload asks no more. Then on the title a dropped file that is no stage file is refused
// in a notice, and a dropped stage file becomes the custom list.
async function sharedStages(context, page, lines, url) {
  console.log('a shared link: asked, accepted, its first stage cleared apart from the shipped progress');
  const link = execFileSync(stagecheckProgram, ['--link', SHARED_FILE], {encoding: 'utf8'}).trim();
  const fragment = link.slice(link.indexOf('#'));
  if (!fragment.startsWith('#stages=')) fail(`stagecheck --link printed ${link}`);
  const solved = JSON.parse(execFileSync(stagecheckProgram, ['--json', SHARED_FILE], {encoding: 'utf8'})).stages;
  const before = await savedEntries(page, (e) => e.UNLOCKED_STAGE !== undefined);
  if (!before) fail('the shipped progress is not in the store before the link is opened');
  await page.goto('about:blank');
  lines.all = [];
  await page.goto(url + fragment);
  await settledRect(page, 'SharedStagesPlayButton');
  const left = await page.evaluate(() => location.href);
  if (left.includes('#')) fail(`the address still carries the fragment once read: ${left.slice(0, 80)}`);
  await checkScreenshot(context, page, 'shared-prompt.png', null);
  const accepted = lines.all.length;
  await tapElement(page, 'SharedStagesPlayButton');
  await running(lines, accepted);
  await settledRect(page, 'ShippedListButton');
  await checkScreenshot(context, page, 'shared-select.png', null);
  const chosen = lines.all.length;
  await tapElement(page, 'StageButton1');
  const loading = await lines.state('Loading', chosen);
  if (loading.id !== 0) fail(`the shared list's StageButton1 loads stage ${loading.id}, not 0`);
  await lines.state('Waiting', chosen);
  const played = await playToClear(page, lines, solved[0].windows);
  const after = await savedEntries(page, (e) => Object.keys(e).some((k) => /^UNLOCKED_STAGE_[0-9a-f]+$/.test(k) && e[k] >= 1));
  if (!after) fail(`after the shared stage's clear the store holds no UNLOCKED_STAGE_<key> of 1 or more: ${JSON.stringify(await savedEntries(page))}`);
  for (const key of ['UNLOCKED_STAGE', 'STAGE_ID']) {
    if (after[key] !== before[key]) fail(`the shared list's clear changed the shipped ${key} from ${before[key]} to ${after[key]}`);
  }
  const own = Object.keys(after).filter((k) => /_[0-9a-f]{12}$/.test(k));
  console.log(`  cleared at ${played.clear.t} s; its progress: ${own.map((k) => `${k}=${after[k]}`).join(', ')}; ` +
              `the shipped UNLOCKED_STAGE=${after.UNLOCKED_STAGE}, STAGE_ID=${after.STAGE_ID} as before`);

  console.log('a reload asks no more; a file dropped on the page');
  lines.all = [];
  await page.reload();
  await lines.next('title shown', (l) => l.ev === 'se' && l.name === 'titleFinish');
  if (await page.evaluate(() => Module.elementRect('SharedStagesPlayButton'))) fail('the reloaded page asks again');
  const refused = lines.all.length;
  await dropFile(page, 'notes.txt', 'not a stage file');
  await settledRect(page, 'NoticeBanner');
  await checkScreenshot(context, page, 'drop-refused.png', null);
  if (lines.all.slice(refused).some((l) => l.ev === 'scene')) fail('a refused drop changed the scene');
  const dropped = lines.all.length;
  await dropFile(page, 'my-stages.json', fs.readFileSync(SHARED_FILE, 'utf8'));
  await running(lines, dropped);
  await settledRect(page, 'ShippedListButton');

  console.log('a link pasted into the open page\'s address asks as a fresh page does');
  // The page reloads under the evaluation, which then ends without its answer.
  await Promise.all([page.waitForEvent('load'),
                     page.evaluate((f) => { location.hash = f; }, fragment).catch(() => {})]);
  await settledRect(page, 'SharedStagesPlayButton');
  const pasted = await page.evaluate(() => location.href);
  if (pasted.includes('#')) fail(`the address still carries the pasted fragment: ${pasted.slice(0, 80)}`);
}

// The way in from a fresh page by real touches where the buttons show: the title, its
// PlayButton, the stage select, its StageButton1, and on into the first stage, with the same
// scene, state and sound lines as lockstep-sim clicking the same buttons at the same times. Then
// on the stage select a wheel notch and a drag up the screen each scroll the grid up.
async function titleWalk(browser, url) {
  const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true, isMobile: true});
  try {
    const page = await context.newPage();
    await watchFrames(page);
    const lines = new Lines(page);
    console.log('the title walk: PlayButton, StageButton1, the first stage');
    await page.goto(url);
    await lines.next('title scene', (l) => l.ev === 'scene' && l.name === 'Title');
    // The title takes presses once its name has popped in.
    await lines.next('title shown', (l) => l.ev === 'se' && l.name === 'titleFinish');
    await checkScreenshot(context, page, 'title.png', null);
    const played = await tapButton(page, lines, 'PlayButton');
    await running(lines, 0);
    await checkScreenshot(context, page, 'select.png', null);
    const from = lines.all.length;
    const chosen = await tapButton(page, lines, 'StageButton1');
    const loading = await lines.state('Loading', from);
    if (loading.id !== 0) fail(`StageButton1 loads stage ${loading.id}, not 0`);
    const waiting = await lines.state('Waiting', from);
    await compareWithSim(page, lines.all.slice(), ['--stages', stagesFile, '--click', `PlayButton@${played}`,
                                                   '--click', `StageButton1@${chosen}`], waiting.t);

    console.log('the stage select scrolls by wheel and by drag');
    const reloaded = lines.all.length;
    await page.goto(`${url}?scene=Select`);
    await running(lines, reloaded);
    const start = await settledRect(page, 'StageButton1');
    await page.mouse.move(VIEWPORT.width / 2, VIEWPORT.height / 2);
    await page.mouse.wheel(0, 100);  // one notch down the list
    const wheeled = await settledRect(page, 'StageButton1');
    const byWheel = start.top - wheeled.top;
    await drag(page, VIEWPORT.width / 2, VIEWPORT.height * 0.7, 300);
    const dragged = await settledRect(page, 'StageButton1');
    const byDrag = wheeled.top - dragged.top;
    console.log(`  StageButton1 went up ${byWheel.toFixed(0)} px for a wheel notch, ${byDrag.toFixed(0)} px for a 300 px drag`);
    if (!(byWheel > 20)) fail(`a wheel notch down moved the grid ${byWheel.toFixed(1)} px up, not a notch`);
    if (!(byDrag > 150)) fail(`a 300 px drag up moved the grid ${byDrag.toFixed(1)} px up`);
    await checkScreenshot(context, page, 'select-scrolled.png', null);
    await titleKeysAndLinks(page, lines, url);
    if (lines.errors.length) fail(`the walk's page threw: ${lines.errors[0]}`);
  } finally {
    await context.close();
  }
}

// A pad the page polls in place of the browser's own, its buttons held by the test:
// window.padHold(index, down) with the standard layout's indexes.
async function syntheticPad(page) {
  await page.addInitScript(() => {
    const pad = {id: 'synthetic', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                 axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    navigator.getGamepads = () => [pad, null, null, null];
    window.padHold = (index, down) => {
      pad.buttons[index] = {pressed: down, value: down ? 1 : 0};
      pad.timestamp = performance.now();
    };
    window.padConnect = () => window.dispatchEvent(new Event('gamepadconnected'));
  });
}

// One stroke of a pad button, held over a few of the page's frames (it polls once a frame).
async function padPress(page, index) {
  await page.evaluate((i) => window.padHold(i, true), index);
  await sleep(120);
  await page.evaluate((i) => window.padHold(i, false), index);
  await sleep(120);
}

// Only a pad, on a fresh page: its first A shows the focus on the title's PlayButton, the
// second presses it; on the stage select the d-pad goes up to the header's back button and down
// onto the first stage (the one open), where A starts it.
async function padWalk(browser, url) {
  const PAD = {A: 0, UP: 12, DOWN: 13};
  const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true, isMobile: true});
  try {
    const page = await context.newPage();
    await syntheticPad(page);
    const lines = new Lines(page);
    console.log('the pad walk: the title, the stage select and the first stage by a synthetic pad');
    await page.goto(url);
    await lines.next('title shown', (l) => l.ev === 'se' && l.name === 'titleFinish');
    await page.evaluate(() => window.padConnect());
    await padPress(page, PAD.A);
    if (lines.all.some((l) => l.ev === 'se' && l.name === 'buttonDown')) {
      fail("the pad's first A pressed a button instead of showing the focus");
    }
    await checkScreenshot(context, page, 'pad-title.png', null);
    await padPress(page, PAD.A);
    await running(lines, 0);
    await settledRect(page, 'StageButton1');
    for (const button of [PAD.UP, PAD.UP, PAD.DOWN]) await padPress(page, button);
    await checkScreenshot(context, page, 'pad-select.png', null);
    const from = lines.all.length;
    await padPress(page, PAD.A);
    await lines.next('game scene', (l) => l.ev === 'scene' && l.name === 'Game', from);
    const loading = await lines.state('Loading', from);
    if (loading.id !== 0) fail(`the pad's stage is ${loading.id}, not 0`);
    if (lines.errors.length) fail(`the pad walk's page threw: ${lines.errors[0]}`);
  } finally {
    await context.close();
  }
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const stages = JSON.parse(fs.readFileSync(stagesFile, 'utf8')).stages;
  const solved = JSON.parse(execFileSync(stagecheckProgram, ['--json', stagesFile], {encoding: 'utf8'})).stages;

  const server = await serve(path.resolve(pageDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // No network beyond this machine here: the browser's own background traffic would only be
    // refused. WebGL 2 without a GPU comes from SwiftShader.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true, isMobile: true});
    const page = await context.newPage();
    await watchFrames(page);
    const lines = new Lines(page);

    console.log('stage 0 from a fresh start in the game scene');
    await page.goto(`${url}?scene=Game`);
    const loading = await lines.state('Loading');
    if (loading.id !== 0) fail(`a fresh page loads stage ${loading.id}, not 0`);
    await lines.state('Waiting');
    const firstFrameMs = await page.evaluate(() => window.firstFrameMs);
    console.log(`page load to first frame: ${firstFrameMs.toFixed(0)} ms (goal 1000 ms)`);
    const playing = playToClear(page, lines, solved[0].windows);
    await lines.state('Play');
    await sleep(600);
    await checkScreenshot(context, page, 'stage0-play.png', stages[0].BackgroundColor);
    const first = await playing;
    const next = await lines.next('stage 1 loading', (l) => l.ev === 'state' && l.state === 'Loading' && l.id === 1);
    const waitingNext = await lines.state('Waiting', lines.all.indexOf(next));
    await checkScreenshot(context, page, 'stage1-waiting.png', stages[1].BackgroundColor);
    await compareWithSim(page, lines.all.slice(), ['--stages', stagesFile, '--stage', '0',
                                       ...first.taps.flatMap((t) => ['--tap', String(t)])], waitingNext.t);

    console.log('reload: the progress is kept');
    await page.evaluate(() => navigator.serviceWorker.ready);
    lines.all = [];
    await page.reload();
    const reloaded = await lines.state('Loading');
    if (reloaded.id !== 1) fail(`after a reload the page loads stage ${reloaded.id}, not 1`);
    await lines.state('Waiting');
    if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) {
      fail('the reloaded page is not served by its service worker');
    }

    console.log('offline: reload and play stage 1');
    await context.setOffline(true);
    lines.all = [];
    await page.reload();
    const offline = await lines.state('Loading');
    if (offline.id !== 1) fail(`offline, the page loads stage ${offline.id}, not 1`);
    await lines.state('Waiting');
    const reach = await page.evaluate(() => fetch('not-cached.txt').then(() => 'reached', () => 'refused'));
    if (reach !== 'refused') fail('the network was not off: a file outside the cache was fetched');
    const offlinePlay = playToClear(page, lines, solved[1].windows);
    await lines.state('Play');
    await sleep(600);
    await checkScreenshot(context, page, 'offline-stage1-play.png', stages[1].BackgroundColor);
    const second = await offlinePlay;
    const afterClear = await lines.next('stage 2 loading', (l) => l.ev === 'state' && l.state === 'Loading' && l.id === 2);
    await compareWithSim(page, lines.all.slice(), ['--stages', stagesFile, '--stage', '1',
                                       ...second.taps.flatMap((t) => ['--tap', String(t)])], afterClear.t);
    await context.setOffline(false);
    await sharedStages(context, page, lines, url);
    await titleWalk(browser, url);
    await padWalk(browser, url);
    if (lines.errors.length) fail(`the page threw: ${lines.errors[0]}`);
    console.log(`stage 0 cleared at ${first.clear.t} s, stage 1 offline at ${second.clear.t} s`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => console.log('browser e2e: passed'), (error) => {
  console.error(`browser e2e: ${error.message}`);
  process.exit(1);
});
