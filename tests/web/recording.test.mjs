// A game played in the browser page, saved as a recording with F9 and with the page's link, plays
// back on the desktop: `artillero --replay FILE --headless` finds no difference, neither in the
// lines nor in the digests of the state, and prints the log lines the page printed, the lines of
// what the screen shows (?show-every=1, --show-every 1) among them; a tap taken out of it by hand
// is reported. Touches, the mouse and keys go
// in as a player's would. With ?record=0 the page keeps nothing.
//
// From the environment: what browser.mjs needs, and ARTILLERO_NATIVE (the native artillero).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { open, sleep, start } from './browser.mjs';

let session;
let downloads;

function nativeProgram() {
  const path = process.env.ARTILLERO_NATIVE;
  if (!path) throw new Error('ARTILLERO_NATIVE is not set: it names the native artillero');
  if (!existsSync(path)) throw new Error(`ARTILLERO_NATIVE names ${path}, which does not exist`);
  return path;
}

before(async () => {
  session = await start();
  downloads = mkdtempSync(join(tmpdir(), 'artillero-downloads-'));
});

after(async () => {
  if (session) await session.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

// Downloads of a browser context go to `folder`; `next()` waits for the next one to finish and gives
// its file name as the page suggested it.
async function catchDownloads(context, folder) {
  const cdp = await session.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: folder, eventsEnabled: true, browserContextId: context.id,
  });
  const names = new Map();
  const finished = [];
  const waiting = [];
  cdp.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  cdp.on('Browser.downloadProgress', (e) => {
    if (e.state !== 'completed' && e.state !== 'canceled') return;
    const done = { name: names.get(e.guid), state: e.state };
    if (waiting.length) waiting.shift()(done);
    else finished.push(done);
  });
  return {
    next(timeout = 10000) {
      if (finished.length) return Promise.resolve(finished.shift());
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no download within ${timeout} ms`)), timeout);
        waiting.push((done) => {
          clearTimeout(timer);
          resolve(done);
        });
      });
    },
  };
}

// The lines the page's console shows that the game wrote: the page's program prints the game's log
// as plain messages, and its own remarks start with "artillero:".
function gameLines(consoleMessages) {
  return consoleMessages.filter((m) => m.type === 'log' && !m.text.startsWith('artillero:')).map((m) => m.text);
}

function replay(file, more = []) {
  const run = spawnSync(nativeProgram(), ['--replay', file, '--headless', ...more], { encoding: 'utf8', maxBuffer: 64 << 20 });
  const lines = run.stdout.split('\n').filter((line) => line !== '');
  return { status: run.status, stderr: run.stderr, lines: lines.filter((l) => !l.startsWith('Levels completed')), summary: lines.find((l) => l.startsWith('Levels completed')) };
}

test('a game played in the page, saved with F9 and with the link, replays on the desktop to the same log', async () => {
  const context = await session.browser.createBrowserContext();
  const saved = await catchDownloads(context, downloads);
  // ?verbose: the page prints the game's log lines, to compare with the replay's.
  const game = await open(session, { context, url: `${session.url}?test-ads&show-every=1&verbose` });
  try {
    // Through the privacy terms, the launch and the advertising handshake into play, by touches.
    await game.playFromTitle();
    await game.until(async () => (await game.object('Joystick'))?.x !== undefined, 'the joystick', 10000);
    await sleep(1500);
    // Two fingers: the knob pushed right while fire is held; then the mouse and the keys.
    const knob = await game.placeOf('Joystick');
    const fire = await game.placeOf('BtnDisparo');
    await game.touch('touchStart', [{ ...knob, id: 1 }, { ...fire, id: 2 }]);
    for (let dx = 10; dx <= 50; dx += 10) {
      await game.touch('touchMove', [{ x: knob.x + dx, y: knob.y, id: 1 }, { ...fire, id: 2 }]);
      await sleep(60);
    }
    await sleep(800);
    await game.touch('touchEnd', []);
    await game.page.mouse.click(fire.x, fire.y, { delay: 400 });
    await game.page.keyboard.down('ArrowLeft');
    await game.page.keyboard.down('Space');
    await sleep(700);
    await game.page.keyboard.up('Space');
    await game.page.keyboard.up('ArrowLeft');
    await game.page.keyboard.press('KeyT');
    await sleep(500);
    assert.ok((await game.status()).recordingBytes > 0, 'the page holds the game');

    const printedBefore = gameLines(game.console);
    await game.page.keyboard.press('F9');
    const first = await saved.next();
    const printedAtSave = gameLines(game.console);
    assert.equal(first.state, 'completed');
    assert.match(first.name, /^recording-\d{8}-\d{6}\.txt$/);
    const firstText = readFileSync(join(downloads, first.name), 'utf8');
    assert.ok(firstText.startsWith('# artillero recording 2\n'), firstText.slice(0, 80));
    // The page's digests leave out the places and angles, which its maths library may round
    // otherwise in their last bit.
    assert.match(firstText, /^digest clock=[0-9a-f]{8} random=[0-9a-f]{8} objects=[0-9a-f]{8} counters=[0-9a-f]{8}$/m);
    const inputs = [
      ['two fingers', /^down 101 /m], ['the fire button touched', /^down 10\d .*# BtnDisparo$/m],
      ['the mouse', /^down 0 /m], ['the aim keys on the knob', /^move 10 /m], ['Space on fire', /^down 11 /m],
      ['T on the torpedo', /^down 12 /m],
    ];
    for (const [what, line] of inputs) assert.match(firstText, line, `${what}: not in the recording`);

    // The game goes on being recorded; the link saves all of it, the first save's text first.
    await sleep(1500);
    const link = await game.page.$('#save');
    const box = await link.boundingBox();
    await game.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    const second = await saved.next();
    const secondName = second.name === first.name ? readdirSync(downloads).find((f) => f !== first.name) : second.name;
    assert.equal(second.state, 'completed');
    const secondText = readFileSync(join(downloads, secondName), 'utf8');
    assert.ok(secondText.length > firstText.length && secondText.startsWith(firstText), 'the link saves the game so far');

    const played = replay(join(downloads, first.name), ['--show-every', '1']);
    assert.equal(played.status, 0, played.stderr);
    assert.doesNotMatch(played.stderr, /differs/);
    assert.match(played.stderr, /without its summary/);
    assert.ok(played.lines.some((l) => /^Continua\d$/.test(l)), `the clock ran: ${played.lines.join(' | ')}`);
    // What the page printed up to the save, the game's lines: the replay prints the same.
    assert.ok(printedBefore.length <= played.lines.length && played.lines.length <= printedAtSave.length,
      `${played.lines.length} lines replayed, ${printedBefore.length}..${printedAtSave.length} printed`);
    assert.deepEqual(played.lines, printedAtSave.slice(0, played.lines.length));
    // What the page's screen showed each second, read the same way on the desktop.
    assert.ok(played.lines.some((l) => /^shown: SCORE \d{6} TIME \d{4} SHIPS \d\d AIRCRAFT \d\d AMMO \d\d RADAR \d+/.test(l)),
      `no line of the play's instruments: ${played.lines.filter((l) => l.startsWith('shown:')).join(' | ')}`);

    const more = replay(join(downloads, secondName), ['--show-every', '1']);
    assert.equal(more.status, 0, more.stderr);
    assert.deepEqual(more.lines, gameLines(game.console).slice(0, more.lines.length));

    // A tap taken out by hand: the replay says where the game went another way.
    const edited = firstText.replace(/^down (\d+) .*# btnPlayStart\n([\s\S]*?)^up \1\n/m, '$2');
    assert.notEqual(edited, firstText);
    const editedFile = join(downloads, 'edited.txt');
    writeFileSync(editedFile, edited);
    const wrong = replay(editedFile);
    assert.equal(wrong.status, 1);
    assert.match(wrong.stderr, /the replay differs from the recording at frame \d+/);
  } finally {
    await game.page.close().catch(() => {});
    await context.close().catch(() => {});
  }
});

test('with ?record=0 the page keeps nothing and offers no link', async () => {
  const context = await session.browser.createBrowserContext();
  const game = await open(session, { context, url: `${session.url}?record=0` });
  try {
    assert.equal((await game.status()).recordingBytes, -1);
    assert.equal(await game.page.$eval('#save', (link) => link.hidden), true);
    await game.page.keyboard.press('F9');
    await game.until(() => game.logged(/^artillero: this page keeps no recording/).length > 0, 'the page to say so', 3000);
    assert.equal(game.logged(/^shown:/).length, 0, 'no lines of what the screen shows unless ?show-every asks');
  } finally {
    await context.close().catch(() => {});
  }
});
