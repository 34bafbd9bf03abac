// The browser folder on emulated phones in Debian's chromium: the "turn your phone" picture from
// the first frame of an upright page with the game waiting under it, the save link beside the
// picture and deaf to long presses, the tilt notice over no control, a quiet console, the
// render-scale governor and its by-hand choice, and a gamepad in the standard mapping. Run by
// CTest (make test); see browser.mjs for what it needs.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Game, open, sleep, start } from './browser.mjs';

let session;

// A page for test `t` in a browser context of its own, closed when the test ends.
async function page(t, options = {}) {
  const context = await session.browser.createBrowserContext();
  const game = await open(session, { ...options, context });
  t.after(() => context.close().catch(() => {}));
  return game;
}

// An upright phone's page, which draws no frame until it is turned: opened without waiting for
// frames. `turnInFirstFrame` records whether the turn picture showed in the first animation frame
// in which the page had it.
async function uprightPage(t, url = session.url) {
  const context = await session.browser.createBrowserContext();
  t.after(() => context.close().catch(() => {}));
  const tab = await context.newPage();
  await tab.evaluateOnNewDocument(() => {
    const look = () => {
      const turn = document.getElementById('turn');
      if (!turn) return requestAnimationFrame(look);
      window.turnInFirstFrame = getComputedStyle(turn).display !== 'none';
    };
    requestAnimationFrame(look);
  });
  const game = new Game(tab);
  tab.on('console', (m) => game.console.push({ type: m.type(), text: m.text() }));
  await tab.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  game.cdp = await tab.createCDPSession();
  await tab.goto(url, { waitUntil: 'load' });
  await game.until(() => tab.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun), 'the program', 15000);
  return game;
}

const turnShown = (game) => game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

// The control under each point of a grid over a box of the page (CSS pixels), by name; '' for none.
async function controlsUnder(game, box, step = 6) {
  return game.page.evaluate(({ x, y, width, height, step }) => {
    const found = new Set();
    for (let px = x; px <= x + width; px += step) {
      for (let py = y; py <= y + height; py += step) {
        found.add(Module.ccall('artillero_control_at', 'string', ['number', 'number'], [px, py]));
      }
    }
    return [...found].filter((n) => n !== '');
  }, { ...box, step });
}

const box = (game, selector) => game.page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
});

// The yaw of the view, in degrees.
const yaw = (o) => (Math.atan2(o.forward[0], o.forward[2]) * 180) / Math.PI;

before(async () => {
  session = await start();
});

after(async () => {
  if (session) await session.close();
});

