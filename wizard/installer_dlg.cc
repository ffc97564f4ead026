#include "wizard/installer_dlg.h"

#include <gdk/gdkkeysyms.h>
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "base/messages.h"
#include "base/text.h"
#include "flow/install_flow.h"
#include "fs/file_ops.h"
#include "install/recovery.h"
#include "wizard/display.h"
#include "wizard/message_box.h"
#include "wizard/modal_dialog.h"

namespace {

// Wakes the copy loop when no other event comes; the loop needs no more.
constexpr guint kCopyLoopWakeMilliseconds = 30;

gboolean WakeCopyLoop(gpointer) { return TRUE; }

// Starts "xdg-open path" from the search path, without a shell, with no
// descriptor but the standard ones and its error output discarded, and does
// not wait for it: an opener may take seconds, or stay until the document is
// closed. Started through an intermediate child, so that nothing is left to
// reap. Its outcome does not matter.
void OpenWithDesktop(const std::u16string& path) {
  std::string argument = ToMultibyte(path);
  char program[] = "xdg-open";
  char* arguments[] = {program, argument.data(), nullptr};
  g_spawn_async(nullptr, arguments, nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                nullptr, nullptr, nullptr);
}

}  // namespace

CInstallerDlg* CInstallerDlg::displayOwner_ = nullptr;

CInstallerDlg::CInstallerDlg(int argc, char** argv, bool silent, const std::string& title,
                             const std::u16string& languageCode, bool useCurrentDirectory,
                             std::optional<std::u16string> target,
                             std::optional<std::u16string> kit)
    : silent_(silent),
      languageCode_(languageCode),
      useCurrentDirectory_(useCurrentDirectory),
      target_(std::move(target)),
      givenKit_(std::move(kit)),
      argc_(argc),
      argv_(argv),
      title_(title) {
  channel_.PostStatus(0, GetMessage("IDS_PREPARECOPY"), 0);
  // Without this, Xlib's default ends the process at once when the display
  // goes, in the middle of a run that then stays half done.
  displayOwner_ = this;
  SetDisplayLossHandler(OnDisplayLost);
}

CInstallerDlg::~CInstallerDlg() {
  // The run (its copy, its rollback or its final pause) ends before the kit
  // it reads goes; the signal handlers stay until then.
  installThread_.Join();
  kit_.Release();
  for (guint& source : signalSources_) {
    if (source) g_source_remove(source);
    source = 0;
  }
  if (window_) gtk_widget_destroy(window_);
  if (sideImage_) g_object_unref(sideImage_);
  if (iconImage_) g_object_unref(iconImage_);
  // Last: the window's destruction speaks to the display too.
  if (displayOwner_ == this) {
    SetDisplayLossHandler(nullptr);
    displayOwner_ = nullptr;
  }
}

std::u16string CInstallerDlg::GetTitle() { return FromMultibyte(title_); }

void CInstallerDlg::Run() {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int i = 0; i < 3; ++i) {
    signalSources_[i] = g_unix_signal_add(signals[i], OnTerminationSignal, this);
  }
  // Runs killed half-way are put right before anything else, kit or not,
  // in a small window of their own while the wizard's does not exist yet.
  std::u16string repaired;
  {
    GtkWidget* notice = nullptr;
    GtkWidget* label = nullptr;
    repaired = RecoverUnfinishedRuns(
        target_ ? std::vector<std::u16string>{*target_} : std::vector<std::u16string>{},
        [&](const std::u16string& directory) {
          if (!notice) {
            notice = gtk_window_new(GTK_WINDOW_TOPLEVEL);
            gtk_window_set_title(GTK_WINDOW(notice), title_.c_str());
            gtk_window_set_position(GTK_WINDOW(notice), GTK_WIN_POS_CENTER);
            gtk_container_set_border_width(GTK_CONTAINER(notice), 12);
            label = gtk_label_new(nullptr);
            gtk_container_add(GTK_CONTAINER(notice), label);
          }
          std::string text = Utf16ToUtf8(GetMessage("IDS_RECOVERY_RUNNING") + u"\n" + directory);
          gtk_label_set_text(GTK_LABEL(label), text.c_str());
          gtk_widget_show_all(notice);
          while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        });
    if (notice) gtk_widget_destroy(notice);
  }
  if (!repaired.empty()) MessageBox(this, repaired, BUTTONS_OK);
  if (!Prepare()) return;
  // A signal that came during the preparation ends the program here.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  if (endRequested_) return;
  BuildWindow();
  ShowWelcomePage();
  if (silent_) {
    // The worker needs a directory; without one there is nothing to copy.
    std::u16string given = settings_.templateDirectory;
    if (const char* refusal = AcceptChosenDirectory(given, &settings_.templateDirectory)) {
      MessageBox(this, ChosenDirectoryRefusal(refusal, given), BUTTONS_OK);
      return;
    }
    StartCopy();
    // Draws the final page before the program ends.
    while (window_ && gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return;
  }
  gtk_main();
}

