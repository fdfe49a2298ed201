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
      .replace(/\s*([^\w\s])(?:\s*\1){2,}/g, ',')
      .replace(/\s+/g, ' ')
      .replace(/^[\s,]+|[\s,]+$/g, '');
  }

  // Each message in an element of its own, so that the same words twice
  // in a row (the same error screen again) are still an addition to tell.
  function say(text) {
    const message = document.createElement('p');
    message.textContent = text;
    region.replaceChildren(message);
  }

  return {
    say,
    // The screen's rows; the row (counted from 1) of a prompt that has just
    // been shown, said even when it reads as the last one did (the next
    // page of a table); and the row where the keys being typed are echoed.
    // Either is 0 when there is none.
    screen(lines, promptRow, typingRow) {
      const said = [];
      lines.forEach((line, index) => {
        if ((line === heard[index] && index !== promptRow - 1) || index === typingRow - 1) return;
        const words = spokenRow(line);
        if (words) said.push(words);
      });
      heard = lines;
      if (said.length > 0) say(said.join('\n'));
    },
  };
}
