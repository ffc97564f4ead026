#include "wizard/message_box.h"

#include "base/text.h"

// The box's text wraps at this width, so that a long path or reason makes the
// box taller, never wider than the wizard.
constexpr int kMessageWidth = 380;

namespace {

MessageBoxObserver g_observer = nullptr;
void* g_observerData = nullptr;

gboolean CallObserver(gpointer dialog) {
  if (g_observer) g_observer(GTK_WIDGET(dialog), g_observerData);
  return FALSE;
}

}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer, void* data) {
  g_observer = observer;
  g_observerData = data;
}

uint32_t MessageBox(CWnd* parent, const std::u16string& text, uint32_t flags) {
  GtkMessageType type = GTK_MESSAGE_OTHER;
  switch (flags & 0xFF000000u) {
    case MESSAGE_ERROR:
      type = GTK_MESSAGE_ERROR;
      break;
    case MESSAGE_QUESTION:
      type = GTK_MESSAGE_QUESTION;
      break;
  }
  std::string message = ToMultibyte(text);
  GtkWindow* owner = nullptr;
  if (parent && parent->GetWindow()) owner = GTK_WINDOW(parent->GetWindow());
  // Kept above the wizard and centred on it; a box that comes before the
  // wizard's window (preparation, recovery) is centred on the screen.
  GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                             message.c_str());
  gtk_window_set_position(GTK_WINDOW(dialog),
                          owner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  if (parent) gtk_window_set_title(GTK_WINDOW(dialog), ToMultibyte(parent->GetTitle()).c_str());
  // Captions from the catalogue, not the toolkit's stock ones, which follow
  // the system's locale instead of the interface language.
  if ((flags & 0xFFu) == BUTTONS_YESNO) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), MnemonicCaption("IDS_BUTTON_NO").c_str(),
                          GTK_RESPONSE_NO);
    gtk_dialog_add_button(GTK_DIALOG(dialog), MnemonicCaption("IDS_BUTTON_YES").c_str(),
                          GTK_RESPONSE_YES);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), MnemonicCaption("IDS_BUTTON_OK").c_str(),
                          GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  }
  GList* labels = gtk_container_get_children(
      GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
  if (labels && GTK_IS_LABEL(labels->data)) {
    GtkWidget* label = GTK_WIDGET(labels->data);
    // A path has no spaces to break at: it breaks between characters.
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    GtkRequisition natural;
    gtk_widget_size_request(label, &natural);
    if (natural.width > kMessageWidth) gtk_widget_set_size_request(label, kMessageWidth, -1);
  }
  g_list_free(labels);
  // Read out as soon as it appears, as a screen reader does with alerts, and
  // named by what it says rather than by the window title all boxes share;
  // its icon is described by the kind of message.
  atk_object_set_role(gtk_widget_get_accessible(dialog), ATK_ROLE_ALERT);
  SetAccessibleName(dialog, message);
  const char* iconKey = type == GTK_MESSAGE_ERROR      ? "IDS_ICON_ERROR"
                        : type == GTK_MESSAGE_QUESTION ? "IDS_ICON_QUESTION"
                                                       : nullptr;
  GtkWidget* icon = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog));
  if (iconKey && icon) SetAccessibleName(icon, PlainCaption(iconKey));

  guint observerSource = 0;
  if (g_observer) {
    observerSource = g_idle_add_full(G_PRIORITY_LOW, CallObserver, dialog, nullptr);
  }
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  // A dialog answered before the observer ran leaves its source behind.
  if (observerSource) g_source_remove_by_user_data(dialog);
  gtk_widget_destroy(dialog);

  switch (response) {
    case GTK_RESPONSE_YES:
      return RESULT_YES;
    case GTK_RESPONSE_NO:
      return RESULT_NO;
    case GTK_RESPONSE_OK:
      return RESULT_OK;
    default:
      return RESULT_NONE;
  }
}
