/*
 * A wizard page on which the user types a destination directory or picks one in a folder chooser.
 * The entry's text is the only copy of the choice: the getter, the setter and the chooser all work
 * on it, converting between UTF-16 and the locale's encoding where the caller needs it.
 */
#include "ui/dir_select_page.h"

#include "base/messages.h"
#include "base/text.h"

namespace {

// The page itself is the signal's data, so it must outlive any click on the button.
void OnBrowseClicked(GtkButton*, gpointer page) { static_cast<DirSelectPage*>(page)->Browse(); }

}  // namespace

DirSelectPage::DirSelectPage(GtkWidget* container, GdkPixbuf* sidePicture)
    : WizardDialogPage(container) {
  image = CreateSideImage(container, sidePicture);
  AddWidget(image);
  promptLabel = CreateTextLabel(container);
  AddWidget(promptLabel);
  gtk_label_set_text(GTK_LABEL(promptLabel),
                     ToMultibyte(GetMessage("IDS_DESTINATION_PROMPT")).c_str());
  captionLabel = gtk_label_new(ToMultibyte(GetMessage("IDS_TEMPLATE_CATALOG")).c_str());
  AddWidget(captionLabel);
  gtk_fixed_put(GTK_FIXED(container), captionLabel, 170, 255);
  entry = gtk_entry_new();
  AddWidget(entry);
  gtk_widget_set_size_request(entry, 280, 30);
  gtk_fixed_put(GTK_FIXED(container), entry, 170, 275);
  browseButton = gtk_button_new_with_label("...");
  AddWidget(browseButton);
  gtk_widget_set_size_request(browseButton, 30, 30);
  // The entry spans 170 to 450, so 460 leaves a gap of 10 before the button.
  gtk_fixed_put(GTK_FIXED(container), browseButton, 460, 275);
  g_signal_connect(browseButton, "clicked", G_CALLBACK(OnBrowseClicked), this);
}

std::u16string DirSelectPage::GetDirectory() const {
  // The text belongs to the entry and must not be freed; the conversion makes the caller's own
  // copy.
  const gchar* text = gtk_entry_get_text(GTK_ENTRY(entry));
  if (!text) return {};
  return FromMultibyte(text);
}

void DirSelectPage::SetDirectory(const std::u16string& directory) {
  gtk_entry_set_text(GTK_ENTRY(entry), ToMultibyte(directory).c_str());
}

// Runs the chooser in a nested main loop and returns when it is closed. Any response but accept
// leaves the entry as it was.
void DirSelectPage::Browse() {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(chooser), TRUE);
  // Kept alive through the chooser's loop: the window (and the entry in it)
  // may be destroyed meanwhile, and a destroyed entry has no parent.
  g_object_ref(entry);
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT && gtk_widget_get_parent(entry)) {
    // Null for a location that is not a local path: the entry keeps its text.
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      gtk_entry_set_text(GTK_ENTRY(entry), name);
      g_free(name);
    }
  }
  // Released only after the last use of the entry, since this may be the reference that keeps it
  // alive.
  g_object_unref(entry);
  gtk_widget_destroy(chooser);
}
