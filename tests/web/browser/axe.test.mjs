// axe-core, put into the page, finds no violation on the title, while an
// entry is typed, on a table page, the beam screen with its results, the
// error screen and the ended run.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { launchBrowser, openPage } from './support.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

// Lines typed, each ended with Enter (but the last of an unfinished
// entry), and what the screen then shows.
const stops = [
  ['the title', [], /Vexlin V 1\.0/],
  ['an entry being typed', ['', '', '1', '-2'], /Enter f\(a\) {2}\[ 0 \] {2}\? -2$/m, { unfinished: true }],
  ['a table page', ['5', '100', '150', '160', '1'], /Back Focal Length +Separation/],
  ['the beam screen', ['', '2', '20', '100', '600', '2', '440'], /Diameter at 440 from Input = {2}6$/m],
  ['the error screen', ['', '2', '0', '', ''], /Error No\. 11 has occurred at location 1005/],
  ['the ended run', ['', '3'], /Quit Program/],
];

test('axe-core finds no violation on any kind of screen', async () => {
  const context = await browser.newContext();
  const page = await openPage(context);
  let entries = 1;
  for (const [name, lines, shows, { unfinished } = {}] of stops) {
    for (const [index, line] of lines.entries()) {
      await page.keyboard.type(line);
      if (unfinished && index === lines.length - 1) continue;
      await page.keyboard.press('Enter');
      ++entries;
      await page.waitForFunction((entries) => window.vexlin.entries === entries || window.vexlin.ended, entries);
    }
    if (unfinished) await page.waitForFunction((typed) => window.vexlin.text.includes(`? ${typed}`), lines.at(-1));
    assert.match(await page.evaluate(() => window.vexlin.text), shows, name);
    await page.addScriptTag({ path: axePath });
    const { violations } = await page.evaluate(() => window.axe.run(document));
    assert.deepEqual(violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(' ')}`), [], name);
    if (name === 'the ended run') assert.ok(await page.evaluate(() => window.vexlin.ended));
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});
