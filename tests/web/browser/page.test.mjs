// vexlin.html in one engine (VEXLIN_ENGINE: chromium, firefox or webkit,
// engines.mjs): whole sessions typed as key presses, each screen after each
// Enter held cell by cell, colours included and the canvas read back,
// against the native program's screens for the same keys; the page's fit
// at every window size and on a phone. VEXLIN_PAGE names the page,
// VEXLIN_NATIVE the native program and VEXLIN_CELL_SNAPSHOTS its cell
// helper; screenshots go to VEXLIN_SCREENSHOTS/<engine> when it names a
// folder.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, afterEach, before, test } from 'node:test';
import { launchEngine } from './engines.mjs';
import { columns, nativeScreens, pageUrl, pipeBytes, readPage, rows, servePage, shownScreen } from './support.mjs';

const engineName = process.env.VEXLIN_ENGINE || 'chromium';
const screenshots = process.env.VEXLIN_SCREENSHOTS && `${process.env.VEXLIN_SCREENSHOTS}/${engineName}`;
if (screenshots) mkdirSync(screenshots, { recursive: true });
const screenshot = async (page, name) => {
  if (screenshots) await page.screenshot(`${screenshots}/${name}.png`);
};

// The narrowest glyphs the page shows, in CSS pixels, and the room of the
// page's margins beside the screen.
const narrowestGlyph = 7;
const margins = 16;

let engine;
before(async () => {
  engine = await launchEngine(engineName);
  console.log(`the page in ${engine.version}`);
});
after(async () => {
  await engine.close();
});

// A test that fails leaves its page open; WebKitWebDriver has room for one.
const openPages = new Set();
afterEach(async () => {
  for (const page of openPages) await page.close();
  openPages.clear();
});

async function open(viewport, url = pageUrl()) {
  const page = await engine.newPage(viewport);
  openPages.add(page);
  await page.goto(url);
  await page.waitFor(() => window.vexlin && window.vexlin.firstScreenMs !== null);
  return page;
}

const line = (text) => [{ type: text }, { press: 'Enter' }];
const enter = [{ press: 'Enter' }];

// Title, instructions, a table over three pages, the beam screen typed
// with the editing keys, a pasted number and a composed character, both
// failures, a key without a character, and the end.
const session = [
  enter, // the title
  enter, // the instructions
  [{ compose: '\u00b5' }, { press: 'Enter' }], // a menu choice of no number: the menu again
  line('1'),
  line('10'),
  line('100'),
  line('150'),
  line('190'),
  line('1'),
  enter, // three pages of the table
  enter,
  enter,
  line('2'),
  [{ type: '2x' }, { press: 'Backspace' }, { type: '5' }, { press: 'ArrowLeft' }, { type: '0' }, { press: 'Enter' }],
  [{ type: '999' }, { press: 'Escape' }, { type: '100' }, { press: 'Enter' }],
  [{ paste: '600' }, { press: 'Enter' }],
  line('2'),
  [{ type: '4' }, { press: 'Tab' }, { press: 'Backspace' }, { type: '40' }, { press: 'Enter' }],
  enter, // the beam's diameters
  line('2'),
  line('0'),
  enter, // f(b) and the BFL kept: division by zero at 1005
  enter,
  enter, // the error screen
  line('2'),
  line('1E39'), // overflow where f(a) is stored, at 310
  enter,
  [{ press: 'ArrowUp' }, { press: 'Enter' }],
  line('3'),
];

// Types the session, holding each screen against the native program's.
async function typeSession(page, name, steps) {
  const native = nativeScreens(pipeBytes(steps.flat()));
  assert.equal(native.status, 0);
  // One at each entry, the last one at the end.
  assert.equal(native.screens.length, steps.length + 1);
  const compare = async (index) => {
    if (index === native.screens.length - 1) {
      await page.waitFor(() => window.vexlin.ended);
    } else {
      await page.waitFor((entries) => window.vexlin.entries === entries, index + 1);
    }
    const expected = native.screens[index];
    const shown = await shownScreen(page, expected.cells);
    const where = `${name} in ${engine.version}, screen ${index + 1}:\n${expected.text}`;
    assert.equal(shown.text, expected.text, where);
    assert.equal(shown.hex, expected.cells, `cells and colours, ${where}`);
    assert.deepEqual([shown.cursor.row, shown.cursor.column], [expected.cursorRow, expected.cursorColumn], where);
    assert.deepEqual(shown.wrongCells, [], `the canvas, ${where}`);
    assert.deepEqual(shown.rowTexts, expected.text.split('\n').slice(0, rows), `the rows as text, ${where}`);
    await screenshot(page, `${name}-${String(index + 1).padStart(2, '0')}`);
    return shown;
  };
  await compare(0);
  for (const [index, step] of steps.entries()) {
    for (const action of step) await page.perform(action);
    await compare(index + 1);
  }
}

