// The page around the WebAssembly game: checks for WebGL 2, turns the page's parameters into the
// game's command line, shows the download, keeps the canvas at the window's size in device pixels,
// and passes the game's output to the console. A module, so nothing here clashes with the names the
// game's script declares.
const GAME_SCRIPT = 'dronepatrol.js';
const GAME_BINARY = 'dronepatrol.wasm';
const NO_WEBGL2 = 'Drone Patrol needs a browser with WebGL 2, which this browser does not offer.';

const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const progressFill = document.getElementById('progress-fill');
const statusLine = document.getElementById('status');
const unsupported = document.getElementById('unsupported');
const fullscreenButton = document.getElementById('fullscreen');

// A separate canvas, so that the game's own context is created later with the attributes it asks for.
function hasWebGL2() {
    try {
        return document.createElement('canvas').getContext('webgl2') !== null;
    } catch (error) {
        return false;
    }
}

function showStatus(text) { statusLine.textContent = text; }

// fraction in 0..1, or null while the total is unknown.
function showProgress(fraction) {
    if (fraction === null) {
        progress.removeAttribute('aria-valuenow');
        progressFill.style.width = '100%';
        progressFill.style.opacity = '0.5';
        return;
    }
    const percent = Math.round(Math.min(1, Math.max(0, fraction)) * 100);
    progress.setAttribute('aria-valuenow', String(percent));
    progressFill.style.opacity = '1';
    progressFill.style.width = percent + '%';
}

function fail(text) {
    showStatus(text);
    loading.hidden = false;
    console.error(text);
}

// ?script=NAME.scn runs the scenario script served beside the page; only plain relative names, so a
// link cannot point the game at another site.
const SCRIPT_NAME = /^[A-Za-z0-9_-]+(\/[A-Za-z0-9_-]+)*\.scn$/;
const WHOLE_NUMBER = /^-?[0-9]{1,18}$/;

function readParameters(search) {
    const query = new URLSearchParams(search);
    const parameters = {arguments: [], script: null, problems: []};
    const script = query.get('script');
    if (script !== null) {
        if (SCRIPT_NAME.test(script)) {
            parameters.script = script;
        } else {
            parameters.problems.push('script must be a relative NAME.scn, got "' + script + '"');
        }
    }
    for (const [name, option] of [['seed', '--seed'], ['frames', '--frames']]) {
        const value = query.get(name);
        if (value === null) {
            continue;
        }
        if (WHOLE_NUMBER.test(value)) {
            parameters.arguments.push(option, value);
        } else {
            parameters.problems.push(name + ' must be a whole number, got "' + value + '"');
        }
    }
    // Switches: present and not "0" (?autoplay, ?autoplay=1).
    for (const [name, option] of [['autoplay', '--autoplay'], ['dev', '--dev']]) {
        if (query.has(name) && query.get(name) !== '0') {
            parameters.arguments.push(option);
        }
    }
    return parameters;
}

// The fetched script is stored at its address's path, relative to the game's working folder, so the
// game reads the same name the page was given and the runner's lines start with it.
function storeScript(fs, name, bytes) {
    const slash = name.lastIndexOf('/');
    if (slash > 0) {
        fs.mkdirTree('/' + name.slice(0, slash));
    }
    fs.writeFile('/' + name, bytes);
}

async function fetchScript(name) {
    const response = await fetch(name, {cache: 'no-cache'});
    if (!response.ok) {
        throw new Error('the scenario script ' + name + ' could not be fetched (HTTP ' + response.status +
                        ')');
    }
    return new Uint8Array(await response.arrayBuffer());
}

// Streams the game's binary so the bar moves; a compressed response counts against the length the
// server gives for the decoded file, or shows an unknown total.
async function fetchBinary(onFraction) {
    const response = await fetch(GAME_BINARY);
    if (!response.ok) {
        throw new Error('the game could not be downloaded (HTTP ' + response.status + ')');
    }
    const encoded = response.headers.get('Content-Encoding');
    const total = Number(response.headers.get('X-Decoded-Length') ||
                         (encoded ? 0 : response.headers.get('Content-Length')) || 0);
    if (!response.body || !response.body.getReader) {
        onFraction(null);
        return new Uint8Array(await response.arrayBuffer());
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
        const {done, value} = await reader.read();
        if (done) {
            break;
        }
        chunks.push(value);
        received += value.length;
        onFraction(total > 0 ? received / total : null);
    }
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
    }
    return bytes;
}

// The canvas's drawing buffer follows its shown size times the device's pixel ratio; the game learns
// of a change through the window's resize event, which a change of pixel ratio alone does not send.
function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
}

function watchPixelRatio() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => {
        fitCanvas();
        window.dispatchEvent(new Event('resize'));
        watchPixelRatio();
    }, {once: true});
}

// Fitted again after the frame: the game's window layer may size the canvas on the same event.
function keepCanvasFitted() {
    fitCanvas();
    window.addEventListener('resize', () => {
        fitCanvas();
        requestAnimationFrame(fitCanvas);
    });
    window.addEventListener('orientationchange', () => requestAnimationFrame(fitCanvas));
    watchPixelRatio();
}

function blockPageGestures() {
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    const stop = (event) => event.preventDefault();
    document.addEventListener('touchmove', stop, {passive: false});
    document.addEventListener('gesturestart', stop);
}

function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
}

// The button shows on the main menu only, where it has room of its own; in the city the HUD's
// buttons and sticks take the screen's edges.
let fullscreenOffered = false;
const MENU_SCENE = '[info] Scene loaded: MainMenu';
const SCENE_LOADED = '[info] Scene loaded: ';

function followScene(line) {
    if (fullscreenOffered && line.startsWith(SCENE_LOADED)) {
        fullscreenButton.hidden = line !== MENU_SCENE;
    }
}

