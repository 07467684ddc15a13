// A player with a game controller, through the browser's Gamepad API: a scripted standard-mapping
// pad stands in for the device. A on the focused PLAY loads the city, A confirms the welcome and
// takes action on the briefing, then the sticks fly the drone, which moves.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {gameForTests, inNewContext, keepShot, LANDSCAPE, openGame, parseVector, START} from './harness.mjs';

const game = gameForTests();

// The standard mapping's places for what the test presses and pushes.
const BUTTON_A = 0;
const LEFT_STICK_Y = 1;
const RIGHT_STICK_Y = 3;

// Runs in the page before the game: navigator.getGamepads() reports no pad until the test connects
// one, then a fresh snapshot of its state on every call, as Chromium does. The timestamp moves only
// when the state changes, which is what tells SDL to read the buttons and axes again.
function installScriptedGamepad() {
    const state = {
        id: 'Scripted pad (STANDARD GAMEPAD)',
        index: 0,
        connected: false,
        mapping: 'standard',
        timestamp: 0,
        buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
        axes: [0, 0, 0, 0],
    };
    const snapshot = () => ({
        id: state.id,
        index: state.index,
        connected: state.connected,
        mapping: state.mapping,
        timestamp: state.timestamp,
        buttons: state.buttons.map((button) => ({...button})),
        axes: state.axes.slice(),
        vibrationActuator: null,
    });
    const changed = () => { state.timestamp = performance.now(); };
    Object.defineProperty(navigator, 'getGamepads', {
        configurable: true,
        value: () => [state.connected ? snapshot() : null, null, null, null],
    });
    window.scriptedGamepad = {
        connect() {
            state.connected = true;
            changed();
            const event = new Event('gamepadconnected');
            Object.defineProperty(event, 'gamepad', {value: snapshot()});
            window.dispatchEvent(event);
        },
        button(index, pressed) {
            state.buttons[index] = {pressed, touched: pressed, value: pressed ? 1 : 0};
            changed();
        },
        axis(index, value) {
            state.axes[index] = value;
            changed();
        },
    };
}

async function pressA(page) {
    await page.evaluate((index) => window.scriptedGamepad.button(index, true), BUTTON_A);
    await page.waitForTimeout(250);
    await page.evaluate((index) => window.scriptedGamepad.button(index, false), BUTTON_A);
}

test('a game controller plays the menu, the briefing and the flight', {timeout: 4 * START}, async () => {
    await inNewContext(game.browser, LANDSCAPE, async (context) => {
        await context.addInitScript(installScriptedGamepad);
        const {page, watch} =
            await openGame(context, game.url, '?script=web-tests/gamepad_flight.scn&seed=1');

        assert.match(await watch.waitFor(/^UiNavigator\.focused = /, START), /PlayButton/);
        await page.evaluate(() => window.scriptedGamepad.connect());
        await page.waitForTimeout(300);
        await pressA(page);

        // The welcome panel's CONFIRM, then the briefing's TAKE ACTION.
        assert.match(await watch.waitFor(/^UiNavigator\.focused = .*Confirm/, START), /ConfirmButton/);
        await pressA(page);
        assert.match(await watch.waitFor(/^UiNavigator\.focused = .*TakeAction/, START), /TakeActionButton/);
        await pressA(page);

        const start = parseVector(await watch.waitFor(/^DroneMovement\.position = /, START));
        watch.reset();
        // Left stick forward (pitch) and right stick up (throttle), pushed over a tenth of a second.
        for (let step = 1; step <= 10; ++step) {
            await page.evaluate(([left, right, value]) => {
                window.scriptedGamepad.axis(left, value);
                window.scriptedGamepad.axis(right, value);
            }, [LEFT_STICK_Y, RIGHT_STICK_Y, -step / 10]);
            await page.waitForTimeout(10);
        }
        await page.waitForTimeout(2500);
        await keepShot('gamepad-flight.png', await page.screenshot());
        await page.evaluate(([left, right]) => {
            window.scriptedGamepad.axis(left, 0);
            window.scriptedGamepad.axis(right, 0);
        }, [LEFT_STICK_Y, RIGHT_STICK_Y]);

        const end = parseVector(await watch.waitFor(/^DroneMovement\.position = /, START));
        const across = Math.hypot(end[0] - start[0], end[2] - start[2]);
        assert.ok(across > 1,
                  'the left stick flew it ' + across.toFixed(2) + ' m, from ' + start + ' to ' + end);
        assert.ok(end[1] > start[1] + 1, 'the right stick lifted it: height ' + start[1] + ' to ' + end[1]);
        assert.equal(await watch.exitCode(START), 0, watch.text());
    });
});
