// What the browser tests share: the built page served on 127.0.0.1 with the scenario scripts beside
// it, headless Chromium, and the game's console lines.
import {execFileSync} from 'node:child_process';
import {promises as fs} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {listen} from '../../web/serve.mjs';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const DIST = path.resolve(process.env.WEB_DIST || path.join(REPO, 'build/web/dist'));

// The e2e scripts are served under e2e/, the browser tests' own under web-tests/, the web
// benchmarks' under bench/.
const SCRIPT_FOLDERS = [
    [path.join(REPO, 'tests/e2e'), 'e2e'],
    [path.join(REPO, 'tests/web/scripts'), 'web-tests'],
    [path.join(REPO, 'bench/web'), 'bench'],
];

function chromiumPath() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    try {
        return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
    } catch {
        throw new Error('chromium is not on PATH (set CHROMIUM to its path)');
    }
}

// A copy of the built page and the scripts in a folder of its own, served until close().
export async function serveGame(dist = DIST) {
    await fs.access(path.join(dist, 'dronepatrol.wasm')).catch(() => {
        throw new Error('no web build in ' + dist +
                        ' (scripts/web build makes it; WEB_DIST points elsewhere)');
    });
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'dronepatrol-web-'));
    await fs.cp(dist, folder, {recursive: true});
    for (const [source, name] of SCRIPT_FOLDERS) {
        await fs.mkdir(path.join(folder, name), {recursive: true});
        for (const entry of await fs.readdir(source).catch(() => [])) {
            if (entry.endsWith('.scn')) {
                await fs.copyFile(path.join(source, entry), path.join(folder, name, entry));
            }
        }
    }
    const {server, url} = await listen(folder);
    return {
        url,
        folder,
        async close() {
            await new Promise((resolve) => server.close(resolve));
            server.closeAllConnections?.();
            await fs.rm(folder, {recursive: true, force: true});
        },
    };
}

// Headless Chromium on a software GPU; extraArguments such as --disable-webgl take WebGL away.
export async function launchBrowser(extraArguments = []) {
    const runningAsRoot = process.getuid?.() === 0;
    return chromium.launch({
        executablePath: chromiumPath(),
        headless: true,
        // Chromium refuses its sandbox to root only; everyone else keeps it.
        chromiumSandbox: !runningAsRoot,
        args: [
            '--use-angle=swiftshader',
            '--enable-unsafe-swiftshader',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--disable-quic',
            '--no-first-run',
            ...extraArguments,
        ],
    });
}

// A phone-like landscape window by default.
export const LANDSCAPE = {
    viewport: {width: 1280, height: 720},
    deviceScaleFactor: 1,
    hasTouch: true
};

// The page's console lines and uncaught errors, with waits for a line.
export class ConsoleWatch {
    constructor(page) {
        this.page = page;
        this.lines = [];
        this.errors = [];
        this.waiters = new Set();
        page.on('console', (message) => this.add({type: message.type(), text: message.text()}));
        page.on('pageerror',
                (error) => this.add({type: 'pageerror', text: String(error && error.stack || error)}));
    }

    add(line) {
        this.lines.push(line);
        if (line.type === 'error' || line.type === 'pageerror') {
            this.errors.push(line);
        }
        for (const waiter of this.waiters) {
            waiter(line);
        }
        if (process.env.WEB_TEST_VERBOSE) {
            console.log('  [' + line.type + '] ' + line.text);
        }
    }

    // Forgets what was seen, before the page is sent somewhere new.
    reset() {
        this.lines = [];
        this.errors = [];
    }

    text() { return this.lines.map((line) => line.text).join('\n'); }

    // The first line (already seen or still to come) that matches, or a rejection after timeout ms.
    waitFor(pattern, timeout, what = String(pattern)) {
        const matches = (line) =>
            (typeof pattern === 'string' ? line.text.includes(pattern) : pattern.test(line.text));
        const seen = this.lines.find(matches);
        if (seen) {
            return Promise.resolve(seen.text);
        }
        return new Promise((resolve, reject) => {
            const done = (line) => {
                if (matches(line)) {
                    clearTimeout(timer);
                    this.waiters.delete(done);
                    resolve(line.text);
                }
            };
            const timer = setTimeout(() => {
                this.waiters.delete(done);
                reject(new Error('no console line ' + what + ' within ' + timeout +
                                 ' ms; the console said:\n' + this.tail()));
            }, timeout);
            this.waiters.add(done);
        });
    }