describe('the browser folder on a phone', { concurrency: false }, () => {
  test('an upright phone shows how to turn from the first frame, waits under it, and asks for landscape from a tap', async (t) => {
    const game = await uprightPage(t);
    assert.equal(await game.page.evaluate(() => window.turnInFirstFrame), true, 'the picture in the first frame');
    const waiting = await game.status();
    assert.equal(waiting.upright, true);
    await sleep(800);
    const still = await game.status();
    assert.equal(still.frames, waiting.frames, 'no frames under the picture');
    assert.equal(still.time, 0, 'no game time under the picture');
    assert.equal(still.landscapeLock, 0, 'nothing asked before a tap');

    // The page's stylesheet shows it: with no program at all, it is there.
    const bare = await session.browser.createBrowserContext();
    t.after(() => bare.close().catch(() => {}));
    const noProgram = await bare.newPage();
    await noProgram.setRequestInterception(true);
    noProgram.on('request', (r) => (r.url().endsWith('artillero.js') ? r.abort() : r.continue()));
    await noProgram.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await noProgram.goto(session.url, { waitUntil: 'load' });
    assert.equal(await noProgram.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex',
      'shown without the program');

    // A tap anywhere on it, well away from where any control of the game would be.
    await game.tapAt({ x: 20, y: 890 });
    await game.until(async () => (await game.status()).landscapeLock !== 0, 'the landscape to be asked', 3000);

    // Turned: the picture goes in the first frame after the turn, and the game plays from there.
    await game.page.evaluate(() => {
      window.turnAfterTurning = null;
      window.addEventListener('resize', () => requestAnimationFrame(() => {
        window.turnAfterTurning = getComputedStyle(document.getElementById('turn')).display !== 'none';
      }), { once: true });
    });
    await game.page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await game.until(() => game.page.evaluate(() => window.turnAfterTurning !== null), 'a frame after the turn', 3000);
    assert.equal(await game.page.evaluate(() => window.turnAfterTurning), false);
    await game.until(async () => (await game.status()).frames > 10, 'the game to draw', 10000);
    const playing = await game.status();
    assert.equal(playing.upright, false);
    assert.ok(playing.time < 2, `the clock started from where it stood: ${playing.time} s`);

    // Upright again: at once the picture, and the game waits.
    await game.page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await game.until(() => turnShown(game), 'the picture again', 2000);
    await sleep(300);
    const paused = await game.status();
    await sleep(700);
    assert.equal((await game.status()).frames, paused.frames, 'the game waits under it again');
  });

  test('the save link lies beside the picture or in a corner no control uses, cannot be selected, and a long press does not save', async (t) => {
    for (const size of [{ width: 915, height: 412, scale: 2.625 }, { width: 844, height: 390, scale: 3 }, { width: 640, height: 360, scale: 2 }]) {
      const game = await page(t, { ...size, mobile: true });
      await game.playFromTitle();
      await game.until(async () => (await game.object('Joystick'))?.x !== undefined, 'the joystick', 10000);
      const link = await box(game, '#save');
      const picture = Math.min(size.width, (size.height * 16) / 9);
      const bar = (size.width - picture) / 2;
      const where = `at ${size.width}x${size.height}: ${JSON.stringify(link)}`;
      if (bar > 50) {
        assert.ok(link.x >= 0 && link.x + link.width <= bar + 0.5, `in the left bar ${where}`);
      } else {
        assert.ok(link.x < 20 && link.y < size.height * 0.1, `in the top-left corner ${where}`);
        assert.deepEqual(await controlsUnder(game, link, 3), [], `over no control ${where}`);
      }
      const style = await game.page.$eval('#save', (e) => {
        const s = getComputedStyle(e);
        return { select: s.userSelect || s.webkitUserSelect, callout: s.webkitTouchCallout };
      });
      assert.equal(style.select, 'none', 'its words cannot be selected');

      // Saves are counted where the page makes the file.
      await game.page.evaluate(() => {
        window.saves = 0;
        const made = URL.createObjectURL;
        URL.createObjectURL = (blob) => { window.saves += 1; return made(blob); };
        window.menus = 0;
        document.getElementById('save').addEventListener('contextmenu', (e) => { window.menus += e.defaultPrevented ? 0 : 1; });
      });
      const centre = { x: link.x + link.width / 2, y: link.y + link.height / 2 };
      await game.tapAt(centre, 900);  // a long press
      await sleep(300);
      assert.equal(await game.page.evaluate(() => window.saves), 0, `a long press saves nothing ${where}`);
      assert.equal(await game.page.evaluate(() => window.menus), 0, 'and opens no menu');
      await game.tapAt(centre, 80);
      await game.until(() => game.page.evaluate(() => window.saves === 1), `a tap to save ${where}`, 3000);
      await game.page.close();
    }
  });

  test('tilt without readings says to choose the joystick in the settings, over no control', async (t) => {
    const stored = { settings: '# artillero settings 1\nSaveControl=1\nprivacidad=1\n' };
    for (const size of [{ width: 640, height: 360, scale: 2 }, { width: 915, height: 412, scale: 2.625 }]) {
      const game = await page(t, { ...size, mobile: true, stored });
      await game.playFromTitle();
      const notice = async () => game.page.evaluate(() => {
        const n = document.getElementById('notice');
        return n.hidden ? '' : n.textContent;
      });
      const said = await game.until(notice, 'the tilt notice', 8000);
      assert.match(said, /joystick in the settings/);
      assert.doesNotMatch(said, /aim with the joystick/i);
      await sleep(1500);  // the start screen has gone, the play's controls are in place
      const area = await box(game, '#notice');
      assert.deepEqual(await controlsUnder(game, area), [], `the notice ${JSON.stringify(area)} at ${size.width}x${size.height}`);
      await game.page.close();
    }
  });

  test('the console shows the game\'s lines only with ?verbose, with their times with ?log-times, and warnings always', async (t) => {
    const quiet = await page(t, { stored: { settings: 'not our settings\u0001' } });
    await quiet.playFromTitle();
    await sleep(1500);
    assert.deepEqual(quiet.console.filter((m) => m.type === 'log').map((m) => m.text), [], 'nothing but warnings');
    const warnings = quiet.console.filter((m) => m.type === 'warn' || m.type === 'warning');
    assert.ok(warnings.some((m) => /^Settings file .* could not be read in full/.test(m.text)), JSON.stringify(quiet.console));

    const verbose = await page(t, { url: `${session.url}?verbose` });
    await verbose.playFromTitle();
    await verbose.until(() => verbose.logged(/^Continua\d$/).length > 0, 'the game\'s lines', 10000);

    // Stamped as the desktop's --log-times stamps them: game time to the millisecond, frame.
    const timed = await page(t, { url: `${session.url}?verbose&log-times` });
    await timed.playFromTitle();
    await timed.until(() => timed.logged(/^\[\d+\.\d{3} \d+\] Continua\d$/).length > 0, 'the game\'s lines with their times', 10000);
    assert.deepEqual(timed.logged(/^Continua\d$/), [], 'no line without its stamp');
  });

  test('the 3D view is drawn at a scale chosen from the frame times, under a pixel ceiling, unless the address chooses', async (t) => {
    const phone = await page(t, { width: 915, height: 412, scale: 2.625, mobile: true });
    const s = await phone.status();
    assert.equal(s.scaleChosen, 'frames');
    assert.ok(s.viewPixels <= 1.5e6 * 1.01, `at most a million and a half pixels: ${s.viewPixels}`);
    assert.ok(s.canvasPixels > 2.5e6, `the interface at the full resolution: ${s.canvasPixels}`);

    const chosen = await page(t, { url: `${session.url}?render-scale=0.75` });
    const c = await chosen.status();
    assert.equal(c.scaleChosen, 'address');
    assert.equal(c.renderScale, 0.75);

    const wrong = await page(t, { url: `${session.url}?render-scale=7` });
    assert.equal((await wrong.status()).scaleChosen, 'frames');
    assert.ok(wrong.logged(/render-scale needs a number from 0.25 to 1/).length === 1, JSON.stringify(wrong.console));
  });

  test('a gamepad in the standard mapping aims with its stick and fires with A', async (t) => {
    const context = await session.browser.createBrowserContext();
    t.after(() => context.close().catch(() => {}));
    const tab = await context.newPage();
    // A pad the test holds: the page reads it each frame through navigator.getGamepads.
    await tab.evaluateOnNewDocument(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      window.pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
      navigator.getGamepads = () => [window.pad];
    });
    const game = new Game(tab);
    tab.on('console', (m) => game.console.push({ type: m.type(), text: m.text() }));
    await tab.setViewport({ width: 1280, height: 720, hasTouch: true });
    game.cdp = await tab.createCDPSession();
    await game.goto(session.url);
    await game.playFromTitle();
    await game.until(async () => (await game.object('Joystick'))?.x !== undefined, 'the joystick', 10000);
    await sleep(1800);
    const before = yaw(await game.object('CuerpoMira'));
    await tab.evaluate(() => {
      window.pad.axes[0] = 1;  // the left stick right
      window.pad.buttons[0] = { pressed: true, touched: true, value: 1 };  // A: fire
      window.pad.timestamp += 1;
    });
    let bullets = 0, turned = 0;
    const end = Date.now() + 5000;
    while (Date.now() < end && (bullets === 0 || turned < 10)) {
      await sleep(150);
      bullets = Math.max(bullets, await game.countTagged('Bala'));
      turned = yaw(await game.object('CuerpoMira')) - before;
    }
    assert.ok(turned > 10, `the view turned right by ${turned} degrees`);
    assert.ok(bullets > 0, 'bullets flew');
  });
});
