// Serves the built site (a static folder) over HTTP, with the precompressed .br or .gz copy of a
// file when the browser accepts it. Usage: node serve.js FOLDER [PORT] [HOST]; port 0 picks a
// free one. Also used by the browser tests, which require() it.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.css': 'text/css; charset=utf-8',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function serve(folder, port, host, onListening) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    const accepted = String(request.headers['accept-encoding'] || '');
    let sent = file;
    for (const [encoding, suffix] of ENCODINGS) {
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        sent = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(sent).size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(sent).pipe(response);
  });
  server.listen(port, host, () => onListening && onListening(server.address()));
  return server;
}

if (require.main === module) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.js FOLDER [PORT] [HOST]');
    process.exit(2);
  }
  serve(folder, Number(port), host, (address) => {
    console.log(`stairclash: serving ${folder} at http://${address.address}:${address.port}/ (Ctrl+C stops)`);
  });
}

module.exports = { serve };
