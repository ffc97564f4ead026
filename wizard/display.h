// Opening the toolkit on a display, apart from everything else the toolkit
// does, so that a front end without a display can take over.
#pragma once

// Initialises the toolkit on the display that DISPLAY (or a --display
// option, which it removes from `argv`) names. False, with nothing printed
// and nothing else of the toolkit touched, when no display can be opened.
bool OpenDisplay(int* argc, char*** argv);
