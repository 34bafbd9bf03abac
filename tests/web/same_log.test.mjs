// The headless game built for WebAssembly, run under node, against the native program: the same
// seed and minutes give the same log and the same summary line (all but the wall time), so a
// browser's game is the desktop's game.
//
// From the environment: ARTILLERO_NATIVE (the native artillero) and ARTILLERO_NODE_GAME (the
// WebAssembly build of it for node, src/app/artillero.js of the Emscripten build).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

function program(name, what) {
  const path = process.env[name];
  if (!path) throw new Error(`${name} is not set: it names ${what}`);
  if (!existsSync(path)) throw new Error(`${name} names ${path}, which does not exist`);
  return path;
}

// A run's output lines, with the wall time of its summary left out. Both programs run in the same
// fresh folder (the log names the advertising file it looks for beside the settings).
function run(command, args, dir) {
  rmSync(join(dir, 'settings.txt'), { force: true });
  const out = execFileSync(command[0], [...command.slice(1), '--headless', ...args, '--settings', join(dir, 'settings.txt')],
    { encoding: 'utf8', maxBuffer: 64 << 20 });
  return out.split('\n').map((line) => line.replace(/, wall time: .*$/, ''));
}

const cases = [
  { name: 'the built-in player, seed 1', args: ['--autoplay', '--minutes', '6', '--seed', '1'] },
  { name: 'with the test advertisements, seed 4', args: ['--autoplay', '--minutes', '4', '--seed', '4', '--test-ads'] },
  { name: 'frames of 0.033 s, seed 6', args: ['--autoplay', '--minutes', '4', '--seed', '6', '--frame-time', '0.033'] },
];

for (const c of cases) {
  test(`the WebAssembly game logs as the native one: ${c.name}`, () => {
    const dir = mkdtempSync(join(tmpdir(), 'artillero-same-log-'));
    let native, wasm;
    try {
      native = run([program('ARTILLERO_NATIVE', 'the native artillero')], c.args, dir);
      wasm = run([process.execPath, program('ARTILLERO_NODE_GAME', 'the WebAssembly artillero.js for node')], c.args, dir);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    const summary = native.find((line) => line.startsWith('Levels completed'));
    assert.ok(summary, 'the native run sums itself up');
    assert.ok(native.length > 50, `a game worth comparing: ${native.length} lines`);
    assert.deepEqual(wasm, native);
  });
}
