// The installer: owns the kit, the channel, the install thread, the template
// settings and the wizard window, and drives the wizard from page to page.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "kit/distribution_kit.h"
#include "launcher/template_location.h"
#include "ui/dir_select_page.h"
#include "ui/message_page.h"
#include "ui/progress_page.h"
#include "ui/wizard_page.h"

enum class WizardState : int32_t {
  None = 0,
  Welcome = 1,
  SelectDirectory = 2,
  Copying = 3,
  Succeeded = 4,
  Failed = 5,
};

// Members are public so that tests can drive the handlers and look at the
// widgets; nothing else reaches into them.
class CInstallerDlg : public CWnd {
 public:
  // Posts the first status. The toolkit is open already (OpenDisplay).
  // `target`, when given, replaces the proposed template directory.
  CInstallerDlg(int argc, char** argv, bool silent, const std::string& title,
                const std::u16string& languageCode, bool useCurrentDirectory,
                std::optional<std::u16string> target = std::nullopt);
  // Waits for a running install thread, then releases the kit.
  ~CInstallerDlg() override;
  CInstallerDlg(const CInstallerDlg&) = delete;
  CInstallerDlg& operator=(const CInstallerDlg&) = delete;

  std::u16string GetTitle() override;

  // The whole wizard; returns when the program may end. SIGTERM, SIGINT and
  // SIGHUP end it too, but never before a running copy or rollback has ended.
  void Run();
  // Finds, checks and loads the kit and proposes the template directory.
  // False after a message box has told the user why.
  bool Prepare();

  void BuildWindow();
  // Hides the current page's widgets, shows `page`'s (which may be null).
  void ShowPage(WizardDialogPage* page);
  void ShowWelcomePage();
  void ShowDirectoryPage();
  // Submits the job, starts the thread and turns the toolkit's loop until the
  // run reports its end; then shows the final page. Returns when the copy has
  // ended.
  void StartCopy();
  void ShowSuccessPage();
  void ShowErrorPage();
  void SetFinishButtons();
  // Sizes and places the three buttons for their labels.
  void PlaceButtons();
  // Asks whether to cancel; Yes destroys the window.
  void ConfirmCancel();
  // Opens the description document when asked for and present, then
  // destroys the window.
  void FinishWizard();
  // Records the template directory in the launcher files; failures are silent.
  void RecordTemplateDirectory();

  static void OnBackClicked(GtkButton* button, gpointer self);
  static void OnNextClicked(GtkButton* button, gpointer self);
  static void OnCancelClicked(GtkButton* button, gpointer self);
  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void OnWindowDestroyed(GtkWidget* widget, gpointer self);
  static gboolean OnTerminationSignal(gpointer self);

  // Template locations, the proposed then chosen directory and the two
  // launcher flags.
  TemplateSettings settings;
  bool silent;
  ProgressChannel channel;
  std::u16string kitPath;
  DistributionKit kit;
  std::u16string languageCode;
  WizardState state = WizardState::None;
  std::unique_ptr<MessagePage> welcomePage;
  std::unique_ptr<DirSelectPage> directoryPage;
  WizardDialogPage* currentPage = nullptr;
  std::unique_ptr<ProgressPage> progressPage;
  std::unique_ptr<SuccessFinalPage> successPage;
  std::unique_ptr<MessagePage> errorPage;
  bool useCurrentDirectory;
  std::optional<std::u16string> target;  // the --target option
  GdkPixbuf* sideImage = nullptr;
  GtkWidget* backButton = nullptr;
  GtkWidget* nextButton = nullptr;
  GtkWidget* cancelButton = nullptr;
  int argc;
  char** argv;
  int32_t width = 500;
  int32_t height = 360;
  std::string title;
  GtkWidget* window = nullptr;  // null again once destroyed
  GtkWidget* fixedArea = nullptr;
  GdkPixbuf* iconImage = nullptr;
  // Declared after the kit and the channel so that it is joined before they go.
  InstallThread installThread;
  // A termination signal arrived; the program ends as soon as no run is left.
  bool endRequested = false;

 private:
  // Starts the run and turns the toolkit's loop until its final status;
  // false when the thread could not be started.
  bool WaitForRunEnd(uint32_t* code, std::u16string* text);
  guint signalSources_[3] = {0, 0, 0};
  bool watchingRun_ = false;  // the copy loop is waiting for the run's end
  bool runBegun_ = false;     // the run has posted its first status
};
