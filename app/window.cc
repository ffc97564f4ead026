// The wizard window: its frame, buttons and pictures, and page switching.
#include "app/installer_dlg.h"
#include "base/messages.h"
#include "base/text.h"
#include "ui/pictures.h"

namespace {

// The position 0, 0 is only provisional: the button must be a child of the fixed area before
// PlaceButtons can move it, and its place depends on the widths of the buttons to its right.
GtkWidget* CreateWizardButton(GtkWidget* fixed, const char* key) {
  GtkWidget* button = gtk_button_new_with_label(ToMultibyte(GetMessage(key)).c_str());
  gtk_fixed_put(GTK_FIXED(fixed), button, 0, 0);
  return button;
}

// The width a button needs to show its whole label, at least 80 pixels.
int ButtonWidth(GtkWidget* button) {
  // PlaceButtons leaves a fixed width on each button. Without this reset a second call would
  // measure that old width instead of the label, and SetFinishButtons makes such a call after
  // changing the caption of Next.
  gtk_widget_set_size_request(button, -1, -1);
  GtkRequisition natural;
  gtk_widget_size_request(button, &natural);
  return natural.width > 80 ? natural.width : 80;
}

}  // namespace

// Run calls this after Prepare has succeeded and before the first page is shown, since the pages
// are built on fixedArea and sideImage. The window must not outlive the object, whose address the
// signal handlers receive; the destructor destroys a window that is still there.
void CInstallerDlg::BuildWindow() {
  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  GdkGeometry hints = {};
  // Equal minimum and maximum pin the window at 500 x 360. The fixed coordinates below count on
  // that: buttons at y 320 with a height of 30 end at 350, inside the 360.
  hints.min_width = hints.max_width = hints.base_width = width;
  hints.min_height = hints.max_height = hints.base_height = height;
  gtk_window_set_geometry_hints(
      GTK_WINDOW(window), window, &hints,
      static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE | GDK_HINT_BASE_SIZE));
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_MENU);
  iconImage = CreateIconPicture();
  gtk_window_set_icon(GTK_WINDOW(window), iconImage);
  fixedArea = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixedArea);
  // However the window goes, by its close button, by ConfirmCancel or by a termination signal,
  // this handler sets the pointer to null and leaves the main loop, so code that runs after a
  // message box or a loop turn can test `window`.
  g_signal_connect(window, "destroy", G_CALLBACK(OnWindowDestroyed), this);
  g_signal_connect(window, "key_press_event", G_CALLBACK(OnKeyPress), this);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());

  GtkWidget* separator = gtk_hseparator_new();
  gtk_widget_set_size_request(separator, width - 20, 5);
  gtk_fixed_put(GTK_FIXED(fixedArea), separator, 10, 310);
  backButton = CreateWizardButton(fixedArea, "IDS_WIZARD_BACK");
  nextButton = CreateWizardButton(fixedArea, "IDS_WIZARD_NEXT");
  cancelButton = CreateWizardButton(fixedArea, "IDS_WIZARD_CANCEL");
  PlaceButtons();
  gtk_widget_set_can_default(nextButton, TRUE);
  gtk_widget_grab_default(nextButton);
  g_signal_connect(backButton, "clicked", G_CALLBACK(OnBackClicked), this);
  g_signal_connect(nextButton, "clicked", G_CALLBACK(OnNextClicked), this);
  g_signal_connect(cancelButton, "clicked", G_CALLBACK(OnCancelClicked), this);
  // At this point the area holds only the separator and the three buttons. Page widgets come later
  // and are shown and hidden by ShowPage alone.
  gtk_widget_show_all(fixedArea);

  sideImage = CreateSidePicture();
  gtk_widget_show(window);
}

void CInstallerDlg::ShowPage(WizardDialogPage* page) {
  if (currentPage) {
    for (GtkWidget* widget : currentPage->widgets) gtk_widget_hide(widget);
  }
  // A plain pointer is enough: the pages belong to members that keep them for reuse, so the page
  // left behind is still there when the next switch hides its widgets.
  currentPage = page;
  if (page) {
    for (GtkWidget* widget : page->widgets) gtk_widget_show(widget);
    page->OnShow();
  }
}

void CInstallerDlg::PlaceButtons() {
  // 80 x 30 each, Back at (230, 320), Next at (310, 320), Cancel at (410,
  // 320). A label too long for 80 pixels widens its button to the left, so
  // that no caption is cut off and the buttons still end where they did.
  int cancelWidth = ButtonWidth(cancelButton);
  int nextWidth = ButtonWidth(nextButton);
  int backWidth = ButtonWidth(backButton);
  // The layout runs from right to left, each button starting from the edge of the one after it.
  // With a width of 500 and a Cancel of 120, cancelX is 370, nextRight is 350, and 80-pixel
  // buttons put Next at 270 and Back at 190. With all three at 80 the result is 410, 310 and 230.
  // The limit of 390 takes effect only in a wider window.
  int cancelX = width - 10 - cancelWidth;
  int nextRight = cancelX - 20 < 390 ? cancelX - 20 : 390;
  int nextX = nextRight - nextWidth;
  int backX = nextX - backWidth;
  struct {
    GtkWidget* button;
    int x, width;
  } placed[] = {{backButton, backX, backWidth},
                {nextButton, nextX, nextWidth},
                {cancelButton, cancelX, cancelWidth}};
  for (const auto& p : placed) {
    gtk_widget_set_size_request(p.button, p.width, 30);
    gtk_fixed_move(GTK_FIXED(fixedArea), p.button, p.x, 320);
  }
}
