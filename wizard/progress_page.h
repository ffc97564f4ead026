// The page shown while the kit is copied: a status line and a progress bar.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "wizard/wizard_page.h"

// Widgets: statusLabel (its last line just above the bar), progressBar. No
// side picture.
class ProgressPage : public WizardDialogPage {
 public:
  ProgressPage(GtkWidget* container, int barWidth);
  // Shows the finish text at exactly 100, the start text otherwise, or the
  // rollback text while a failed run is undone, and the bar at percentage / 100.
  void Update(int32_t percentage, bool rollingBack = false);
  // Replaces the status line with `text` (a run's last word once it has
  // ended); a later Update shows its own text again.
  void ShowText(const std::u16string& text);

  GtkWidget* statusLabel;
  GtkWidget* progressBar;
  std::string startText;   // locale's encoding
  std::string finishText;  // locale's encoding
  std::string rollbackText;  // locale's encoding
  std::string endText;       // ShowText's, locale's encoding

 private:
  // What is on screen, so that a repeated value costs no redraw.
  const std::string* shownText_ = nullptr;
  double shownFraction_ = -1;
};
