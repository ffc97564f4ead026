// Opening the toolkit on a display, apart from everything else the toolkit
// does, so that a front end without a display can take over.
#pragma once

// Initialises the toolkit on the display that DISPLAY (or a --display
// option, which it removes from `argv`) names. False, with nothing printed
// and nothing else of the toolkit touched, when no display can be opened.
bool OpenDisplay(int* argc, char*** argv);

// Has `handler` called, on the thread that found it out, when the connection
// to the display breaks, in place of the toolkit's own handler, which ends
// the process at once. `handler` must not return. Null puts the toolkit's
// handler back.
using DisplayLossHandler = void (*)();
void SetDisplayLossHandler(DisplayLossHandler handler);
