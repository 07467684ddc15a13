// A phone player's touches: PLAY tapped on the menu, then both sticks held at once fly the drone,
// which moves. The position comes from a scenario script's prints while the script lets real time run.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {gameForTests, inNewContext, LANDSCAPE, openGame, parseVector, START} from './harness.mjs';

// Where the controls are in a 1280 x 720 window, the size the README's pictures are drawn at.
const PLAY = {
    x: 1086,
    y: 240
};
const LEFT_STICK = {
    x: 153,
    y: 556
};
const RIGHT_STICK = {
    x: 920,
    y: 556
};
const STICK_REACH = 70;

const game = gameForTests();

// Several fingers at once, through the browser's own touch events.
async function touch(session, type, points) {
    await session.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1})),
    });
}

test('a touch on PLAY and touches on both sticks fly the drone', {timeout: 4 * START}, async () => {
    await inNewContext(game.browser, LANDSCAPE, async (context) => {
        const {page, watch} = await openGame(context, game.url, '?script=web-tests/touch_flight.scn&seed=1');
        const session = await context.newCDPSession(page);

        await watch.waitFor('WeaponSelection.mainMenuPanel.activeInHierarchy = true', START);
        await touch(session, 'touchStart', [PLAY]);
        await page.waitForTimeout(100);
        await touch(session, 'touchEnd', []);

        const start = parseVector(await watch.waitFor(/^DroneMovement\.position = /, START));
        watch.reset();
        // Left stick forward (pitch) and right stick up (throttle), held together.
        const held = [LEFT_STICK, RIGHT_STICK];
        await touch(session, 'touchStart', held);
        for (let step = 1; step <= 10; ++step) {
            await touch(session, 'touchMove',
                        held.map((p) => ({x: p.x, y: p.y - (STICK_REACH * step) / 10})));
            await page.waitForTimeout(30);
        }
        await page.waitForTimeout(2500);
        await touch(session, 'touchEnd', []);

        const end = parseVector(await watch.waitFor(/^DroneMovement\.position = /, START));
        const moved = Math.hypot(end[0] - start[0], end[1] - start[1], end[2] - start[2]);
        assert.ok(moved > 2, 'the drone moved ' + moved.toFixed(2) + ' m, from ' + start + ' to ' + end);
        assert.ok(end[1] > start[1] + 1, 'the throttle lifted it: height ' + start[1] + ' to ' + end[1]);
        assert.equal(await watch.exitCode(START), 0, watch.text());
    });
});
