// What a player reads and touches, measured in the page itself on emulated phones (640x360 at 2
// device pixels a CSS pixel, 844x390 at 3, 915x412 at 2.625): on every screen a player reaches,
// by touches alone, every text the game draws is at least 12 CSS pixels tall (its line, ascent to
// descent), stays on the screen and on the plate it reads on, clear of every other text and of
// every control it is not part of; every control a finger can see takes touches over at least 44
// CSS pixels each way. The sizes come from the game (artillero_layout), so the test measures what
// is drawn. With ARTILLERO_LAYOUT_SHOTS set, each screen's picture is kept in that folder as
// <size>-<screen>.png. Run by CTest (make test); see browser.mjs for what it needs.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { open, sleep, start } from './browser.mjs';

const kSizes = [
  { name: '640x360', width: 640, height: 360, scale: 2 },
  { name: '844x390', width: 844, height: 390, scale: 3 },
  { name: '915x412', width: 915, height: 412, scale: 2.625 },
];
const kMinText = 12;
const kMinTouch = 44;
const kShots = process.env.ARTILLERO_LAYOUT_SHOTS;

// Ten best games with the widest numbers, so that the table is measured full.
function bestGames() {
  let text = '';
  for (let n = 1; n <= 10; ++n) {
    text += `SaveMejor${n}Puntos=${99999999 - n}\nSaveMejor${n}Nivel=99\nSaveMejor${n}Fecha=20261228\n`;
  }
  return text;
}

// Every problem of one screen's layout, one line each.
export function problems(layout) {
  const out = [];
  const slack = layout.pointsPerReference;  // a reference pixel: glyph boxes carry one of padding
  const overlap = (a, b) =>
    a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
  const inside = (a, b) =>
    a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack && a.y + a.h <= b.y + b.h + slack;
  const label = (t) => `${t.name} "${t.text.replace(/\n/g, ' / ')}"`;
  const screen = layout.screen;
  // Under the banner, where there is one across the top.
  const free = layout.banner ? { ...screen, y: layout.banner.y + layout.banner.h, h: screen.h - layout.banner.h } : screen;
  const texts = layout.texts.filter((t) => !t.covered && overlap(t, screen));
  for (const t of texts) {
    if (t.height < kMinText - 0.01) out.push(`${label(t)} is ${t.height.toFixed(1)} px tall`);
    if (!inside(t, free)) out.push(`${label(t)} runs off the screen or under the banner`);
    if (t.plate && !inside(t, t.plate)) out.push(`${label(t)} runs over the edge of ${t.plateName}`);
  }
  for (let i = 0; i < texts.length; ++i) {
    for (let j = i + 1; j < texts.length; ++j) {
      if (overlap(texts[i], texts[j])) out.push(`${label(texts[i])} and ${label(texts[j])} overlap`);
    }
  }
  for (const c of layout.controls.filter((c) => !c.covered)) {
    if (c.w < kMinTouch - 0.01 || c.h < kMinTouch - 0.01)
      out.push(`${c.name} takes touches over ${c.w.toFixed(1)} x ${c.h.toFixed(1)} px`);
    for (const t of texts) {
      if (t.canvas && t.of !== c.name && overlap(t, c.picture)) out.push(`${label(t)} lies over ${c.name}`);
    }
  }
  return out;
}

let session;

before(async () => {
  session = await start();
});

after(async () => {
  if (session) await session.close();
});

// One phone: the page in a browser context of its own, its screens measured as they come.
class Phone {
  constructor(size) {
    this.size = size;
    this.seen = [];  // { screen, texts, controls, smallestText, smallestTouch }
  }

  async open() {
    this.context = await session.browser.createBrowserContext();
    // ?verbose: the walk follows the game's log lines (a level started, lost or won).
    this.game = await open(session, {
      ...this.size,
      url: `${session.url}?verbose`,
      mobile: true,
      context: this.context,
      stored: { settings: bestGames() },
    });
  }

  async close() {
    await this.game?.page.close().catch(() => {});
    await this.context?.close().catch(() => {});
  }

