#include "wizard/dir_select_page.h"

#include "base/messages.h"
#include "base/text.h"

namespace {

// The column right of the picture: as wide as the text pages' label, and
// down to just above the separator.
constexpr int kColumnWidth = 318;
constexpr int kColumnHeight = 295;

void OnBrowseClicked(GtkButton*, gpointer page) { static_cast<DirSelectPage*>(page)->Browse(); }

}  // namespace

DirSelectPage::DirSelectPage(GtkWidget* container, GdkPixbuf* sidePicture)
    : WizardDialogPage(container) {
  image = CreateSideImage(container, sidePicture);
  AddWidget(image);
  // The prompt, the caption and the entry row are packed in a column, so
  // that each takes the room its text needs in any font, and the caption
  // always stands above the entry. The boxes stay shown; the page shows and
  // hides what is in them.
  column = gtk_vbox_new(FALSE, 4);
  gtk_widget_set_size_request(column, kColumnWidth, -1);
  gtk_fixed_put(GTK_FIXED(container), column, 170, 10);
  promptLabel = gtk_label_new(ToMultibyte(GetMessage("IDS_DESTINATION_PROMPT")).c_str());
  gtk_label_set_line_wrap(GTK_LABEL(promptLabel), TRUE);
  gtk_misc_set_alignment(GTK_MISC(promptLabel), 0, 0);
  gtk_widget_set_size_request(promptLabel, kColumnWidth, -1);
  AddWidget(promptLabel);
  announcedLabel = promptLabel;
  gtk_box_pack_start(GTK_BOX(column), promptLabel, TRUE, TRUE, 0);
  // The label names the entry for a screen reader and gives it its mnemonic.
  captionLabel = gtk_label_new_with_mnemonic(MnemonicCaption("IDS_WIZARD_DIRECTORY").c_str());
  gtk_misc_set_alignment(GTK_MISC(captionLabel), 0, 0.5);
  AddWidget(captionLabel);
  gtk_box_pack_start(GTK_BOX(column), captionLabel, FALSE, FALSE, 0);
  GtkWidget* row = gtk_hbox_new(FALSE, 10);
  gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
  entry = gtk_entry_new();
  AddWidget(entry);
  gtk_box_pack_start(GTK_BOX(row), entry, TRUE, TRUE, 0);
  gtk_label_set_mnemonic_widget(GTK_LABEL(captionLabel), entry);
  // Enter in the entry is Next, as anywhere else on the page.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  SetAccessibleName(entry, PlainCaption("IDS_WIZARD_DIRECTORY"));
  browseButton = gtk_button_new_with_label("...");
  AddWidget(browseButton);
  gtk_widget_set_size_request(browseButton, 30, -1);
  gtk_box_pack_start(GTK_BOX(row), browseButton, FALSE, FALSE, 0);
  // "..." says nothing to a screen reader; the chooser's title does.
  SetAccessibleName(browseButton, PlainCaption("IDS_CHOOSEDIR_TITLE"));
  gtk_widget_set_tooltip_text(browseButton, PlainCaption("IDS_CHOOSEDIR_TITLE").c_str());
  g_signal_connect(browseButton, "clicked", G_CALLBACK(OnBrowseClicked), this);
  gtk_widget_show(row);
  gtk_widget_show(column);
}

void DirSelectPage::OnShow() {
  // In the usual fonts the entry sits at the foot of the page, above the
  // buttons, with the prompt taking the rest; a larger font makes the column
  // as tall as its texts need. Measured now that its widgets are shown.
  gtk_widget_set_size_request(column, kColumnWidth, -1);
  GtkRequisition natural;
  gtk_widget_size_request(column, &natural);
  if (natural.height < kColumnHeight) {
    gtk_widget_set_size_request(column, kColumnWidth, kColumnHeight);
  }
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
