// The browser folder's figures in Debian's headless chromium (make bench-web):
//
//   download        every file a first visit fetches (html, js, wasm, font, manifest, worker, and
//                   the icons, which the page fetches and the worker keeps after the first
//                   picture), gzip -9, against 350 KB
//   first frame     ms from the navigation's start to the first picture, over cold loads (a fresh
//                   browser context each: no cache, no worker), against 300 ms
//   title drawn     ms until the title is fully drawn: its first picture is up and every mesh and
//                   image of the game is built (nothing it shows later waits for its painting),
//                   against 800 ms
//   frame in play   the wasm step (with its sound) plus the draw submission, per frame, while a
//                   game is played by touches, against 1 ms; and the frames a second the page drew,
//                   the 3D view's render scale the governor chose, and the pixels drawn for it
//   recording       what the page holds of the game to save (F9), per minute of that play
//
//   node bench/web.mjs [--loads N] [--play SECONDS] [--plays N] [--folder DIR]... [--query ?A=B]...
//                      [--size WxH@SCALE]...
//
// Each folder is loaded with each --query (the page's address options, e.g. "?record=0" to play
// without the recording) and played at each --size (CSS pixels and device pixels a CSS pixel, a
// phone's page emulated: "915x412@2.625"; default 1280x720@1); with more than one of these the
// loads and the plays alternate between them (the machine is noisy), and each one's figures are
// printed with their ratios to the first one's, the play's as medians over --plays runs.
// ARTILLERO_WEB_FOLDER names the folder when no --folder is given; ARTILLERO_WEB_MODULES the
// folder of node_modules/puppeteer-core (make bench-web sets both).
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { open, serveFolder, sleep, start } from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const loads = Number(option('--loads', 7));
const playSeconds = Number(option('--play', 20));
const plays = Number(option('--plays', 1));
const folders = args.flatMap((a, i) => (a === '--folder' ? [args[i + 1]] : []));
if (folders.length === 0) folders.push(process.env.ARTILLERO_WEB_FOLDER);
const queries = args.flatMap((a, i) => (a === '--query' ? [args[i + 1]] : []));
if (queries.length === 0) queries.push('');
const sizes = args.flatMap((a, i) => (a === '--size' ? [args[i + 1]] : [])).map((text) => {
  const m = /^(\d+)x(\d+)@([\d.]+)$/.exec(text);
  if (!m) throw new Error(`--size wants WxH@SCALE (915x412@2.625), not ${text}`);
  return { text, width: Number(m[1]), height: Number(m[2]), scale: Number(m[3]) };
});
if (sizes.length === 0) sizes.push({ text: '1280x720@1', width: 1280, height: 720, scale: 1 });

const kPageFiles = ['index.html', 'artillero.js', 'artillero.wasm', 'font.ttf', 'manifest.webmanifest', 'sw.js'];

