// A game recorded by the desktop program (the built-in player, with the test advertisements, so a
// covering advertisement is closed by a touch; the scripted game every front end plays) is dropped
// on the browser page, which plays it back as `artillero --replay FILE` does: the page reports no
// difference, neither in the lines nor in the digests of the state, and prints the same lines of
// the game as the desktop. A recording with a line the game never writes is reported.
//
// From the environment: what browser.mjs needs, and ARTILLERO_NATIVE (the native artillero).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { open, start } from './browser.mjs';

let session;
let dir;

function nativeProgram() {
  const path = process.env.ARTILLERO_NATIVE;
  if (!path) throw new Error('ARTILLERO_NATIVE is not set: it names the native artillero');
  if (!existsSync(path)) throw new Error(`ARTILLERO_NATIVE names ${path}, which does not exist`);
  return path;
}

function native(args) {
  const run = spawnSync(nativeProgram(), args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, `artillero ${args.join(' ')} failed: ${run.stderr}`);
  return run.stdout.split('\n').filter((line) => line !== '' && !line.startsWith('Levels completed'));
}

before(async () => {
  session = await start();
  dir = mkdtempSync(join(tmpdir(), 'artillero-replay-'));
});

after(async () => {
  if (session) await session.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// The page's game lines (?verbose prints them as plain messages; its own remarks start with
// "artillero:").
function gameLines(consoleMessages) {
  return consoleMessages.filter((m) => m.type === 'log' && !m.text.startsWith('artillero:')).map((m) => m.text);
}

// Drops `text` on the page as a file, as a player drags one there, and waits for the page to start
// again with it and to say how the replay went.
async function dropAndReplay(game, text) {
  await Promise.all([
    game.page.waitForNavigation({ waitUntil: 'load' }),
    game.page.evaluate((t) => {
      const data = new DataTransfer();
      data.items.add(new File([t], 'game.txt', { type: 'text/plain' }));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: data, cancelable: true }));
    }, text),
  ]);
  game.console.length = 0;
  return game.until(() => game.logged(/^artillero: the replay (matched|differs)/)[0], 'the end of the replay', 120000, 250);
}

test('a desktop recording dropped on the page plays back there with no difference', async () => {
  const file = join(dir, 'game.txt');
  native(['--headless', '--autoplay', '--minutes', '0.25', '--seed', '3', '--test-ads', '--record', file,
    '--settings', join(dir, 'settings.txt')]);
  const desktop = native(['--replay', file, '--headless']);
  const game = await open(session, { url: `${session.url}?verbose` });
  try {
    const verdict = await dropAndReplay(game, readFileSync(file, 'utf8'));
    assert.match(verdict.text, /^artillero: the replay matched the recording \(\d+ frames\)$/,
      game.console.map((m) => m.text).join('\n'));
    assert.deepEqual(gameLines(game.console), desktop);
    const status = await game.status();
    assert.equal(status.recordingBytes, -1, 'a game played back is not recorded again');
  } finally {
    await game.page.close();
  }
});

test('the scripted game every front end plays, recorded on the desktop, gives the page the same lines', async () => {
  const file = join(dir, 'scripted.txt');
  const script = fileURLToPath(new URL('../data/scripted-game.txt', import.meta.url));
  const settings = join(dir, 'scripted-settings.txt');
  const headless = native(['--headless', '--script', script, '--seed', '7', '--record', file, '--settings', settings]);
  const game = await open(session, { url: `${session.url}?verbose` });
  try {
    const verdict = await dropAndReplay(game, readFileSync(file, 'utf8'));
    assert.match(verdict.text, /^artillero: the replay matched/, game.console.map((m) => m.text).join('\n'));
    // The headless run's lines but the script's `show`, which is the command line's and no game's.
    assert.deepEqual(gameLines(game.console), headless.filter((l) => !l.startsWith('shown: ')));
  } finally {
    await game.page.close();
  }
});

test('a recording that differs from the game is reported by the page', async () => {
  const file = join(dir, 'short.txt');
  native(['--headless', '--autoplay', '--minutes', '0.2', '--seed', '5', '--record', file,
    '--settings', join(dir, 'short-settings.txt')]);
  // A game line the game never writes, put among the recorded ones.
  const lines = readFileSync(file, 'utf8').split('\n');
  const at = lines.findIndex((l, i) => i > 5 && l.startsWith('log '));
  assert.ok(at > 0, 'the recording holds a log line');
  lines.splice(at, 0, 'log "Nunca"');
  const game = await open(session, { url: `${session.url}?verbose` });
  try {
    const verdict = await dropAndReplay(game, lines.join('\n'));
    assert.match(verdict.text, /^artillero: the replay differs from the recording at frame \d+/);
  } finally {
    await game.page.close();
  }
});
