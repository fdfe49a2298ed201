'use strict';
// What a screen reader hears of vexlin's screens, told through a live
// region of the page: when a screen appears, each of its rows that changed,
// in reading order, once; while an entry is typed, nothing, since the
// reader echoes each key itself (and hearing its row again at every key
// would say each key twice).
function createSpeech(region) {
  let heard = [];

  // A row as it is said. At a reader's usual punctuation the brackets of a
  // default are not spoken, so that "[ 0 ]  ? -25" would be heard as "zero
  // minus twenty-five": the default is named in words. A run of one sign
  // repeated, a rule ("*****") or a leader ("1 . . . Quit"), is drawing,
  // said as a pause at most.
  function spokenRow(line) {
    return line
      .replace(/\[\s*(\S+)\s*\]/g, 'default $1,')
      .replace(/^\s*([^\w\s])(?:\s*\1){2,}\s*$/, '')
      .replace(/\s*([^\w\s])(?:\s*\1){2,}\s*/g, ', ')
      .replace(/\s+/g, ' ')
      .trim();
  }

  // Each message in an element of its own, so that the same words twice
  // in a row (the same error screen again) are still an addition to tell.
  // A reader drops what a page said before it had handled the page's load
  // (Orca empties its queue then), which it does a moment after the load
  // itself: until then the latest message waits.
  const settleMs = 500;
  let settled = false;
  let waiting = null;
  const settle = () => setTimeout(() => {
    settled = true;
    if (waiting) region.replaceChildren(waiting);
  }, settleMs);
  if (document.readyState === 'complete') settle();
  else window.addEventListener('load', settle, {once: true});

  function say(text) {
    const message = document.createElement('p');
    message.textContent = text;
    if (settled) region.replaceChildren(message);
    else waiting = message;
  }

  return {
    // Text that came in whole, pasted or dropped, of which a reader echoes
    // no key.
    inserted(text) {
      if (text.trim()) say(text.trim());
    },
    // The screen's rows; the row (counted from 1) of a prompt that has just
    // been shown, said even when it reads as the last one did (the next
    // page of a table); and the row where the keys being typed are echoed.
    // Either is 0 when there is none.
    screen(lines, promptRow, typingRow) {
      let said = '';
      let lastRow = -1;
      lines.forEach((line, index) => {
        if ((line === heard[index] && index !== promptRow - 1) || index === typingRow - 1) return;
        const words = spokenRow(line);
        if (!words) return;
        // One line of text: speech-dispatcher's generic module was seen to
        // say parts of a message of several lines twice. A row right under
        // the last one that begins at the edge goes on with its text (the
        // instructions' paragraphs); any other row is a sentence of its own.
        const goesOn = index === lastRow + 1 && /^\S/.test(line);
        if (said && !goesOn && !/[.?!:]$/.test(said)) said += '.';
        said += (said ? ' ' : '') + words;
        lastRow = index;
      });
      heard = lines;
      if (said) say(said);
    },
  };
}
