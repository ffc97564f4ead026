#include "wizard/display.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <unistd.h>

namespace {

// Xlib's handler takes no data of its own.
DisplayLossHandler g_handler = nullptr;
XIOErrorHandler g_toolkitHandler = nullptr;

int CallHandler(Display*) {
  g_handler();
  _exit(1);  // the handler must not return; Xlib would end the process anyway
}

}  // namespace

bool OpenDisplay(int* argc, char*** argv) { return gtk_init_check(argc, argv); }

void SetDisplayLossHandler(DisplayLossHandler handler) {
  if (handler && !g_handler) {
    g_toolkitHandler = XSetIOErrorHandler(CallHandler);
  } else if (!handler && g_handler) {
    XSetIOErrorHandler(g_toolkitHandler);
    g_toolkitHandler = nullptr;
  }
  g_handler = handler;
}
