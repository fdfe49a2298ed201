'use strict';
// The page's side of vexlin: draws each screen that the program shows on the
// canvas, keeps its rows as text for screen readers, and hands the keyboard's
// events and the text field's input to the program (page_front_end.cpp).
(() => {
  const rows = 25;
  const columns = 80;
  // The text mode's cell of 9x16 dots.
  const cellAspect = 9 / 16;
  // The narrowest glyphs, in CSS pixels, that a phone's screen still shows
  // readably.
  const narrowestGlyph = 7;
  const blinkMs = 267;  // the cursor's half period; blinking text takes two
  const fontName = 'vexlin screen';
  const fontFamily = `"${fontName}"`;
  // As page_front_end.cpp numbers them.
  const modifierBits = {ctrl: 1, alt: 2, meta: 4, shift: 8, altGraph: 16, composing: 32};

  const main = document.querySelector('main');
  const view = document.getElementById('view');
  const canvas = document.getElementById('cells');
  const keyboard = document.getElementById('keyboard');
  const rowList = document.getElementById('rows');
  const speech = createSpeech(document.getElementById('spoken'));
  const endedLine = document.getElementById('ended');
  const againButton = document.getElementById('again');
  const context = canvas.getContext('2d', {alpha: false});
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  const rowElements = [];
  for (let row = 0; row < rows; ++row) {
    rowElements.push(rowList.appendChild(document.createElement('div')));
  }

  let program = null;
  let wakeProgram = null;
  let glyphs = [];
  let colours = [];
  let fontReady = false;
  let geometry = null;
  // What the canvas shows: two bytes a cell as the program gives them, and
  // the blink phase each cell was drawn in; null while nothing is known.
  let drawnCells = null;
  const drawnPhases = new Uint8Array(rows * columns);
  const changedInRow = [];
  let drawnCursor = -1;
  let ticks = 0;
  let screenWaiting = false;

  // The page object: what the program calls (Module.page), and what a test
  // or a curious reader can look at as window.vexlin.
  const page = {
    cells: new Uint8Array(2 * rows * columns),
    cursor: {row: 1, column: 1, visible: false},
    text: '',
    entries: 0,
    ended: false,
    // When the first screen and the latest screen that the program showed
    // were drawn; redrawing for the blink or a new size does not count.
    firstScreenMs: null,
    screenDrawnMs: null,

    start(codeGlyphs, palette) {
      glyphs = Array.from(codeGlyphs, (point) => String.fromCodePoint(point));
      colours = Array.from(palette, (rgb) => '#' + rgb.toString(16).padStart(6, '0'));
    },

    show(cells, cursorRow, cursorColumn, cursorVisible, entryBegins, text) {
      page.cells.set(cells);
      page.cursor = {row: cursorRow, column: cursorColumn, visible: cursorVisible};
      if (entryBegins) ++page.entries;
      showText(text, entryBegins);
      screenWaiting = true;
      draw();
      followCursor();
    },

    // The last screen stays, with the cursor shown where it was.
    endRun(cursorRow, cursorColumn) {
      page.ended = true;
      page.cursor = {row: cursorRow, column: cursorColumn, visible: true};
      keyboard.readOnly = true;
      endedLine.hidden = false;
      // With the keyboard done, the focus goes to what is left to do, which
      // a screen reader then tells, with the reason beside it.
      againButton.focus();
      screenWaiting = true;
      // The line under the screen takes its room from the screen.
      layout();
      draw();
    },

    // The program waits here until keys come.
    keys() {
      return new Promise((resolve) => {
        wakeProgram = resolve;
      });
    },
  };
  window.vexlin = page;

  function wake() {
    const resolve = wakeProgram;
    wakeProgram = null;
    if (resolve) resolve();
  }

  function showText(text, entryBegins) {
    page.text = text;
    const lines = text.split('\n').slice(0, rows);
    for (let row = 0; row < rows; ++row) {
      if (rowElements[row].textContent !== lines[row]) rowElements[row].textContent = lines[row];
    }
    // A new entry's prompt is told with the rest of the screen; what is
    // typed after it, the reader echoes.
    const entryRow = page.cursor.visible ? page.cursor.row : 0;
    speech.screen(lines, entryBegins ? entryRow : 0, entryBegins ? 0 : entryRow);
  }

  // The largest 80x25 screen that fits the window above the lines under
  // it, with cells of whole device pixels, so that every cell edge falls
  // on a pixel at any ratio. Where even glyphs of the narrowest readable
  // width would not fit across (a phone held upright), the cells keep that
  // width and the screen pans in its box; the page itself never scrolls.
  function layout() {
    if (!fontReady) return;
    const ratio = window.devicePixelRatio || 1;
    const room = 2 * parseFloat(getComputedStyle(view).paddingLeft);
    const under = main.getBoundingClientRect().height - view.getBoundingClientRect().height;
    // An on-screen keyboard that covers the page shrinks only the visual
    // viewport; its scale undoes a zoom, which should not shrink the screen.
    const shown = window.visualViewport;
    const windowHeight = Math.min(document.documentElement.clientHeight, shown ? shown.height * shown.scale : Infinity);
    const width = Math.max(view.getBoundingClientRect().width - room, 0) * ratio;
    const height = Math.max(windowHeight - under - room, 0) * ratio;
    const readableWidth = Math.ceil(narrowestGlyph * ratio);
    const cellHeight =
      columns * readableWidth > width
        ? Math.ceil(readableWidth / cellAspect)
        : Math.max(2, Math.floor(Math.min(height / rows, width / columns / cellAspect)));
    if (geometry && geometry.cellHeight === cellHeight && geometry.ratio === ratio) {
      followCursor();
      return;
    }
    const cellWidth = Math.max(1, Math.floor(cellHeight * cellAspect));
    canvas.width = columns * cellWidth;
    canvas.height = rows * cellHeight;
    canvas.style.width = `${canvas.width / ratio}px`;
    canvas.style.height = `${canvas.height / ratio}px`;
    // The glyphs' box fills the cell, so that line and block characters join.
    context.font = `100px ${fontFamily}`;
    const box = context.measureText('\u2588');
    const boxHeight = box.fontBoundingBoxAscent + box.fontBoundingBoxDescent;
    const fontSize = (100 * cellHeight) / boxHeight;
    geometry = {
      ratio,
      cellWidth,
      cellHeight,
      baseline: (box.fontBoundingBoxAscent * fontSize) / 100,
      stretch: cellWidth / ((box.width * fontSize) / 100),
      font: `${fontSize}px ${fontFamily}`,
    };
    context.font = geometry.font;
    drawnCells = null;
    draw();
    followCursor();
  }

  // Pans a screen wider or taller than its box so that the cell being
  // typed in, and the prompt before it, stay in the part of the box that
  // the browser shows (the visual viewport, which an on-screen keyboard or
  // a zoom makes smaller than the window). Called when the cursor moves or
  // the view changes size, never on the user's own panning.
  function followCursor() {
    if (!geometry || !page.cursor.visible) return;
    const cellWidth = geometry.cellWidth / geometry.ratio;
    const cellHeight = geometry.cellHeight / geometry.ratio;
    const screen = canvas.getBoundingClientRect();
    const box = view.getBoundingClientRect();
    const shown = window.visualViewport ?? {offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight};
    const left = Math.max(box.left + view.clientLeft, shown.offsetLeft);
    const top = Math.max(box.top + view.clientTop, shown.offsetTop);
    const right = Math.min(box.left + view.clientLeft + view.clientWidth, shown.offsetLeft + shown.width);
    const bottom = Math.min(box.top + view.clientTop + view.clientHeight, shown.offsetTop + shown.height);
    const row = page.cursor.row - 1;
    let prompt = 0;
    while (prompt < page.cursor.column - 1 && [0, 32].includes(page.cells[2 * (row * columns + prompt)])) ++prompt;
    view.scrollLeft += panning(
      screen.left + prompt * cellWidth, screen.left + page.cursor.column * cellWidth, left, right);
    view.scrollTop += panning(screen.top + row * cellHeight, screen.top + (row + 1) * cellHeight, top, bottom);
  }

  // How far to pan for the span from..to to lie within low..high, or, when
  // it is longer, its end with as much before it as fits.
  function panning(from, to, low, high) {
    const start = Math.max(from, to - (high - low));
    if (start < low) return start - low;
    if (to > high) return to - high;
    return 0;
  }

  function blinkOn() {
    return reducedMotion.matches || ticks % 4 < 2;
  }
  function cursorOn() {
    return reducedMotion.matches || page.ended || ticks % 2 === 0;
  }

  // Draws the cells that differ from what the canvas shows, a row at a
  // time: each run of changed cells on one background in a single fill,
  // then their glyphs.
  function draw() {
    if (!fontReady || !geometry || glyphs.length === 0) return;
    const phase = blinkOn() ? 1 : 0;
    const cursor = page.cursor.visible ? (page.cursor.row - 1) * columns + page.cursor.column - 1 : -1;
    const full = drawnCells === null;
    const {cellWidth, cellHeight} = geometry;
    for (let row = 0; row < rows; ++row) {
      changedInRow.length = 0;
      let runStart = 0;
      let runBackground = -1;
      for (let column = 0; column <= columns; ++column) {
        const index = row * columns + column;
        let background = -1;
        if (column < columns) {
          const attribute = page.cells[2 * index + 1];
          const changed =
            full ||
            drawnCells[2 * index] !== page.cells[2 * index] ||
            drawnCells[2 * index + 1] !== attribute ||
            ((attribute & 0x80) !== 0 && drawnPhases[index] !== phase) ||
            index === cursor ||
            index === drawnCursor;
          if (changed) {
            background = (attribute >> 4) & 0x07;
            changedInRow.push(index);
          }
        }
        if (background === runBackground) continue;
        if (runBackground >= 0) {
          context.fillStyle = colours[runBackground];
          context.fillRect(runStart * cellWidth, row * cellHeight, (column - runStart) * cellWidth, cellHeight);
        }
        runStart = column;
        runBackground = background;
      }
      drawGlyphs(row, phase, cursor);
    }
    drawnCells = page.cells.slice();
    drawnCursor = cursor;
    if (!screenWaiting) return;
    screenWaiting = false;
    page.screenDrawnMs = performance.now();
    if (page.firstScreenMs === null && page.entries > 0) page.firstScreenMs = page.screenDrawnMs;
  }

  // The glyphs of the row's changed cells over their backgrounds, and the
  // cursor over them. Each glyph is placed at its own cell and clipped to
  // it: engines advance a run of text by their own measure of the glyphs
  // (WebKit short of the cell, Firefox past it), and smoothing spills over
  // the edge, into a neighbour that is not drawn again until it changes.
  // Cells of one parity never touch, so that one clip to all of a row's
  // even cells, then one to its odd cells, holds every glyph in its own.
  function drawGlyphs(row, phase, cursor) {
    const {cellWidth, cellHeight} = geometry;
    const y = row * cellHeight;
    for (const index of changedInRow) drawnPhases[index] = phase;
    for (const parity of [0, 1]) {
      const shown = changedInRow.filter((index) => {
        const code = page.cells[2 * index];
        const blinkingOff = (page.cells[2 * index + 1] & 0x80) !== 0 && phase === 0;
        return (index % columns) % 2 === parity && !blinkingOff && code !== 0 && code !== 32;
      });
      if (shown.length === 0) continue;
      context.save();
      context.beginPath();
      for (const index of shown) context.rect((index % columns) * cellWidth, y, cellWidth, cellHeight);
      context.clip();
      for (const index of shown) {
        const x = (index % columns) * cellWidth;
        context.fillStyle = colours[page.cells[2 * index + 1] & 0x0f];
        context.setTransform(geometry.stretch, 0, 0, 1, x, y + geometry.baseline);
        context.fillText(glyphs[page.cells[2 * index]], 0, 0);
      }
      context.restore();
    }
    // The text mode's cursor: the cell's two bottom lines of sixteen.
    if (cursor >= 0 && Math.floor(cursor / columns) === row && cursorOn()) {
      const height = Math.max(1, Math.round(cellHeight / 8));
      context.fillStyle = colours[page.cells[2 * cursor + 1] & 0x0f];
      context.fillRect((cursor % columns) * cellWidth, y + cellHeight - height, cellWidth, height);
    }
  }

  function transfer(text) {
    const size = program.lengthBytesUTF8(text);
    program.stringToUTF8(text, program._vexlinTransferBuffer(size), size + 1);
    return size;
  }

  function takeTextInput(inputType, text) {
    if (page.ended || !program) return;
    if (inputType.startsWith('insertFrom')) speech.inserted(text);
    const typeSize = transfer(inputType + text) - program.lengthBytesUTF8(text);
    program._vexlinTextInput(typeSize);
    wake();
  }

  keyboard.addEventListener('keydown', (event) => {
    if (page.ended || !program) return;
    const held =
      (event.ctrlKey ? modifierBits.ctrl : 0) |
      (event.altKey ? modifierBits.alt : 0) |
      (event.metaKey ? modifierBits.meta : 0) |
      (event.shiftKey ? modifierBits.shift : 0) |
      (event.getModifierState('AltGraph') ? modifierBits.altGraph : 0) |
      (event.isComposing || event.keyCode === 229 ? modifierBits.composing : 0);
    transfer(event.key);
    if (program._vexlinKeyDown(held)) {
      event.preventDefault();
      wake();
    }
  });
  // What the keydown left alone and still types: a phone's keyboard, a
  // paste, a drop, an input method's text once composed. The field itself
  // stays empty.
  keyboard.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    event.preventDefault();
    takeTextInput(event.inputType, event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
  });
  keyboard.addEventListener('compositionend', (event) => {
    takeTextInput('insertCompositionText', event.data ?? '');
    keyboard.value = '';
  });
  keyboard.addEventListener('input', (event) => {
    if (!event.isComposing) keyboard.value = '';
  });
  // Copying with nothing selected copies the screen's text.
  document.addEventListener('copy', (event) => {
    if (window.getSelection()?.toString()) return;
    event.clipboardData.setData('text/plain', page.text);
    event.preventDefault();
  });
  againButton.addEventListener('click', () => window.location.reload());

  window.addEventListener('resize', layout);
  window.visualViewport?.addEventListener('resize', layout);
  // A change of the pixel ratio (a zoom, another monitor) fires no resize everywhere.
  const watchRatio = () => {
    window
      .matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        layout();
        watchRatio();
      }, {once: true});
  };
  watchRatio();
  setInterval(() => {
    ++ticks;
    draw();
  }, blinkMs);

  // The bytes of a data block of the page, given in base64: decoded by the
  // browser where it can, which is many times quicker than a loop.
  function dataBlock(id) {
    const base64 = document.getElementById(id).textContent;
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let index = 0; index < text.length; ++index) bytes[index] = text.charCodeAt(index);
    return bytes;
  }

  // The font and the program load side by side; the first screen waits
  // for the font.
  const font = new FontFace(fontName, dataBlock('font'));
  document.fonts.add(font);
  font.load().then(() => {
    fontReady = true;
    layout();
  });
  // The program's wasm is gzipped inside the page. Written straight into
  // the unpacking stream and read back, it is whole within the page's first
  // turns, sooner than through a Response; compiled and instantiated at
  // once, the program starts without waiting for a turn of the browser's
  // own queue, as an asynchronous compile does.
  const unpacking = new DecompressionStream('gzip');
  const writer = unpacking.writable.getWriter();
  writer.write(dataBlock('program'));
  writer.close();
  const wasm = (async () => {
    const reader = unpacking.readable.getReader();
    const parts = [];
    for (let part = await reader.read(); !part.done; part = await reader.read()) parts.push(part.value);
    const bytes = new Uint8Array(parts.reduce((size, part) => size + part.length, 0));
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    return bytes;
  })();
  createVexlin({
    page,
    instantiateWasm(imports, receiveInstance) {
      wasm.then((bytes) => {
        const module = new WebAssembly.Module(bytes);
        receiveInstance(new WebAssembly.Instance(module, imports), module);
      });
      return {};
    },
  }).then((module) => {
    program = module;
  });

  // The app's page, which links its manifest, has its worker beside it and
  // works offline through it; the one page, from disk or a server, has none.
  if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol) &&
      document.querySelector('link[rel="manifest"]')) {
    navigator.serviceWorker.register('service-worker.js');
  }
})();
