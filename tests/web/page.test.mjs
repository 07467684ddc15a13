// The page around the game in headless Chromium: the menu reached cleanly and a flight drawn, the
// download shown, the canvas at the window's size in device pixels, the page's parameters,
// fullscreen, sound after a gesture, installing, offline play, a new build replacing the kept one,
// and the sentence for a browser without WebGL 2.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
    climbForward,
    ConsoleWatch,
    gameForTests,
    inNewContext,
    keepShot,
    LANDSCAPE,
    launchBrowser,
    MENU_LINE,
    MIN_VARIANCE,
    openGame,
    serveGame,
    START,
    startFirstMissionByKeys
} from './harness.mjs';
import {brightnessVariance} from './png.mjs';

const game = gameForTests();

function withContext(options, body) { return inNewContext(game.browser, options, body); }

test('the page reaches the main menu with nothing on the console reported as an error', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const {page, watch} = await openGame(context, game.url);
        await watch.waitFor(MENU_LINE, START);
        // Some frames of the menu, to catch what the first of them would not.
        await page.waitForTimeout(2000);
        assert.deepEqual(watch.errors, [], watch.tail());
        assert.equal(await page.title(), 'Drone Patrol');
        assert.equal(await page.locator('#loading').isHidden(), true, 'the loading screen has gone');
        const picture = await page.screenshot();
        await keepShot('menu.png', picture);
        const variance = brightnessVariance(picture);
        assert.ok(variance > MIN_VARIANCE,
                  'the menu is drawn, not one flat colour (variance ' + variance.toFixed(1) + ')');
    });
});

test('a flight in the first mission is drawn, not one flat colour', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const {page, watch} = await openGame(context, game.url, '?seed=1');
        await startFirstMissionByKeys(page, watch);
        await climbForward(page, 2000);
        const picture = await page.screenshot();
        await keepShot('flight.png', picture);
        const variance = brightnessVariance(picture);
        assert.ok(variance > MIN_VARIANCE, 'the flight is drawn (variance ' + variance.toFixed(1) + ')');
        assert.deepEqual(watch.errors, [], watch.tail());
    });
});

test('the title and a progress bar show while the game downloads', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const page = await context.newPage();
        const watch = new ConsoleWatch(page);
        let release;
        const held = new Promise((resolve) => (release = resolve));
        await page.route('**/dronepatrol.wasm', async (route) => {
            await held;
            await route.continue();
        });
        await page.goto(game.url);
        await page.locator('#progress').waitFor({state: 'visible'});
        assert.equal(await page.locator('#loading h1').textContent(), 'Drone Patrol');
        assert.equal(await page.locator('#progress').getAttribute('aria-valuenow'), '0');
        release();
        await watch.waitFor(MENU_LINE, START);
        await page.locator('#loading').waitFor({state: 'hidden'});
        assert.equal(await page.locator('#progress').getAttribute('aria-valuenow'), '100');
    });
});

test('the canvas fills the window in device pixels and follows a rotation', async () => {
    const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
    await withContext(phone, async (context) => {
        const {page, watch} = await openGame(context, game.url);
        await watch.waitFor(MENU_LINE, START);
        const canvasSize = () => page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight];
        });
        assert.deepEqual(await canvasSize(), [780, 1688, 390, 844]);
        await page.setViewportSize({width: 844, height: 390});
        await page.waitForFunction(() => document.getElementById('canvas').width === 1688);
        assert.deepEqual(await canvasSize(), [1688, 780, 844, 390]);
        const style = await page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
            canvas.dispatchEvent(menu);
            return {
                touchAction: getComputedStyle(canvas).touchAction,
                menuBlocked: menu.defaultPrevented,
                scrolls: document.documentElement.scrollHeight > window.innerHeight,
            };
        });
        assert.deepEqual(style, {touchAction: 'none', menuBlocked: true, scrolls: false});
        assert.deepEqual(watch.errors, [], watch.tail());
    });
});

test('the fullscreen button enters and leaves fullscreen on the menu, and gives the city the screen',
     async () => {
         await withContext(LANDSCAPE, async (context) => {
             const {page, watch} = await openGame(context, game.url);
             await watch.waitFor(MENU_LINE, START);
             const button = page.locator('#fullscreen');
             await button.click();
             await page.waitForFunction(() => document.fullscreenElement !== null);
             await button.click();
             await page.waitForFunction(() => document.fullscreenElement === null);
             await page.close();

             const city = await openGame(context, game.url, '?script=web-tests/city.scn&seed=1');
             await city.watch.waitFor('[info] Scene loaded: Gameplay', START);
             await city.page.locator('#fullscreen').waitFor({state: 'hidden'});
         });
     });

test('sound starts on the first touch', async () => {
    await withContext(LANDSCAPE, async (context) => {
        // Seen before the page's own code runs, so every context the game makes is counted.
        await context.addInitScript(() => {
            const Native = window.AudioContext;
            window.audioContextsForTest = [];
            window.AudioContext = class extends Native {
                constructor(...options) {
                    super(...options);
                    window.audioContextsForTest.push(this);
                }
            };
        });
        const {page, watch} = await openGame(context, game.url);
        await watch.waitFor(MENU_LINE, START);
        const states = () => page.evaluate(() => window.audioContextsForTest.map((c) => c.state));
        const before = await states();
        assert.ok(before.length > 0, 'the game made an audio context');
        assert.ok(before.includes('suspended'), 'the browser held the sound back: ' + before);
        await page.touchscreen.tap(640, 600);
        await page.waitForFunction(() => window.audioContextsForTest.every((c) => c.state === 'running'));
    });
});

