// Helpers for tests that use the real toolkit on a display (Xvfb in CI).
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "wizard/message_box.h"

// Initialises the toolkit once per test program, in a UTF-8 locale.
void InitToolkitForTests();

// Position of `widget` inside the fixed container `container`.
struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
Point PositionIn(GtkWidget* container, GtkWidget* widget);
Point SizeRequest(GtkWidget* widget);

// What a message box showed, as seen through the test seam.
struct SeenBox {
  std::string text;
  std::string title;
  GtkMessageType type;
  std::vector<int> responses;  // of its buttons, in order
  std::string accessibleName;  // what a screen reader calls the box
  std::string iconName;        // and its icon; empty without one
};

// Answers every message box with the next of `answers` (the last one repeats)
// and records what each box showed. Restores the user's answer when it goes.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<int> answers);
  ~BoxAnswerer();
  std::vector<SeenBox> seen;

 private:
  static void Observe(GtkWidget* dialog, void* self);
  std::vector<int> answers_;
};

// Polls the toolkit's mapped top-level windows from the toolkit's loop until
// one satisfies `match`, then calls `act` with it once. Stops polling when it
// goes.
class WindowWatch {
 public:
  WindowWatch(std::function<bool(GtkWidget*)> match, std::function<void(GtkWidget*)> act);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  bool acted() const { return acted_; }

 private:
  static gboolean Poll(gpointer self);
  std::function<bool(GtkWidget*)> match_;
  std::function<void(GtkWidget*)> act_;
  guint source_ = 0;
  bool acted_ = false;
};

// Delivers a key press or a window manager's close request to a top-level
// window as the display would.
void SendKeyPress(GtkWidget* toplevel, guint keyval);
void SendDeleteEvent(GtkWidget* toplevel);

// Turns the toolkit's loop until `done` or `timeoutMs` passed; returns `done`.
bool IterateUntil(const std::function<bool()>& done, int timeoutMs = 10000);
