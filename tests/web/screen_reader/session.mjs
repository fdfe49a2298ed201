// Run by ./run inside its display and session bus: starts Orca, opens the
// page in Chromium on that display with its accessibility tree on, types
// a session with xdotool, as a user's keyboard would, and checks Orca's
// transcript: each screen's new rows said in reading order (their words,
// whatever a row's drawing and blanks become), each prompt's default said
// as a default, each typed key echoed, the end of the run and its button
// said, and no utterance twice in a row but a key's echo when the same key
// is typed twice.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const { chromium } = createRequire(new URL('../browser/package.json', import.meta.url))('playwright-core');
const work = process.env.VEXLIN_SCREEN_READER_WORK;
const transcriptPath = `${work}/transcript`;

// The utterances so far, one a line as the synthesizer was given them.
function utterances() {
  if (!existsSync(transcriptPath)) return [];
  return readFileSync(transcriptPath, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean);
}

// A key or click as the user's own, which must have been sent.
function xdotool(...args) {
  const { status, stderr } = spawnSync('xdotool', args, { encoding: 'utf8' });
  assert.equal(status, 0, `xdotool ${args.join(' ')}: ${stderr}`);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Orca's speech comes after the page's change in its own time: the
// transcript is taken as whole once it has not grown for a while.
async function quietTranscript(quietMs = 600, deadlineMs = 10000) {
  const deadline = Date.now() + deadlineMs;
  let count = utterances().length;
  let since = Date.now();
  while (Date.now() < deadline) {
    await pause(50);
    const now = utterances().length;
    if (now !== count) [count, since] = [now, Date.now()];
    else if (Date.now() - since >= quietMs) return;
  }
  throw new Error('the screen reader did not fall silent');
}

const words = (text) => text.match(/[A-Za-z]+|[0-9]+(?:\.[0-9]+)?(?:E[+-][0-9]+)?/g) ?? [];
// Whether the wanted words come in this order among the said ones.
function inOrder(said, wanted) {
  let at = 0;
  for (const word of said) if (at < wanted.length && word === wanted[at]) ++at;
  return at === wanted.length;
}

// How Orca echoes a key that is not a letter or digit.
const keyNames = { '-': 'dash' };

// The keys: each step's text, then Enter.
const steps = [
  '', // the title
  '', // the instructions
  '1', '10', '100', '150', '190', '1', // a table of three pages
  '', '', '',
  '2', '20', '100', '600', '2', '440', // the beam screen
  '',
  '2', '-25', '', '0', // f(a) -25, f(b) kept, a BFL of 0: a division by zero
  '', // the error screen
  '3',
];

const orca = spawn('orca', ['--user-prefs', `${work}/orca`], { stdio: ['ignore', 'ignore', 'inherit'] });
const orcaEnded = new Promise((resolve) => orca.on('exit', resolve));
const record = [];
let browser;
try {
  const deadline = Date.now() + 30000;
  while (!utterances().includes('Screen reader on.')) {
    if (Date.now() > deadline || orca.exitCode !== null) throw new Error('Orca did not start');
    await pause(100);
  }
  browser = await chromium.launch({
    executablePath: process.env.VEXLIN_CHROMIUM || '/usr/bin/chromium',
    headless: false,
    args: ['--force-renderer-accessibility', '--window-position=0,0', '--window-size=1280,800',
      ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const page = await (await browser.newContext({ viewport: null })).newPage();
  await page.goto(pathToFileURL(process.env.VEXLIN_PAGE).href);
  await page.waitForFunction(() => window.vexlin && window.vexlin.firstScreenMs !== null);
  // No window manager: the keyboard goes where the pointer is.
  xdotool('mousemove', '640', '300', 'click', '1');
  await quietTranscript();
  const screenLines = () => page.evaluate(() => window.vexlin.text.split('\n').slice(0, 25));
  let before = Array(25).fill('');
  let typedRow = 0;
  let heard = 0;
  for (const [index, typed] of [null, ...steps].entries()) {
    if (typed !== null) {
      if (typed) xdotool('type', '--delay', '60', '--', typed);
      xdotool('key', 'Return');
      await page.waitForFunction((entries) => window.vexlin.entries > entries || window.vexlin.ended, index);
    }
    const lines = await screenLines();
    const { ended, cursor } = await page.evaluate(() => window.vexlin);
    // The prompt now asking is said even when it reads as before.
    const promptRow = ended ? 0 : cursor.row;
    const newRows = lines.filter(
      (line, row) => words(line).length && (row === promptRow - 1 || (line !== before[row] && row !== typedRow - 1)),
    );
    // Orca speaks in its own time, slower on a loaded machine: the new rows'
    // words are waited for, then the silence after them.
    const heardAll = Date.now() + 10000;
    while (!inOrder(utterances().slice(heard).flatMap(words), newRows.flatMap(words)) && Date.now() < heardAll) {
      await pause(50);
    }
    await quietTranscript();
    const said = utterances().slice(heard);
    heard += said.length;
    record.push(`== ${typed === null ? 'the page opened' : `typed "${typed}" and Enter`}`, ...said);
    const where = `after ${typed === null ? 'opening' : `step ${index} ("${typed}")`}, Orca said:\n${said.join('\n')}`;
    for (const key of new Set(typed ?? '')) {
      const echoes = said.filter((text) => text === (keyNames[key] ?? key)).length;
      assert.equal(echoes, typed.split(key).length - 1, `the echoes of the key ${key}, ${where}`);
    }
    assert.ok(inOrder(said.flatMap(words), newRows.flatMap(words)), `the new rows\n${newRows.join('\n')}\n${where}`);
    for (const [, value] of newRows.join('\n').matchAll(/\[\s*(\S+)\s*\]/g)) {
      assert.ok(said.some((text) => text.includes(`default ${value}`)), `the default ${value}, ${where}`);
    }
    before = lines;
    typedRow = promptRow;
  }
  assert.ok(await page.evaluate(() => window.vexlin.ended), 'the run ended');
  const results = record.slice(record.indexOf('== typed "440" and Enter')).join('\n');
  assert.ok(inOrder(words(results), words('Output Beam Diameter = 12 Diameter at 440 from Input = 6')), 'the results');
  const end = record.slice(record.lastIndexOf(`== typed "3" and Enter`)).join('\n');
  assert.match(end, /start a new run/, 'the button at the end');
  assert.match(end, /button/, 'the button at the end');
  assert.match(end, /The run has ended/, 'the end');
  // Nothing twice in a row, but a key's echo when the same key came twice.
  const all = utterances();
  const keys = steps.join('\n');
  for (let index = 1; index < all.length; ++index) {
    if (all[index] !== all[index - 1] || (all[index].length === 1 && keys.includes(all[index].repeat(2)))) continue;
    assert.fail(`"${all[index]}" said twice in a row, utterances ${index} and ${index + 1}`);
  }
  console.log(`Orca said ${all.length} utterances, each screen's new rows and every key`);
} finally {
  if (process.env.VEXLIN_TRANSCRIPT) writeFileSync(process.env.VEXLIN_TRANSCRIPT, record.join('\n') + '\n');
  await browser?.close();
  orca.kill();
  await orcaEnded;
}