  // The screen as it stands: two frames on, so that the picture measured is the one drawn.
  async measure(screen) {
    const game = this.game;
    const frames = (await game.status()).frames;
    await game.until(async () => (await game.status()).frames >= frames + 2, 'two frames');
    const layout = await game.layout();
    assert.ok(layout && layout.texts.length > 0, `${screen}: nothing to read`);
    assert.ok(Math.abs(layout.screen.h - this.size.height) < 1, `${screen}: the picture is ${layout.screen.h} px tall`);
    if (kShots) {
      mkdirSync(kShots, { recursive: true });
      writeFileSync(join(kShots, `${this.size.name}-${screen}.png`), await game.page.screenshot({ type: 'png' }));
    }
    const shown = layout.texts.filter((t) => !t.covered);
    const touched = layout.controls.filter((c) => !c.covered);
    this.seen.push({
      screen,
      texts: shown.length,
      controls: touched.length,
      smallestText: Math.min(...shown.map((t) => t.height)),
      smallestTouch: Math.min(...touched.map((c) => Math.min(c.w, c.h))),
    });
    assert.deepEqual(problems(layout), [], `${this.size.name} ${screen}`);
    return layout;
  }

  // A tap on a control once it is on the screen (a frame can take a while in software).
  async tap(name) {
    await this.shown(name);
    await this.game.tap(name);
  }

  async shown(name, what = name) {
    await this.game.until(async () => (await this.game.object(name))?.x !== undefined, what, 15000);
  }

  async gone(name, what = name) {
    await this.game.until(async () => (await this.game.object(name))?.x === undefined, what, 15000);
  }

  async state() {
    return (await this.game.status()).settings;
  }

  // A start press through the advertising handshake: the first press asks for the advertisement
  // (none loads here) and says so under its lamp, the second starts.
  async pressTwice(name, before) {
    await this.tap(name);
    await sleep(400);
    if (before) await before();
    const logged = this.game.logged(/^Continua/).length;
    for (let presses = 0; this.game.logged(/^Continua/).length === logged; ++presses) {
      if (presses > 6) throw new Error(`${name} did not start a level`);
      await this.tap(name);
      await sleep(500);
    }
  }

  // Aims at the nearest ship the way a player would, with the knob, holds fire while the view is
  // on it and sends a torpedo now and then, until `done` says so or the level is lost.
  async hunt(done, timeout) {
    const game = this.game;
    const deg = (r) => (r * 180) / Math.PI;
    const knob = await game.placeOf('Joystick');
    const fire = await game.placeOf('BtnDisparo');
    const torpedo = await game.placeOf('BtnTorpedo');
    const travel = 100 * (await game.layout()).pointsPerReference;  // the knob's full deflection
    const lost = game.logged('Fin Juego').length;
    let firing = false;
    let lastTorpedo = 0;
    let at = { ...knob };
    await game.touch('touchStart', [{ ...knob, id: 1 }]);
    const end = Date.now() + timeout;
    try {
      while (!(await done())) {
        if (game.logged('Fin Juego').length > lost) return false;
        if (Date.now() > end) throw new Error(`no level won in ${timeout} ms`);
        let best = null;
        for (const tag of ['varcoClaseA', 'varcoClaseB']) {
          for (const p of (await game.tagged(tag)).objects) {
            if (p[2] < 3 || p[1] < -0.05) continue;
            const d = Math.hypot(...p);
            if (!best || d < best.d) best = { p, d };
          }
        }
        const view = (await game.tagged('Player')).view;
        const viewYaw = deg(Math.atan2(view[0], view[2]));
        let aligned = false;
        if (best) {
          const yaw = deg(Math.atan2(best.p[0], best.p[2]));
          const pitch = deg(Math.atan2(best.p[1], Math.hypot(best.p[0], best.p[2])));
          const lead = yaw + (yaw - viewYaw) * 0.8;
          const want = [Math.max(-1, Math.min(1, lead / 60)), Math.max(0, Math.min(1, pitch / 30))];
          at = { x: knob.x + want[0] * travel, y: knob.y - want[1] * travel };
          aligned = Math.abs(viewYaw - yaw) < 3;
        }
        const points = [{ ...at, id: 1 }];
        if (aligned) points.push({ ...fire, id: 2 });
        if (aligned !== firing) {
          await game.touch(aligned ? 'touchStart' : 'touchEnd', points);
          firing = aligned;
        } else {
          await game.touch('touchMove', points);
        }
        if (aligned && Date.now() - lastTorpedo > 3000) {
          lastTorpedo = Date.now();
          await game.touch('touchStart', [...points, { ...torpedo, id: 3 }]);
          await sleep(80);
          await game.touch('touchEnd', points);
        }
        await sleep(100);
      }
      return true;
    } finally {
      await game.touch('touchEnd', []);
    }
  }