test('opened from disk, a whole session gives the native screens cell for cell, and the end is told', async () => {
  const page = await open({ width: 1280, height: 800 });
  const title = await shownScreen(page, '');
  assert.match(title.text, /^ {32}Vexlin V 1\.0\n/);
  // Yellow on blue.
  assert.equal(title.hex.slice(0, 4), '201e');
  const endedLine = () => page.evaluate(() => {
    const line = document.getElementById('ended');
    return { hidden: line.hidden, text: line.textContent };
  });
  assert.equal((await endedLine()).hidden, true);
  await typeSession(page, 'session', session);
  const ended = await endedLine();
  assert.equal(ended.hidden, false);
  assert.match(ended.text, /The run has ended\. Reload the page, or\s+start a new run/);
  // Keys after the end type nothing.
  await page.type('12');
  assert.equal(await page.evaluate(() => window.vexlin.entries), session.length);
  assert.match(await page.evaluate(() => document.title), /^vexlin 1\.0: laser beam expander calculator$/);
  // A new run starts where the line says.
  await page.click('#again');
  await page.waitFor(() => window.vexlin && window.vexlin.entries === 1 && !window.vexlin.ended);
  assert.deepEqual(await page.errors(), []);
});

test('served from 127.0.0.1 as from any static host, the page runs the same', async () => {
  const server = await servePage(readPage());
  const page = await open({ width: 1024, height: 700 }, server.url);
  await typeSession(page, 'served', [enter, enter, line('3')]);
  server.close();
});

test('blinking cells blink on the canvas', async () => {
  const page = await open({ width: 800, height: 500 });
  // A screen with one blinking cell: white on red, code 219 (a full block).
  const pixelOfBlinkingCell = () =>
    page.evaluate(() => {
      const canvas = document.getElementById('cells');
      const x = Math.floor((canvas.width / 80) * 40.5);
      const y = Math.floor((canvas.height / 25) * 12.5);
      return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)).join(',');
    });
  await page.evaluate(() => {
    const cells = new Uint8Array(4000).fill(0);
    for (let index = 0; index < 2000; ++index) cells.set([32, 0x1e], 2 * index);
    cells.set([219, 0x80 | 0x4f], 2 * (12 * 80 + 40));
    window.vexlin.show(cells, 1, 1, false, false, window.vexlin.text);
  });
  const seen = new Set([await pixelOfBlinkingCell()]);
  const deadline = Date.now() + 3000;
  while (seen.size < 2 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    seen.add(await pixelOfBlinkingCell());
  }
  assert.deepEqual([...seen].sort(), ['170,0,0', '255,255,255']);
});

test('a resize keeps 80x25 of whole pixels and the right cells', async () => {
  const page = await open({ width: 1280, height: 800, ratio: 1.5 });
  const ratio = await page.evaluate(() => devicePixelRatio);
  const before = nativeScreens('\r');
  for (const [width, height] of [[700, 420], [1600, 1000], [600, 700]]) {
    await page.setViewport(width, height);
    await page.waitFor(
      ([width]) => document.getElementById('cells').getBoundingClientRect().width <= width,
      [width],
    );
    const shown = await shownScreen(page, before.screens[0].cells);
    assert.ok(Number.isInteger(shown.cellWidth) && Number.isInteger(shown.cellHeight), JSON.stringify(shown));
    assert.ok(shown.canvasCss.width <= width && shown.canvasCss.height <= height, JSON.stringify(shown.canvasCss));
    // One canvas pixel for each device pixel, as far as layout's 1/64 pixel goes.
    assert.ok(Math.abs(shown.canvasCss.width * ratio - columns * shown.cellWidth) < 0.05);
    assert.deepEqual(shown.wrongCells, []);
    await screenshot(page, `resized-${width}x${height}`);
  }
});

// Where the page's boxes lie, and whether the document or the screen's box
// scrolls.
function measureFit() {
  const box = (id) => {
    const { left, top, right, bottom } = document.getElementById(id).getBoundingClientRect();
    return { id, left, top, right, bottom };
  };
  const root = document.documentElement;
  const view = document.getElementById('view');
  return {
    scrolls: [root.scrollWidth, root.scrollHeight],
    client: [root.clientWidth, root.clientHeight],
    boxes: [box('view'), box('about'), box('ended'), box('again')],
    screen: box('cells'),
    pans: view.scrollWidth > view.clientWidth || view.scrollHeight > view.clientHeight,
    glyphWidth: (box('cells').right - box('cells').left) / 80,
  };
}

const inside = (box, width, height) => box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;

// Portrait and landscape, from a small phone's to a 4K monitor's.
const windowSizes = [
  [320, 480], [480, 320], [360, 640], [640, 360], [390, 844], [844, 390], [768, 1024], [1024, 768],
  [800, 600], [1280, 800], [1366, 768], [1080, 1920], [1920, 1080], [1440, 2560], [2560, 1440], [3840, 2160],
];

