// Shared by the browser tests: a static file server on 127.0.0.1, headless
// Chromium through playwright-core, and a page session that records every
// console error, page error and failed request.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const pagesFolder = process.env.CORVALE_PAGES;
export const artifactsFolder = process.env.CORVALE_ARTIFACTS;
const chromiumPath = process.env.CORVALE_CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.pdf': 'application/pdf',
  '.zip': 'application/zip',
  '.txt': 'text/plain',
};

// Serves the files below root; answers 404 for anything else.
export async function startServer(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root + path.sep) && file !== root) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export async function launchBrowser() {
  assert.ok(pagesFolder, 'CORVALE_PAGES names the published pages');
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // Root in a container has no user namespaces for Chromium's sandbox.
    args: ['--no-sandbox'],
  });
}

// Opens a published page and records what went wrong on it.
export async function openPage(browser, folder, viewport = { width: 800, height: 600 }) {
  const root = path.join(pagesFolder, folder);
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `${root} holds a published page`);
  const server = await startServer(root);
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (msg) => {
    if (msg.type() === 'error') problems.push(`console: ${msg.text()}`);
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('requestfailed', (req) => problems.push(`failed: ${req.url()} ${req.failure()?.errorText}`));
  page.on('response', (res) => {
    requests.push(res.url().slice(server.url.length));
    if (res.status() >= 400) problems.push(`HTTP ${res.status()}: ${res.url()}`);
  });
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  return {
    page,
    problems,
    requests,
    url: server.url,
    async close() {
      await context.close();
      await server.close();
    },
  };
}

export async function screenshot(page, name) {
  if (!artifactsFolder) return;
  fs.mkdirSync(artifactsFolder, { recursive: true });
  await page.screenshot({ path: path.join(artifactsFolder, name) });
}

// The rotation in degrees of a computed transform ("none" or a 2D matrix).
export function rotationOf(transform) {
  if (!transform || transform === 'none') return 0;
  const m = /^matrix\(([^)]+)\)$/.exec(transform);
  assert.ok(m, `a 2D matrix: ${transform}`);
  const [a, b] = m[1].split(',').map(Number);
  return Math.round((Math.atan2(b, a) * 180) / Math.PI);
}

// The transforms of the icon's two bars and whether it has the class open.
export async function iconState(page, id) {
  return page.evaluate((id) => {
    const icon = document.querySelector(`#${id}-button .menu-icon`);
    return {
      open: icon.classList.contains('open'),
      before: getComputedStyle(icon, '::before').transform,
      after: getComputedStyle(icon, '::after').transform,
      middle: getComputedStyle(icon).backgroundColor,
    };
  }, id);
}

// Waits until the panel has finished its animation and the icon's bars their
// transition, then says whether the panel shows.
export async function settledMenu(page, id) {
  await page.waitForFunction(
    (id) => {
      const $ = window.jQuery;
      const icon = document.querySelector(`#${id}-button .menu-icon`);
      return !$(`#${id}-menu`).is(':animated') && icon.getAnimations({ subtree: true }).length === 0;
    },
    id,
    { polling: 20, timeout: 10000 },
  );
  return page.evaluate((id) => window.jQuery(`#${id}-menu`).is(':visible'), id);
}

// The texts of the panel's links that show.
export async function visibleLinks(page, id) {
  return page.evaluate(
    (id) =>
      [...document.querySelectorAll(`#${id}-menu a`)]
        .filter((a) => getComputedStyle(a).display !== 'none')
        .map((a) => a.textContent.trim()),
    id,
  );
}

// Types into the search input key by key (each key release filters), or
// clears it with the keyboard when text is empty.
export async function typeFilter(page, id, text) {
  const input = page.locator(`#${id}-input`);
  await input.click();
  if (text === '') {
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
  } else {
    await input.pressSequentially(text);
  }
}
