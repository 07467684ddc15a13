// Every mission kind won in the browser: the e2e scripts, run by the page's ?script= parameter with
// the seed the native run uses, flown by the autopilot, reporting the runner's own lines.
import assert from 'node:assert/strict';
import {promises as fs} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {before, describe, test} from 'node:test';

import {gameForTests, inNewContext, LANDSCAPE, MISSION, REPO, runScript} from './harness.mjs';

// script, the scan report its autopilot line names
const MISSIONS = [
    ['first_visit_wrong_parking', 'Wrong Parking Car Detected!'],
    ['traffic_signal_won', 'Traffic Signal Detected!'],
    ['garbage_won', 'Garbage Detected!'],
    ['fake_plate_won', 'FakePlateCar Detected!'],
    ['thief_chase_won', 'Thief Detected!'],
];

// The seeds come from the native suite, so both runs draw the same missions.
async function nativeSeeds() {
    const text = await fs.readFile(path.join(REPO, 'tests/e2e/CMakeLists.txt'), 'utf8');
    const seeds = new Map();
    for (const match of text.matchAll(/dronepatrol_scenario\((\w+) SEED (\d+)\)/g)) {
        seeds.set(match[1], match[2]);
    }
    return seeds;
}

const game = gameForTests();
let seeds;

before(async () => { seeds = await nativeSeeds(); });

// Each game takes a core or two for its software GL: at most one mission for every three cores.
const AT_ONCE = Math.max(1, Math.floor(os.availableParallelism() / 3));

describe('every mission kind won under the autopilot', {concurrency: AT_ONCE}, () => {
    for (const [script, report] of MISSIONS) {
        test(script, {timeout: MISSION + 30000}, async () => {
            const seed = seeds.get(script);
            assert.ok(seed, script + ' has a seed in tests/e2e/CMakeLists.txt');
            await inNewContext(game.browser, LANDSCAPE, async (context) => {
                const run = await runScript(context, game.url, 'e2e/' + script + '.scn', seed, MISSION);
                assert.equal(run.code, 0, run.output);
                assert.match(run.output, new RegExp(script + '\\.scn: passed \\('));
                assert.match(run.output, new RegExp('autopilot: "' + report + '" after '));
                assert.deepEqual(run.errors, []);
            });
        });
    }
});
