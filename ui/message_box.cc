/*
 * Shows a modal message dialog, waits for the answer and maps it to a result code. A registered
 * observer is handed each dialog from an idle callback, once the dialog's own loop is running.
 */
#include "ui/message_box.h"

#include "base/text.h"

namespace {

MessageBoxObserver g_observer = nullptr;
void* g_observerData = nullptr;

// Looks at the observer again, as it may have been cleared since the callback was queued. FALSE
// removes the source, so it runs once per dialog.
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
  // The top byte of the flags picks the icon and the low byte the buttons; other icon values keep
  // GTK_MESSAGE_OTHER.
  switch (flags & 0xFF000000u) {
    case MESSAGE_ERROR:
      type = GTK_MESSAGE_ERROR;
      break;
    case MESSAGE_QUESTION:
      type = GTK_MESSAGE_QUESTION;
      break;
  }
  GtkButtonsType buttons = (flags & 0xFFu) == BUTTONS_YESNO ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK;
  std::string message = ToMultibyte(text);
  // Passed through "%s" so that a percent sign in the text is shown as it is.
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, buttons, "%s", message.c_str());
  if (parent) gtk_window_set_title(GTK_WINDOW(dialog), ToMultibyte(parent->GetTitle()).c_str());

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
    // Closing the window without pressing a button ends here.
    default:
      return RESULT_NONE;
  }
}
