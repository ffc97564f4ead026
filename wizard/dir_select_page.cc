#include "wizard/dir_select_page.h"

#include "base/messages.h"
#include "base/text.h"

namespace {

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
  // The label names the entry for a screen reader and gives it its mnemonic.
  captionLabel = gtk_label_new_with_mnemonic(MnemonicCaption("IDS_WIZARD_DIRECTORY").c_str());
  AddWidget(captionLabel);
  gtk_fixed_put(GTK_FIXED(container), captionLabel, 170, 255);
  entry = gtk_entry_new();
  AddWidget(entry);
  gtk_widget_set_size_request(entry, 280, 30);
  gtk_fixed_put(GTK_FIXED(container), entry, 170, 275);
  gtk_label_set_mnemonic_widget(GTK_LABEL(captionLabel), entry);
  // Enter in the entry is Next, as anywhere else on the page.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  SetAccessibleName(entry, PlainCaption("IDS_WIZARD_DIRECTORY"));
  browseButton = gtk_button_new_with_label("...");
  AddWidget(browseButton);
  gtk_widget_set_size_request(browseButton, 30, 30);
  gtk_fixed_put(GTK_FIXED(container), browseButton, 460, 275);
  // "..." says nothing to a screen reader; the chooser's title does.
  SetAccessibleName(browseButton, PlainCaption("IDS_CHOOSEDIR_TITLE"));
  gtk_widget_set_tooltip_text(browseButton, PlainCaption("IDS_CHOOSEDIR_TITLE").c_str());
  g_signal_connect(browseButton, "clicked", G_CALLBACK(OnBrowseClicked), this);
}

std::u16string DirSelectPage::GetDirectory() const {
  const gchar* text = gtk_entry_get_text(GTK_ENTRY(entry));
  if (!text) return {};
  return FromMultibyte(text);
}

void DirSelectPage::SetDirectory(const std::u16string& directory) {
  gtk_entry_set_text(GTK_ENTRY(entry), ToMultibyte(directory).c_str());
}

void DirSelectPage::Browse() {
  // Kept above the wizard and centred on it, its captions in the interface
  // language rather than the toolkit's stock ones.
  GtkWidget* toplevel = gtk_widget_get_toplevel(entry);
  GtkWindow* owner = GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      PlainCaption("IDS_CHOOSEDIR_TITLE").c_str(), owner, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
      MnemonicCaption("IDS_BROWSE_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
      MnemonicCaption("IDS_BROWSE_OK").c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_position(GTK_WINDOW(chooser),
                          owner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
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
  g_object_unref(entry);
  gtk_widget_destroy(chooser);
}
