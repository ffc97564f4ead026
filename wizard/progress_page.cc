/*
 * Shows a run's state as a status line above a bar. The constructor converts the three fixed texts
 * once; Update then picks one by pointer and touches the widgets only where text or fraction
 * differs from what was last shown. ShowText puts a one-off text in the same label and leaves the
 * bar alone.
 */
#include "wizard/progress_page.h"

#include "base/messages.h"
#include "base/text.h"

ProgressPage::ProgressPage(GtkWidget* container, int barWidth) : WizardDialogPage(container) {
  statusLabel = gtk_label_new(nullptr);
  AddWidget(statusLabel);
  announcedLabel = statusLabel;
  // A long final text (a path and a reason) wraps upwards from just above
  // the bar instead of running past the window's edge.
  gtk_label_set_line_wrap(GTK_LABEL(statusLabel), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(statusLabel), PANGO_WRAP_WORD_CHAR);
  // From y 20 the label reaches down to y 145, 5 pixels above the bar.
  gtk_widget_set_size_request(statusLabel, barWidth, 125);
  gtk_misc_set_alignment(GTK_MISC(statusLabel), 0, 1);
  gtk_fixed_put(GTK_FIXED(container), statusLabel, 10, 20);
  progressBar = gtk_progress_bar_new();
  AddWidget(progressBar);
  gtk_widget_set_size_request(progressBar, barWidth, 20);
  gtk_fixed_put(GTK_FIXED(container), progressBar, 10, 150);
  startText = ToMultibyte(GetMessage("IDS_PROGRESS_START"));
  finishText = ToMultibyte(GetMessage("IDS_INSTALL_FINISH"));
  rollbackText = ToMultibyte(GetMessage("IDS_INSTALL_ROLLBACK"));
  Update(0);
}

void ProgressPage::Update(int32_t percentage, bool rollingBack) {
  // Rollback is tested first, so it wins even at 100.
  const std::string* text = rollingBack         ? &rollbackText
                            : percentage == 100 ? &finishText
                                                : &startText;
  if (text != shownText_) {
    gtk_label_set_text(GTK_LABEL(statusLabel), text->c_str());
    SetAccessibleName(progressBar, *text);
    shownText_ = text;
  }
  double fraction = percentage / 100.0;
  if (fraction != shownFraction_) {
    // The toolkit refuses fractions outside 0..1 with a warning; the bar
    // then shows the nearest end.
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progressBar), fraction < 0   ? 0
                                                                 : fraction > 1 ? 1
                                                                                : fraction);
    // Kept unclamped: 150 is stored as 1.5 while the bar shows 1, so a repeated 150 is still
    // skipped.
    shownFraction_ = fraction;
  }
}

void ProgressPage::ShowText(const std::u16string& text) {
  endText = ToMultibyte(text);
  gtk_label_set_text(GTK_LABEL(statusLabel), endText.c_str());
  SetAccessibleName(progressBar, endText);
  // Update never picks this pointer, so its next call sees a difference and puts its own text
  // back.
  shownText_ = &endText;
}
