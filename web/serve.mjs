// Serves a folder of the web game on 127.0.0.1 with Node's standard library only:
//   node serve.mjs FOLDER [--port N]
// Files are compressed as the browser accepts (brotli, then gzip) and revalidated on every visit, so a
// new build is picked up at once. Nothing outside FOLDER can be reached.
import {createHash} from 'node:crypto';
import {promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.scn': 'text/plain; charset=utf-8',
    '.data': 'application/octet-stream',
};

// Pictures are compressed already; everything else shrinks.
const UNCOMPRESSED = new Set(['.png', '.ico']);

export function contentType(file) {
    return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The preferred encoding the request accepts: "br", "gzip" or "identity".
export function chooseEncoding(acceptEncoding) {
    const accepted = new Map();
    for (const part of String(acceptEncoding || '').split(',')) {
        const [name, ...options] = part.trim().toLowerCase().split(';');
        if (!name) {
            continue;
        }
        const quality = options.map((o) => o.trim()).find((o) => o.startsWith('q='));
        accepted.set(name, quality ? Number(quality.slice(2)) : 1);
    }
    const allows = (name) => (accepted.get(name) ?? accepted.get('*') ?? 0) > 0;
    if (allows('br')) {
        return 'br';
    }
    if (allows('gzip')) {
        return 'gzip';
    }
    return 'identity';
}

// The file inside root that a request path names, or null when the path leaves root (after decoding
// and normalising) or cannot be decoded. Symbolic links are checked by the caller after resolving.
export function resolveInside(root, requestPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(requestPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (decoded.includes('\0') || decoded.includes('\\')) {
        return null;
    }
    const normalised = path.posix.normalize('/' + decoded);
    if (normalised.split('/').includes('..')) {
        return null;
    }
    const file = path.resolve(root, '.' + normalised);
    return isInside(root, file) ? file : null;
}

function isInside(root, file) {
    return file === root || file.startsWith(root.endsWith(path.sep) ? root : root + path.sep);
}

// One entry per file and encoding, dropped when the file changes.
class Variants {
    constructor() { this.entries = new Map(); }

    async get(file, stat, encoding) {
        const key = file + '\0' + encoding;
        const stamp = stat.mtimeMs + ':' + stat.size;
        const cached = this.entries.get(key);
        if (cached && cached.stamp === stamp) {
            return cached;
        }
        const body = await fs.readFile(file);
        const hash = createHash('sha256').update(body).digest('base64url').slice(0, 27);
        let encoded = body;
        if (encoding === 'br') {
            encoded = await brotli(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 9}});
        } else if (encoding === 'gzip') {
            encoded = await gzip(body, {level: 9});
        }
        const entry =
            {stamp, body: encoded, decodedLength: body.length, etag: '"' + hash + '-' + encoding + '"'};
        this.entries.set(key, entry);
        return entry;
    }
}

async function findFile(root, realRoot, requestPath) {
    let file = resolveInside(root, requestPath);
    if (file === null) {
        return null;
    }
    try {
        let stat = await fs.stat(file);
        if (stat.isDirectory()) {
            file = path.join(file, 'index.html');
            stat = await fs.stat(file);
        }
        const real = await fs.realpath(file);
        if (!stat.isFile() || !isInside(realRoot, real)) {
            return null;
        }
        return {file: real, stat};
    } catch {
        return null;
    }
}

function refuse(response, status, text) {
    response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'});
    response.end(text + '\n');
}

export function createGameServer(folder) {
    const root = path.resolve(folder);
    const variants = new Variants();
    let realRoot = null;
    return createServer(async (request, response) => {
        try {
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                response.setHeader('Allow', 'GET, HEAD');
                refuse(response, 405, 'Method not allowed');
                return;
            }
            realRoot ??= await fs.realpath(root);
            const found = await findFile(root, realRoot, new URL(request.url, 'http://127.0.0.1').pathname);
            if (found === null) {
                refuse(response, 404, 'Not found');
                return;
            }
            const extension = path.extname(found.file).toLowerCase();
            const encoding =
                UNCOMPRESSED.has(extension) ? 'identity' : chooseEncoding(request.headers['accept-encoding']);
            const variant = await variants.get(found.file, found.stat, encoding);
            const headers = {
                'Content-Type': contentType(found.file),
                // Names stay the same from build to build: the browser asks again on every visit and
                // gets 304 while the file is unchanged.
                'Cache-Control': 'no-cache',
                'ETag': variant.etag,
                'Vary': 'Accept-Encoding',
                'X-Content-Type-Options': 'nosniff',
                'X-Decoded-Length': String(variant.decodedLength),
            };
            if (encoding !== 'identity') {
                headers['Content-Encoding'] = encoding;
            }
            if (request.headers['if-none-match'] === variant.etag) {
                response.writeHead(304, headers);
                response.end();
                return;
            }
            headers['Content-Length'] = String(variant.body.length);
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : variant.body);
        } catch (error) {
            if (!response.headersSent) {
                refuse(response, 500, 'Server error');
            }
            console.error('serve.mjs: ' + request.url + ': ' + error.message);
        }
    });
}

// Resolves with the server and its address once it listens; port 0 picks a free one.
export function listen(folder, port = 0) {
    const server = createGameServer(folder);
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            server.off('error', reject);
            resolve({server, url: 'http://127.0.0.1:' + server.address().port + '/'});
        });
    });
}

function parseCommandLine(argv) {
    let folder = null;
    let port = 0;
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--port') {
            port = Number(argv[++i]);
            if (!Number.isInteger(port) || port < 0 || port > 65535) {
                throw new Error('--port needs a number from 0 to 65535, got "' + argv[i] + '"');
            }
        } else if (folder === null) {
            folder = argv[i];
        } else {
            throw new Error('unexpected argument "' + argv[i] + '"');
        }
    }
    if (folder === null) {
        throw new Error('usage: node serve.mjs FOLDER [--port N]');
    }
    return {folder, port};
}

async function main() {
    const {folder, port} = parseCommandLine(process.argv.slice(2));
    const stat = await fs.stat(folder).catch(() => null);
    if (!stat || !stat.isDirectory()) {
        throw new Error(folder + ' is not a folder');
    }
    const {url} = await listen(folder, port);
    console.log('Drone Patrol: ' + url);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    main().catch((error) => {
        console.error('serve.mjs: ' + error.message);
        process.exit(2);
    });
}
