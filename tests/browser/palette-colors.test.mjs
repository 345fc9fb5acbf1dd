// The palette pop-up's colour table against the browser's own CSS named
// colours: every entry of controls/ColorTable.cpp has the value the browser
// gives its name written without blanks, except "Fuchsia" and "Aqua", which
// sit one step below their CSS value so that "Magenta" and "Cyan" keep
// places of their own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { launchBrowser } from './support.mjs';

const source = fs.readFileSync(new URL('../../controls/ColorTable.cpp', import.meta.url), 'utf8');
const entries = [...source.matchAll(/\{RGB\(0x(\w\w), 0x(\w\w), 0x(\w\w)\), u"([^"]+)"\}/g)].map(
  (m) => ({ rgb: [m[1], m[2], m[3]].map((h) => parseInt(h, 16)), name: m[4] }),
);
const lowered = { Fuchsia: [254, 0, 254], Aqua: [0, 254, 254] };

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test('the 140 palette colours are the CSS named colours', async () => {
  assert.equal(entries.length, 140);
  const page = await browser.newPage();
  const css = await page.evaluate((names) => {
    const probe = document.createElement('div');
    document.body.append(probe);
    return names.map((name) => {
      probe.style.color = '';
      probe.style.color = name.replaceAll(' ', '').toLowerCase();
      return probe.style.color ? getComputedStyle(probe).color : 'not a CSS colour';
    });
  }, entries.map((e) => e.name));
  await page.close();
  entries.forEach((entry, i) => {
    const expected = lowered[entry.name] ?? null;
    const shown = `rgb(${entry.rgb.join(', ')})`;
    if (expected) {
      assert.deepEqual(entry.rgb, expected, entry.name);
      assert.notEqual(css[i], shown, `${entry.name} differs from CSS`);
    } else {
      assert.equal(shown, css[i], `${entry.name} (cell ${i})`);
    }
  });
});
