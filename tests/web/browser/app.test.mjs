// The installable app, build-web/app beside the page: served from
// 127.0.0.1 (a secure context, as localhost is) Chromium finds it
// installable, and once its worker has kept it, it runs with the server
// gone. The one page keeps its icon as a data: URL and has no worker; the
// zip holds the folder in a fixed order, times and modes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { test } from 'node:test';
import { crc32 } from 'node:zlib';
import { chromium } from 'playwright-core';
import { launchBrowser, openPage, pagePath, readPage, servePage } from './support.mjs';

const appFolder = join(dirname(pagePath()), 'app');
const zipPath = join(dirname(pagePath()), 'vexlin-web.zip');

// A static host of the folder at a free port; it counts what it was asked
// for and could not give.
async function serveFolder(folder) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.svg': 'image/svg+xml',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const missing = [];
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://host').pathname.slice(1) || 'index.html';
    let body;
    try {
      body = readFileSync(join(folder, name));
    } catch {
      missing.push(name);
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' }).end(body);
  });
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket).size && socket.on('close', () => sockets.delete(socket)));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    missing,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

const typeLines = async (page, lines) => {
  for (const line of lines) {
    const entries = await page.evaluate(() => window.vexlin.entries);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction((entries) => window.vexlin.entries > entries, entries);
  }
};

test('served, the app is installable, and runs offline once its worker has kept it', async () => {
  const server = await serveFolder(appFolder);
  const profile = mkdtempSync(join(tmpdir(), 'vexlin-app-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VEXLIN_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await openPage(context, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const { url, errors } = await cdp.send('Page.getAppManifest');
    assert.equal(url, `${server.url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    await server.close();
    await page.reload();
    await page.waitForFunction(() => window.vexlin && window.vexlin.firstScreenMs !== null);
    await typeLines(page, ['', '', '2', '20', '100', '600', '2', '440']);
    assert.match(await page.evaluate(() => window.vexlin.text), /Diameter at 440 from Input = {2}6$/m);
    assert.deepEqual(page.errors, []);
    assert.deepEqual(server.missing, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('the one page has its icon in itself and no worker, from disk or served', async () => {
  const served = await servePage(readPage());
  const browser = await launchBrowser();
  const context = await browser.newContext();
  const failed = [];
  context.on('response', (response) => response.status() >= 400 && failed.push(response.url()));
  for (const url of [undefined, served.url]) {
    const page = await openPage(context, url);
    assert.match(await page.locator('link[rel="icon"]').getAttribute('href'), /^data:image\/png;base64,/);
    assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
    if (url) assert.deepEqual(await page.evaluate(() => navigator.serviceWorker.getRegistrations()), []);
    assert.deepEqual(page.errors, []);
  }
  assert.deepEqual(failed, []);
  await browser.close();
  served.close();
});

test('the zip holds the app\'s folder, its files in one order, one time, mode 0644', () => {
  const listing = spawnSync('python3', ['-c', `
import sys, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).infolist():
    print(entry.filename, "%o" % (entry.external_attr >> 16), "%d-%02d-%02dT%02d:%02d:%02d" % entry.date_time,
          "%08x" % entry.CRC)
`, zipPath], { encoding: 'utf8' });
  assert.equal(listing.status, 0, listing.stderr);
  const entries = listing.stdout.trim().split('\n').map((line) => line.split(' '));
  const names = ['index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'service-worker.js'];
  assert.deepEqual(entries.map(([name]) => name), names.map((name) => `vexlin-1.0-web/${name}`));
  assert.deepEqual(readdirSync(appFolder).sort(), [...names].sort());
  assert.deepEqual(new Set(entries.map(([, mode]) => mode)), new Set(['100644']));
  assert.equal(new Set(entries.map(([, , time]) => time)).size, 1);
  for (const [name, , , crc] of entries) {
    const own = crc32(readFileSync(join(appFolder, name.split('/')[1])));
    assert.equal(own.toString(16).padStart(8, '0'), crc, name);
  }
});