test('the page parameters become the command line and the game exit is reported', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const malformed = await openGame(context, game.url, '?script=e2e/malformed.scn&seed=1');
        assert.equal(await malformed.watch.exitCode(START), 2);
        await malformed.watch.waitFor('malformed.scn:4: malformed: unknown command "fly"', 1000);
        // The tab holds the save until it goes.
        await malformed.page.close();

        const counted = await openGame(context, game.url, '?frames=30&seed=3');
        assert.equal(await counted.watch.exitCode(START), 0);
    });
});

test('parameters that are not understood stop the page with the reason', async () => {
    const table = [
        ['?seed=three', 'seed must be a whole number, got "three"'],
        ['?frames=1e3', 'frames must be a whole number, got "1e3"'],
        ['?script=../secret.scn', 'script must be a relative NAME.scn'],
        ['?script=https://example.com/x.scn', 'script must be a relative NAME.scn'],
        ['?script=e2e/absent.scn', 'the scenario script e2e/absent.scn could not be fetched (HTTP 404)'],
    ];
    await withContext(LANDSCAPE, async (context) => {
        for (const [query, reason] of table) {
            const page = await context.newPage();
            await page.goto(game.url + query);
            await page.locator('#status', {hasText: reason}).waitFor();
            const started =
                await page.evaluate(() => document.querySelector('script[src="dronepatrol.js"]') !== null);
            assert.equal(started, false, query + ': the game did not start');
            await page.close();
        }
    });
});

test('after the first visit the game starts with no network', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const first = await openGame(context, game.url);
        await first.watch.waitFor(MENU_LINE, START);
        await first.page.evaluate(async () => { await navigator.serviceWorker.ready; });
        await first.page.close();

        await context.setOffline(true);
        const page = await context.newPage();
        const watch = new ConsoleWatch(page);
        const fromWorker = new Map();
        page.on('response',
                (response) => fromWorker.set(new URL(response.url()).pathname, response.fromServiceWorker()));
        await page.goto(game.url + '?seed=4');
        await watch.waitFor(MENU_LINE, START);
        assert.equal(fromWorker.get('/dronepatrol.wasm'), true,
                     'the binary came from the worker: ' + JSON.stringify([...fromWorker]));
        assert.deepEqual(watch.errors, [], watch.tail());
    });
});

// Asks again every 100 ms until the answer is yes, failing after START ms.
async function until(condition, what) {
    const deadline = Date.now() + START;
    while (!(await condition())) {
        if (Date.now() > deadline) {
            throw new Error('not within ' + START + ' ms: ' + what);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

test('the page can be added to the home screen: manifest, icons and worker pass the browser', async () => {
    await withContext(LANDSCAPE, async (context) => {
        const {page, watch} = await openGame(context, game.url);
        await watch.waitFor(MENU_LINE, START);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const session = await context.newCDPSession(page);
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        // The test's browser contexts are incognito ones, which never install; everything else counts.
        assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
        const manifest = await session.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        assert.equal(JSON.parse(manifest.data).name, 'Drone Patrol');
    });
});

// A custom section changes the binary, not what it does: another build of the same game.
function anotherBuild(binary) {
    const name = Buffer.from('build');
    const payload = Buffer.from(String(Date.now()));
    const content = Buffer.concat([Buffer.from([name.length]), name, payload]);
    return Buffer.concat([binary, Buffer.from([0, content.length]), content]);
}

test('a new build replaces the kept one on the next visit', async () => {
    const ownServer = await serveGame();
    try {
        await withContext(LANDSCAPE, async (context) => {
            // Each build is kept under the name of its binary's hash, the older ones removed.
            const visit = async () => {
                const {page, watch} = await openGame(context, ownServer.url);
                const response = page.waitForResponse((r) => r.url().endsWith('/dronepatrol.wasm'));
                await watch.waitFor(MENU_LINE, START);
                const binary = await (await response).body();
                const kept = 'dronepatrol-' + createHash('sha256').update(binary).digest('hex').slice(0, 16);
                await until(async () => {
                    const names = await page.evaluate(() => caches.keys());
                    return names.length === 1 && names[0] === kept;
                }, 'the only kept build is ' + kept);
                await page.close();
                return {size: binary.length, kept};
            };
            const first = await visit();
            const file = path.join(ownServer.folder, 'dronepatrol.wasm');
            const newer = anotherBuild(await fs.readFile(file));
            await fs.writeFile(file, newer);

            const second = await visit();
            assert.equal(second.size, newer.length, 'the second visit runs the new build');
            assert.notEqual(second.kept, first.kept);

            await context.setOffline(true);
            const offline = await openGame(context, ownServer.url);
            const binary = offline.page.waitForResponse((r) => r.url().endsWith('/dronepatrol.wasm'));
            await offline.watch.waitFor(MENU_LINE, START);
            assert.equal((await (await binary).body()).length, newer.length, 'offline, the new build starts');
        });
    } finally {
        await ownServer.close();
    }
});

test('a browser without WebGL 2 gets a sentence saying so and no game', async () => {
    const noWebGL = await launchBrowser(['--disable-webgl', '--disable-3d-apis']);
    try {
        const context = await noWebGL.newContext(LANDSCAPE);
        const page = await context.newPage();
        const requests = [];
        page.on('request', (request) => requests.push(new URL(request.url()).pathname));
        await page.goto(game.url);
        const sentence = page.locator('#unsupported');
        await sentence.waitFor({state: 'visible'});
        assert.equal(await sentence.textContent(),
                     'Drone Patrol needs a browser with WebGL 2, which this browser does not offer.');
        assert.equal(await page.locator('#canvas').isHidden(), true);
        assert.equal(await page.locator('#loading').isHidden(), true);
        assert.deepEqual(requests.filter((p) => p.startsWith('/dronepatrol.')), [],
                         'nothing of the game was downloaded');
    } finally {
        await noWebGL.close();
    }
});
