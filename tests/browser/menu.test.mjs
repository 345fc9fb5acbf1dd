// The published menu in headless Chromium: opening and closing, the icon's
// cross, the filter, close on click, the jQuery UI easing, the Font Awesome
// icons, breakpoints, and a page without errors or failed requests.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  iconState,
  launchBrowser,
  openPage,
  rotationOf,
  screenshot,
  settledMenu,
  typeFilter,
  visibleLinks,
} from './support.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Opens a page for one test and checks, at its end, that nothing went wrong.
async function withPage(folder, run, viewport) {
  const session = await openPage(browser, folder, viewport);
  try {
    await run(session);
    assert.deepEqual(session.problems, [], 'no console errors, page errors or failed requests');
  } finally {
    await session.close();
  }
}

const showcaseLinks = ['Home', 'Blog', 'Price list', 'Work', 'Contact'];

describe('showcase page (easeInOutBounce, close on click, icons)', () => {
  const id = 'menu1';

  test('starts closed, opens with the easing, closes on a second click', () =>
    withPage('showcase', async ({ page }) => {
      assert.equal(await page.locator(`#${id}-menu`).isVisible(), false, 'the panel starts hidden');
      let icon = await iconState(page, id);
      assert.equal(icon.open, false);
      assert.equal(rotationOf(icon.before), 0);
      assert.equal(rotationOf(icon.after), 0);
      await screenshot(page, 'browser-showcase-closed.png');

      await page.click(`#${id}-button`);
      // The easing runs: jQuery animates the panel with the effects core's function.
      const animating = await page.evaluate(
        (id) => window.jQuery(`#${id}-menu`).is(':animated'),
        id,
      );
      assert.equal(animating, true, 'the panel opens with an animation');
      assert.equal(await settledMenu(page, id), true, 'visible once the animation ends');
      icon = await iconState(page, id);
      assert.equal(icon.open, true, 'the icon takes the class open');
      assert.equal(rotationOf(icon.before), -45);
      assert.equal(rotationOf(icon.after), 45);
      assert.equal(icon.middle, 'rgba(0, 0, 0, 0)', 'the middle bar turns transparent');
      assert.deepEqual(await visibleLinks(page, id), showcaseLinks);
      await screenshot(page, 'browser-showcase-open.png');

      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), false, 'a second click closes it');
      icon = await iconState(page, id);
      assert.equal(icon.open, false);
      assert.equal(rotationOf(icon.before), 0);
      assert.equal(rotationOf(icon.after), 0);
    }));

  test('typing filters the links without regard to case; clearing shows all', () =>
    withPage('showcase', async ({ page }) => {
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), true);
      await typeFilter(page, id, 'LiSt');
      assert.deepEqual(await visibleLinks(page, id), ['Price list']);
      await screenshot(page, 'browser-showcase-filtered.png');
      await typeFilter(page, id, '');
      assert.deepEqual(await visibleLinks(page, id), showcaseLinks);
      await typeFilter(page, id, 'bl');
      assert.deepEqual(await visibleLinks(page, id), ['Blog']);
      await typeFilter(page, id, '');
      // The filter reads the links' markup: every link with an icon holds "fa".
      await typeFilter(page, id, 'FA');
      assert.deepEqual(await visibleLinks(page, id), ['Home', 'Blog', 'Price list', 'Work']);
      await typeFilter(page, id, '');
      await typeFilter(page, id, 'zzz');
      assert.deepEqual(await visibleLinks(page, id), []);
      assert.equal(await page.locator(`#${id}-menu`).isVisible(), true, 'the panel stays open');
    }));

  test('a click on a link closes the panel', () =>
    withPage('showcase', async ({ page }) => {
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), true);
      await page.click(`#${id}-menu a:has-text("Contact")`);
      const state = await page.evaluate(
        (id) => ({
          shown: window.jQuery(`#${id}-menu`).is(':visible'),
          open: document.querySelector(`#${id}-button .menu-icon`).classList.contains('open'),
        }),
        id,
      );
      assert.deepEqual(state, { shown: false, open: false }, 'hidden at once, icon back to bars');
    }));

  test('the easings of the jQuery UI effects core are there', () =>
    withPage('showcase', async ({ page }) => {
      const easings = await page.evaluate(() =>
        ['easeInOutBounce', 'easeOutElastic', 'easeInQuad', 'linear', 'swing'].map(
          (name) => typeof window.jQuery.easing[name],
        ),
      );
      assert.deepEqual(easings, Array(5).fill('function'));
      // Half way through, the bounce is at its middle, as jQuery UI defines it.
      const middle = await page.evaluate(() => window.jQuery.easing.easeInOutBounce(0.5));
      assert.equal(middle, 0.5);
    }));

  test('Font Awesome icons draw with the FontAwesome font', () =>
    withPage('showcase', async ({ page, requests }) => {
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), true);
      const font = await page.evaluate(async () => {
        await document.fonts.ready;
        const i = document.querySelector('.fa-home');
        const style = getComputedStyle(i, '::before');
        const face = [...document.fonts].find((f) => f.family.replace(/['"]/g, '') === 'FontAwesome');
        return {
          family: style.fontFamily,
          content: style.content,
          status: face?.status,
          check: document.fonts.check('14px FontAwesome', '\uf015'),
          width: i.getBoundingClientRect().width,
        };
      });
      assert.equal(font.family, 'FontAwesome');
      assert.equal(font.content, '"\uf015"');
      assert.equal(font.status, 'loaded');
      assert.equal(font.check, true);
      assert.ok(font.width > 5, 'the icon takes room');
      assert.ok(requests.includes('fonts/fontawesome-webfont.ttf'), 'the published font is used');
    }));

  test('the published files are where the page links them', () =>
    withPage('showcase', async ({ page, requests, url }) => {
      for (const file of ['files/corvale-price-list.pdf', 'files/corvale-gallery.zip', 'corvale-notes.txt']) {
        const res = await page.request.get(url + file);
        assert.equal(res.status(), 200, file);
      }
      const href = await page.getAttribute(`#${id}-menu a:has-text("Price list")`, 'href');
      assert.equal(href, './files/corvale-price-list.pdf');
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), true);
      const icon = await page.evaluate(
        (id) =>
          new Promise((resolve) => {
            const image = getComputedStyle(document.getElementById(`${id}-input`)).backgroundImage;
            const img = new Image();
            img.onload = () => resolve({ image, width: img.naturalWidth, height: img.naturalHeight });
            img.onerror = () => resolve({ image, width: 0, height: 0 });
            img.src = /url\("(.*)"\)/.exec(image)[1];
          }),
        id,
      );
      assert.match(icon.image, /\/images\/searchicon\.png"\)$/);
      assert.deepEqual([icon.width, icon.height], [21, 21]);
      assert.ok(requests.includes('scripts/jquery-1.12.4.min.js'));
      assert.ok(requests.includes('scripts/jquery.ui.effect.min.js'));
      assert.ok(requests.includes('styles/font-awesome.min.css'));
    }));

  test('the object stands at its rectangle and the button is round', () =>
    withPage('showcase', async ({ page }) => {
      const box = await page.locator(`#${id}-button`).boundingBox();
      assert.deepEqual(box, { x: 24, y: 24, width: 48, height: 48 });
      const radius = await page.evaluate(
        (id) => getComputedStyle(document.getElementById(`${id}-button`)).borderRadius,
        id,
      );
      assert.equal(radius, '50%');
    }));

  test('breakpoints change the font size of the input and the panel', async () => {
    const sizes = async (page) =>
      page.evaluate(
        (id) =>
          [`${id}-input`, `${id}-menu`].map(
            (e) => getComputedStyle(document.getElementById(e)).fontSize,
          ),
        id,
      );
    await withPage('showcase', async ({ page }) => {
      assert.deepEqual(await sizes(page), ['15px', '15px'], '11 points');
    });
    await withPage(
      'showcase',
      async ({ page }) => {
        assert.deepEqual(await sizes(page), ['19px', '19px'], '14 points at 480 pixels or less');
      },
      { width: 400, height: 600 },
    );
  });
});

