// Drives the browser folder in Debian's chromium (headless, SwiftShader's WebGL 2) for the browser
// tests and the browser benchmark. Touches go through the DevTools protocol, as a phone's would
// arrive; the page's own inspection calls (artillero_status, artillero_object) say where controls
// are and what the game holds.
//
// From the environment: ARTILLERO_WEB_FOLDER (the folder `make web-build` writes),
// ARTILLERO_WEB_MODULES (the folder whose node_modules holds puppeteer-core), ARTILLERO_CHROMIUM
// (the browser; else `chromium` on PATH). A missing one is an error, never a skip.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { decodePng, variety } from './png.mjs';
import { serve } from '../../src/platform/web/serve.mjs';

function required(name, what) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: it names ${what}`);
  return value;
}

export function webFolder(asked) {
  const folder = resolve(asked || required('ARTILLERO_WEB_FOLDER', 'the browser folder (make web-build writes build/web)'));
  for (const file of ['index.html', 'artillero.js', 'artillero.wasm', 'font.ttf', 'sw.js', 'manifest.webmanifest']) {
    if (!existsSync(join(folder, file))) throw new Error(`${folder} has no ${file}: run make web-build`);
  }
  return folder;
}

export async function loadPuppeteer() {
  const modules = resolve(required('ARTILLERO_WEB_MODULES', 'the folder holding node_modules/puppeteer-core'));
  const require = createRequire(join(modules, 'package.json'));
  let entry;
  try {
    entry = require.resolve('puppeteer-core');
  } catch {
    throw new Error(`puppeteer-core is not installed in ${modules}: run make web-test-deps`);
  }
  const loaded = await import(pathToFileURL(entry).href);
  return loaded.default || loaded;
}

export function chromiumPath() {
  const asked = process.env.ARTILLERO_CHROMIUM;
  if (asked) {
    if (!existsSync(asked)) throw new Error(`ARTILLERO_CHROMIUM names ${asked}, which does not exist`);
    return asked;
  }
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (Debian: apt-get install chromium), and ARTILLERO_CHROMIUM is not set');
  }
}

// A folder served on 127.0.0.1 (checked to be a browser folder).
export async function serveFolder(asked) {
  const server = await serve(webFolder(asked), 0);
  const port = server.address().port;
  return { port, url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) };
}

// A browser with a fresh profile, and the folder (ARTILLERO_WEB_FOLDER unless given) served on
// 127.0.0.1.
export async function start({ hostRules, folder } = {}) {
  const served = await serveFolder(folder);
  const puppeteer = await loadPuppeteer();
  const profile = mkdtempSync(join(tmpdir(), 'artillero-chromium-'));
  const args = [
    // WebGL 2 on SwiftShader, composited on it too: with the GPU switched off the browser reads
    // every frame back for its software compositor and says so on the page's console.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // The machine's closed network: nothing to fetch, sync or update.
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-default-browser-check', '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (hostRules) args.push(`--host-resolver-rules=${hostRules}`);
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
  return {
    browser,
    port: served.port,
    url: served.url,
    async close() {
      await browser.close().catch(() => {});
      await served.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// One page of the game, with its console kept and touch on; in a browser context of its own when
// given one (storage apart from the other pages). `stored`: what the browser keeps for the game
// (name under "artillero:" to text) before the page first runs, as an earlier visit would leave it.
// `scale`: device pixels a CSS pixel (a phone's 2 to 3).
export async function open(session, { url = session.url, width = 1280, height = 720, mobile = false, scale = 1, context, stored } = {}) {
  const page = await (context || session.browser).newPage();
  if (stored) {
    await page.evaluateOnNewDocument((files) => {
      if (!location.protocol.startsWith('http') || sessionStorage.getItem('artillero-test-seeded')) return;
      for (const [name, text] of Object.entries(files)) localStorage.setItem(`artillero:${name}`, text);
      sessionStorage.setItem('artillero-test-seeded', '1');
    }, stored);
  }
  const game = new Game(page);
  page.on('console', (m) => game.console.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => game.console.push({ type: 'pageerror', text: String(e.message || e) }));
  await page.setViewport({ width, height, hasTouch: true, isMobile: mobile, deviceScaleFactor: scale });
  game.cdp = await page.createCDPSession();
  if (url) await game.goto(url);
  return game;
}

export class Game {
  constructor(page) {
    this.page = page;
    this.console = [];
    this.cdp = null;
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
    await this.until(async () => (await this.status())?.frames > 2, 'the first frames', 15000);
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    await this.until(async () => (await this.status())?.frames > 2, 'the first frames after the reload', 15000);
  }

  // The page's figures, or null before the program runs.
  status() {
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun) return null;
      return JSON.parse(Module.ccall('artillero_status', 'string', [], []));
    });
  }

  object(name) {
    return this.page.evaluate((n) => JSON.parse(Module.ccall('artillero_object', 'string', ['string'], [n])), name);
  }

  // What the last picture shows to read and touch, in CSS pixels (see artillero_layout).
  layout() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('artillero_layout', 'string', [], [])));
  }

  // Where the active objects with a tag are, and where the view looks (world units).
  tagged(tag) {
    return this.page.evaluate((t) => JSON.parse(Module.ccall('artillero_tagged', 'string', ['string'], [t])), tag);
  }

  countTagged(tag) {
    return this.page.evaluate((t) => Module.ccall('artillero_count_tagged', 'number', ['string'], [t]), tag);
  }

  logged(pattern) {
    return this.console.filter((m) => (typeof pattern === 'string' ? m.text === pattern : pattern.test(m.text)));
  }

  async until(check, what, timeout = 10000, every = 100) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
      await sleep(every);
    }
  }

  // Where a finger touches a control, in CSS pixels; fails when it is not on the screen.
  async placeOf(name) {
    const o = await this.object(name);
    if (!o || o.x === undefined) throw new Error(`the control ${name} is not on the screen`);
    return { x: o.x, y: o.y };
  }

  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tapAt(point, hold = 80) {
    await this.touch('touchStart', [{ ...point, id: 1 }]);
    await sleep(hold);
    await this.touch('touchEnd', []);
    await sleep(120);
  }

  async tap(name) {
    await this.tapAt(await this.placeOf(name));
  }

  async picture() {
    return decodePng(Buffer.from(await this.page.screenshot({ type: 'png', encoding: 'base64' }), 'base64'));
  }

  // The title scene to a game in play, by touches alone: accept the privacy terms, arm the launch
  // dial, launch, turn the start screen's selector to Play and press Play through the advertising
  // handshake.
  async playFromTitle() {
    if (await this.object('btnAceptar')) {
      await this.tap('btnAceptar');
      await this.until(async () => !(await this.object('btnAceptar')), 'the privacy panel to close');
    }
    await this.turnSelector('btnAjustes', 128);
    await this.tap('btnLanzar');
    await this.until(async () => (await this.status()).scene === 'juego', 'the game scene', 15000);
    await this.until(async () => (await this.object('btnAjustesStart'))?.x !== undefined, 'the start screen', 10000);
    await this.turnSelector('btnAjustesStart', 318);
    // The start screen slides away once the game starts (the page's console says nothing of it
    // unless its address asks for ?verbose).
    const started = async () => (await this.object('btnPlayStart'))?.x === undefined;
    for (let presses = 0; !(await started()); ++presses) {
      if (presses > 6) throw new Error('Play did not start a game');
      await this.tap('btnPlayStart');
      await sleep(500);
    }
  }

  async turnSelector(name, angle) {
    for (let i = 0; i < 6; ++i) {
      const o = await this.object(name);
      if (o && Math.abs(o.euler[2] - angle) < 0.01) return;
      await this.tap(name);
      await sleep(250);
    }
    throw new Error(`${name} does not turn to ${angle}`);
  }

  webglComplaints() {
    return this.console.filter((m) => (m.type === 'warn' || m.type === 'warning' || m.type === 'error') && /WebGL|GL_|GL error/i.test(m.text));
  }
}

export { variety };
