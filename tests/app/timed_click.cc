// Kept apart from the tests: Xlib's names (Window, Status, None) clash with
// theirs.
#include "tests/app/timed_click.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <initializer_list>

namespace {

// One connection per call: the caller is a test, not a hot path.
class Connection {
 public:
  Connection() : display(XOpenDisplay(nullptr)) {}
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display;
};

}  // namespace

uint32_t DisplayTime() {
  Connection c;
  if (!c.display) return 0;
  // Any property change is stamped with the server's time; an unmapped
  // window of our own keeps it from anyone else.
  ::Window own = XCreateSimpleWindow(c.display, DefaultRootWindow(c.display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(c.display, own, PropertyChangeMask);
  Atom atom = XInternAtom(c.display, "TIMED_CLICK_NOW", False);
  XChangeProperty(c.display, own, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(c.display, own, PropertyChangeMask, &event);
  uint32_t time = static_cast<uint32_t>(event.xproperty.time);
  XDestroyWindow(c.display, own);
  return time;
}

bool SendClickAt(unsigned long windowId, int x, int y, int rootX, int rootY, uint32_t time) {
  Connection c;
  if (!c.display) return false;
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent event = {};
    XButtonEvent& b = event.xbutton;
    b.type = type;
    b.display = c.display;
    b.window = windowId;
    b.root = DefaultRootWindow(c.display);
    b.subwindow = 0;
    b.time = time;
    b.x = x;
    b.y = y;
    b.x_root = rootX;
    b.y_root = rootY;
    b.state = type == ButtonRelease ? Button1Mask : 0;
    b.button = Button1;
    b.same_screen = True;
    // Mask 0: to the client that made the window, the installer.
    if (!XSendEvent(c.display, windowId, False, 0, &event)) return false;
  }
  // Delivered before whatever the test sends next through other connections.
  XSync(c.display, False);
  return true;
}
