// The web game's figures, measured in one run beside the desktop build: a headless scenario's
// simulation in WebAssembly under Node against the native binary, the download the page makes, the
// time from opening the page to the main menu, and the flight's frame in headless Chromium.
//   node bench/web/web_bench.mjs NATIVE_GAME HEADLESS_WASM_JS WEB_DIST
// Prints one table row per figure ("figure | measured | goal | ratio | ok|missed"), appends them to
// $BENCH_TABLE when set, and exits 1 when a goal is missed or a figure could not be measured.
import {spawnSync} from 'node:child_process';
import {appendFileSync, existsSync, mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
    climbForward,
    ConsoleWatch,
    LANDSCAPE,
    launchBrowser,
    MENU_LINE,
    MIN_VARIANCE,
    REPO,
    serveGame,
    startFirstMissionByKeys
} from '../../tests/web/harness.mjs';
import {brightnessVariance} from '../../tests/web/png.mjs';

const RUNS = 3;
const SIMULATION_RUNS = 5;
// Node compiles a wasm function on its first call with its baseline compiler and optimises it later,
// in the background. A short scenario would then be timed mostly compiling and in baseline code, which
// the start-only run never pays: compiled whole and optimised before main instead, the compilation is
// start-up, taken out like the native binary's loading.
const NODE_EAGER_WASM = ['--no-liftoff', '--no-wasm-lazy-compilation'];
// Ten minutes of game time: a short mission is timed mostly in the wasm compiler, not in the game.
const SCENARIO = path.join(REPO, 'bench/web/city_patrol.scn');
const START_ONLY = path.join(REPO, 'bench/web/start_only.scn');
const MIB = 1024 * 1024;
const PAGE_TIMEOUT = 120000;

const SIMULATION_FIGURE =
    'Headless scenario (ten minutes of the city, then the autopilot\'s scan), WebAssembly under Node vs native, start-up and compilation taken out (median of 5)';
const SIZE_FIGURE = 'Download of everything the page loads to the main menu, compressed as served';
const TIME_FIGURE = 'Page open to the interactive main menu on 127.0.0.1, first visit (median of 3)';
const FLIGHT_FIGURE =
    'Flight frame in headless Chromium (software GL): the interval between frames, and the game\'s callback';

const rows = [];

function number(value) {
    return value >= 100 ? value.toFixed(0) : value >= 10 ? value.toFixed(1) : value.toPrecision(3);
}