function download(folder) {
  const sizes = {};
  for (const f of kPageFiles) sizes[f] = gzipSync(readFileSync(join(folder, f)), { level: 9 }).length;
  const icons = readdirSync(folder).filter((f) => f.endsWith('.png'))
    .reduce((sum, f) => sum + gzipSync(readFileSync(join(folder, f)), { level: 9 }).length, 0);
  return { sizes, total: Object.values(sizes).reduce((a, b) => a + b, 0) + icons, icons };
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (bytes) => (bytes / 1024).toFixed(1);
const ms = (v) => v.toFixed(v < 10 ? 3 : 0);
const verdict = (value, budget) => (value <= budget ? 'within' : 'OVER');

// One cold load: the navigation to the first picture, and to all content built.
async function coldLoad(session) {
  const context = await session.browser.createBrowserContext();
  try {
    const game = await open(session, { context });
    const status = await game.until(async () => {
      const s = await game.status();
      return s && s.contentReadyMs > 0 ? s : null;
    }, 'all content', 15000);
    return { first: status.firstFrameMs, content: status.contentReadyMs };
  } finally {
    await context.close();
  }
}

// A game played by touches: the knob swept from side to side while fire is held, and the frame
// figures of that window.
async function play(session, size) {
  const context = await session.browser.createBrowserContext();
  try {
    const game = await open(session, { context, width: size.width, height: size.height, scale: size.scale, mobile: size.scale > 1 });
    await game.playFromTitle();
    await game.until(async () => (await game.object('Joystick'))?.x !== undefined, 'the joystick', 10000);
    await sleep(1800);
    const knob = await game.placeOf('Joystick');
    const fire = await game.placeOf('BtnDisparo');
    await game.page.evaluate(() => Module.ccall('artillero_reset_figures', null, [], []));
    await game.touch('touchStart', [{ ...knob, id: 1 }, { ...fire, id: 2 }]);
    const begin = Date.now();
    const end = begin + playSeconds * 1000;
    const scales = [];
    for (let t = 0; Date.now() < end; t += 0.25) {
      await game.touch('touchMove', [{ x: knob.x + 50 * Math.sin(t), y: knob.y - 20 - 20 * Math.cos(t), id: 1 }, { ...fire, id: 2 }]);
      await sleep(250);
      if (scales.length < (Date.now() - begin) / 2000) scales.push((await game.status()).renderScale);
    }
    const status = await game.status();
    status.fps = status.measured / ((Date.now() - begin) / 1000);
    status.scales = scales;
    await game.touch('touchEnd', []);
    return status;
  } finally {
    await context.close();
  }
}

const session = await start({ folder: folders[0] });
try {
  // One browser for every folder, each served on a port of its own; runs alternate between them.
  const servers = [session];
  for (const folder of folders.slice(1)) servers.push(await serveFolder(folder));
  const figures = folders.flatMap((folder, k) => queries.flatMap((query) => sizes.map((size) => ({
    folder: `${folder}${query}${sizes.length > 1 ? ` at ${size.text}` : ''}`, url: `${servers[k].url}${query}`, size,
    download: download(folder), first: [], content: [], plays: [], cold: size === sizes[0],
  }))));
  for (let i = 0; i < loads; ++i) {
    for (const f of figures.filter((g) => g.cold)) {
      const load = await coldLoad({ ...session, url: f.url });
      f.first.push(load.first);
      f.content.push(load.content);
    }
  }
  for (let i = 0; i < plays; ++i) {
    for (const f of figures) f.plays.push(await play({ ...session, url: f.url }, f.size));
  }
  for (const f of figures) {
    const mid = (key) => median(f.plays.map((p) => p[key]));
    f.play = Object.fromEntries(Object.keys(f.plays[0]).filter((key) => typeof f.plays[0][key] === 'number').map((key) => [key, mid(key)]));
  }

  const base = figures[0];
  for (const f of figures) {
    const ratio = (a, b) => (f === base ? '' : ` (${(a / b).toFixed(2)}x the first one's)`);
    console.log(`== ${f.folder}`);
    const d = f.download;
    if (f.cold) {
      console.log(`download, gzip -9: ${kPageFiles.map((n) => `${n} ${kb(d.sizes[n])}`).join(', ')}, icons ${kb(d.icons)}`);
      console.log(`  total ${kb(d.total)} KB: ${verdict(d.total, 350 * 1024)} 350 KB${ratio(d.total, base.download.total)};` +
        ` the icons are fetched after the first picture`);
      const first = median(f.first), content = median(f.content);
      console.log(`first frame after navigation: median ${ms(first)} ms, worst ${ms(Math.max(...f.first))} ms over ${loads} cold loads:` +
        ` ${verdict(first, 300)} 300 ms${ratio(first, median(base.first))}`);
      console.log(`title fully drawn (its first picture, and every mesh and image built): median ${ms(content)} ms,` +
        ` worst ${ms(Math.max(...f.content))} ms: ${verdict(content, 800)} 800 ms${ratio(content, median(base.content))}`);
    }
    const p = f.play;
    console.log(`frame in play over ${p.measured} frames (${playSeconds} s): wasm step ${ms(p.stepMs)} ms (max ${ms(p.stepMaxMs)}),` +
      ` draw submission ${ms(p.drawMs)} ms (max ${ms(p.drawMaxMs)}), both ${ms(p.frameMs)} ms (max ${ms(p.frameMaxMs)}):` +
      ` ${verdict(p.frameMs, 1)} 1 ms${ratio(p.frameMs, base.play.frameMs)}; ${p.drawCalls} draw calls`);
    console.log(`  ${p.fps.toFixed(1)} frames a second (each play's: ${f.plays.map((q) => q.fps.toFixed(1)).join(', ')})`);
    if (p.renderScale !== undefined) {  // a folder built before the governor says nothing of it
      console.log(`  the 3D view at ${p.renderScale.toFixed(3)} of the picture's resolution, chosen by ${f.plays[0].scaleChosen}` +
        ` (every 2 s: ${f.plays.map((q) => q.scales.map((v) => v.toFixed(2)).join(' ')).join(' | ')}):` +
        ` ${(p.viewPixels / 1e6).toFixed(2)} of the canvas's ${(p.canvasPixels / 1e6).toFixed(2)} million pixels`);
    }
    if (f !== base) console.log(`  the wasm step alone: ${(p.stepMs / base.play.stepMs).toFixed(2)}x the first one's`);
    if (p.recordingBytes >= 0) {
      const perMinute = (p.recordingBytes / p.time) * 60;
      console.log(`recording held: ${kb(p.recordingBytes)} KB after ${p.time.toFixed(1)} s of game time,` +
        ` ${kb(perMinute)} KB a minute: the page's 64 MB hold about ${((64 << 20) / perMinute / 60).toFixed(0)} hours`);
    } else {
      console.log('recording: none (the address turned it off)');
    }
  }
  for (const s of servers.slice(1)) await s.close();
} finally {
  await session.close();
}
