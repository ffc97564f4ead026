// The installer: owns the kit, the channel, the install thread, the template
// settings and the wizard window, and drives the wizard from page to page.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "flow/install_flow.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "kit/distribution_kit.h"
#include "launcher/template_location.h"
#include "wizard/dir_select_page.h"
#include "wizard/message_page.h"
#include "wizard/progress_page.h"
#include "wizard/wizard_page.h"

enum class WizardState : int32_t {
  None = 0,
  Welcome = 1,
  SelectDirectory = 2,
  Copying = 3,
  Succeeded = 4,
  Failed = 5,
  Cancelled = 6,  // the run was stopped and undone
};

// The wizard's controller. Only construction, Run and the title are public;
// the wiring tests reach the pages, buttons and state through one friend,
// InstallerDlgProbe, which they define.
class CInstallerDlg : public CWnd {
 public:
  // Posts the first status. The toolkit is open already (OpenDisplay).
  // `target`, when given, replaces the proposed template directory; `kit`,
  // when given, is the kit file or the directory that holds it.
  CInstallerDlg(int argc, char** argv, bool silent, const std::string& title,
                const std::u16string& languageCode, bool useCurrentDirectory,
                std::optional<std::u16string> target = std::nullopt,
                std::optional<std::u16string> kit = std::nullopt);
  // Waits for a running install thread, then releases the kit.
  ~CInstallerDlg() override;
  CInstallerDlg(const CInstallerDlg&) = delete;
  CInstallerDlg& operator=(const CInstallerDlg&) = delete;

  std::u16string GetTitle() override;
  GtkWidget* GetWindow() override { return window_; }

  // The whole wizard; returns when the program may end. SIGTERM, SIGINT and
  // SIGHUP end it too, but never before a running copy or rollback has ended.
  // A lost display ends the process once the run has ended (see
  // OnDisplayLost).
  void Run();

 private:
  friend class InstallerDlgProbe;

  // Finds, checks and loads the kit and proposes the template directory.
  // False after a message box has told the user why.
  bool Prepare();

  void BuildWindow();
  // Hides the current page's widgets, shows `page`'s (which may be null) and
  // gives `focus` the keyboard focus.
  void ShowPage(WizardDialogPage* page, GtkWidget* focus);
  // Whether the click or key being handled came within the toolkit's double
  // click time of the event that switched the page: the second click of a
  // double click, which the user aimed at the page before.
  bool TooSoonAfterPageSwitch() const;
  void ShowWelcomePage();
  void ShowDirectoryPage();
  // Submits the job, starts the thread and turns the toolkit's loop until the
  // run reports its end; then shows the final page. Returns when the copy has
  // ended.
  void StartCopy();
  // Starts the run and turns the toolkit's loop until its final status;
  // false when the thread could not be started.
  bool WaitForRunEnd(uint32_t* code, std::u16string* text, RunPhase* phase);
  void ShowSuccessPage();
  void ShowErrorPage();
  // The final page of a run stopped by the user and undone.
  void ShowCancelledPage();
  // A final page that only says how the run ended (made when first shown),
  // with Finish to end the wizard.
  void ShowEndPage(std::unique_ptr<MessagePage>* page, const char* textKey, WizardState state);
  void SetFinishButtons();
  // Sizes and places the three buttons for their labels.
  void PlaceButtons();
  // Asks whether to cancel; Yes destroys the window.
  void ConfirmCancel();
  // During the copy: asks whether to stop the run and undo it; Yes asks the
  // worker to stop, unless the run has ended meanwhile. The page then
  // follows the run to whatever end the worker reaches.
  void ConfirmStop();
  // Whether the run has posted its final status.
  bool RunHasEnded();
  // Opens the description document when asked for and present, then
  // destroys the window.
  void FinishWizard();
  // Records the template directory in the launcher files when the run ended
  // with `phase` kInstalled, once; marks the launcher files as settled.
  Recording RecordRun(RunPhase phase);

  static void OnBackClicked(GtkButton* button, gpointer self);
  static void OnNextClicked(GtkButton* button, gpointer self);
  static void OnCancelClicked(GtkButton* button, gpointer self);
  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnWindowDestroyed(GtkWidget* widget, gpointer self);
  // Xlib's handler for a lost display connection, which must not return:
  // waits for the run to end (a stop asked for is honoured, an unstopped run
  // goes to its end), records an installed run, removes the unpacked kit and
  // ends the process: 0 after an installed run, 1 otherwise.
  [[noreturn]] static void OnDisplayLost();
  static gboolean OnTerminationSignal(gpointer self);

  // Template locations, the proposed then chosen directory and the two
  // launcher flags.
  TemplateSettings settings_;
  bool silent_;
  ProgressChannel channel_;
  std::u16string kitPath_;
  DistributionKit kit_;
  std::u16string languageCode_;
  WizardState state_ = WizardState::None;
  std::unique_ptr<MessagePage> welcomePage_;
  std::unique_ptr<DirSelectPage> directoryPage_;
  WizardDialogPage* currentPage_ = nullptr;
  std::unique_ptr<ProgressPage> progressPage_;
  std::unique_ptr<SuccessFinalPage> successPage_;
  std::unique_ptr<MessagePage> errorPage_;
  std::unique_ptr<MessagePage> cancelledPage_;
  bool useCurrentDirectory_;
  std::optional<std::u16string> target_;  // the --target option
  std::optional<std::u16string> givenKit_;  // the --kit option
  GdkPixbuf* sideImage_ = nullptr;
  GtkWidget* backButton_ = nullptr;
  GtkWidget* nextButton_ = nullptr;
  GtkWidget* cancelButton_ = nullptr;
  int argc_;
  char** argv_;
  int32_t width_ = 500;
  int32_t height_ = 360;
  std::string title_;
  GtkWidget* window_ = nullptr;  // null again once destroyed
  GtkWidget* fixedArea_ = nullptr;
  // The pages' own fixed container, first in fixedArea_: a screen reader
  // reads the picture, the text and the controls before the wizard's buttons.
  GtkWidget* pageArea_ = nullptr;
  GdkPixbuf* iconImage_ = nullptr;
  // How long the run pauses after its successful final status, the full bar
  // and "Copying complete..." left on screen meanwhile.
  int finishPauseMilliseconds_ = 1000;
  // Declared after the kit and the channel so that it is joined before they go.
  InstallThread installThread_;
  // A termination signal arrived; the program ends as soon as no run is left.
  bool endRequested_ = false;
  guint signalSources_[3] = {0, 0, 0};
  bool watchingRun_ = false;  // the copy loop is waiting for the run's end
  bool stopAsked_ = false;    // the user answered Yes to stopping the run
  // The launcher files are as the run leaves them: recorded after an
  // installed run, or known to need nothing.
  bool launcherSettled_ = false;
  // The wizard whose run a lost display waits for: the display's handler
  // takes no data of its own.
  static CInstallerDlg* displayOwner_;
  // The display's time of the event that switched the page; 0 when none.
  guint32 pageSwitchTime_ = 0;
};
