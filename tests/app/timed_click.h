// Clicks whose display times the test chooses, for rules the toolkit decides
// on the events' own times (double clicks), whatever the machine's load.
#pragma once

#include <cstdint>

// The display's current time in milliseconds, read from a property change on
// a window of the test's own; 0 when the display cannot be reached.
uint32_t DisplayTime();

// Sends the top-level window `windowId` a press and a release of button 1 at
// (x, y) inside it, which is (rootX, rootY) on the screen, both stamped
// `time`. The pointer should already be there: a button counts a click only
// while the pointer has entered it. False when nothing could be sent.
bool SendClickAt(unsigned long windowId, int x, int y, int rootX, int rootY, uint32_t time);
