// What the page tells a screen reader through its live region: each
// screen's new rows once, in reading order, with a default said as one and
// the drawing left out; nothing while keys are typed, which the reader
// echoes itself; the prompt of a table's next page even when it reads as
// before; the same screen again told again; at the end, the focus on the
// button that starts a new run; a paste told, as no key of it is echoed.
// (tests/web/screen_reader has Orca itself read the page.)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openPage, perform } from './support.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const menu = 'RaVozurerava Calculations. 1, Separation vs BFL. 2, Beam Diam at arbitrary locations. ' +
  '3, Quit Program. Enter # of Option you want ?';
const errorScreen = 'Error No. 11 has occurred at location 1005. Press <ENTER> to start over?';

// Keys typed before an Enter, and what is told once the next screen is
// shown: the whole text, or a RegExp for it. Rows are sentences, but the
// rows of the instructions' paragraphs, which go on from one to the next.
const session = [
  ['', new RegExp('^RaVozurerava Calculations\\. This program calculates the characteristics of Laser Beam ' +
    'Expanders \\(or UpCollimators\\) using .* To use this option, enter the initial .* Press <ENTER> to begin\\?$')],
  ['', menu],
  ['1', 'Enter f(a) default 0, ?'],
  ['-25', 'Enter f(b) default 0, ?'],
  ['100', 'Enter INITIAL value of bfl default 0, ?'],
  ['150', 'Enter FINAL value of bfl default 0, ?'],
  ['180', 'Enter bfl INCREMENT default 0, ?'],
  ['1', /^Back Focal Length Separation\. 150 275\. 151 .* 163 [0-9.]+\. Press <ENTER> to continue \?$/],
  ['', /^164 231\.25\. .* 177 204\.8701\. Press <ENTER> to continue \?$/],
  ['', /^178 203\.2051\. .* 180 200\. Press <ENTER> to return to Menu \?$/],
  ['', menu.replace('RaVozurerava Calculations. ', '')],
  ['2', 'Enter f(a) default -25, ?'],
  ['0', 'Enter f(b) default 100, ?'],
  ['', 'Enter BFL default 180, ?'],
  ['', errorScreen],
  ['', menu],
  ['2', 'Enter f(a) default 0, ?'],
  ['', 'Enter f(b) default 100, ?'],
  ['', 'Enter BFL default 180, ?'],
  ['', errorScreen],
];

test('each screen is told once, its new rows in reading order, and nothing while typing', async () => {
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openPage(context);
  const told = () => page.evaluate(() => {
    const region = document.getElementById('spoken');
    return { text: region.textContent, node: region.firstChild ? (region.firstChild.told ??= ++window.told) : 0 };
  });
  await page.evaluate(() => { window.told = 0; });
  // The first screen is told a moment after the load.
  await page.waitForFunction(() => document.getElementById('spoken').firstChild);
  assert.deepEqual(await told(), { text: 'Vexlin V 1.0. Laser Beam Expander Calculator. Press <ENTER> to start?', node: 1 });
  // The screen reader is told of no description of the field, which would
  // be said again at every change.
  assert.equal(await page.locator('#keyboard').getAttribute('aria-describedby'), null);
  for (const [index, [keys, expected]] of session.entries()) {
    const where = `after "${keys}" and Enter, step ${index + 1}`;
    const before = await told();
    await page.keyboard.type(keys);
    await page.waitForFunction((keys) => window.vexlin.text.includes(keys), keys);
    assert.deepEqual(await told(), before, `nothing told while typing "${keys}", step ${index + 1}`);
    await page.keyboard.press('Enter');
    await page.waitForFunction((entries) => window.vexlin.entries === entries, index + 2);
    const now = await told();
    assert.notEqual(now.node, before.node, `something told ${where}`);
    if (expected instanceof RegExp) assert.match(now.text, expected, where);
    else assert.equal(now.text, expected, where);
  }
  await page.keyboard.press('Enter');
  await page.waitForFunction((entries) => window.vexlin.entries === entries, session.length + 2);
  // A paste, of which the reader echoes no key, is told.
  await perform(page, { paste: '3' });
  await page.waitForFunction(() => window.vexlin.text.includes('want ? 3'));
  assert.equal((await told()).text, '3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.vexlin.ended);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
  assert.ok(await page.locator('#ended').isVisible());
  assert.deepEqual(page.errors, []);
  await context.close();
});
