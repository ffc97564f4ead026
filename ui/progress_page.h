// The page shown while the kit is copied: a status line and a progress bar.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "ui/wizard_page.h"

// Widgets: statusLabel, progressBar. No side picture.
class ProgressPage : public WizardDialogPage {
 public:
  ProgressPage(GtkWidget* container, int barWidth);
  // Shows the finish text at exactly 100, the start text otherwise, or the
  // rollback text while a failed run is undone, and the bar at percentage / 100.
  void Update(int32_t percentage, bool rollingBack = false);

  GtkWidget* statusLabel;
  GtkWidget* progressBar;
  std::string startText;   // locale's encoding
  std::string finishText;  // locale's encoding
  std::string rollbackText;  // locale's encoding

 private:
  // What is on screen, so that a repeated value costs no redraw.
  const std::string* shownText_ = nullptr;
  double shownFraction_ = -1;
};
