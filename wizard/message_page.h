// The pages that show a text beside the side picture: welcome, success and
// failure.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "wizard/wizard_page.h"

// The side picture and a wrapping text label. Widgets: image, textLabel.
class MessagePage : public WizardDialogPage {
 public:
  MessagePage(GtkWidget* container, GdkPixbuf* sidePicture, const std::u16string& text);
  // Replaces the label's text.
  void SetText(const std::u16string& text);

  GtkWidget* image;
  GtkWidget* textLabel;
};

// The success page: a message page with a check box, ticked at first, that
// asks for the kit's description document at Finish.
class SuccessFinalPage : public MessagePage {
 public:
  SuccessFinalPage(GtkWidget* container, GdkPixbuf* sidePicture, const std::u16string& text);
  bool IsOpenDescriptionChecked() const;

  GtkWidget* checkButton;
};
