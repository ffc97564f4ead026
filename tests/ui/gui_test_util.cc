/*
 * Drives a GTK interface from tests without a user. BoxAnswerer registers itself as the message
 * box observer; its static Observe records a box and then responds to it. WhenWindowAppears leaves
 * a timeout source behind that polls for a matching window, which works only while a main loop
 * turns, for instance in IterateUntil.
 */
#include "tests/ui/gui_test_util.h"

#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <memory>

void InitToolkitForTests() {
  static bool done = false;
  if (done) return;
  done = true;
  // Must come before gtk_init_check, which takes the locale from the environment.
  setenv("LC_ALL", "C.UTF-8", 1);
  if (!gtk_init_check(nullptr, nullptr)) {
    fprintf(stderr, "No display: set DISPLAY (the test command starts Xvfb)\n");
    abort();
  }
}

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/setup-test-XXXXXX";
  char* made = mkdtemp(pattern.data());
  if (!made) abort();
  path_ = made;
}

TempDir::~TempDir() {
  std::string command = "rm -rf '" + path_ + "'";
  if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", path_.c_str());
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
  // g_object_get hands out a copy of the text, which is freed below; the title further down
  // belongs to the window and is not.
  g_object_get(dialog, "text", &text, "message-type", &box.type, nullptr);
  box.text = text ? text : "";
  g_free(text);
  const gchar* title = gtk_window_get_title(GTK_WINDOW(dialog));
  box.title = title ? title : "";
  GList* buttons =
      gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
  for (GList* b = buttons; b; b = b->next) {
    box.responses.push_back(
        gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), GTK_WIDGET(b->data)));
  }
  g_list_free(buttons);
  // Taken before push_back, so it is this box's own index. With answers {NO, YES}, boxes 0, 1 and
  // 2 get NO, YES and YES; with no answers, a box gets OK.
  size_t index = self->seen.size();
  self->seen.push_back(box);
  int answer = self->answers_.empty() ? GTK_RESPONSE_OK
                                      : self->answers_[std::min(index, self->answers_.size() - 1)];
  if (answer == GTK_RESPONSE_DELETE_EVENT) {
    // As the window manager closes it.
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // gdk_event_free drops a reference to the window, so the event needs one of its own.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
  } else {
    gtk_dialog_response(GTK_DIALOG(dialog), answer);
  }
}

namespace {

// State of one poll, owned by its timeout source and deleted through FreeWatch.
struct Watch {
  std::function<bool(GtkWidget*)> match;
  std::function<void(GtkWidget*)> act;
  std::chrono::steady_clock::time_point deadline;
};

gboolean PollWindows(gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    if (gtk_widget_get_mapped(window) && watch->match(window)) found = window;
  }
  g_list_free(windows);
  if (found) {
    // FALSE then ends the source. GLib does not dispatch a running source again from a nested
    // loop, so act may turn the loop itself.
    watch->act(found);
    return FALSE;
  }
  // Past the deadline the watch ends silently, without a call to act.
  return std::chrono::steady_clock::now() < watch->deadline;
}

void FreeWatch(gpointer data) { delete static_cast<Watch*>(data); }

}  // namespace

guint WhenWindowAppears(std::function<bool(GtkWidget*)> match, std::function<void(GtkWidget*)> act,
                        int timeoutMs) {
  auto* watch = new Watch{std::move(match), std::move(act),
                          std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs)};
  return g_timeout_add_full(G_PRIORITY_DEFAULT, 20, PollWindows, watch, FreeWatch);
}

bool IterateUntil(const std::function<bool()>& done, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // done is asked before the clock, so a condition that already holds succeeds even with a timeout
  // of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (gtk_events_pending()) {
      gtk_main_iteration_do(FALSE);
    } else {
      usleep(2000);
    }
  }
  return true;
}