function setUpFullscreenButton() {
    const root = document.documentElement;
    const enter = root.requestFullscreen || root.webkitRequestFullscreen;
    const leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (!enter || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
        return;
    }
    fullscreenOffered = true;
    fullscreenButton.addEventListener('click', () => {
        const request = fullscreenElement() ? leave.call(document) : enter.call(root);
        if (request && request.catch) {
            request.catch((error) => console.warn('Fullscreen refused: ' + error.message));
        }
        canvas.focus();
    });
}

// Browsers start sound only after a gesture: every audio context the game makes is kept, and the
// suspended ones are resumed on each touch, click or key.
function resumeSoundOnGesture() {
    const NativeContext = window.AudioContext || window.webkitAudioContext;
    if (!NativeContext) {
        return;
    }
    const contexts = new Set();
    class TrackedAudioContext extends NativeContext {
        constructor(...options) {
            super(...options);
            contexts.add(this);
        }
    }
    window.AudioContext = TrackedAudioContext;
    if (window.webkitAudioContext) {
        window.webkitAudioContext = TrackedAudioContext;
    }
    const resume = () => {
        for (const context of contexts) {
            if (context.state === 'suspended') {
                context.resume().catch(() => {});
            }
        }
    };
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
        window.addEventListener(type, resume, {capture: true, passive: true});
    }
}

// The worker's address carries the build's id, so a new build installs a new worker and cache.
async function registerServiceWorker(binary) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
        return;
    }
    try {
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', binary));
        const build = Array.from(digest.subarray(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
        await navigator.serviceWorker.register('sw.js?build=' + build);
    } catch (error) {
        console.warn('Offline play is not available: ' + error.message);
    }
}

// The runner and the game log through standard output and standard error. The log's own level
// decides the console's, so an information line on standard error is not reported as an error.
let lastError = '';
function printError(line) {
    if (line.startsWith('[info] ')) {
        followScene(line);
        console.info(line);
    } else if (line.startsWith('[warning] ')) {
        console.warn(line);
    } else {
        lastError = line;
        console.error(line);
    }
}

// A game that stops with a failure says why on the page too, as the desktop game's message box does.
let exitReported = false;
function reportExit(code) {
    if (exitReported) {
        return;
    }
    exitReported = true;
    document.body.dataset.exitCode = String(code);
    console.info('Drone Patrol exited with code ' + code);
    if (code !== 0) {
        progress.hidden = true;
        showStatus(lastError.replace(/^dronepatrol: /, '') ||
                   'Drone Patrol stopped (exit code ' + code + ').');
        loading.hidden = false;
    }
}

function makeModule(parameters, binary, scriptBytes) {
    let totalDependencies = 0;
    const gameArguments = parameters.arguments.slice();
    if (parameters.script !== null) {
        gameArguments.push('--script', parameters.script);
    }
    return {
        canvas: canvas,
        arguments: gameArguments,
        wasmBinary: binary,
        print: (line) => console.log(line),
        printErr: printError,
        preRun: [function() {
            if (scriptBytes !== null) {
                storeScript(window.Module.FS, parameters.script, scriptBytes);
            }
        }],
        setStatus: (text) => {
            if (text === '') {
                return;
            }
            const counts = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
            if (counts) {
                showProgress(Number(counts[1]) / Number(counts[3]));
            }
            showStatus(text.replace(/\s*\(.*\)\s*$/, '').replace('Running...', 'Starting…'));
        },
        monitorRunDependencies: (left) => {
            totalDependencies = Math.max(totalDependencies, left);
            if (left > 0) {
                showStatus('Preparing… (' + (totalDependencies - left) + '/' + totalDependencies + ')');
            }
        },
        // A game refused at once (another tab plays) has shown its reason by the next frame.
        onRuntimeInitialized: () => {
            requestAnimationFrame(() => {
                if (!exitReported) {
                    loading.hidden = true;
                    canvas.focus();
                }
            });
        },
        onAbort: (reason) => fail('Drone Patrol stopped: ' + reason),
        onExit: reportExit,
        quit: (code, toThrow) => {
            reportExit(code);
            throw toThrow;
        },
    };
}

// The game's script downloads beside its binary, and runs once the binary is here.
function preloadGameScript() {
    const link = document.createElement('link');
    link.rel = 'preload';
    link.as = 'script';
    link.href = GAME_SCRIPT;
    document.head.appendChild(link);
}

function loadGameScript() {
    const script = document.createElement('script');
    script.src = GAME_SCRIPT;
    script.onerror = () => fail('The game could not be downloaded.');
    document.body.appendChild(script);
}

async function start() {
    if (!hasWebGL2()) {
        loading.hidden = true;
        fullscreenButton.hidden = true;
        canvas.hidden = true;
        unsupported.textContent = NO_WEBGL2;
        unsupported.hidden = false;
        console.warn(NO_WEBGL2);
        return;
    }
    keepCanvasFitted();
    blockPageGestures();
    setUpFullscreenButton();
    resumeSoundOnGesture();

    const parameters = readParameters(window.location.search);
    if (parameters.problems.length > 0) {
        fail('Drone Patrol cannot start: ' + parameters.problems.join('; ') + '.');
        return;
    }
    showStatus('Downloading…');
    showProgress(0);
    preloadGameScript();
    try {
        const [binary, scriptBytes] = await Promise.all([
            fetchBinary(showProgress),
            parameters.script === null ? null : fetchScript(parameters.script),
        ]);
        showProgress(1);
        showStatus('Starting…');
        registerServiceWorker(binary);
        window.Module = makeModule(parameters, binary, scriptBytes);
        loadGameScript();
    } catch (error) {
        fail('Drone Patrol cannot start: ' + error.message + '.');
    }
}

start();
