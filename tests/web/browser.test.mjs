// The browser folder in Debian's chromium: the picture, touches from the title to a game in play,
// two fingers at once, storage across reloads, the damaged store, multisampling into the canvas,
// offline start (and the icons kept after the first picture), the landscape request, tilt, the
// page's life cycle, and a console free of WebGL complaints. Run by CTest (make test); see browser.mjs for what it needs.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { open, sleep, start, variety } from './browser.mjs';

let session;
const pages = [];

// A page of the game for test `t`, in a browser context of its own (storage apart from the other
// tests') unless one is given. It closes when the test ends: a page left open would go on drawing in
// software and take the machine from the next tests. Its console stays for the last test.
async function page(t, options = {}) {
  const context = options.context || (await session.browser.createBrowserContext());
  const game = await open(session, { ...options, context });
  pages.push(game);
  t.after(async () => {
    await game.page.close().catch(() => {});
    if (!options.context) await context.close().catch(() => {});
  });
  return game;
}

// The yaw of the view, in degrees, from an object's forward axis.
function yaw(object) {
  return (Math.atan2(object.forward[0], object.forward[2]) * 180) / Math.PI;
}

before(async () => {
  session = await start({ hostRules: 'MAP insecure.test 127.0.0.1' });
});

after(async () => {
  if (session) await session.close();
});

