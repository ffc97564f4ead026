#include "app/installer_dlg.h"

#include <fcntl.h>
#include <gdk/gdkkeysyms.h>
#include <glib-unix.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/messages.h"
#include "base/text.h"
#include "install/file_ops.h"
#include "install/recovery.h"
#include "ui/message_box.h"

extern char** environ;

namespace {

// Wakes the copy loop when no other event comes; the loop needs no more.
constexpr guint kCopyLoopWakeMilliseconds = 30;

gboolean WakeCopyLoop(gpointer) { return TRUE; }

// Runs "xdg-open path" from the search path, without a shell, its error
// output discarded, and waits for it. Its outcome does not matter.
void OpenWithDesktop(const std::u16string& path) {
  std::string argument = ToMultibyte(path);
  char program[] = "xdg-open";
  char* const arguments[] = {program, argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawnp(&pid, program, &actions, nullptr, arguments, environ) == 0) {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

CInstallerDlg::CInstallerDlg(int argc, char** argv, bool silent, const std::string& title,
                             const std::u16string& languageCode, bool useCurrentDirectory)
    : silent(silent),
      languageCode(languageCode),
      useCurrentDirectory(useCurrentDirectory),
      argc(argc),
      argv(argv),
      title(title) {
  gtk_init(&this->argc, &this->argv);
  channel.PostStatus(0, GetMessage("IDS_PREPARECOPY"), 0);
}

CInstallerDlg::~CInstallerDlg() {
  // The run (its copy, its rollback or its final pause) ends before the kit
  // it reads goes; the signal handlers stay until then.
  installThread.Join();
  kit.Release();
  for (guint& source : signalSources_) {
    if (source) g_source_remove(source);
    source = 0;
  }
  if (window) gtk_widget_destroy(window);
  if (sideImage) g_object_unref(sideImage);
  if (iconImage) g_object_unref(iconImage);
}

std::u16string CInstallerDlg::GetTitle() { return FromMultibyte(title); }

void CInstallerDlg::Run() {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int i = 0; i < 3; ++i) {
    signalSources_[i] = g_unix_signal_add(signals[i], OnTerminationSignal, this);
  }
  // Runs killed half-way are put right before anything else, kit or not.
  std::u16string repaired = DescribeRecovery(RecoverKilledRuns());
  if (!repaired.empty()) MessageBox(this, repaired, BUTTONS_OK);
  if (!Prepare()) return;
  // A signal that came during the preparation ends the program here.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  if (endRequested) return;
  BuildWindow();
  ShowWelcomePage();
  if (silent) {
    // The worker needs a directory; without one there is nothing to copy.
    if (settings.templateDirectory.empty()) {
      MessageBox(this, GetMessage("IDS_SETUP_EMPTYTARGET"), BUTTONS_OK);
      return;
    }
    StartCopy();
    // Draws the final page before the program ends.
    while (window && gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return;
  }
  gtk_main();
}

void CInstallerDlg::ShowWelcomePage() {
  std::u16string text = ComposeWelcomeText(kit.descriptions, languageCode);
  if (!welcomePage) welcomePage = std::make_unique<MessagePage>(fixedArea, sideImage, text);
  if (silent) {
    gtk_widget_hide(backButton);
    gtk_widget_hide(nextButton);
  } else {
    gtk_widget_set_sensitive(backButton, FALSE);
  }
  state = WizardState::Welcome;
  ShowPage(welcomePage.get());
}

void CInstallerDlg::ShowDirectoryPage() {
  state = WizardState::SelectDirectory;
  if (!directoryPage) directoryPage = std::make_unique<DirSelectPage>(fixedArea, sideImage);
  directoryPage->SetDirectory(settings.templateDirectory);
  gtk_widget_set_sensitive(backButton, TRUE);
  gtk_widget_set_sensitive(nextButton, TRUE);
  ShowPage(directoryPage.get());
}

void CInstallerDlg::OnBackClicked(GtkButton*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  if (dlg->state == WizardState::SelectDirectory) dlg->ShowWelcomePage();
}

void CInstallerDlg::OnNextClicked(GtkButton*, gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  switch (dlg->state) {
    case WizardState::Succeeded:
    case WizardState::Failed:
      dlg->FinishWizard();
      break;
    case WizardState::SelectDirectory: {
      std::u16string directory = dlg->directoryPage->GetDirectory();
      ReplaceAll(directory, u"\\", u"/");
      if (directory.empty()) {
        MessageBox(dlg, GetMessage("IDS_SETUP_EMPTYTARGET"), BUTTONS_OK);
        break;
      }
      dlg->settings.templateDirectory = directory;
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
  if (dlg->state == WizardState::Copying) {
    dlg->installThread.RequestStop();  // a run that has begun goes on
  } else {
    dlg->ConfirmCancel();
  }
}

gboolean CInstallerDlg::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  if (event->keyval != GDK_Escape) return FALSE;
  static_cast<CInstallerDlg*>(self)->ConfirmCancel();
  return TRUE;
}

void CInstallerDlg::OnWindowDestroyed(GtkWidget*, gpointer self) {
  static_cast<CInstallerDlg*>(self)->window = nullptr;
  if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean CInstallerDlg::OnTerminationSignal(gpointer self) {
  auto* dlg = static_cast<CInstallerDlg*>(self);
  dlg->endRequested = true;
  DismissMessageBox();
  // While a run is watched, the copy loop closes the window once the run has
  // ended; otherwise the program ends now.
  if (!dlg->watchingRun_ && dlg->window) gtk_widget_destroy(dlg->window);
  return G_SOURCE_CONTINUE;
}

void CInstallerDlg::ConfirmCancel() {
  uint32_t r = MessageBox(this, GetMessage("IDS_ACCEPT_CANCEL"), MESSAGE_QUESTION | BUTTONS_YESNO);
  if (r == RESULT_YES && window) gtk_widget_destroy(window);
}

void CInstallerDlg::StartCopy() {
  if (!progressPage) progressPage = std::make_unique<ProgressPage>(fixedArea, width - 20);
  gtk_widget_set_sensitive(backButton, FALSE);
  gtk_widget_set_sensitive(nextButton, FALSE);
  channel.SubmitJob(&kit, settings.templateDirectory);
  ShowPage(progressPage.get());
  state = WizardState::Copying;

  uint32_t code = 0;
  std::u16string text;
  if (installThread.Start(&channel) != 0) {
    // No run: nothing will ever be posted. Told like a failed run.
    code = ERROR_INVALID_PARAMETER;
    text = GetMessage("IDS_INSTALL_ERROR");
  } else {
    WaitForRunEnd(&code, &text);
  }

  if (!window || endRequested) {
    // The window was closed or a signal asked to end during the copy: no page
    // or box any more, only what a finished run leaves to do.
    if (code == 0) RecordTemplateDirectory();
    if (window) gtk_widget_destroy(window);
    return;
  }
  if (code != 0) {
    MessageBox(this, text, MESSAGE_ERROR | BUTTONS_OK);
    if (window) ShowErrorPage();
  } else {
    ShowSuccessPage();
    RecordTemplateDirectory();
  }
}

void CInstallerDlg::WaitForRunEnd(uint32_t* code, std::u16string* text) {
  int32_t percentage = 0;
  std::u16string submittedText;
  channel.ReadStatus(code, &submittedText, &percentage);
  // The worker looks at its stop request only before its run begins, and a
  // run stopped there never reports. So no event, Cancel included, is handled
  // before the run has posted its first status: that post comes after the
  // check, and every run posts at least its final status.
  for (;;) {
    channel.ReadStatus(code, text, &percentage);
    if (*code != 0 || percentage != 0 || *text != submittedText) break;
    usleep(1000);
  }
  watchingRun_ = true;
  guint timer = g_timeout_add(kCopyLoopWakeMilliseconds, WakeCopyLoop, nullptr);
  for (;;) {
    channel.ReadStatus(code, text, &percentage);
    // A destroyed window took the page's widgets with it.
    if (window) progressPage->Update(percentage);
    if (*code != 0 || percentage >= 100) break;
    gtk_main_iteration();
  }
  g_source_remove(timer);
  watchingRun_ = false;
}

void CInstallerDlg::ShowSuccessPage() {
  state = WizardState::Succeeded;
  if (!successPage) {
    successPage =
        std::make_unique<SuccessFinalPage>(fixedArea, sideImage, GetMessage("IDS_SUCCESS_FINISH"));
  }
  SetFinishButtons();
  ShowPage(successPage.get());
}

void CInstallerDlg::ShowErrorPage() {
  if (!errorPage) {
    errorPage = std::make_unique<MessagePage>(fixedArea, sideImage, GetMessage("IDS_ERROR_FINISH"));
  }
  state = WizardState::Failed;
  SetFinishButtons();
  ShowPage(errorPage.get());
}

void CInstallerDlg::SetFinishButtons() {
  gtk_widget_set_sensitive(nextButton, TRUE);
  gtk_widget_set_sensitive(cancelButton, FALSE);
  gtk_widget_hide(backButton);
  gtk_widget_show(nextButton);
  gtk_button_set_label(GTK_BUTTON(nextButton),
                       ToMultibyte(GetMessage("IDS_WIZARD_FINISH")).c_str());
  PlaceButtons();
  gtk_widget_set_can_default(nextButton, TRUE);
  gtk_widget_grab_default(nextButton);
}

void CInstallerDlg::RecordTemplateDirectory() {
  // A launcher file that cannot be written is not the user's concern here.
  settings.RecordTemplateDirectory(settings.templateDirectory);
}

void CInstallerDlg::FinishWizard() {
  if (state == WizardState::Succeeded) {
    std::u16string description = FindDescriptionPath(kit.descriptions, languageCode);
    ReplaceAll(description, u"\\", u"/");
    // A description path is opened only inside the template directory.
    if (IsRelativeWithoutParent(description)) {
      std::u16string path = settings.templateDirectory;
      if (!EndsWithSeparator(path)) path += u"/";
      path += description;
      ReplaceAll(path, u"\\", u"/");
      FileFinder finder;
      if (finder.FindFirst(path) && successPage->IsOpenDescriptionChecked()) {
        OpenWithDesktop(path);
      }
    }
  }
  if (window) gtk_widget_destroy(window);
}
