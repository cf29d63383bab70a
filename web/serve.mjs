// Serves the published browser build (build-web/site/) on 127.0.0.1 as a static host should:
// the precompressed .br or .gz beside a file to a client that accepts it, the right types, and
// caching that lets a phone keep the hashed files for good while always asking for the page.
//
//   node web/serve.mjs FOLDER [PORT]     # tools/web-serve; the browser tests import serveFolder

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

// Files named by their content's hash (eureka.1a2b3c4d5e.wasm) never change under their name.
export const IMMUTABLE = 'public, max-age=31536000, immutable';
export const REVALIDATE = 'no-cache';
const HASHED = /\.[0-9a-f]{10,}\.[a-z]+$/;

export function cacheControl(file) {
  return HASHED.test(path.basename(file)) ? IMMUTABLE : REVALIDATE;
}

// The stored encoding to send for an Accept-Encoding header: "br", "gzip" or "" (the file as is).
// A coding the client gives q=0 is refused, as the header's rules say.
export function chooseEncoding(accept, file) {
  const accepted = new Map();
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    accepted.set(name, q ? Number(q.slice(2)) : 1);
  }
  const wants = (coding) => (accepted.has(coding) ? accepted.get(coding) > 0 : (accepted.get('*') || 0) > 0);
  if (wants('br') && fs.existsSync(file + '.br')) return 'br';
  if (wants('gzip') && fs.existsSync(file + '.gz')) return 'gzip';
  return '';
}

// Answers GET and HEAD for files inside `folder`, nothing outside it. `onSent` (optional) hears
// of each answer: { name, encoding, bytes, status }.
export function serveFolder(folder, port = 0, onSent = null) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const encoding = chooseEncoding(request.headers['accept-encoding'], file);
    const sent = encoding ? file + (encoding === 'br' ? '.br' : '.gz') : file;
    const stat = fs.statSync(sent);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': cacheControl(file),
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    // A page asked for again is answered "not modified" when the copy the browser has is current.
    if ((request.headers['if-none-match'] || '').split(',').map((t) => t.trim()).includes(tag)) {
      response.writeHead(304, headers).end();
      if (onSent) onSent({ name, encoding, bytes: 0, status: 304 });
      return;
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (onSent) onSent({ name, encoding, bytes: stat.size, status: 200 });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(sent).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serveFolder(folder, Number(port || 8080));
  console.log(`web-serve: http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
