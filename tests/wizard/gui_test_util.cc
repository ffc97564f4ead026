/*
 * Drives the wizard's GTK windows from tests by answering message boxes, acting on windows as they
 * appear and delivering made-up events. BoxAnswerer and WindowWatch both hand a raw pointer to
 * themselves to a callback and withdraw it in their destructors, so they must outlive the loop
 * turns they serve. The polling in WindowWatch advances only while a main loop runs, be it the
 * code under test's own or IterateUntil.
 */
#include "tests/wizard/gui_test_util.h"

#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>

void InitToolkitForTests() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("LC_ALL", "C.UTF-8", 1);
  // An Xvfb started without -noreset restarts whenever its last client
  // leaves and refuses connections meanwhile: wait until a connection holds,
  // and keep it, so that the server cannot restart under the toolkit.
  gdk_parse_args(nullptr, nullptr);
  // At most 100 tries, 100 ms apart, so about 10 seconds; if none connects, gtk_init_check below
  // reports it.
  for (int i = 0; i < 100 && !gdk_display_open(gdk_get_display_arg_name()); ++i) {
    usleep(100000);
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    fprintf(stderr, "No display: set DISPLAY (the test command starts Xvfb)\n");
    abort();
  }
}

Point PositionIn(GtkWidget* container, GtkWidget* widget) {
  int x = -1, y = -1;
  gtk_container_child_get(GTK_CONTAINER(container), widget, "x", &x, "y", &y, nullptr);
  return {x, y};
}

Point SizeRequest(GtkWidget* widget) {
  int w = -1, h = -1;
  gtk_widget_get_size_request(widget, &w, &h);
  return {w, h};
}

BoxAnswerer::BoxAnswerer(std::vector<int> answers) : answers_(std::move(answers)) {
  SetMessageBoxObserver(Observe, this);
}

BoxAnswerer::~BoxAnswerer() { SetMessageBoxObserver(nullptr, nullptr); }

void BoxAnswerer::Observe(GtkWidget* dialog, void* data) {
  auto* self = static_cast<BoxAnswerer*>(data);
  SeenBox box;
  gchar* text = nullptr;
  g_object_get(dialog, "text", &text, "message-type", &box.type, nullptr);
  box.text = text ? text : "";
  g_free(text);
  const gchar* title = gtk_window_get_title(GTK_WINDOW(dialog));
  box.title = title ? title : "";
  // Names from ATK belong to the accessible object: they are copied, not freed, and may be null.
  const gchar* name = atk_object_get_name(gtk_widget_get_accessible(dialog));
  box.accessibleName = name ? name : "";
  if (GtkWidget* icon = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog))) {
    const gchar* iconName = atk_object_get_name(gtk_widget_get_accessible(icon));
    box.iconName = iconName ? iconName : "";
  }
  GList* buttons =
      gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
  for (GList* b = buttons; b; b = b->next) {
    box.responses.push_back(
        gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), GTK_WIDGET(b->data)));
  }
  g_list_free(buttons);
  // The index before push_back is this box's own; min holds it at the last answer, so one answer
  // serves any number of boxes.
  size_t index = self->seen.size();
  self->seen.push_back(box);
  int answer = self->answers_.empty() ? GTK_RESPONSE_OK
                                      : self->answers_[std::min(index, self->answers_.size() - 1)];
  if (answer == GTK_RESPONSE_DELETE_EVENT) {
    SendDeleteEvent(dialog);  // as the window manager closes it
  } else {
    gtk_dialog_response(GTK_DIALOG(dialog), answer);
  }
}

WindowWatch::WindowWatch(std::function<bool(GtkWidget*)> match, std::function<void(GtkWidget*)> act)
    : match_(std::move(match)), act_(std::move(act)) {
  source_ = g_timeout_add(10, Poll, this);
}

WindowWatch::~WindowWatch() {
  // source_ is 0 once Poll has found its window; GLib complains when an ended source is removed.
  if (source_) g_source_remove(source_);
}

gboolean WindowWatch::Poll(gpointer data) {
  auto* self = static_cast<WindowWatch*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    // The toolkit also lists top-level windows that are not shown; only mapped ones are offered to
    // match_.
    if (gtk_widget_get_mapped(window) && self->match_(window)) found = window;
  }
  g_list_free(windows);
  if (!found) return TRUE;
  // Cleared before act_ because returning FALSE removes the source, and the destructor must not
  // remove it again. acted_ is likewise already true for code that act_ runs, nested loops
  // included.
  self->source_ = 0;
  self->acted_ = true;
  self->act_(found);
  return FALSE;
}

void SendKeyPress(GtkWidget* toplevel, guint keyval) {
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  // gdk_event_free releases the event's window, hence the extra reference. The window must be
  // realized, or there is no GdkWindow to refer to.
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(toplevel)));
  event->key.keyval = keyval;
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  // Key bindings are looked up by hardware key code.
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // The null keymap means the default one, and the first key found is used. No modifier state is
  // set, so a keyval that needs Shift arrives without it.
  if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &keys, &count) && count > 0) {
    event->key.hardware_keycode = keys[0].keycode;
  }
  g_free(keys);
  // Handlers run before this returns, but GTK finishes a button's keyboard activation later, from
  // a timeout; callers then have to turn the loop.
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void SendDeleteEvent(GtkWidget* toplevel) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(toplevel)));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

bool IterateUntil(const std::function<bool()>& done, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The deadline is checked only between iterations, so a handler that blocks can overrun it.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (gtk_events_pending()) {
      gtk_main_iteration_do(FALSE);
    } else {
      // With nothing pending, a 2 ms sleep avoids spinning; timeouts that fall due are picked up
      // on the next pass.
      usleep(2000);
    }
  }
  return true;
}
