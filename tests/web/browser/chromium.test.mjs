// vexlin.html in Debian's Chromium, where its DevTools protocol reaches what
// other drivers do not: the clipboard, the browser's own shortcuts, an
// Android keyboard's key events, a finger on a touch screen. VEXLIN_PAGE
// names the page, VEXLIN_NATIVE the native program and
// VEXLIN_CELL_SNAPSHOTS its cell helper; screenshots go to
// VEXLIN_SCREENSHOTS/chromium when it names a folder.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launchBrowser, nativeScreens, openPage, shownScreen } from './support.mjs';

const screenshots = process.env.VEXLIN_SCREENSHOTS && `${process.env.VEXLIN_SCREENSHOTS}/chromium`;
if (screenshots) mkdirSync(screenshots, { recursive: true });

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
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

test('on a phone held upright a finger pans the screen in its box, and the page stays', async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y: 150 }] });
  // A finger drawn from right to left over the screen.
  await touch('touchStart', 300);
  for (let x = 280; x >= 100; x -= 20) await touch('touchMove', x);
  await touch('touchEnd');
  await page.waitForFunction(() => document.getElementById('view').scrollLeft > 0);
  const stayed = await page.evaluate(() => [document.scrollingElement.scrollLeft, visualViewport.offsetLeft]);
  assert.deepEqual(stayed, [0, 0], 'the page and the part of it shown stay where they were');
  await context.close();
});
