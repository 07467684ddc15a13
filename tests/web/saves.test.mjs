// Saved progress in the browser's storage: kept over a reload, whole or absent after a tab closed in
// the middle of a purchase, and safe from a second tab on the same save.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    ConsoleWatch,
    gameForTests,
    inNewContext,
    LANDSCAPE,
    MENU_LINE,
    MISSION,
    openGame,
    runScriptIn,
    START
} from './harness.mjs';

const game = gameForTests();

function asNewPlayer(body) { return inNewContext(game.browser, LANDSCAPE, body); }

function assertPassed(run, what) { assert.equal(run.code, 0, what + ':\n' + run.output); }

test('coins earned are there after the page is reloaded', {timeout: MISSION + START}, async () => {
    await asNewPlayer(async (context) => {
        const page = await context.newPage();
        const watch = new ConsoleWatch(page);
        const won = await runScriptIn(page, watch, game.url, 'e2e/first_visit_wrong_parking.scn', 1, MISSION);
        assertPassed(won, 'the first mission');
        const reloaded = await runScriptIn(page, watch, game.url, 'web-tests/coins_kept.scn', 1, START);
        assertPassed(reloaded, 'after the reload');
    });
});

// The tab goes at a range of moments after the buy button's press is due, from at once to well after;
// STORED closes it only once the purchase has been made and its copy into IndexedDB has finished, which
// on a slow machine may be later than any fixed delay.
const STORED = 'stored';
const CLOSE_MOMENTS = [0, 2, 8, 25, 60, 150, 400, STORED];
const BOUGHT_LINE = 'WeaponSelection.weaponsSelectButton[1].name = ';

async function waitForTheMoment(page, watch, moment) {
    if (moment !== STORED) {
        await new Promise((resolve) => setTimeout(resolve, moment));
        return;
    }
    await watch.waitFor(BOUGHT_LINE, START);
    await page.waitForFunction(() => !Module.dronepatrolSave.pending, null, {timeout: START});
}

// Runs scripts one after the other in one tab, as reloads, then closes it; gives their runs.
async function reloadsInOneTab(context, scripts) {
    const page = await context.newPage();
    const watch = new ConsoleWatch(page);
    const runs = [];
    for (const script of scripts) {
        runs.push(await runScriptIn(page, watch, game.url, 'web-tests/' + script, 1, START));
    }
    await page.close();
    return runs;
}

test('a tab closed in the middle of a purchase leaves it paid and unlocked, or not at all',
     {timeout: 20 * START}, async () => {
         const outcomes = [];
         for (const moment of CLOSE_MOMENTS) {
             await asNewPlayer(async (context) => {
                 const [funds, stored] =
                     await reloadsInOneTab(context, ['purchase_funds.scn', 'purchase_not_paid.scn']);
                 assertPassed(funds, 'the funds');
                 assertPassed(stored, 'the funds stored');

                 const {page, watch} =
                     await openGame(context, game.url, '?script=web-tests/purchase_buy.scn&seed=1');
                 await watch.waitFor('WeaponSelection.weaponsLockedImage[1].name = ', START);
                 await waitForTheMoment(page, watch, moment);
                 await page.close({runBeforeUnload: false});

                 const [paid, notPaid] =
                     await reloadsInOneTab(context, ['purchase_paid.scn', 'purchase_not_paid.scn']);
                 assert.deepEqual([paid.code, notPaid.code].sort(), [0, 1],
                                  'closed at ' + moment + ': exactly one of the two states\n' +
                                      paid.output + '\n' + notPaid.output);
                 outcomes.push(moment + ': ' + (paid.code === 0 ? 'paid' : 'not paid'));
             });
         }
         // Once stored, the purchase must survive the closed tab.
         assert.equal(outcomes.at(-1), STORED + ': paid', outcomes.join(', '));
     });

test('a second tab on the same save is refused and changes nothing', {timeout: 6 * START}, async () => {
    await asNewPlayer(async (context) => {
        const [balance, stored] = await reloadsInOneTab(context, ['coins_set.scn', 'coins_unchanged.scn']);
        assertPassed(balance, 'the balance');
        assertPassed(stored, 'the balance stored');
        const first = await openGame(context, game.url);
        await first.watch.waitFor(MENU_LINE, START);

        const second = await openGame(context, game.url, '?script=web-tests/second_tab_spends.scn&seed=1');
        assert.equal(await second.watch.exitCode(START), 3, second.watch.text());
        assert.match(second.watch.text(), /already running/);
        assert.doesNotMatch(second.watch.text(), /second_tab_spends\.scn: passed/);
        await second.page.locator('#status', {hasText: 'already running'}).waitFor();

        // The first tab plays on.
        await first.page.waitForTimeout(1000);
        assert.equal(await first.page.evaluate(() => document.body.dataset.exitCode), undefined);
        assert.deepEqual(first.watch.errors, [], first.watch.tail());
        await first.page.close();
        await second.page.close();

        const [after] = await reloadsInOneTab(context, ['coins_unchanged.scn']);
        assertPassed(after, 'the balance after');
    });
});
