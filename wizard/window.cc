// The wizard window: its frame, buttons and pictures, and page switching.
#include "base/messages.h"
#include "base/text.h"
#include "wizard/installer_dlg.h"
#include "wizard/pictures.h"

namespace {

GtkWidget* CreateWizardButton(GtkWidget* fixed, const char* key) {
  GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicCaption(key).c_str());
  // Named from the start: the toolkit tells a reader of a new name only
  // when the accessible had one before (Next becoming Finish).
  SetAccessibleName(button, PlainCaption(key));
  gtk_fixed_put(GTK_FIXED(fixed), button, 0, 0);
  return button;
}

// Room left on each side of a caption inside its button's border.
constexpr int kCaptionPadding = 8;

// The width a button needs to show its whole label with some room on either
// side, at least 80 pixels.
int ButtonWidth(GtkWidget* button) {
  gtk_widget_set_size_request(button, -1, -1);
  GtkRequisition natural;
  gtk_widget_size_request(button, &natural);
  int width = natural.width + 2 * kCaptionPadding;
  return width > 80 ? width : 80;
}

}  // namespace

void CInstallerDlg::BuildWindow() {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  GdkGeometry hints = {};
  hints.min_width = hints.max_width = hints.base_width = width_;
  hints.min_height = hints.max_height = hints.base_height = height_;
  gtk_window_set_geometry_hints(
      GTK_WINDOW(window_), window_, &hints,
      static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE | GDK_HINT_BASE_SIZE));
  gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_MENU);
  iconImage_ = CreateIconPicture();
  gtk_window_set_icon(GTK_WINDOW(window_), iconImage_);
  fixedArea_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window_), fixedArea_);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnWindowDestroyed), this);
  g_signal_connect(window_, "key_press_event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
  gtk_window_set_title(GTK_WINDOW(window_), title_.c_str());
  pageArea_ = gtk_fixed_new();
  gtk_widget_set_size_request(pageArea_, width_, 310);
  gtk_fixed_put(GTK_FIXED(fixedArea_), pageArea_, 0, 0);

  GtkWidget* separator = gtk_hseparator_new();
  gtk_widget_set_size_request(separator, width_ - 20, 5);
  gtk_fixed_put(GTK_FIXED(fixedArea_), separator, 10, 310);
  backButton_ = CreateWizardButton(fixedArea_, "IDS_WIZARD_BACK");
  nextButton_ = CreateWizardButton(fixedArea_, "IDS_WIZARD_NEXT");
  cancelButton_ = CreateWizardButton(fixedArea_, "IDS_WIZARD_CANCEL");
  PlaceButtons();
  gtk_widget_set_can_default(nextButton_, TRUE);
  gtk_widget_grab_default(nextButton_);
  g_signal_connect(backButton_, "clicked", G_CALLBACK(OnBackClicked), this);
  g_signal_connect(nextButton_, "clicked", G_CALLBACK(OnNextClicked), this);
  g_signal_connect(cancelButton_, "clicked", G_CALLBACK(OnCancelClicked), this);
  gtk_widget_show_all(fixedArea_);

  sideImage_ = CreateSidePicture();
  gtk_widget_show(window_);
}

void CInstallerDlg::ShowPage(WizardDialogPage* page, GtkWidget* focus) {
  if (currentPage_) {
    for (GtkWidget* widget : currentPage_->widgets) gtk_widget_hide(widget);
  }
  currentPage_ = page;
  pageSwitchTime_ = gtk_get_current_event_time();
  if (page) {
    for (GtkWidget* widget : page->widgets) gtk_widget_show(widget);
    page->OnShow();
  }
  // Where a keyboard or screen reader user goes on from. A reader says the
  // focused control with its description: the page's text, which the user
  // would otherwise hear only by exploring the window.
  if (focus && gtk_widget_get_visible(focus) && gtk_widget_get_sensitive(focus)) {
    if (page && page->announcedLabel) {
      atk_object_set_description(gtk_widget_get_accessible(focus),
                                 gtk_label_get_text(GTK_LABEL(page->announcedLabel)));
    }
    gtk_widget_grab_focus(focus);
  }
}

bool CInstallerDlg::TooSoonAfterPageSwitch() const {
  guint32 now = gtk_get_current_event_time();
  if (pageSwitchTime_ == GDK_CURRENT_TIME || now == GDK_CURRENT_TIME) return false;
  gint doubleClickTime = 250;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickTime, nullptr);
  // Display times are unsigned and wrap: an earlier event gives a huge
  // difference, which is not too soon.
  return now - pageSwitchTime_ < static_cast<guint32>(doubleClickTime);
}

void CInstallerDlg::PlaceButtons() {
  // 80 x 30 each, Back at (230, 320), Next at (310, 320), Cancel at (410,
  // 320). A label too long for 80 pixels widens its button to the left, so
  // that no caption is cut off and the buttons still end where they did.
  int cancelWidth = ButtonWidth(cancelButton_);
  int nextWidth = ButtonWidth(nextButton_);
  int backWidth = ButtonWidth(backButton_);
  int cancelX = width_ - 10 - cancelWidth;
  int nextRight = cancelX - 20 < 390 ? cancelX - 20 : 390;
  int nextX = nextRight - nextWidth;
  int backX = nextX - backWidth;
  struct {
    GtkWidget* button;
    int x, width;
  } placed[] = {{backButton_, backX, backWidth},
                {nextButton_, nextX, nextWidth},
                {cancelButton_, cancelX, cancelWidth}};
  for (const auto& p : placed) {
    gtk_widget_set_size_request(p.button, p.width, 30);
    gtk_fixed_move(GTK_FIXED(fixedArea_), p.button, p.x, 320);
  }
}
