// The page's figures, each beside its reference measured in the same run:
// load to the first screen beside the load of a blank page from the same
// folder, a key to its screen drawn and a whole screen drawn again beside
// the frame interval, and the page's size raw and gzipped beside the
// target. Prints; asserts nothing. VEXLIN_PAGE names the page.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBrowser, pagePath, pageUrl } from './support.mjs';

const rounds = 15;
const keyPresses = 40;
const wholeScreenTimes = 40;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ratio = (value, reference) => `${(value / reference).toFixed(2)}x`;

const blankUrl = (() => {
  const folder = mkdtempSync(join(tmpdir(), 'vexlin-bench-'));
  const path = join(folder, 'blank.html');
  writeFileSync(path, '<!DOCTYPE html><html lang="en"><meta charset="utf-8"><title>blank</title></html>');
  return pathToFileURL(path).href;
})();

const browser = await launchBrowser();
const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });

// From the navigation's start to the page's content on screen: the blank
// page's load event, vexlin's first screen drawn with its font.
async function loadTime(url, drawnAt) {
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(url);
  const drawn = await page.waitForFunction(drawnAt).then((handle) => handle.jsonValue());
  await page.close();
  return drawn - started;
}
const blankLoads = [];
const pageLoads = [];
for (let round = 0; round < rounds; ++round) {
  blankLoads.push(
    await loadTime(blankUrl, () => {
      const [navigation] = performance.getEntriesByType('navigation');
      return navigation && navigation.loadEventEnd > 0 && performance.timeOrigin + navigation.loadEventEnd;
    }),
  );
  pageLoads.push(
    await loadTime(pageUrl(), () => window.vexlin && window.vexlin.firstScreenMs !== null && performance.timeOrigin + window.vexlin.firstScreenMs),
  );
}

// A key typed at the title's pause, to its screen drawn, and the next
// animation frame after the key.
const page = await context.newPage();
await page.goto(pageUrl());
await page.waitForFunction(() => window.vexlin && window.vexlin.firstScreenMs !== null);
await page.evaluate(() => {
  window.keyTimes = [];
  window.addEventListener('keydown', (event) => {
    const times = { key: event.timeStamp };
    window.keyTimes.push(times);
    // Whatever is drawn before the frame's callbacks run is in that frame.
    requestAnimationFrame(() => {
      times.frame = performance.now();
    });
  }, true);
});
for (let press = 0; press < keyPresses; ++press) {
  await page.keyboard.press(press % 2 === 0 ? '7' : 'Backspace');
  await page.waitForFunction((count) => {
    const times = window.keyTimes[count - 1];
    return times && times.frame !== undefined && window.vexlin.screenDrawnMs >= times.key;
  }, press + 1);
  await page.evaluate(() => {
    window.keyTimes.at(-1).drawn = window.vexlin.screenDrawnMs;
  });
}
const keyTimes = await page.evaluate(() => window.keyTimes);
const frameInterval = await page.evaluate(
  () => new Promise((resolve) => requestAnimationFrame((first) => requestAnimationFrame((second) => resolve(second - first)))),
);
// Every cell drawn again: screens full of letters shown in turn, each
// glyph different from the one it covers.
const wholeScreens = await page.evaluate((times) => {
  const letters = (first) => {
    const cells = new Uint8Array(4000);
    for (let index = 0; index < 2000; ++index) cells.set([first + (index % 26), 0x1e], 2 * index);
    return cells;
  };
  const screens = [letters(65), letters(97)];
  const spent = [];
  for (let time = 0; time < times; ++time) {
    const started = performance.now();
    window.vexlin.show(screens[time % 2], 1, 1, false, false, window.vexlin.text);
    spent.push(performance.now() - started);
  }
  return spent;
}, wholeScreenTimes);
await browser.close();

const keyToDrawn = keyTimes.map((times) => times.drawn - times.key);
const beforeTheFrame = keyTimes.filter((times) => times.drawn <= times.frame).length;

const html = readFileSync(pagePath(), 'utf8');
const font = html.match(/<script id="font" type="font\/woff2;base64">([A-Za-z0-9+/=]+)<\/script>/)[1];
const withoutFont = html.replace(font, '');
const size = (text) => `${kilobytes(Buffer.byteLength(text))} raw, ${kilobytes(gzipSync(text, { level: 9 }).length)} gzipped`;
const pageGzipped = gzipSync(withoutFont, { level: 9 }).length;

console.log(`load to the first screen: ${median(pageLoads)} ms, a blank page ${median(blankLoads)} ms ` +
  `(median of ${rounds}): ${ratio(median(pageLoads), median(blankLoads))}, target 2x`);
console.log(`a key to its screen drawn: ${median(keyToDrawn).toFixed(2)} ms (median of ${keyPresses}, ` +
  `longest ${Math.max(...keyToDrawn).toFixed(2)} ms), a frame ${frameInterval.toFixed(1)} ms: ` +
  `${ratio(median(keyToDrawn), frameInterval)}; drawn before the next frame: ${beforeTheFrame} of ${keyPresses}`);
console.log(`a whole screen of glyphs drawn over another: ${median(wholeScreens).toFixed(2)} ms ` +
  `(median of ${wholeScreenTimes}), a frame ${frameInterval.toFixed(1)} ms: ${ratio(median(wholeScreens), frameInterval)}`);
console.log(`vexlin.html: ${size(html)}; without its font ${size(withoutFont)}: ` +
  `${ratio(pageGzipped, 60 * 1024)} of the 60 KB target; the font ${size(font)}`);