void CInstallerDlg::ShowWelcomePage() {
  std::u16string text = ComposeWelcomeText(kit_.descriptions, languageCode_, kit_.signer);
  if (!welcomePage_) welcomePage_ = std::make_unique<MessagePage>(pageArea_, sideImage_, text);
  if (silent_) {
    gtk_widget_hide(backButton_);
    gtk_widget_hide(nextButton_);
  } else {
    gtk_widget_set_sensitive(backButton_, FALSE);
  }
  state_ = WizardState::Welcome;
  ShowPage(welcomePage_.get(), nextButton_);
}

void CInstallerDlg::ShowDirectoryPage() {
  state_ = WizardState::SelectDirectory;
  if (!directoryPage_) directoryPage_ = std::make_unique<DirSelectPage>(pageArea_, sideImage_);
  directoryPage_->SetDirectory(settings_.templateDirectory);
  gtk_widget_set_sensitive(backButton_, TRUE);
  gtk_widget_set_sensitive(nextButton_, TRUE);
  ShowPage(directoryPage_.get(), directoryPage_->entry);
}

void CInstallerDlg::OnBackClicked(GtkButton*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  if (dlg->TooSoonAfterPageSwitch()) return;
  if (dlg->state_ == WizardState::SelectDirectory) dlg->ShowWelcomePage();
}

void CInstallerDlg::OnNextClicked(GtkButton*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  // A page must have been seen before its Next starts anything.
  if (dlg->TooSoonAfterPageSwitch()) return;
  switch (dlg->state_) {
    case WizardState::Succeeded:
    case WizardState::Failed:
    case WizardState::Cancelled:
      dlg->FinishWizard();
      break;
    case WizardState::SelectDirectory: {
      std::u16string typed = dlg->directoryPage_->GetDirectory(), directory;
      if (const char* refusal = AcceptChosenDirectory(typed, &directory)) {
        MessageBox(dlg, ChosenDirectoryRefusal(refusal, typed), BUTTONS_OK);
        break;
      }
      dlg->settings_.templateDirectory = directory;
      dlg->StartCopy();
      break;
    }
    case WizardState::Welcome:
      dlg->ShowDirectoryPage();
      break;
    case WizardState::None:
    case WizardState::Copying:
      break;
  }
}

void CInstallerDlg::OnCancelClicked(GtkButton*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  if (dlg->state_ == WizardState::Copying) {
    dlg->ConfirmStop();
  } else {
    dlg->ConfirmCancel();
  }
}

gboolean CInstallerDlg::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  if (event->keyval != GDK_Escape) return FALSE;
  auto* dlg = static_cast<CInstallerDlg*>(self);
  if (dlg->state_ == WizardState::Succeeded || dlg->state_ == WizardState::Failed ||
      dlg->state_ == WizardState::Cancelled) {
    // The run has ended and there is nothing left to cancel: Escape closes
    // as the window's close button does, and opens nothing.
    if (dlg->window_) gtk_widget_destroy(dlg->window_);
  } else if (dlg->state_ == WizardState::Copying) {
    dlg->ConfirmStop();
  } else {
    dlg->ConfirmCancel();
  }
  return TRUE;
}

gboolean CInstallerDlg::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  // During the copy the window stays: closing it would hide a run that goes
  // on, or one that is being undone.
  if (dlg->state_ != WizardState::Copying) return FALSE;
  dlg->ConfirmStop();
  return TRUE;
}

void CInstallerDlg::OnDisplayLost() {
  // Nothing can be shown any more, but the run is not cut short: it ends as
  // it would have, undone when a stop was asked for or it failed, so that
  // nothing is left for the next start to repair.
  int status = 1;
  if (CInstallerDlg* dlg = displayOwner_) {
    dlg->installThread_.Join();
    if (dlg->installThread_.Started()) {
      uint32_t code = 0;
      std::u16string text;
      int32_t percentage = 0;
      RunPhase phase = RunPhase::kRunning;
      dlg->channel_.ReadStatus(&code, &text, &percentage, &phase);
      if (!dlg->launcherSettled_) dlg->RecordRun(phase);
      if (phase == RunPhase::kInstalled) status = 0;
    }
    dlg->kit_.Release();
  }
  _exit(status);
}

