// The page that asks for the template directory.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "wizard/wizard_page.h"

// Widgets: image, promptLabel, captionLabel, entry, browseButton; the "..."
// button opens a folder chooser. All but the image are packed in a column
// beside it, whose boxes the toolkit sizes for the texts in the current font.
class DirSelectPage : public WizardDialogPage {
 public:
  DirSelectPage(GtkWidget* container, GdkPixbuf* sidePicture);
  // Fits the column to the texts in the current font.
  void OnShow() override;

  // The entry's text, decoded from the locale's encoding; "\" is left as is.
  std::u16string GetDirectory() const;
  void SetDirectory(const std::u16string& directory);
  // Runs the folder chooser; an accepted local folder replaces the entry's
  // text, anything else (cancel, close, a location without a local file
  // name) leaves the entry as it was.
  void Browse();

  GtkWidget* image;
  GtkWidget* entry;
  GtkWidget* promptLabel;
  GtkWidget* captionLabel;
  GtkWidget* browseButton;
  GtkWidget* column;  // holds all of them but the image
};
