/*
 * Builds the text pages from a side picture and a wrapping label, with a check box added on the
 * success page, each registered through AddWidget so that it shows and hides with its page.
 */
#include "wizard/message_page.h"

#include "base/messages.h"
#include "base/text.h"

MessagePage::MessagePage(GtkWidget* container, GdkPixbuf* sidePicture, const std::u16string& text)
    : WizardDialogPage(container) {
  image = CreateSideImage(container, sidePicture);
  AddWidget(image);
  textLabel = CreateTextLabel(container);
  AddWidget(textLabel);
  announcedLabel = textLabel;
  SetText(text);
}

void MessagePage::SetText(const std::u16string& text) {
  gtk_label_set_text(GTK_LABEL(textLabel), ToMultibyte(text).c_str());
}

SuccessFinalPage::SuccessFinalPage(GtkWidget* container, GdkPixbuf* sidePicture,
                                   const std::u16string& text)
    : MessagePage(container, sidePicture, text) {
  checkButton =
      gtk_check_button_new_with_mnemonic(MnemonicCaption("IDS_SUCCESS_OPENDESCR").c_str());
  AddWidget(checkButton);
  // A long caption wraps inside the window instead of running past its edge.
  GtkWidget* caption = gtk_bin_get_child(GTK_BIN(checkButton));
  gtk_label_set_line_wrap(GTK_LABEL(caption), TRUE);
  gtk_widget_set_size_request(caption, 300, -1);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(checkButton), TRUE);
  // The text label spans y 10 to 260, so the box lies over its lower part: text taller than 160
  // pixels would run into it.
  gtk_fixed_put(GTK_FIXED(container), checkButton, 170, 170);
}

bool SuccessFinalPage::IsOpenDescriptionChecked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(checkButton));
}
