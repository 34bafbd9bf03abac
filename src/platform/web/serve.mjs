// A small static server for the browser folder, on this computer only (127.0.0.1): a page there
// counts as secure, so the offline worker and the motion sensors work as on an HTTPS host.
//
//   node serve.mjs FOLDER [PORT]     PORT 0 (the default 8080 when absent) takes any free port
//
// It prints the address once it listens. It serves files of FOLDER and nothing else: no listing,
// no path that leaves the folder, GET and HEAD only.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
};

// The file a request's path names inside `root`, or null.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const full = resolve(root, '.' + normalize('/' + path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  try {
    return statSync(full).isFile() ? full : null;
  } catch {
    return null;
  }
}

// Starts serving `folder` on 127.0.0.1:`port`; resolves to the server once it listens.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, request.url || '/');
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
      // Always the folder's latest build; the offline worker keeps its own copy.
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  const port = process.argv[3] === undefined ? 8080 : Number(process.argv[3]);
  try {
    if (!folder || !statSync(folder).isDirectory()) throw new Error(`no folder ${folder || ''}`);
  } catch (e) {
    console.error(`serve.mjs: ${e.message}; usage: node serve.mjs FOLDER [PORT]`);
    process.exit(2);
  }
  serve(folder, port).then(
    (server) => console.log(`Artillero is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`),
    (e) => {
      console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
