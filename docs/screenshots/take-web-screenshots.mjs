// Renders docs/screenshots/web-portrait.png and web-landscape.png: the web game in a phone-sized
// headless Chromium, a new player's first flight, reached with the keys as a player without a mouse
// would. From the repository's top folder, after scripts/web build and tests/web/install:
//   node docs/screenshots/take-web-screenshots.mjs [DIST]
import path from 'node:path';

import {
    climbForward,
    launchBrowser,
    openGame,
    REPO,
    serveGame,
    startFirstMissionByKeys
} from '../../tests/web/harness.mjs';

const PHONE = {
    width: 360,
    height: 780
};
const SHOTS = [
    ['web-portrait.png', PHONE.width, PHONE.height],
    ['web-landscape.png', PHONE.height, PHONE.width],
];

async function shoot(browser, url, file, width, height) {
    const context = await browser.newContext(
        {viewport: {width, height}, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    try {
        const {page, watch} = await openGame(context, url, '?seed=1');
        await startFirstMissionByKeys(page, watch);
        await climbForward(page, 2000);
        await page.waitForTimeout(500);
        await page.screenshot({path: path.join(REPO, 'docs/screenshots', file)});
        console.log('wrote docs/screenshots/' + file);
    } finally {
        await context.close();
    }
}

const served = await serveGame(process.argv[2] ? path.resolve(process.argv[2]) : undefined);
const browser = await launchBrowser();
try {
    for (const [file, width, height] of SHOTS) {
        await shoot(browser, served.url, file, width, height);
    }
} finally {
    await browser.close();
    await served.close();
}
