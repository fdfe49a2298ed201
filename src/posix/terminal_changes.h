#pragma once

#include <termios.h>

#include <optional>

#include "posix/terminal_output.h"

namespace vexlin {

// The one record of what the program has changed on its terminal, in the
// order it changed it. Every way out (the normal end, the end of input, an
// ending signal, Ctrl-Z, a crash) undoes it the same way, last change
// first. A change is recorded before it is made, so that an interruption in
// between still undoes it; recording a change already recorded does
// nothing. The record is plain data in static storage, so a signal handler
// can undo it with write and tcsetattr alone.

// Raw mode on `fd`: undone by putting `original` back.
void recordRawMode(int fd, const termios& original);
// Drawing on the terminal behind `fd`: the screen drawn, the cursor hidden
// and colours set, in that order.
void recordDrawing(int fd);

// How undoing may go: waiting lets the output drain before the modes change
// and goes on after short writes; at once is a signal handler's: the bytes
// that put the display back take the place of the output still queued
// when they cannot go in beside it, wait for room for a second at most,
// and the modes change at once.
enum class UndoPace { waiting, atOnce };

// Whether the process is in the foreground of every terminal a change was
// made on. A job in the background leaves the terminal to the one in the
// foreground: its modes are that job's now.
bool changedTerminalsInForeground();

// Undoes every recorded change, last first, and forgets them. With
// `keptCursor` (a normal end) the last screen stays and the cursor is shown
// at that place in it; otherwise the cursor goes below the screen.
void undoTerminalChanges(std::optional<CursorPlace> keptCursor, UndoPace pace);

}  // namespace vexlin