describe('plain page (a new object: linear easing, no icons)', () => {
  const id = 'corvale1';

  test('opens and closes; a link click leaves the panel open', () =>
    withPage('plain', async ({ page, requests }) => {
      assert.equal(await page.locator(`#${id}-menu`).isVisible(), false);
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), true);
      assert.deepEqual(await visibleLinks(page, id), ['Home', 'Blog', 'Contact', 'Work', 'About']);
      await screenshot(page, 'browser-plain-open.png');
      await page.click(`#${id}-menu a:has-text("Work")`);
      assert.equal(await settledMenu(page, id), true, 'close on click is off');
      await page.click(`#${id}-button`);
      assert.equal(await settledMenu(page, id), false);
      // The page asks only for what it needs.
      assert.deepEqual(
        requests.filter((r) => r !== 'index.html').sort(),
        ['images/searchicon.png', 'scripts/jquery-1.12.4.min.js'],
      );
      assert.equal(await page.evaluate(() => typeof window.jQuery.easing.easeInOutBounce), 'undefined');
    }));
});

describe('instant page (no animation, no publish folders)', () => {
  const id = 'quick';

  test('opens at once, every file in the publish folder itself', () =>
    withPage('instant', async ({ page, requests }) => {
      await page.click(`#${id}-button`);
      const now = await page.evaluate(
        (id) => ({
          shown: window.jQuery(`#${id}-menu`).is(':visible'),
          animated: window.jQuery(`#${id}-menu`).is(':animated'),
        }),
        id,
      );
      assert.deepEqual(now, { shown: true, animated: false });
      assert.equal(await settledMenu(page, id), true);
      const icon = await iconState(page, id);
      assert.equal(rotationOf(icon.before), -45);
      assert.equal(rotationOf(icon.after), 45);
      const family = await page.evaluate(
        () => getComputedStyle(document.querySelector('.fa-star'), '::before').fontFamily,
      );
      assert.equal(family, 'FontAwesome');
      await typeFilter(page, id, 'GAM');
      assert.deepEqual(await visibleLinks(page, id), ['Gamma']);
      await screenshot(page, 'browser-instant-filtered.png');
      assert.deepEqual(
        requests.filter((r) => r !== 'index.html').sort(),
        [
          'font-awesome.min.css',
          'fontawesome-webfont.ttf',
          'jquery-1.12.4.min.js',
          'jquery.ui.effect.min.js',
          'searchicon.png',
        ],
      );
    }));
});

