// The demo page published from the unpacked release, opened from the file
// system in headless Chromium: the menu opens, filters and closes, and every
// file the page names loads. Saves the pictures the manual shows of the page
// (release-page-*.png in CORVALE_ARTIFACTS).
//   node release-page.mjs INDEX.html CHROMIUM
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [index, executablePath] = process.argv.slice(2);
const artifacts = process.env.CORVALE_ARTIFACTS;
const id = 'corvale1';
// The part of the page that the menu covers when it is open.
const clip = { x: 0, y: 0, width: 330, height: 370 };

const browser = await chromium.launch({ executablePath, headless: true, args: ['--no-sandbox'] });
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const problems = [];
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('console', (msg) => msg.type() === 'error' && problems.push(`console: ${msg.text()}`));
  page.on('requestfailed', (req) => problems.push(`failed: ${req.url()}`));
  await page.goto(pathToFileURL(index).href, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  const picture = async (name) => {
    if (artifacts) await page.screenshot({ path: path.join(artifacts, name), clip });
  };
  const settled = async () => {
    await page.waitForFunction(
      (id) => !window.jQuery(`#${id}-menu`).is(':animated') &&
        document.querySelector(`#${id}-button .menu-icon`).getAnimations({ subtree: true }).length === 0,
      id, { polling: 20, timeout: 10000 });
    return page.locator(`#${id}-menu`).isVisible();
  };
  const visibleLinks = () => page.locator(`#${id}-menu a:visible`).allInnerTexts()
    .then((texts) => texts.map((t) => t.trim()));

  assert.equal(await page.locator(`#${id}-menu`).isVisible(), false, 'the menu starts closed');
  await picture('release-page-closed.png');

  await page.click(`#${id}-button`);
  assert.equal(await settled(), true, 'a click on the button opens the menu');
  assert.equal(await page.locator(`#${id}-button .menu-icon.open`).count(), 1, 'the bars turn into a cross');
  assert.deepEqual(await visibleLinks(), ['Home', 'Blog', 'Price list', 'Work', 'Contact']);
  const iconFont = await page.evaluate(() =>
    getComputedStyle(document.querySelector('.fa-icon'), null).fontFamily);
  assert.match(iconFont, /FontAwesome/, 'the icons draw with the icon font of the release');
  assert.equal(await page.evaluate(() => document.fonts.check('12px FontAwesome')), true);
  await picture('release-page-open.png');

  await page.locator(`#${id}-input`).pressSequentially('price');
  assert.deepEqual(await visibleLinks(), ['Price list'], 'typing hides the links that do not match');
  await picture('release-page-filtered.png');

  await page.click(`#${id}-button`);
  assert.equal(await settled(), false, 'a second click closes the menu');
  assert.deepEqual(problems, [], 'no errors and no missing files');
} finally {
  await browser.close();
}
