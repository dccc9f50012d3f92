// A static file server for the built page: what any static host would do, nothing more.
// Used by scripts/web.sh for a developer and by the browser test. A file with a compressed
// copy beside it (NAME.gz, made by the build) is sent as that copy to a browser that takes
// gzip; every answer carries a validator, so that asking again for an unchanged file (the
// offline worker keeping the page) costs no body.
//
//   node static_server.mjs SITE_DIR [PORT]     prints "http://127.0.0.1:PORT/" once listening

import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    const sent = gzip ? file + '.gz' : file;
    fs.stat(sent, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${gzip ? '-gz' : ''}"`,
        'Vary': 'Accept-Encoding',
      };
      if (gzip) headers['Content-Encoding'] = 'gzip';
      if (req.headers['if-none-match'] === headers.ETag) {
        res.writeHead(304, headers).end();
        return;
      }
      fs.readFile(sent, (readErr, body) => {
        if (readErr) {
          res.writeHead(404).end();
          return;
        }
        res.writeHead(200, headers);
        res.end(body);
      });
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node static_server.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(root, Number(port || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
