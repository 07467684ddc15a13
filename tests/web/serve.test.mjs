// The static server: types, compression as served, revalidation, and nothing outside its folder.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {promises as fs} from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import zlib from 'node:zlib';

import {chooseEncoding, listen} from '../../web/serve.mjs';

import {REPO} from './harness.mjs';

let top;
let served;
let url;
let server;

// A raw request: the path goes out exactly as written and the body comes back as sent.
function get(requestPath, headers = {}, method = 'GET') {
    return new Promise((resolve, reject) => {
        const {hostname, port} = new URL(url);
        const request = http.request({hostname, port, path: requestPath, method, headers}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on(
                'end',
                () => resolve(
                    {status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
        });
        request.on('error', reject);
        request.end();
    });
}

function decode(response) {
    const encoding = response.headers['content-encoding'];
    if (encoding === 'br') {
        return zlib.brotliDecompressSync(response.body);
    }
    if (encoding === 'gzip') {
        return zlib.gunzipSync(response.body);
    }
    return response.body;
}

before(async () => {
    top = await fs.mkdtemp(path.join(os.tmpdir(), 'dronepatrol-serve-'));
    served = path.join(top, 'dist');
    await fs.mkdir(path.join(served, 'icons'), {recursive: true});
    await fs.writeFile(path.join(top, 'secret.txt'), 'outside the served folder');
    await fs.writeFile(path.join(served, 'index.html'), '<!doctype html><title>Drone Patrol</title>' +
                                                            'x'.repeat(4000));
    await fs.writeFile(path.join(served, 'dronepatrol.wasm'),
                       Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d]), Buffer.alloc(20000, 7)]));
    await fs.writeFile(path.join(served, 'dronepatrol.js'), 'var Module;'.repeat(500));
    await fs.writeFile(path.join(served, 'manifest.webmanifest'), '{"name": "Drone Patrol"}');
    await fs.copyFile(path.join(REPO, 'web/icons/icon-192.png'), path.join(served, 'icons/icon-192.png'));
    await fs.symlink(path.join(top, 'secret.txt'), path.join(served, 'link-out.txt'));
    ({server, url} = await listen(served));
});

after(async () => {
    await new Promise((resolve) => server.close(resolve));
    await fs.rm(top, {recursive: true, force: true});
});

test('listens on 127.0.0.1 only', () => { assert.equal(server.address().address, '127.0.0.1'); });

