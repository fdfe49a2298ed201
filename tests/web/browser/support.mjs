// What the browser tests and the benchmark share: Debian's Chromium driven
// by playwright-core, the page from disk or from a server on 127.0.0.1, and
// the native program's screens for the same keys.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const rows = 25;
export const columns = 80;
export const separator = '\f--- vexlin screen ---\n';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} must name ${name === 'VEXLIN_PAGE' ? 'vexlin.html' : 'a program'}`);
  return value;
}

export const pagePath = () => required('VEXLIN_PAGE');
export const pageUrl = () => pathToFileURL(pagePath()).href;

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.VEXLIN_CHROMIUM || '/usr/bin/chromium',
    // As root (in CI) Chromium runs only without its sandbox.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
}

// Serves one page on 127.0.0.1 at a free port, as any static host would.
export async function servePage(html) {
  const server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/vexlin.html`, close: () => server.close() };
}

export async function openPage(context, url = pageUrl()) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.vexlin && window.vexlin.firstScreenMs !== null);
  page.errors = errors;
  return page;
}

// Keys as the browser types them and as a pipe gives them to the native
// program: each action is one of
//   {type: text}      key presses, one a character
//   {press: key}      one key by its name (Enter, Backspace, ArrowLeft...)
//   {paste: text}     the clipboard pasted with Ctrl-V
//   {compose: text}   an input method composing the text, then committing it
const pipeBytesOfKey = { Enter: '\r', Backspace: '\x7f', ArrowLeft: '\x1b[D', Escape: '\x1b', ArrowUp: '\x1b[A', Tab: '\t' };

export function pipeBytes(actions) {
  return actions
    .map((action) => action.type ?? action.paste ?? action.compose ?? pipeBytesOfKey[action.press])
    .join('');
}

export async function perform(page, action) {
  if (action.type !== undefined) {
    await page.keyboard.type(action.type);
  } else if (action.press !== undefined) {
    await page.keyboard.press(action.press);
  } else if (action.paste !== undefined) {
    await page.evaluate((text) => navigator.clipboard.writeText(text), action.paste);
    await page.keyboard.press('Control+V');
  } else if (action.compose !== undefined) {
    const cdp = await page.context().newCDPSession(page);
    for (let length = 1; length <= action.compose.length; ++length) {
      const text = action.compose.slice(0, length);
      await cdp.send('Input.imeSetComposition', { text, selectionStart: length, selectionEnd: length });
    }
    await cdp.send('Input.insertText', { text: action.compose });
    await cdp.detach();
  }
}

// The native program's screens for the keys: the text of each snapshot
// from the program itself, and the cells and cursor of each from the cell
// helper, which runs the same core on the same keys.
export function nativeScreens(bytes) {
  const program = spawnSync(required('VEXLIN_NATIVE'), [], {
    input: bytes,
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
  });
  const texts = program.stdout.toString('utf8').split(separator).slice(1);
  const cells = spawnSync(required('VEXLIN_CELL_SNAPSHOTS'), [], { input: bytes });
  const lines = cells.stdout.toString('ascii').trim().split('\n');
  if (lines.length !== texts.length) {
    throw new Error(`${texts.length} snapshots from the program but ${lines.length} from the cell helper`);
  }
  return {
    status: program.status,
    screens: lines.map((line, index) => {
      const [hex, cursorRow, cursorColumn] = line.split(' ');
      return { text: texts[index], cells: hex, cursorRow: Number(cursorRow), cursorColumn: Number(cursorColumn) };
    }),
  };
}

// What the page shows, read back from the page itself: the cells it was
// given, its rows as text (the screen readers' copy), the entry row it
// announces, and per cell what the canvas holds: the background at the
// cell's corner and the strongest ink toward the foreground anywhere in it.
export async function shownScreen(page, expectedHex) {
  return page.evaluate(
    ({ expectedHex, rows, columns }) => {
      const v = window.vexlin;
      const hex = Array.from(v.cells, (byte) => byte.toString(16).padStart(2, '0')).join('');
      const canvas = document.getElementById('cells');
      const cellWidth = canvas.width / columns;
      const cellHeight = canvas.height / rows;
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const palette = (index) => {
        const rgb = parseInt(['000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa',
          '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff'][index], 16);
        return [rgb >> 16, (rgb >> 8) & 255, rgb & 255];
      };
      const wrong = [];
      const cursorIndex = (v.cursor.row - 1) * columns + v.cursor.column - 1;
      for (let index = 0; index < rows * columns && wrong.length < 10; ++index) {
        const code = parseInt(expectedHex.substr(4 * index, 2), 16);
        const attribute = parseInt(expectedHex.substr(4 * index + 2, 2), 16);
        const background = palette((attribute >> 4) & 7);
        const foreground = palette(attribute & 15);
        const x0 = (index % columns) * cellWidth;
        const y0 = Math.floor(index / columns) * cellHeight;
        const at = (x, y) => {
          const offset = 4 * ((y0 + y) * canvas.width + x0 + x);
          return [pixels[offset], pixels[offset + 1], pixels[offset + 2]];
        };
        const corner = at(0, 0);
        let ink = 0;
        const span = foreground.map((value, channel) => value - background[channel]);
        const spanLength = span.reduce((sum, value) => sum + value * value, 0);
        for (let y = 0; y < cellHeight; ++y) {
          for (let x = 0; x < cellWidth; ++x) {
            const pixel = at(x, y);
            const along = pixel.reduce((sum, value, channel) => sum + (value - background[channel]) * span[channel], 0);
            ink = Math.max(ink, spanLength ? along / spanLength : 0);
          }
        }
        const blank = code === 0 || code === 32;
        const cornerRight = corner.every((value, channel) => value === background[channel]);
        const inkRight = index === cursorIndex || (blank ? ink === 0 : ink >= 0.5);
        if (!cornerRight || !inkRight) {
          wrong.push({ row: Math.floor(index / columns) + 1, column: (index % columns) + 1, code, corner, ink });
        }
      }
      return {
        hex,
        cursor: v.cursor,
        text: v.text,
        rowTexts: Array.from(document.getElementById('rows').children, (row) => row.textContent),
        entryRow: document.getElementById('entry').textContent,
        cellWidth,
        cellHeight,
        canvasCss: canvas.getBoundingClientRect().toJSON(),
        wrongCells: wrong,
      };
    },
    { expectedHex, rows, columns },
  );
}

export function readPage() {
  return readFileSync(pagePath(), 'utf8');
}
