// The window interface of the installer and the base of the wizard's pages.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

// A window that message boxes take their title from.
class CWnd {
 public:
  virtual ~CWnd() = default;
  // The window title, in UTF-16.
  virtual std::u16string GetTitle() = 0;
  // The top-level window that boxes are kept above and centred on; null
  // before it exists.
  virtual GtkWidget* GetWindow() { return nullptr; }
};

// A page of the wizard: a set of widgets in the window's fixed container that
// are shown and hidden together. The page does not own the container.
class WizardDialogPage {
 public:
  explicit WizardDialogPage(GtkWidget* container) : container(container) {}
  virtual ~WizardDialogPage() = default;
  WizardDialogPage(const WizardDialogPage&) = delete;
  WizardDialogPage& operator=(const WizardDialogPage&) = delete;

  // Called each time after the page has become the current page.
  virtual void OnShow() {}
  // Appends `widget` to the widgets that are shown and hidden with the page.
  void AddWidget(GtkWidget* widget) { widgets.push_back(widget); }

  GtkWidget* container;
  std::vector<GtkWidget*> widgets;  // in creation order
  // The label whose text is the page's message, announced when the page
  // comes (as the focused control's description); null for none.
  GtkWidget* announcedLabel = nullptr;
};

// The large wrapping label shared by the text pages: empty, 318 x 250 pixels
// at (170, 10), text from the top left, so that it keeps the same distance
// from the window's right edge as from the picture. The caller adds it to its
// widgets.
GtkWidget* CreateTextLabel(GtkWidget* container);

// A new image widget showing `picture`, put at (0, 0) of `container`.
GtkWidget* CreateSideImage(GtkWidget* container, GdkPixbuf* picture);

// The catalogue's text for `key` as a toolkit caption with a mnemonic: "&x"
// marks x, "&&" stands for "&", and a "_" of the text is kept literal.
std::string MnemonicCaption(const char* key);
// The same text as a screen reader says it: the marks taken out.
std::string PlainCaption(const char* key);

// Names `widget` for the accessibility tree (a screen reader says the name).
void SetAccessibleName(GtkWidget* widget, const std::string& name);