test('every kind of file goes out with its type', async () => {
    const table = [
        ['/', 'text/html; charset=utf-8'],
        ['/index.html', 'text/html; charset=utf-8'],
        ['/dronepatrol.js', 'text/javascript; charset=utf-8'],
        ['/dronepatrol.wasm', 'application/wasm'],
        ['/manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
        ['/icons/icon-192.png', 'image/png'],
    ];
    for (const [requestPath, type] of table) {
        const response = await get(requestPath);
        assert.equal(response.status, 200, requestPath);
        assert.equal(response.headers['content-type'], type, requestPath);
    }
});

test('compresses as the browser accepts, and the decoded body is the file', async () => {
    const file = await fs.readFile(path.join(served, 'dronepatrol.wasm'));
    const table = [
        // accept-encoding, expected content-encoding
        ['gzip, deflate, br', 'br'],
        ['gzip', 'gzip'],
        ['br;q=0, gzip;q=0.5', 'gzip'],
        ['identity', undefined],
        [undefined, undefined],
    ];
    for (const [accept, encoding] of table) {
        const response =
            await get('/dronepatrol.wasm', accept === undefined ? {} : {'Accept-Encoding': accept});
        assert.equal(response.headers['content-encoding'], encoding, String(accept));
        assert.equal(Number(response.headers['content-length']), response.body.length);
        assert.equal(Number(response.headers['x-decoded-length']), file.length);
        assert.ok(decode(response).equals(file), String(accept));
        if (encoding) {
            assert.ok(response.body.length < file.length / 10, 'a compressible file shrinks');
        }
    }
    const picture = await get('/icons/icon-192.png', {'Accept-Encoding': 'br, gzip'});
    assert.equal(picture.headers['content-encoding'], undefined, 'a PNG is sent as it is');
});

test('chooses the encoding from the header', () => {
    const table = [
        ['br', 'br'],
        ['gzip, br', 'br'],
        ['*', 'br'],
        ['*;q=0, gzip', 'gzip'],
        ['deflate', 'identity'],
        ['', 'identity'],
    ];
    for (const [header, encoding] of table) {
        assert.equal(chooseEncoding(header), encoding, header);
    }
});

test('a path that leaves the folder finds nothing', async () => {
    const table = [
        '/../secret.txt',
        '/%2e%2e/secret.txt',
        '/..%2fsecret.txt',
        '/icons/../../secret.txt',
        '/icons/%2E%2E/%2E%2E/secret.txt',
        '/..%5csecret.txt',
        '/%00/../secret.txt',
        '/%E0%A4%A/secret.txt',
        '/link-out.txt',
        '//' + path.join(top, 'secret.txt'),
    ];
    for (const requestPath of table) {
        const response = await get(requestPath);
        assert.notEqual(response.status, 200, requestPath);
        assert.ok(!decode(response).toString().includes('outside the served folder'), requestPath);
    }
});

test('a file is revalidated on each visit and a changed one replaces it', async () => {
    const first = await get('/dronepatrol.js', {'Accept-Encoding': 'gzip'});
    assert.equal(first.headers['cache-control'], 'no-cache');
    assert.match(first.headers['vary'], /Accept-Encoding/);
    const again =
        await get('/dronepatrol.js', {'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);

    await fs.writeFile(path.join(served, 'dronepatrol.js'), 'var Module = {build: 2};');
    const changed =
        await get('/dronepatrol.js', {'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag});
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, first.headers.etag);
    assert.equal(decode(changed).toString(), 'var Module = {build: 2};');
});

test('answers HEAD without a body and refuses other methods', async () => {
    const head = await get('/index.html', {}, 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    const post = await get('/index.html', {}, 'POST');
    assert.equal(post.status, 405);
    assert.equal(post.headers.allow, 'GET, HEAD');
});

// Starts serve.mjs on the folder and gives the port of the address it prints.
async function serveFromCommandLine(extraArguments, body) {
    const child = spawn(process.execPath, [path.join(REPO, 'web/serve.mjs'), served, ...extraArguments],
                        {stdio: ['ignore', 'pipe', 'pipe']});
    try {
        const line = await new Promise((resolve, reject) => {
            let text = '';
            child.stdout.on('data', (chunk) => {
                text += chunk;
                if (text.includes('\n')) {
                    resolve(text.split('\n')[0]);
                }
            });
            child.on('exit', (code) => reject(new Error('serve.mjs exited with ' + code)));
        });
        const match = line.match(/^Drone Patrol: http:\/\/127\.0\.0\.1:(\d+)\/$/);
        assert.ok(match, line);
        await body(Number(match[1]));
    } finally {
        child.kill();
    }
}

async function freePort() {
    const probe = http.createServer();
    await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
    const port = probe.address().port;
    await new Promise((resolve) => probe.close(resolve));
    return port;
}

test('the command line prints its address and serves the folder there', async () => {
    await serveFromCommandLine([], async (port) => {
        const response = await fetch('http://127.0.0.1:' + port + '/manifest.webmanifest');
        assert.equal(await response.text(), '{"name": "Drone Patrol"}');
    });
    const asked = await freePort();
    await serveFromCommandLine(['--port', String(asked)], async (port) => assert.equal(port, asked));
});

test('the command line refuses a missing folder', async () => {
    const child = spawn(process.execPath, [path.join(REPO, 'web/serve.mjs'), path.join(top, 'absent')],
                        {stdio: ['ignore', 'pipe', 'pipe']});
    let errors = '';
    child.stderr.on('data', (chunk) => (errors += chunk));
    const code = await new Promise((resolve) => child.on('exit', resolve));
    assert.equal(code, 2);
    assert.match(errors, /is not a folder/);
});