describe('nested publish folders', () => {
  test('the font is found from the style sheet two folders up', () =>
    withPage('nested', async ({ page, requests }) => {
      await page.click('#nest-button');
      assert.equal(await settledMenu(page, 'nest'), true);
      const status = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].find((f) => f.family.replace(/['"]/g, '') === 'FontAwesome')
          ?.status;
      });
      assert.equal(status, 'loaded');
      assert.ok(requests.includes('lib/css/fonts/fontawesome-webfont.ttf'));
      assert.ok(requests.includes('img/searchicon.png'));
      const href = await page.getAttribute('#nest-menu a:has-text("Price list")', 'href');
      assert.equal(href, './docs/corvale-price-list.pdf');
    }));
});

describe('web font page (a family that is not web-safe)', () => {
  test('the page loads the supplied font file for the family', () =>
    withPage('webfont', async ({ page, requests }) => {
      const face = await page.evaluate(async () => {
        document.getElementById('corvale1-button').click();
        await document.fonts.ready;
        await document.fonts.load("16px 'Corvale Sans'");
        const f = [...document.fonts].find((f) => f.family.replace(/['"]/g, '') === 'Corvale Sans');
        const menu = getComputedStyle(document.getElementById('corvale1-menu'));
        return { status: f?.status, family: menu.fontFamily, size: menu.fontSize };
      });
      // 12 points: the size of the settings, also in the default layout's rule.
      assert.deepEqual(face, { status: 'loaded', family: '"Corvale Sans"', size: '16px' });
      assert.ok(requests.includes('fonts/Corvale%20Sans.ttf'), requests.join(' '));
    }));
});