describe('the browser folder', { concurrency: false }, () => {
  test('draws a first frame that shows the title', async (t) => {
    const game = await page(t);
    const status = await game.status();
    assert.equal(status.scene, 'titulo');
    assert.ok(status.software, 'SwiftShader is told apart by its unmasked name');
    const picture = variety(await game.picture());
    assert.ok(picture.spread > 20 && picture.colours > 200, `a blank page? ${JSON.stringify(picture)}`);
    assert.equal(status.sound, false, 'no sound before the first tap: browsers start it suspended');
  });

  test('plays from the title to a game with touches, two fingers at once, and keeps it all across a reload', async (t) => {
    const game = await page(t);
    await t.test('touches on the title and the start screen start a game', async () => {
      await game.playFromTitle();
      const status = await game.status();
      assert.equal(status.scene, 'juego');
      assert.equal(status.settings.privacidad, 1);
      assert.equal(status.sound, true, 'the first tap started the sound');
      assert.equal(await game.page.evaluate(() => WebSound.context.state), 'running');
    });

    await t.test('one thumb holds the knob while the other holds fire: the view turns and bullets fly', async () => {
      await game.until(async () => (await game.object('Joystick'))?.x !== undefined, 'the joystick', 10000);
      // The view is handed over a moment after the state changes: hold on until the clock runs.
      await sleep(1800);
      const knob = await game.placeOf('Joystick');
      const fire = await game.placeOf('BtnDisparo');
      const before = yaw(await game.object('CuerpoMira'));
      await game.touch('touchStart', [{ ...knob, id: 1 }, { ...fire, id: 2 }]);
      let bullets = 0;
      for (let dx = 10; dx <= 60; dx += 10) {
        await game.touch('touchMove', [{ x: knob.x + dx, y: knob.y, id: 1 }, { ...fire, id: 2 }]);
        await sleep(60);
      }
      const end = Date.now() + 4000;
      let turned = 0;
      // What sounds through the page's audio: buffers of samples, with their gains and the listener's.
      const sounding = () => game.page.evaluate(() => Object.values(WebSound.voices).map((v) => ({
        seconds: v.source.buffer.duration, gain: v.gain.gain.value, listener: WebSound.listener.gain.value,
        loud: v.source.buffer.getChannelData(0).some((x) => Math.abs(x) > 0.05) })));
      let heard = [];
      while (Date.now() < end && (bullets === 0 || Math.abs(turned) < 10 || heard.length < 2)) {
        await sleep(150);
        bullets = Math.max(bullets, await game.countTagged('Bala'));
        turned = yaw(await game.object('CuerpoMira')) - before;
        const now = await sounding();
        if (now.length > heard.length) heard = now;
      }
      const shot = variety(await game.picture());
      await game.touch('touchEnd', []);
      assert.ok(turned > 10, `the view turned right by ${turned} degrees`);
      assert.ok(bullets > 0, 'a bullet flew');
      assert.ok(heard.length >= 2, `the sea and the gun sound together: ${JSON.stringify(heard)}`);
      for (const voice of heard) {
        assert.ok(voice.seconds > 0.01 && voice.loud && voice.gain > 0 && voice.listener > 0, `a silent voice: ${JSON.stringify(voice)}`);
      }
      assert.ok(shot.spread > 20 && shot.colours > 300, `the game scene's picture is flat: ${JSON.stringify(shot)}`);
    });

    await t.test('the gun and the near sea are drawn', async () => {
      const picture = await game.picture();
      // Below the horizon, left of the gun: the waves near the player; the middle bottom: the gun.
      const nearSea = variety(picture, { x: 270, y: 440, width: 160, height: 250 });
      const gun = variety(picture, { x: 560, y: 530, width: 160, height: 150 });
      assert.ok(nearSea.colours > 60, `the near sea is flat: ${JSON.stringify(nearSea)}`);
      assert.ok(gun.mean < nearSea.mean - 30, `no dark gun in front of the sea: ${JSON.stringify({ gun, nearSea })}`);
    });

    await t.test('a reload keeps the accepted terms and the progress', async () => {
      const kept = (await game.status()).settings;
      assert.ok(Object.keys(kept).length >= 3, JSON.stringify(kept));
      await game.reload();
      const status = await game.status();
      assert.deepEqual(status.settings, kept);
      assert.equal(status.scene, 'titulo');
      assert.equal(await game.object('btnAceptar'), null, 'the privacy terms are not asked again');
    });
  });

  test('a damaged store reads as defaults, is kept aside and said once', async (t) => {
    const damaged = 'not our settings\u0001';
    const game = await page(t, { stored: { settings: damaged } });
    assert.deepEqual((await game.status()).settings, {});
    const stored = () => game.page.evaluate(() => {
      const all = {};
      for (let i = 0; i < localStorage.length; ++i) all[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
      return all;
    });
    const kept = Object.entries(await stored()).filter(([key]) => /^artillero:settings\.bad-\d{8}T\d{6}Z$/.test(key));
    assert.deepEqual(kept.map(([, text]) => text), [damaged]);
    const said = game.logged(/^Settings file browser storage artillero:settings could not be read in full: line 1; starting from defaults, the original is saved as artillero:settings\.bad-/);
    assert.equal(said.length, 1, JSON.stringify(game.console.slice(0, 5)));
    await game.tap('btnAceptar');
    await game.until(async () => /privacidad=1/.test((await stored())['artillero:settings']), 'the store to work on');
  });

  test('draws multisampled into the canvas, which has no alpha', async (t) => {
    const game = await page(t, { url: `${session.url}?samples=4` });
    let picture;
    await game.until(async () => {
      picture = variety(await game.picture());
      return picture.spread > 20 && picture.colours > 200;
    }, 'a picture', 5000).catch(() => assert.fail(`no picture: ${JSON.stringify(picture)}`));
    assert.deepEqual(game.webglComplaints(), []);
  });

  test('after the first visit it starts with no network', async (t) => {
    const game = await page(t);
    await game.until(() => game.page.evaluate(() => !!navigator.serviceWorker.controller),
      'the offline worker to take the page', 10000);
    // The icons come after the first picture, and are kept too.
    await game.until(() => game.page.evaluate(async () => {
      const names = await caches.keys();
      const kept = await Promise.all(names.map(async (n) => (await caches.open(n)).match('icon-512.png')));
      return kept.some((r) => !!r);
    }), 'the worker to keep the icons', 10000);
    await game.page.setOfflineMode(true);
    await game.reload();
    assert.equal((await game.status()).scene, 'titulo');
    assert.equal(await game.page.evaluate(async () => (await fetch('icon-192.png')).ok), true, 'an icon offline');
    await game.page.setOfflineMode(false);
  });

  // (An upright phone is shown how to turn at once: phone.test.mjs.)
  test('a phone asks for the full screen and landscape from a tap on the title away from the controls', async (t) => {
    const game = await page(t, { width: 915, height: 412, mobile: true });
    const asked = async () => (await game.status()).landscapeLock !== 0;
    assert.equal(await asked(), false, 'nothing asked yet');
    await game.tap('btnAceptar');
    assert.equal(await asked(), false, 'a tap on a control asks nothing');
    await game.tapAt({ x: 150, y: 206 });  // the sea left of the privacy panel
    await game.until(asked, 'the landscape to be asked', 5000);
  });

  test('tilt reads the motion, and says why where it cannot', async (t) => {
    const stored = { settings: '# artillero settings 1\nSaveControl=1\nprivacidad=1\n' };
    const notice = (game) => game.page.evaluate(() => {
      const n = document.getElementById('notice');
      return n.hidden ? '' : n.textContent;
    });
    await t.test('an insecure page says tilt needs a secure page', async (t) => {
      const game = await page(t, { stored, url: `http://insecure.test:${session.port}/` });
      assert.equal(await game.page.evaluate(() => window.isSecureContext), false);
      assert.match(await game.until(() => notice(game), 'the tilt notice', 5000), /secure page/);
    });
    await t.test('on a secure page the readings reach the game and the notice goes', async (t) => {
      const game = await page(t, { stored });
      assert.match(await game.until(() => notice(game), 'the no-sensor notice', 5000), /motion/);
      await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: { x: 0, y: -4.9, z: 8.5 }, acceleration: { x: 0, y: 0, z: 0 },
        rotationRate: { alpha: 0, beta: 0, gamma: 0 }, interval: 16 })));
      await game.until(async () => (await notice(game)) === '', 'the notice to go once readings come', 3000);
    });
  });

  test('a hidden page stops the frames and the sound, and the clock goes on from where it stood', async (t) => {
    const game = await page(t);
    await game.tap('btnAceptar');
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await game.until(() => game.page.evaluate(() => WebSound.context.state === 'running'), 'the sound', 3000);
    await setHidden(true);
    const hidden = await game.status();
    await sleep(1500);
    const still = await game.status();
    assert.equal(still.frames, hidden.frames, 'no frames while hidden');
    assert.equal(still.time, hidden.time, 'no game time while hidden');
    await game.until(() => game.page.evaluate(() => WebSound.context.state === 'suspended'), 'the sound to stop', 3000);
    await setHidden(false);
    await sleep(500);
    const back = await game.status();
    assert.ok(back.frames > still.frames);
    assert.ok(back.time - still.time < 0.8, `the clock jumped by ${back.time - still.time} s over 0.5 s`);
    await game.until(() => game.page.evaluate(() => WebSound.context.state === 'running'), 'the sound to go on', 3000);
  });

  test('the console shows no WebGL error or warning, and no script error', () => {
    const complaints = pages.flatMap((p) => p.webglComplaints());
    assert.deepEqual(complaints, []);
    const errors = pages.flatMap((p) => p.console.filter((m) => m.type === 'pageerror'));
    assert.deepEqual(errors, []);
  });
});
