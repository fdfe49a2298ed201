'use strict';
// The page's side of vexlin: draws each screen that the program shows on the
// canvas, keeps its rows as text for screen readers, and hands the keyboard's
// events and the text field's input to the program (page_front_end.cpp).
(() => {
  const rows = 25;
  const columns = 80;
  // The text mode's cell of 9x16 dots.
  const cellAspect = 9 / 16;
  const blinkMs = 267;  // the cursor's half period; blinking text takes two
  const fontName = 'vexlin screen';
  const fontFamily = `"${fontName}"`;
  // As page_front_end.cpp numbers them.
  const modifierBits = {ctrl: 1, alt: 2, meta: 4, shift: 8, altGraph: 16, composing: 32};

  const canvas = document.getElementById('cells');
  const keyboard = document.getElementById('keyboard');
  const rowList = document.getElementById('rows');
  const entryRow = document.getElementById('entry');
  const endedLine = document.getElementById('ended');
  const context = canvas.getContext('2d', {alpha: false});
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  const rowElements = [];
  for (let row = 0; row < rows; ++row) {
    rowElements.push(rowList.appendChild(document.createElement('div')));
  }

  let program = null;
  let wakeProgram = null;
  let glyphs = [];
  let reachesTheEdges = [];
  let colours = [];
  let fontReady = false;
  let geometry = null;
  // What the canvas shows: two bytes a cell as the program gives them, and
  // the blink phase each cell was drawn in; null while nothing is known.
  let drawnCells = null;
  const drawnPhases = new Uint8Array(rows * columns);
  let drawnCursor = -1;
  let ticks = 0;

  // The page object: what the program calls (Module.page), and what a test
  // or a curious reader can look at as window.vexlin.
  const page = {
    cells: new Uint8Array(2 * rows * columns),
    cursor: {row: 1, column: 1, visible: false},
    text: '',
    entries: 0,
    ended: false,
    firstScreenMs: null,
    lastDrawnMs: null,

    start(codeGlyphs, palette) {
      glyphs = Array.from(codeGlyphs, (point) => String.fromCodePoint(point));
      reachesTheEdges = Array.from(codeGlyphs, (point) => point >= 0x2500 && point <= 0x259f);
      colours = Array.from(palette, (rgb) => '#' + rgb.toString(16).padStart(6, '0'));
    },

    show(cells, cursorRow, cursorColumn, cursorVisible, entryBegins, text) {
      page.cells.set(cells);
      page.cursor = {row: cursorRow, column: cursorColumn, visible: cursorVisible};
      if (entryBegins) ++page.entries;
      showText(text);
      draw();
    },

    // The last screen stays, with the cursor shown where it was.
    endRun(cursorRow, cursorColumn) {
      page.ended = true;
      page.cursor = {row: cursorRow, column: cursorColumn, visible: true};
      keyboard.readOnly = true;
      endedLine.hidden = false;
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

  function showText(text) {
    page.text = text;
    const lines = text.split('\n');
    for (let row = 0; row < rows; ++row) {
      if (rowElements[row].textContent !== lines[row]) rowElements[row].textContent = lines[row];
    }
    // The row being typed on is announced as it changes.
    const typing = page.cursor.visible ? lines[page.cursor.row - 1] : '';
    if (entryRow.textContent !== typing) entryRow.textContent = typing;
  }

  // The largest 80x25 screen that fits the window with cells of whole
  // device pixels, so that every cell edge falls on a pixel at any ratio.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const below = document.getElementById('about').offsetHeight + 40;
    const width = Math.max(document.documentElement.clientWidth - 16, 80) * ratio;
    const height = Math.max(window.innerHeight - below, 25) * ratio;
    const cellHeight = Math.max(2, Math.floor(Math.min(height / rows, width / columns / cellAspect)));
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
      cellWidth,
      cellHeight,
      baseline: (box.fontBoundingBoxAscent * fontSize) / 100,
      stretch: cellWidth / ((box.width * fontSize) / 100),
      font: `${fontSize}px ${fontFamily}`,
    };
    context.font = geometry.font;
    drawnCells = null;
    draw();
  }

  function blinkOn() {
    return reducedMotion.matches || ticks % 4 < 2;
  }
  function cursorOn() {
    return reducedMotion.matches || page.ended || ticks % 2 === 0;
  }

  // Draws the cells that differ from what the canvas shows.
  function draw() {
    if (!fontReady || !geometry || glyphs.length === 0) return;
    const phase = blinkOn() ? 1 : 0;
    const cursor = page.cursor.visible ? (page.cursor.row - 1) * columns + page.cursor.column - 1 : -1;
    const full = drawnCells === null;
    for (let index = 0; index < rows * columns; ++index) {
      const code = page.cells[2 * index];
      const attribute = page.cells[2 * index + 1];
      const blinking = (attribute & 0x80) !== 0;
      const changed =
        full ||
        drawnCells[2 * index] !== code ||
        drawnCells[2 * index + 1] !== attribute ||
        (blinking && drawnPhases[index] !== phase) ||
        index === cursor ||
        index === drawnCursor;
      if (!changed) continue;
      drawCell(index, code, attribute, !blinking || phase === 1, index === cursor && cursorOn());
      drawnPhases[index] = phase;
    }
    drawnCells = page.cells.slice();
    drawnCursor = cursor;
    page.lastDrawnMs = performance.now();
    if (page.firstScreenMs === null && page.entries > 0) page.firstScreenMs = page.lastDrawnMs;
  }

  function drawCell(index, code, attribute, glyphShown, cursorShown) {
    const {cellWidth, cellHeight} = geometry;
    const x = (index % columns) * cellWidth;
    const y = Math.floor(index / columns) * cellHeight;
    const foreground = colours[attribute & 0x0f];
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = colours[(attribute >> 4) & 0x07];
    context.fillRect(x, y, cellWidth, cellHeight);
    if (glyphShown && code !== 0 && code !== 32) {
      // Line and block glyphs reach the cell's edges, where smoothing would
      // spill into the next cell.
      const clipped = reachesTheEdges[code];
      if (clipped) {
        context.save();
        context.beginPath();
        context.rect(x, y, cellWidth, cellHeight);
        context.clip();
      }
      context.fillStyle = foreground;
      context.setTransform(geometry.stretch, 0, 0, 1, x, y + geometry.baseline);
      context.fillText(glyphs[code], 0, 0);
      if (clipped) context.restore();
    }
    // The text mode's cursor: the cell's two bottom lines of sixteen.
    if (cursorShown) {
      const height = Math.max(1, Math.round(cellHeight / 8));
      context.fillStyle = foreground;
      context.fillRect(x, y + cellHeight - height, cellWidth, height);
    }
  }

  function transfer(text) {
    const size = program.lengthBytesUTF8(text);
    program.stringToUTF8(text, program._vexlinTransferBuffer(size), size + 1);
    return size;
  }

  function takeTextInput(inputType, text) {
    if (page.ended || !program) return;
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
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  window.addEventListener('resize', layout);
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

  // The bytes of a data block of the page, given in base64.
  function dataBlock(id) {
    const text = atob(document.getElementById(id).textContent);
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
  // The program's wasm is gzipped inside the page; it compiles as it is unpacked.
  const wasm = new Response(
    new Blob([dataBlock('program')]).stream().pipeThrough(new DecompressionStream('gzip')),
    {headers: {'content-type': 'application/wasm'}},
  );
  createVexlin({
    page,
    instantiateWasm(imports, receiveInstance) {
      WebAssembly.instantiateStreaming(wasm, imports).then((result) =>
        receiveInstance(result.instance, result.module),
      );
      return {};
    },
  }).then((module) => {
    program = module;
  });
  keyboard.focus();
})();