    // The exit code the page reports when the game ends.
    async exitCode(timeout) {
        const line = await this.waitFor(/^Drone Patrol exited with code -?\d+$/, timeout,
                                        '"Drone Patrol exited with code N"');
        return Number(line.split(' ').pop());
    }

    tail(count = 40) {
        return this.lines.slice(-count).map((line) => '  [' + line.type + '] ' + line.text).join('\n');
    }
}

// Opens the page with the given query ("?script=e2e/x.scn&seed=1") and watches its console.
export async function openGame(context, baseUrl, query = '') {
    const page = await context.newPage();
    const watch = new ConsoleWatch(page);
    await page.goto(baseUrl + query);
    return {page, watch};
}

// Sends the page to a served scenario script and gives its exit code and console text.
export async function runScriptIn(page, watch, baseUrl, script, seed, timeout) {
    watch.reset();
    await page.goto(baseUrl + '?script=' + script + '&seed=' + seed);
    const code = await watch.exitCode(timeout);
    return {code, output: watch.text(), errors: watch.errors.slice()};
}

// The same in a page of its own, closed afterwards.
export async function runScript(context, baseUrl, script, seed, timeout) {
    const page = await context.newPage();
    try {
        return await runScriptIn(page, new ConsoleWatch(page), baseUrl, script, seed, timeout);
    } finally {
        await page.close();
    }
}

// From a new player's main menu into the first mission, with the keys a player without a mouse
// presses: PLAY has the focus, then the welcome panel's button, then the briefing's take-action one.
export async function startFirstMissionByKeys(page, watch) {
    await watch.waitFor(MENU_LINE, START);
    await page.waitForTimeout(1500);
    await page.locator('#canvas').focus();
    await page.keyboard.press('Enter');
    await watch.waitFor('[info] Scene loaded: Gameplay', START);
    // The screen blink holds touches and keys back for its first two seconds.
    await page.waitForTimeout(3000);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1500);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(500);
}

// Climbs and flies forward with the keys (Up arrow, W) for ms.
export async function climbForward(page, ms) {
    await page.keyboard.down('ArrowUp');
    await page.keyboard.down('w');
    await page.waitForTimeout(ms);
    await page.keyboard.up('w');
    await page.keyboard.up('ArrowUp');
}

// The three numbers of a vector a script printed ("DroneMovement.position = (x, y, z)").
export function parseVector(line) {
    const numbers = line.slice(line.indexOf('=') + 1).match(/-?\d+(\.\d+)?(e-?\d+)?/g);
    if (!numbers || numbers.length !== 3) {
        throw new Error('no position in ' + line);
    }
    return numbers.map(Number);
}

// Keeps a screenshot in WEB_TEST_SHOTS, when set, for a person to look at.
export async function keepShot(name, picture) {
    if (process.env.WEB_TEST_SHOTS) {
        await fs.mkdir(process.env.WEB_TEST_SHOTS, {recursive: true});
        await fs.writeFile(path.join(process.env.WEB_TEST_SHOTS, name), picture);
    }
}

export const MENU_LINE = '[info] Scene loaded: MainMenu';

// How long a page may take to start the game, and a whole mission under the autopilot at the
// browser's pace, in ms.
export const START = 120000;
export const MISSION = 400000;
// The brightness variance above which a screenshot shows a drawn frame; one flat colour is 0.
export const MIN_VARIANCE = 200;

// The game served and Chromium open for the tests of the file that calls this, closed after them.
export function gameForTests() {
    const game = {served: null, browser: null, url: ''};
    before(async () => {
        game.served = await serveGame();
        game.url = game.served.url;
        game.browser = await launchBrowser();
    });
    after(async () => {
        await game.browser?.close();
        await game.served?.close();
    });
    return game;
}

// Runs body with a new browser context, which is a new player: its storage starts empty and its pages
// share it. Closed afterwards.
export async function inNewContext(browser, options, body) {
    const context = await browser.newContext(options);
    try {
        return await body(context);
    } finally {
        await context.close();
    }
}