void CInstallerDlg::OnWindowDestroyed(GtkWidget*, gpointer self) {
  static_cast<CInstallerDlg*>(self)->window_ = nullptr;
  if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean CInstallerDlg::OnTerminationSignal(gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  dlg->endRequested_ = true;
  DismissModalDialogs();  // a message box or the folder chooser
  // While a run is watched, the copy loop closes the window once the run has
  // ended; otherwise the program ends now.
  if (!dlg->watchingRun_ && dlg->window_) gtk_widget_destroy(dlg->window_);
  return G_SOURCE_CONTINUE;
}

void CInstallerDlg::ConfirmCancel() {
  uint32_t r = MessageBox(this, GetMessage("IDS_ACCEPT_CANCEL"), MESSAGE_QUESTION | BUTTONS_YESNO);
  if (r == RESULT_YES && window_) gtk_widget_destroy(window_);
}

bool CInstallerDlg::RunHasEnded() {
  uint32_t code = 0;
  std::u16string text;
  int32_t percentage = 0;
  RunPhase phase = RunPhase::kRunning;
  channel_.ReadStatus(&code, &text, &percentage, &phase);
  return IsFinal(phase);
}

void CInstallerDlg::ConfirmStop() {
  // Asked once, and only while there is a run to stop: after a Yes the run
  // is on its way to its end, and an ended one waits only for its page.
  if (stopAsked_ || !watchingRun_ || RunHasEnded()) return;
  uint32_t r = MessageBox(this, GetMessage("IDS_ACCEPT_STOP"), MESSAGE_QUESTION | BUTTONS_YESNO);
  // The run may have ended while the question was up: its end stands, and
  // the copy loop shows it.
  if (r != RESULT_YES || RunHasEnded()) return;
  stopAsked_ = true;
  installThread_.RequestStop();
  // Nothing more to cancel; the page shows the undo once the worker begins
  // it, or the installed run when the stop came after its commit point.
  if (window_) gtk_widget_set_sensitive(cancelButton_, FALSE);
}

void CInstallerDlg::StartCopy() {
  if (!progressPage_) progressPage_ = std::make_unique<ProgressPage>(pageArea_, width_ - 20);
  gtk_widget_set_sensitive(backButton_, FALSE);
  gtk_widget_set_sensitive(nextButton_, FALSE);
  ShowPage(progressPage_.get(), cancelButton_);
  state_ = WizardState::Copying;
  // The directory chosen may hold what a run killed there left: said on the
  // page while it is put right, and told before the copy.
  std::u16string repaired =
      RepairChosenDirectory(settings_.templateDirectory, [&](const std::u16string& directory) {
        progressPage_->ShowText(GetMessage("IDS_RECOVERY_RUNNING") + u"\n" + directory);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
      });
  // A silent run goes on: its page has said what was repaired.
  if (!repaired.empty() && window_ && !silent_) MessageBox(this, repaired, BUTTONS_OK);

  uint32_t code = 0;
  std::u16string text;
  RunPhase phase = RunPhase::kFailed;
  if (!WaitForRunEnd(&code, &text, &phase)) {
    code = ERROR_INVALID_PARAMETER;
    phase = RunPhase::kFailed;
    // No run: nothing will ever be posted. Told like a failed run.
    text = GetMessage("IDS_INSTALL_ERROR");
  }
  // Before any page: only an installed run is recorded, whatever is shown.
  Recording recording = RecordRun(phase);

  if (!window_ || endRequested_) {
    // The window was closed or a signal asked to end during the copy: no page
    // or box any more.
    if (window_) gtk_widget_destroy(window_);
    return;
  }
  switch (JudgeRunEnd(phase, channel_.TakeFailure())) {
    case RunEnd::kInstalled:
      ShowSuccessPage();
      // The templates stay installed; the user must know the launcher will
      // not find them.
      if (recording == Recording::kUnwritten) {
        MessageBox(this, LauncherFailureMessage(settings_), MESSAGE_ERROR | BUTTONS_OK);
      }
      break;
    case RunEnd::kCancelled:
      ShowCancelledPage();
      break;
    case RunEnd::kFailed:
      // The status text whole: the worker may have more to say than the code.
      MessageBox(this, text, MESSAGE_ERROR | BUTTONS_OK);
      if (window_) ShowErrorPage();
      break;
  }
}

bool CInstallerDlg::WaitForRunEnd(uint32_t* code, std::u16string* text, RunPhase* phase) {
  stopAsked_ = false;
  launcherSettled_ = false;
  if (StartInstallRun(&channel_, &installThread_, &kit_, settings_.templateDirectory,
                      finishPauseMilliseconds_) != 0) {
    return false;
  }

  watchingRun_ = true;
  guint timer = g_timeout_add(kCopyLoopWakeMilliseconds, WakeCopyLoop, nullptr);
  for (;;) {
    int32_t percentage = 0;
    channel_.ReadStatus(code, text, &percentage, phase);
    if (*phase == RunPhase::kFailed || *phase == RunPhase::kCancelled) {
      // A failure is posted once its rollback has ended: the page says how
      // the run ended, and nothing is left to cancel.
      if (window_) {
        progressPage_->Update(0, true);
        progressPage_->ShowText(*text);
        gtk_widget_set_sensitive(cancelButton_, FALSE);
      }
      break;
    }
    // A destroyed window took the page's widgets with it.
    if (window_) progressPage_->Update(percentage, *phase == RunPhase::kRollingBack);
    if (*phase == RunPhase::kInstalled) break;
    gtk_main_iteration();
  }
  if (*code == 0) {
    // The finished state is drawn, and stays on screen while the worker
    // pauses after its final status; events are handled meanwhile. The copy
    // is complete: there is nothing to cancel any more.
    if (window_) gtk_widget_set_sensitive(cancelButton_, FALSE);
    auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(finishPauseMilliseconds_);
    while (window_ && gtk_events_pending()) gtk_main_iteration_do(FALSE);
    while (window_ && !endRequested_ && std::chrono::steady_clock::now() < end) {
      gtk_main_iteration();
    }
  }
  g_source_remove(timer);
  watchingRun_ = false;
  return true;
}

void CInstallerDlg::ShowSuccessPage() {
  state_ = WizardState::Succeeded;
  if (!successPage_) {
    successPage_ =
        std::make_unique<SuccessFinalPage>(pageArea_, sideImage_, GetMessage("IDS_SUCCESS_FINISH"));
  }
  SetFinishButtons();
  ShowPage(successPage_.get(), nextButton_);
}

void CInstallerDlg::ShowErrorPage() {
  ShowEndPage(&errorPage_, "IDS_ERROR_FINISH", WizardState::Failed);
}

void CInstallerDlg::ShowCancelledPage() {
  ShowEndPage(&cancelledPage_, "IDS_CANCEL_FINISH", WizardState::Cancelled);
}

void CInstallerDlg::ShowEndPage(std::unique_ptr<MessagePage>* page, const char* textKey,
                                WizardState state) {
  if (!*page) *page = std::make_unique<MessagePage>(pageArea_, sideImage_, GetMessage(textKey));
  state_ = state;
  SetFinishButtons();
  ShowPage(page->get(), nextButton_);
}

void CInstallerDlg::SetFinishButtons() {
  gtk_widget_set_sensitive(nextButton_, TRUE);
  gtk_widget_set_sensitive(cancelButton_, FALSE);
  gtk_widget_hide(backButton_);
  gtk_widget_show(nextButton_);
  gtk_button_set_label(GTK_BUTTON(nextButton_), MnemonicCaption("IDS_WIZARD_FINISH").c_str());
  // Set on the accessible too, which tells a screen reader that keeps the
  // names it has heard that "Next" is now "Finish".
  SetAccessibleName(nextButton_, PlainCaption("IDS_WIZARD_FINISH"));
  PlaceButtons();
  gtk_widget_set_can_default(nextButton_, TRUE);
  gtk_widget_grab_default(nextButton_);
}

Recording CInstallerDlg::RecordRun(RunPhase phase) {
  launcherSettled_ = true;
  return RecordInstalledRun(phase, settings_.templateDirectory, &settings_);
}

void CInstallerDlg::FinishWizard() {
  if (state_ == WizardState::Succeeded && successPage_->IsOpenDescriptionChecked()) {
    std::u16string path =
        DescriptionToOpen(kit_.descriptions, languageCode_, settings_.templateDirectory);
    if (!path.empty()) OpenWithDesktop(path);
  }
  if (window_) gtk_widget_destroy(window_);
}
