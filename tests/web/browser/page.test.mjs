// vexlin.html in Debian's Chromium, headless: whole sessions typed as key
// presses, each screen after each Enter held cell by cell, colours
// included, against the native program's screens for the same keys.
// VEXLIN_PAGE names the page, VEXLIN_NATIVE the native program and
// VEXLIN_CELL_SNAPSHOTS its cell helper; screenshots go to
// VEXLIN_SCREENSHOTS when it names a folder.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  columns, launchBrowser, nativeScreens, openPage, perform, pipeBytes, readPage, rows, servePage, shownScreen,
} from './support.mjs';

const screenshots = process.env.VEXLIN_SCREENSHOTS;
if (screenshots) mkdirSync(screenshots, { recursive: true });

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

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
      await page.waitForFunction(() => window.vexlin.ended);
    } else {
      await page.waitForFunction((entries) => window.vexlin.entries === entries, index + 1);
    }
    const expected = native.screens[index];
    const shown = await shownScreen(page, expected.cells);
    const where = `${name}, screen ${index + 1}:\n${expected.text}`;
    assert.equal(shown.text, expected.text, where);
    assert.equal(shown.hex, expected.cells, `cells and colours, ${where}`);
    assert.deepEqual([shown.cursor.row, shown.cursor.column], [expected.cursorRow, expected.cursorColumn], where);
    assert.deepEqual(shown.wrongCells, [], `the canvas, ${where}`);
    assert.deepEqual(shown.rowTexts, expected.text.split('\n').slice(0, rows), `the rows as text, ${where}`);
    if (screenshots) await page.screenshot({ path: `${screenshots}/${name}-${String(index + 1).padStart(2, '0')}.png` });
    return shown;
  };
  await compare(0);
  for (const [index, step] of steps.entries()) {
    for (const action of step) await perform(page, action);
    await compare(index + 1);
  }
}

test('opened from disk, a whole session gives the native screens cell for cell, and the end is told', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openPage(context);
  const title = await shownScreen(page, '');
  assert.match(title.text, /^ {32}Vexlin V 1\.0\n/);
  // Yellow on blue.
  assert.equal(title.hex.slice(0, 4), '201e');
  assert.ok(await page.locator('#ended').isHidden());
  await typeSession(page, 'session', session);
  assert.ok(await page.locator('#ended').isVisible());
  assert.match(await page.locator('#ended').textContent(), /The run has ended\. Reload the page, or\s+start a new run/);
  // Keys after the end type nothing.
  await page.keyboard.type('12');
  assert.equal(await page.evaluate(() => window.vexlin.entries), session.length);
  assert.match(await page.title(), /^vexlin 1\.0: laser beam expander calculator$/);
  // A new run starts where the line says.
  await page.locator('#again').click();
  await page.waitForFunction(() => window.vexlin && window.vexlin.entries === 1 && !window.vexlin.ended);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('served from 127.0.0.1 as from any static host, the page runs the same', async () => {
  const server = await servePage(readPage());
  const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
  const page = await openPage(context, server.url);
  await typeSession(page, 'served', [enter, enter, line('3')]);
  await context.close();
  server.close();
});

test('Ctrl-C copies the screen and types nothing; the keys the browser binds stay its own', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openPage(context);
  await page.keyboard.type('12');
  await page.keyboard.press('Control+C');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const shown = await page.evaluate(() => window.vexlin.text);
  assert.equal(copied, shown);
  assert.match(shown.split('\n')[23], /\? 12$/);
  // Whether the page left each key to the browser: a listener after the
  // page's own sees it, then keeps the browser from acting (no reload).
  await page.evaluate(() => {
    window.leftAlone = [];
    window.addEventListener('keydown', (event) => {
      if (['Control', 'Alt', 'Shift'].includes(event.key)) return;
      window.leftAlone.push(`${event.key}:${!event.defaultPrevented}`);
      event.preventDefault();
    });
  });
  for (const key of ['Control+r', 'F5', 'F12', 'Alt+ArrowLeft', 'Shift+Tab', 'Control+l', 'ArrowUp', 'x']) {
    await page.keyboard.press(key);
  }
  assert.deepEqual(await page.evaluate(() => window.leftAlone), [
    'r:true', 'F5:true', 'F12:true', 'ArrowLeft:true', 'Tab:true', 'l:true', 'ArrowUp:false', 'x:false',
  ]);
  // Nothing of the shortcuts reached the line: 12, a blank for ArrowUp, x.
  await page.waitForFunction(() => window.vexlin.text.split('\n')[23].endsWith('? 12 x'));
  await context.close();
});

test('blinking cells blink on the canvas', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
  const page = await openPage(context);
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
    await page.waitForTimeout(50);
    seen.add(await pixelOfBlinkingCell());
  }
  assert.deepEqual([...seen].sort(), ['170,0,0', '255,255,255']);
  await context.close();
});

test('a resize keeps 80x25 of whole pixels and the right cells', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1.5 });
  const page = await openPage(context);
  const before = nativeScreens('\r');
  for (const [width, height] of [[700, 420], [1600, 1000], [333, 700]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(
      ([width]) => document.getElementById('cells').getBoundingClientRect().width <= width,
      [width],
    );
    const shown = await shownScreen(page, before.screens[0].cells);
    assert.ok(Number.isInteger(shown.cellWidth) && Number.isInteger(shown.cellHeight), JSON.stringify(shown));
    assert.ok(shown.canvasCss.width <= width && shown.canvasCss.height <= height, JSON.stringify(shown.canvasCss));
    // One canvas pixel for each device pixel, as far as layout's 1/64 pixel goes.
    assert.ok(Math.abs(shown.canvasCss.width * 1.5 - columns * shown.cellWidth) < 0.05);
    assert.deepEqual(shown.wrongCells, []);
    if (screenshots) await page.screenshot({ path: `${screenshots}/resized-${width}x${height}.png` });
  }
  await context.close();
});

test("a phone's on-screen keyboard types through the text field", async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context);
  await page.evaluate(() => document.activeElement.blur());
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
  // An Android keyboard's keys come as keyCode 229 with the edit to make.
  const cdp = await context.newCDPSession(page);
  const phoneKey = (commands) =>
    cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Unidentified', keyCode: 229, windowsVirtualKeyCode: 229, commands });
  const phoneText = async (text) => {
    await phoneKey([]);
    await cdp.send('Input.insertText', { text });
  };
  const steps = [
    [{ phone: 'newline' }],
    [{ phone: 'newline' }],
    [{ phone: '9' }, { phone: 'backspace' }, { phone: '1' }, { phone: 'newline' }],
    [{ phone: '10' }, { phone: 'newline' }],
  ];
  const native = nativeScreens('\r\r1\r10\r');
  for (const [index, step] of steps.entries()) {
    for (const { phone } of step) {
      if (phone === 'newline') await phoneKey(['insertNewline']);
      else if (phone === 'backspace') await phoneKey(['deleteBackward']);
      else await phoneText(phone);
    }
    await page.waitForFunction((entries) => window.vexlin.entries === entries, index + 2);
    const shown = await shownScreen(page, native.screens[index + 1].cells);
    assert.equal(shown.text, native.screens[index + 1].text);
    assert.equal(shown.hex, native.screens[index + 1].cells);
    assert.deepEqual(shown.wrongCells, []);
  }
  if (screenshots) await page.screenshot({ path: `${screenshots}/phone.png` });
  await context.close();
});