  // Continue on the game-over screen: the lost level again.
  async continueGame(measure) {
    await this.game.turnSelector('btnAjustesGameOver', 42);
    await this.pressTwice('btnContinuaGameOver', measure);
    await this.shown('BtnDisparo', 'play again');
    await sleep(5800);
  }

  // The screens of the title scene, then the game's, in the order a new player meets them.
  async walk() {
    const game = this.game;
    await this.shown('btnAceptar', 'the privacy panel');
    await sleep(1500);  // the intro torpedo: the console lights up
    await this.measure('title-privacy');
    await this.tap('btnVerPrivacidad');
    await this.shown('btnAtras', 'the terms page');
    await this.measure('title-terms');
    await this.tap('btnAtras');
    await this.tap('btnAceptar');
    await this.gone('btnAceptar', 'the privacy panel to close');
    await this.measure('title');
    await this.tap('btnControles');
    await this.shown('btnCerrarControles', 'the controls card');
    await this.measure('title-controls');
    await this.tap('btnCerrarControles');
    await this.tap('btnMejores');
    await this.shown('btnCerrarMejores', 'the best games');
    await this.measure('title-best');
    await this.tap('btnCerrarMejores');
    await this.tap('btnCerrar');
    await this.shown('btnSeguirJugando', 'QUIT or STAY');
    await this.measure('title-quit');
    await this.tap('btnSeguirJugando');
    await game.turnSelector('btnAjustes', 128);
    await this.measure('title-armed');
    await this.tap('btnLanzar');
    await game.until(async () => (await game.status()).scene === 'juego', 'the game scene', 15000);

    await this.shown('btnCerrarControles', 'the controls card, open by itself');
    await this.measure('start-controls');
    await this.tap('btnCerrarControles');
    await this.shown('btnPlayStart', 'the start screen');
    await this.measure('start');
    await this.pressTwice('btnPlayStart', () => this.measure('start-pressed'));
    await sleep(2500);
    await this.measure('countdown');
    await this.shown('BtnDisparo', 'play');
    await sleep(3500);
    await this.measure('play');
    await this.tap('BtnAjustes');
    await this.shown('btnSalir', 'the settings');
    await sleep(800);
    await this.measure('paused');
    await this.tap('btnSalir');
    await this.shown('btnQuedarse', 'the question on leaving');
    await this.measure('paused-exit');
    await this.tap('btnQuedarse');
    await this.tap('BtnAjustes');
    await sleep(1500);

    // The level's time runs out: the game over.
    await game.until(async () => game.logged('Fin Juego').length > 0, 'the game over', 60000, 250);
    await sleep(4200);
    await this.measure('game-over');
    await game.page.keyboard.press('Escape');
    await this.shown('btnSeguirJugando', 'QUIT or STAY');
    await this.measure('game-over-quit');
    await this.tap('btnSeguirJugando');
    // Continue the lost level, and win it (another try if its time runs out first).
    await this.continueGame(() => this.measure('game-over-pressed'));
    const won = game.logged(/^valor3/).length;
    for (let tries = 1; !(await this.hunt(async () => game.logged(/^valor3/).length > won, 60000)); ++tries) {
      if (tries === 3) throw new Error('three levels lost: no next level to measure');
      await this.shown('btnContinuaGameOver', 'the game over');
      await sleep(4200);
      await this.continueGame();
    }
    await this.shown('btnPlayNext', 'the next level');
    await sleep(2500);
    await this.measure('next-level');
    // The seconds left fly into the next allowance (their words pass over it), then Play opens.
    await game.until(async () => (await game.layout()).controls.some((c) => c.name === 'btnPlayNext'), 'Play', 15000);
    await this.measure('next-level-summed');
    await this.tap('btnPlayNext');
    await sleep(400);
    await this.measure('next-level-pressed');
  }
}

// One phone after another: chromium draws in software, and the game's timing is the player's own.
describe('what a player reads and touches', { concurrency: false }, () => {
  for (const size of kSizes) {
    test(`at ${size.name}, ${size.scale} device pixels a CSS pixel, on every screen`, { timeout: 400000 }, async (t) => {
      const phone = new Phone(size);
      t.after(() => phone.close());
      await phone.open();
      await phone.walk();
      for (const s of phone.seen) {
        t.diagnostic(
          `${size.name} ${s.screen}: ${s.texts} texts, the smallest ${s.smallestText.toFixed(1)} px; ` +
            `${s.controls} controls, the smallest touch area ${s.smallestTouch.toFixed(1)} px`,
        );
      }
    });
  }
});