test('at every window size the page fits: no scroll bar, nothing cut, the whole screen where its glyphs are readable', async (t) => {
  const page = await open({ width: 1280, height: 800 });
  // The end, so that the line under the screen is there too.
  const native = nativeScreens('\r\r3\r');
  for (const key of ['Enter', 'Enter', '3', 'Enter']) await page.press(key);
  await page.waitFor(() => window.vexlin.ended);
  for (const [width, height] of windowSizes) {
    if (width < engine.narrowestWindow) {
      t.diagnostic(`${width}x${height} left out: ${engine.version}'s window is at least ${engine.narrowestWindow} px wide`);
      continue;
    }
    await page.setViewport(width, height);
    await page.waitFor(([width, height]) => innerWidth === width && innerHeight === height, [width, height]);
    await page.settled();
    const fit = await page.evaluate(measureFit);
    const where = `${width}x${height} in ${engine.version}: ${JSON.stringify(fit)}`;
    assert.deepEqual(fit.client, [width, height], `a scroll bar, ${where}`);
    assert.ok(fit.scrolls[0] <= width && fit.scrolls[1] <= height, `the page scrolls, ${where}`);
    for (const box of fit.boxes) assert.ok(inside(box, width, height), `${box.id} cut, ${where}`);
    if (columns * narrowestGlyph + margins <= width) {
      assert.ok(!fit.pans && inside(fit.screen, width, height), `the screen not whole, ${where}`);
    } else {
      assert.ok(fit.glyphWidth >= narrowestGlyph, `glyphs too narrow, ${where}`);
    }
    assert.deepEqual((await shownScreen(page, native.screens.at(-1).cells)).wrongCells, [], `the canvas, ${where}`);
    await screenshot(page, `size-${width}x${height}`);
  }
});

// Whether the cursor's cell, and the row's text before it as far as the
// view is wide, lie in the part of the screen's box that is shown.
function cursorInView() {
  const { row, column } = window.vexlin.cursor;
  const screen = document.getElementById('cells').getBoundingClientRect();
  const view = document.getElementById('view');
  const box = view.getBoundingClientRect();
  const shown = window.visualViewport;
  const visible = {
    left: Math.max(box.left + view.clientLeft, shown.offsetLeft),
    top: Math.max(box.top + view.clientTop, shown.offsetTop),
    right: Math.min(box.left + view.clientLeft + view.clientWidth, shown.offsetLeft + shown.width),
    bottom: Math.min(box.top + view.clientTop + view.clientHeight, shown.offsetTop + shown.height),
  };
  const cellWidth = screen.width / 80;
  const cellHeight = screen.height / 25;
  const text = window.vexlin.text.split('\n')[row - 1];
  const from = Math.max(text.search(/\S/) * cellWidth, column * cellWidth - (visible.right - visible.left));
  const span = {
    left: screen.left + Math.max(0, from), right: screen.left + column * cellWidth,
    top: screen.top + (row - 1) * cellHeight, bottom: screen.top + row * cellHeight,
  };
  // A quarter of a CSS pixel for the pan's rounding to device pixels.
  const slack = 0.25;
  const inside = span.left >= visible.left - slack && span.right <= visible.right + slack &&
    span.top >= visible.top - slack && span.bottom <= visible.bottom + slack;
  return { inside, span, visible, cursor: window.vexlin.cursor };
}

test('on a phone held upright the glyphs stay readable, and the cursor in view as keys come, also with the keyboard up', async (t) => {
  const width = Math.max(390, engine.narrowestWindow);
  if (width !== 390) t.diagnostic(`at ${width}x844: ${engine.version}'s window is at least ${engine.narrowestWindow} px wide`);
  const page = await open({ width, height: 844, ratio: 3, phone: true });
  const fit = await page.evaluate(measureFit);
  assert.ok(fit.glyphWidth >= narrowestGlyph && fit.screen.right - fit.screen.left > width, JSON.stringify(fit));
  // The on-screen keyboard comes up after the first entries: the page's
  // height shrinks, as interactive-widget=resizes-content asks.
  const beforeKeyboard = [enter, enter, line('1'), line('10')];
  const withKeyboard = [line('100'), line('150'), line('190'), line('1'), enter, enter, enter, line('2'), line('25')];
  const typeKeys = async (steps) => {
    for (const action of steps.flat()) {
      for (const key of action.type ?? [action.press]) {
        const drawn = await page.evaluate(() => window.vexlin.screenDrawnMs);
        await page.press(key);
        await page.waitFor((drawn) => window.vexlin.screenDrawnMs !== drawn, drawn);
        const seen = await page.evaluate(cursorInView);
        assert.ok(seen.inside, `after ${key} in ${engine.version}: ${JSON.stringify(seen)}`);
      }
    }
  };
  await typeKeys(beforeKeyboard);
  await screenshot(page, 'phone-upright');
  await page.setViewport(width, 450);
  await page.settled();
  assert.ok((await page.evaluate(cursorInView)).inside, 'the keyboard up');
  await typeKeys(withKeyboard);
  await screenshot(page, 'phone-keyboard-up');
  const native = nativeScreens(pipeBytes([...beforeKeyboard, ...withKeyboard].flat()));
  const shown = await shownScreen(page, native.screens.at(-1).cells);
  assert.equal(shown.hex, native.screens.at(-1).cells);
  assert.deepEqual(shown.wrongCells, []);
  const keyboardUp = await page.evaluate(measureFit);
  assert.ok(keyboardUp.scrolls[0] <= width && keyboardUp.scrolls[1] <= 450, JSON.stringify(keyboardUp));
});