function row(figure, measured, goal, ratio, ok) {
    rows.push([figure, measured, goal, ratio, ok ? 'ok' : 'missed'].join(' | '));
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// Wall time of one headless run of a script in a fresh data directory, in ms, and the game time its
// result line gives; throws when it fails.
function timeRun(command, commandArguments, script) {
    const dataDir = mkdtempSync(path.join(os.tmpdir(), 'dronepatrol-web-bench-'));
    try {
        const start = process.hrtime.bigint();
        const run = spawnSync(
            command,
            [...commandArguments, '--headless', '--seed', '1', '--data-dir', dataDir, '--script', script], {
                encoding: 'utf8',
                env: {
                    ...process.env,
                    SDL_VIDEODRIVER: 'offscreen',
                    ALSOFT_DRIVERS: 'null',
                    DRONEPATROL_AUDIO: 'silent'
                },
                maxBuffer: 64 * MIB,
            });
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        if (run.status !== 0 || !run.stdout.includes(path.basename(script) + ': passed (')) {
            throw new Error(
                path.basename(script) + ' failed under ' + path.basename(commandArguments[0] || command) +
                ' (exit ' + run.status + '): ' +
                (run.stderr || '').split('\n').filter((l) => !l.startsWith('[info]')).slice(-3).join(' '));
        }
        const gameTime = run.stdout.match(/: passed \(\d+ commands, ([\d.e+-]+) s of game time\)/);
        return {ms, gameSeconds: gameTime ? Number(gameTime[1]) : NaN};
    } finally {
        rmSync(dataDir, {recursive: true, force: true});
    }
}

// The scenario less the start-up, for each build, runs interleaved so both see the same machine.
function measureSimulation(nativeGame, headlessJs) {
    const figure = SIMULATION_FIGURE;
    const goal = '<= 1.6x';
    if (!existsSync(nativeGame)) {
        row(figure, 'not measured (no native game at ' + nativeGame + ')', goal, '-', false);
        return;
    }
    if (!existsSync(headlessJs)) {
        row(figure, 'not measured (no ' + headlessJs + ': scripts/web build makes it)', goal, '-', false);
        return;
    }
    const builds = {native: [nativeGame, []], wasm: [process.execPath, [...NODE_EAGER_WASM, headlessJs]]};
    const times = {native: {full: [], start: []}, wasm: {full: [], start: []}};
    const gameSeconds = {native: new Set(), wasm: new Set()};
    try {
        for (let i = 0; i < SIMULATION_RUNS; ++i) {
            for (const [name, [command, commandArguments]] of Object.entries(builds)) {
                times[name].start.push(timeRun(command, commandArguments, START_ONLY).ms);
                const full = timeRun(command, commandArguments, SCENARIO);
                times[name].full.push(full.ms);
                gameSeconds[name].add(full.gameSeconds);
            }
        }
    } catch (error) {
        row(figure, 'not measured (' + error.message + ')', goal, '-', false);
        return;
    }
    // Both builds must have played the same game for their times to compare.
    const played = [...gameSeconds.native, ...gameSeconds.wasm];
    if (new Set(played).size !== 1 || !(played[0] > 0)) {
        row(figure, 'not measured (game time differs: native ' + [...gameSeconds.native].join(', ') +
                        ' s, WebAssembly ' + [...gameSeconds.wasm].join(', ') + ' s)',
            goal, '-', false);
        return;
    }
    const simulation = (name) => median(times[name].full) - median(times[name].start);
    const native = simulation('native');
    const wasm = simulation('wasm');
    console.log('start-up: native ' + number(median(times.native.start)) + ' ms, WebAssembly under Node ' +
                number(median(times.wasm.start)) + ' ms');
    if (!(native > 0) || !(wasm > 0)) {
        row(figure, 'not measured (the scenario took no time beyond the start)', goal, '-', false);
        return;
    }
    const ratio = wasm / native;
    row(figure, number(wasm) + ' ms vs ' + number(native) + ' ms for ' + number(played[0]) + ' s of game time',
        goal, number(ratio) + 'x', ratio <= 1.6);
}

// Opens the page in a new player's context; resolves with what the page needs to reach the menu.
async function openToMenu(browser, url) {
    const context = await browser.newContext(LANDSCAPE);
    const page = await context.newPage();
    const watch = new ConsoleWatch(page);
    const responses = [];
    page.on('response', (response) => responses.push(response));
    const start = performance.now();
    await page.goto(url);
    await watch.waitFor(MENU_LINE, PAGE_TIMEOUT);
    // Interactive: the menu's first frame has been drawn and the page answers.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    const ms = performance.now() - start;
    let bytes = 0;
    for (const response of responses) {
        const sizes = await response.request().sizes();
        bytes += sizes.responseBodySize + sizes.responseHeadersSize;
    }
    await context.close();
    return {ms, bytes, files: responses.length};
}

async function measurePage(browser, url) {
    try {
        const visits = [];
        for (let i = 0; i < RUNS; ++i) {
            visits.push(await openToMenu(browser, url));
        }
        const bytes = median(visits.map((v) => v.bytes));
        row(SIZE_FIGURE, number(bytes / MIB) + ' MiB in ' + visits[0].files + ' files', '<= 6 MiB', '-',
            bytes <= 6 * MIB);
        const ms = median(visits.map((v) => v.ms));
        row(TIME_FIGURE, number(ms / 1000) + ' s', '<= 3 s', '-', ms <= 3000);
    } catch (error) {
        row(SIZE_FIGURE, 'not measured (' + error.message.split('\n')[0] + ')', '<= 6 MiB', '-', false);
        row(TIME_FIGURE, 'not measured (' + error.message.split('\n')[0] + ')', '<= 3 s', '-', false);
    }
}

// The page's animation-frame callbacks are timed while the drone climbs and flies forward in the
// first mission.
async function measureFlightFrame(browser, url) {
    const figure = FLIGHT_FIGURE;
    const context = await browser.newContext(LANDSCAPE);
    try {
        // Each animation frame's start and the time the game's callback took in it.
        await context.addInitScript(() => {
            const native = window.requestAnimationFrame.bind(window);
            window.framesForBench = null;
            window.requestAnimationFrame = (callback) => native((time) => {
                const start = performance.now();
                try {
                    callback(time);
                } finally {
                    if (window.framesForBench) {
                        window.framesForBench.push([time, performance.now() - start]);
                    }
                }
            });
        });
        const page = await context.newPage();
        const watch = new ConsoleWatch(page);
        await page.goto(url + '?seed=1');
        await startFirstMissionByKeys(page, watch);
        await page.evaluate(() => (window.framesForBench = []));
        await climbForward(page, 3000);
        const frames = await page.evaluate(() => window.framesForBench);
        const picture = await page.screenshot();
        if (brightnessVariance(picture) < MIN_VARIANCE) {
            throw new Error('nothing was drawn during the flight');
        }
        if (frames.length < 10) {
            throw new Error('only ' + frames.length + ' frames in 3 s');
        }
        const intervals = frames.slice(1).map(([time], i) => time - frames[i][0]);
        const callbacks = frames.map(([, ms]) => ms).sort((a, b) => a - b);
        const p95 = callbacks[Math.floor(callbacks.length * 0.95)];
        row(figure,
            number(median(intervals)) + ' ms a frame (' + number(1000 / median(intervals)) +
                ' frames/s); the game\'s part ' + number(median(callbacks)) + ' ms, p95 ' + number(p95) +
                ' ms',
            'reported', '-', true);
    } catch (error) {
        row(figure, 'not measured (' + error.message.split('\n')[0] + ')', 'reported', '-', false);
    } finally {
        await context.close();
    }
}

async function main() {
    const [nativeGame, headlessJs, dist] = process.argv.slice(2);
    if (!nativeGame || !headlessJs || !dist) {
        console.error('usage: node bench/web/web_bench.mjs NATIVE_GAME HEADLESS_WASM_JS WEB_DIST');
        process.exit(2);
    }
    measureSimulation(path.resolve(nativeGame), path.resolve(headlessJs));

    let served = null;
    let browser = null;
    try {
        served = await serveGame(path.resolve(dist));
        browser = await launchBrowser();
        await measurePage(browser, served.url);
        await measureFlightFrame(browser, served.url);
    } catch (error) {
        const reason = 'not measured (' + error.message.split('\n')[0] + ')';
        row(SIZE_FIGURE, reason, '<= 6 MiB', '-', false);
        row(TIME_FIGURE, reason, '<= 3 s', '-', false);
        row(FLIGHT_FIGURE, reason, 'reported', '-', false);
    } finally {
        await browser?.close();
        await served?.close();
    }

    for (const line of rows) {
        console.log(line);
    }
    if (process.env.BENCH_TABLE) {
        appendFileSync(process.env.BENCH_TABLE, rows.map((line) => line + '\n').join(''));
    }
    process.exit(rows.every((line) => line.endsWith('| ok')) ? 0 : 1);
}

main();
