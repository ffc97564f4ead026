#include "wizard/modal_dialog.h"

#include <gtk/gtk.h>

void DismissModalDialogs() {
  GList* windows = gtk_window_list_toplevels();
  // Held while answering: a dialog's caller may destroy it as soon as its
  // loop has been told to end.
  for (GList* w = windows; w; w = w->next) g_object_ref(w->data);
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window)) {
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_NONE);
    }
  }
  for (GList* w = windows; w; w = w->next) g_object_unref(w->data);
  g_list_free(windows);
}
