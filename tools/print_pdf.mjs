// Prints an HTML page to PDF in headless Chromium (Debian's, driven by
// playwright-core): A4, the page number at the foot of every page, links
// between sections kept, and an outline of the headings.
//   node tools/print_pdf.mjs PAGE.html OUT.pdf [CHROMIUM]
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [page, out, executablePath = '/usr/bin/chromium'] = process.argv.slice(2);
if (!page || !out) {
  console.error('usage: print_pdf.mjs PAGE.html OUT.pdf [CHROMIUM]');
  process.exit(2);
}

// Root in a container has no user namespaces for Chromium's sandbox.
const browser = await chromium.launch({ executablePath, headless: true, args: ['--no-sandbox'] });
try {
  const tab = await browser.newPage();
  const problems = [];
  tab.on('requestfailed', (req) => problems.push(`${req.url()}: ${req.failure()?.errorText}`));
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
  // Every picture must have loaded: a broken one would print as nothing.
  const broken = await tab.evaluate(() =>
    [...document.images].filter((img) => !img.complete || img.naturalWidth === 0).map((img) => img.src));
  problems.push(...broken.map((src) => `picture did not load: ${src}`));
  if (problems.length) throw new Error(problems.join('\n'));
  await tab.pdf({
    path: out,
    format: 'A4',
    margin: { top: '18mm', bottom: '20mm', left: '18mm', right: '18mm' },
    printBackground: true,
    displayHeaderFooter: true,
    headerTemplate: '<span></span>',
    footerTemplate:
      '<div style="width:100%;text-align:center;font:9px sans-serif;color:#555">' +
      '<span class="pageNumber"></span></div>',
    outline: true,
    tagged: true,
  });
} finally {
  await browser.close();
}
