// The installer controller, driven through its real handlers with the real
// toolkit, kits packed by kittool, and HOME and TMPDIR in a sandbox.
#include "wizard/installer_dlg.h"

#include <fcntl.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "install/install_worker.h"
#include "tests/flow/app_test_util.h"
#include "tests/support/tmpfs_mount.h"
#include "tests/wizard/gui_test_util.h"

extern std::atomic<bool> g_failNextThreadCreation;
extern std::atomic<int> g_delayAfterNextThreadCreationMs;
extern std::atomic<int> g_delayNextThreadStartMs;

// The controller's insides that the wiring tests look at and press, under
// the names the tests use; the one friend of CInstallerDlg. It owns the
// controller, so that resetting the probe ends it.
class InstallerDlgProbe {
 public:
  explicit InstallerDlgProbe(std::unique_ptr<CInstallerDlg> owned)
      : dlg_(std::move(owned)),
        state(dlg_->state_),
        window(dlg_->window_),
        fixedArea(dlg_->fixedArea_),
        backButton(dlg_->backButton_),
        nextButton(dlg_->nextButton_),
        cancelButton(dlg_->cancelButton_),
        currentPage(dlg_->currentPage_),
        welcomePage(dlg_->welcomePage_),
        directoryPage(dlg_->directoryPage_),
        progressPage(dlg_->progressPage_),
        successPage(dlg_->successPage_),
        errorPage(dlg_->errorPage_),
        cancelledPage(dlg_->cancelledPage_),
        settings(dlg_->settings_),
        channel(dlg_->channel_),
        endRequested(dlg_->endRequested_),
        finishPauseMilliseconds(dlg_->finishPauseMilliseconds_) {}

  void Run() { dlg_->Run(); }
  bool Prepare() { return dlg_->Prepare(); }
  void BuildWindow() { dlg_->BuildWindow(); }
  void ShowWelcomePage() { dlg_->ShowWelcomePage(); }

 private:
  std::unique_ptr<CInstallerDlg> dlg_;

 public:
  WizardState& state;
  GtkWidget*& window;
  GtkWidget*& fixedArea;
  GtkWidget*& backButton;
  GtkWidget*& nextButton;
  GtkWidget*& cancelButton;
  WizardDialogPage*& currentPage;
  std::unique_ptr<MessagePage>& welcomePage;
  std::unique_ptr<DirSelectPage>& directoryPage;
  std::unique_ptr<ProgressPage>& progressPage;
  std::unique_ptr<SuccessFinalPage>& successPage;
  std::unique_ptr<MessagePage>& errorPage;
  std::unique_ptr<MessagePage>& cancelledPage;
  TemplateSettings& settings;
  ProgressChannel& channel;
  bool& endRequested;
  int& finishPauseMilliseconds;
};

namespace {

std::string Msg(const char* key) { return Utf16ToUtf8(GetMessage(key)); }
std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }
std::string LabelText(GtkWidget* label) { return gtk_label_get_text(GTK_LABEL(label)); }

bool Visible(GtkWidget* w) { return gtk_widget_get_visible(w); }
bool Sensitive(GtkWidget* w) { return gtk_widget_get_sensitive(w); }

// Runs `action` once from the copy loop, while the run is in progress (and,
// when given, once `ready` holds).
class DuringCopy {
 public:
  DuringCopy(InstallerDlgProbe* dlg, std::function<void()> action,
             std::function<bool()> ready = nullptr)
      : dlg_(dlg), action_(std::move(action)), ready_(std::move(ready)) {
    source_ = g_timeout_add(2, Poll, this);
  }
  ~DuringCopy() {
    if (source_) g_source_remove(source_);
  }
  bool ran() const { return source_ == 0; }

 private:
  static gboolean Poll(gpointer data) {
    auto* self = static_cast<DuringCopy*>(data);
    if (self->dlg_->state != WizardState::Copying) return TRUE;
    if (self->ready_ && !self->ready_()) return TRUE;
    self->source_ = 0;
    self->action_();
    return FALSE;
  }
  InstallerDlgProbe* dlg_;
  std::function<void()> action_;
  std::function<bool()> ready_;
  guint source_ = 0;
};

// Counts, while it lives, what the toolkit says when a destroyed widget is
// used: the object system's warnings and the toolkit's criticals (failed
// type checks). The toolkit's other warnings, such as a recent-files list
// that cannot be written in the sandbox, are let through.
class WarningCounter {
 public:
  WarningCounter() {
    struct {
      const char* domain;
      int levels;
    } watched[] = {{"GLib-GObject", G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL},
                   {"Gtk", G_LOG_LEVEL_CRITICAL},
                   {"Gdk", G_LOG_LEVEL_CRITICAL},
                   {"GLib", G_LOG_LEVEL_CRITICAL}};
    for (const auto& w : watched) {
      handlers_.push_back(
          {w.domain,
           g_log_set_handler(w.domain, static_cast<GLogLevelFlags>(w.levels), Count, this)});
    }
  }
  ~WarningCounter() {
    for (const auto& [domain, id] : handlers_) g_log_remove_handler(domain, id);
  }
  int count = 0;
  std::string first;

 private:
  static void Count(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    auto* counter = static_cast<WarningCounter*>(self);
    if (counter->count++ == 0) counter->first = message;
  }
  std::vector<std::pair<const char*, guint>> handlers_;
};

class InstallerTest : public testing::Test {
 protected:
  void SetUp() override {
    InitToolkitForTests();
    SetCurrentLanguage(FindLanguage("en"));
  }
  void TearDown() override { SetCurrentLanguage(FindLanguage("en")); }

  // A kit of three files in two folders with an English description.
  void AddStandardFiles() {
    box.AddSourceFile("Bookkeeping/book.tpl", "book template\n", 1600000000);
    box.AddSourceFile("Bookkeeping/forms/invoice.xml", "<form/>\n", 1600000100);
    box.AddSourceFile("docs/d.htm", "<html>description</html>\n", 1600000200);
  }
  void PackStandardKit(const char* docPath = "docs\\d.htm") {
    AddStandardFiles();
    ASSERT_TRUE(box.Pack(box.kitPath, {{"en", "Product P", "Vendor V", docPath}}));
  }

  // A wizard without the pause after a successful run.
  std::unique_ptr<InstallerDlgProbe> Make(bool silent = false, std::u16string language = u"en",
                                          std::optional<std::u16string> target = std::nullopt) {
    auto dlg = std::make_unique<InstallerDlgProbe>(std::make_unique<CInstallerDlg>(
        argc_, argv_, silent, "Installing configuration", language, true, target));
    dlg->finishPauseMilliseconds = 0;
    return dlg;
  }
  // What Run does before the main loop, for driving the handlers directly.
  void Open(InstallerDlgProbe* dlg) {
    ASSERT_TRUE(dlg->Prepare());
    dlg->BuildWindow();
    dlg->ShowWelcomePage();
  }
  // Goes from the welcome page to the directory page and starts the copy
  // into `directory`.
  void InstallInto(InstallerDlgProbe* dlg, const std::string& directory) {
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    ASSERT_EQ(dlg->state, WizardState::SelectDirectory);
    gtk_entry_set_text(GTK_ENTRY(dlg->directoryPage->entry), directory.c_str());
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  }
  std::string LauncherFile() const { return box.home + "/.Tavik/tavikestart/tavikestart.cfg"; }
  std::vector<std::string> LeftInTemp() const {
    std::vector<std::string> left = ListDirectory(box.tmp, "edf");
    for (const std::string& name : ListDirectory(box.tmp, "v8stp")) left.push_back(name);
    return left;
  }

  Sandbox box;
  int argc_ = 1;
  char program_[6] = "setup";
  char* argvStorage_[2] = {program_, nullptr};
  char** argv_ = argvStorage_;
};

TEST_F(InstallerTest, ButtonsAndPagesFromWelcomeToFinish) {
  PackStandardKit();
  auto dlg = Make();
  ASSERT_TRUE(dlg->Prepare());
  dlg->BuildWindow();
  // After the window is built: three labelled, visible, sensitive buttons.
  struct Button {
    GtkWidget* widget;
    const char* key;
    Point position;
  } buttons[] = {{dlg->backButton, "IDS_WIZARD_BACK", {230, 320}},
                 {dlg->nextButton, "IDS_WIZARD_NEXT", {310, 320}},
                 {dlg->cancelButton, "IDS_WIZARD_CANCEL", {410, 320}}};
  for (const Button& b : buttons) {
    EXPECT_TRUE(Visible(b.widget) && Sensitive(b.widget)) << b.key;
    EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(b.widget)), MnemonicCaption(b.key));
    EXPECT_EQ(PositionIn(dlg->fixedArea, b.widget), b.position) << b.key;
    EXPECT_EQ(SizeRequest(b.widget), (Point{80, 30})) << b.key;
  }
  EXPECT_EQ(gtk_window_get_default_widget(GTK_WINDOW(dlg->window)), dlg->nextButton);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dlg->window)), "Installing configuration");
  EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dlg->window)));
  EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(dlg->window)), GDK_WINDOW_TYPE_HINT_MENU);
  EXPECT_NE(gtk_window_get_icon(GTK_WINDOW(dlg->window)), nullptr);
  EXPECT_EQ(dlg->state, WizardState::None);

  // The window keeps its size whatever is asked of it.
  gtk_window_resize(GTK_WINDOW(dlg->window), 800, 600);
  IterateUntil([] { return !gtk_events_pending(); });
  int w = 0, h = 0;
  gtk_window_get_size(GTK_WINDOW(dlg->window), &w, &h);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 360);

  dlg->ShowWelcomePage();
  EXPECT_EQ(dlg->state, WizardState::Welcome);
  EXPECT_EQ(dlg->currentPage, dlg->welcomePage.get());
  EXPECT_EQ(LabelText(dlg->welcomePage->textLabel),
            "Welcome to the product installation program Product P (Vendor V).");
  EXPECT_TRUE(Visible(dlg->backButton));
  EXPECT_FALSE(Sensitive(dlg->backButton));
  EXPECT_TRUE(Visible(dlg->nextButton) && Sensitive(dlg->nextButton));

  // Enter, with no button focused, is Next (a button clicks once its
  // activation has shown).
  gtk_window_set_focus(GTK_WINDOW(dlg->window), nullptr);
  SendKeyPress(dlg->window, GDK_Return);
  IterateUntil([&] { return dlg->state != WizardState::Welcome; });
  ASSERT_EQ(dlg->state, WizardState::SelectDirectory);
  EXPECT_EQ(dlg->currentPage, dlg->directoryPage.get());
  EXPECT_FALSE(Visible(dlg->welcomePage->textLabel));
  EXPECT_TRUE(Visible(dlg->directoryPage->entry));
  EXPECT_TRUE(Sensitive(dlg->backButton) && Sensitive(dlg->nextButton));
  EXPECT_EQ(U8(dlg->directoryPage->GetDirectory()), box.defaultTemplates);

  // Back and Next again: the stored directory, not what was typed.
  dlg->directoryPage->SetDirectory(u"/typed/then/abandoned");
  gtk_button_clicked(GTK_BUTTON(dlg->backButton));
  EXPECT_EQ(dlg->state, WizardState::Welcome);
  EXPECT_FALSE(Sensitive(dlg->backButton));
  EXPECT_FALSE(Visible(dlg->directoryPage->entry));
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(U8(dlg->directoryPage->GetDirectory()), box.defaultTemplates);

  // An empty directory is refused with a plain message; blanks are not empty.
  {
    BoxAnswerer answerer({GTK_RESPONSE_OK});
    dlg->directoryPage->SetDirectory(u"");
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Specify correct path to template directory.");
    EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_OTHER);
    EXPECT_EQ(answerer.seen[0].responses, std::vector<int>{GTK_RESPONSE_OK});
    EXPECT_EQ(answerer.seen[0].title, "Installing configuration");
    EXPECT_EQ(dlg->state, WizardState::SelectDirectory);
  }

  // Backslashes become slashes; the run is watched from inside the loop.
  std::string target = box.root.path() + "/t";
  std::string typed = target;
  for (char& c : typed) c = c == '/' ? '\\' : c;
  BackupGate gate(box, target + "/Bookkeeping/book.tpl");
  DuringCopy during(dlg.get(), [&] {
    EXPECT_EQ(dlg->currentPage, dlg->progressPage.get());
    EXPECT_TRUE(Visible(dlg->progressPage->progressBar));
    EXPECT_FALSE(Visible(dlg->directoryPage->image));
    EXPECT_FALSE(Sensitive(dlg->backButton));
    EXPECT_FALSE(Sensitive(dlg->nextButton));
    EXPECT_TRUE(Sensitive(dlg->cancelButton));
    EXPECT_TRUE(gate.Open());
  });
  dlg->directoryPage->SetDirectory(FromMultibyte(typed));
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_TRUE(during.ran());

  ASSERT_EQ(dlg->state, WizardState::Succeeded);
  EXPECT_EQ(U8(dlg->settings.templateDirectory), target);
  EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
  EXPECT_EQ(ModificationTime(target + "/Bookkeeping/forms/invoice.xml"), 1600000100);
  EXPECT_EQ(ModificationTime(target + "/docs/d.htm"), 1600000200);
  EXPECT_EQ(dlg->currentPage, dlg->successPage.get());
  EXPECT_FALSE(Visible(dlg->backButton));
  EXPECT_TRUE(Visible(dlg->nextButton) && Sensitive(dlg->nextButton));
  EXPECT_EQ(gtk_window_get_default_widget(GTK_WINDOW(dlg->window)), dlg->nextButton);
  EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(dlg->nextButton)), std::string("_Finish"));
  EXPECT_FALSE(Sensitive(dlg->cancelButton));
  EXPECT_EQ(ReadBytes(LauncherFile()), "ConfigurationTemplatesLocation=" + target + "\n");
  EXPECT_TRUE(ListDirectory(box.tmp, "v8stp").empty());

  // Finish: the description opens (the box is ticked) and the window goes.
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_EQ(box.WaitForOpened(), target + "/docs/d.htm\n");
  dlg.reset();
  EXPECT_TRUE(LeftInTemp().empty());
}

TEST_F(InstallerTest, CancelAndEscapeAskBeforeClosing) {
  PackStandardKit();
  enum Trigger { kCancel, kEscape };
  struct Case {
    Trigger trigger;
    bool onDirectoryPage;
    int answer;
    bool closes;
  } cases[] = {
      {kCancel, false, GTK_RESPONSE_NO, false},
      {kCancel, false, GTK_RESPONSE_YES, true},
      {kCancel, true, GTK_RESPONSE_DELETE_EVENT, false},  // question closed: No
      {kCancel, true, GTK_RESPONSE_YES, true},
      {kEscape, false, GTK_RESPONSE_DELETE_EVENT, false},
      {kEscape, false, GTK_RESPONSE_YES, true},
      {kEscape, true, GTK_RESPONSE_NO, false},
      {kEscape, true, GTK_RESPONSE_YES, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trigger << c.onDirectoryPage << c.answer);
    auto dlg = Make();
    Open(dlg.get());
    if (c.onDirectoryPage) gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    WizardState before = dlg->state;
    BoxAnswerer answerer({c.answer});
    if (c.trigger == kCancel) {
      gtk_button_clicked(GTK_BUTTON(dlg->cancelButton));
    } else {
      SendKeyPress(dlg->window, GDK_Escape);
    }
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Do you really want to cancel installation?");
    EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(dlg->window == nullptr, c.closes);
    EXPECT_EQ(dlg->state, before);
  }
  EXPECT_FALSE(Exists(box.defaultTemplates));
  EXPECT_FALSE(Exists(LauncherFile()));
}

// A final page has nothing left to cancel: Escape and the window's close
// button close it at once, without a question and without opening the
// description (that is Finish's).
TEST_F(InstallerTest, FinalPagesCloseOnEscapeOrTheCloseButtonWithoutAQuestion) {
  PackStandardKit();
  std::ofstream(box.root.path() + "/file") << "a file where a directory must go";
  struct Case {
    const char* directory;  // under the sandbox
    WizardState final;
    bool byEscape;
  } cases[] = {
      {"/t", WizardState::Succeeded, true},
      {"/u", WizardState::Succeeded, false},
      {"/file/sub", WizardState::Failed, true},
      {"/file/sub", WizardState::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.directory << (c.byEscape ? " Escape" : " close"));
    auto dlg = Make();
    Open(dlg.get());
    {
      BoxAnswerer failureBox({GTK_RESPONSE_OK});
      InstallInto(dlg.get(), box.root.path() + c.directory);
    }
    ASSERT_EQ(dlg->state, c.final);
    BoxAnswerer answerer({GTK_RESPONSE_NO});
    if (c.byEscape) {
      SendKeyPress(dlg->window, GDK_Escape);
    } else {
      SendDeleteEvent(dlg->window);
    }
    IterateUntil([&] { return dlg->window == nullptr; }, 2000);
    EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
    EXPECT_EQ(dlg->window, nullptr);
    EXPECT_EQ(box.Opened(), "");
  }
}

// What a screen reader hears: each page's text as the description of the
// control that takes the focus, Next's new name when it becomes Finish, and
// a box by its own text with its icon described.
TEST_F(InstallerTest, PagesAndBoxesSpeakToAScreenReader) {
  PackStandardKit();
  std::ofstream(box.root.path() + "/file") << "a file where a directory must go";
  auto description = [](GtkWidget* widget) {
    const gchar* text = atk_object_get_description(gtk_widget_get_accessible(widget));
    return std::string(text ? text : "");
  };
  auto dlg = Make();
  Open(dlg.get());
  EXPECT_EQ(description(dlg->nextButton), LabelText(dlg->welcomePage->textLabel));
  {
    BoxAnswerer answerer({GTK_RESPONSE_NO});
    SendKeyPress(dlg->window, GDK_Escape);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].accessibleName, Msg("IDS_ACCEPT_CANCEL"));
    EXPECT_EQ(answerer.seen[0].iconName, Msg("IDS_ICON_QUESTION"));
  }
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(description(dlg->directoryPage->entry), Msg("IDS_DESTINATION_PROMPT"));

  std::vector<std::string> names;  // Next's name changes, as a reader is told
  gulong handler = g_signal_connect(
      gtk_widget_get_accessible(dlg->nextButton), "property-change::accessible-name",
      G_CALLBACK(+[](AtkObject* accessible, AtkPropertyValues*, gpointer seen) {
        static_cast<std::vector<std::string>*>(seen)->push_back(atk_object_get_name(accessible));
      }),
      &names);
  gtk_entry_set_text(GTK_ENTRY(dlg->directoryPage->entry), (box.root.path() + "/t").c_str());
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  ASSERT_EQ(dlg->state, WizardState::Succeeded);
  g_signal_handler_disconnect(gtk_widget_get_accessible(dlg->nextButton), handler);
  EXPECT_EQ(names, std::vector<std::string>{"Finish"});
  EXPECT_EQ(description(dlg->nextButton), Msg("IDS_SUCCESS_FINISH"));

  // A failed run: the box says the failure, its icon is an error's.
  auto failed = Make();
  Open(failed.get());
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  InstallInto(failed.get(), box.root.path() + "/file/sub");
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].accessibleName, answerer.seen[0].text);
  EXPECT_EQ(answerer.seen[0].iconName, Msg("IDS_ICON_ERROR"));
  EXPECT_EQ(description(failed->nextButton), Msg("IDS_ERROR_FINISH"));
}

// Cancel, Escape and the window's close button during the copy ask whether
// to stop. No: the copy goes on and is recorded. Yes: the window stays, the
// page shows the undo with its bar going back, then the cancelled page; the
// template directory and the launcher file are as before the run, and the
// page closes the way the stop was asked, without a further question.
TEST_F(InstallerTest, StopAskedDuringTheCopyUndoesTheRunOnYesOnly) {
  PackStandardKit();
  // A setting of the launcher's own, which a recording keeps.
  const std::string launcher = "OtherSetting=1\n";
  WriteBytes(LauncherFile(), launcher);
  enum Trigger { kCancel, kEscape, kClose };
  struct Case {
    Trigger trigger;
    int answer;
    bool stops;
  } cases[] = {
      {kCancel, GTK_RESPONSE_YES, true},
      {kCancel, GTK_RESPONSE_NO, false},
      {kEscape, GTK_RESPONSE_YES, true},
      {kEscape, GTK_RESPONSE_DELETE_EVENT, false},  // question closed: No
      {kClose, GTK_RESPONSE_YES, true},
      {kClose, GTK_RESPONSE_NO, false},
  };
  auto press = [](InstallerDlgProbe* dlg, Trigger trigger) {
    switch (trigger) {
      case kCancel:
        gtk_button_clicked(GTK_BUTTON(dlg->cancelButton));
        break;
      case kEscape:
        SendKeyPress(dlg->window, GDK_Escape);
        break;
      case kClose:
        SendDeleteEvent(dlg->window);
        break;
    }
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << ", answer " << c.answer);
    std::string target = box.root.path() + "/t" + std::to_string(n++);
    // An older template, which the run backs up and replaces: the run is
    // held at its backup, and the undo holds at its move back.
    BackupGate gate(box, target + "/Bookkeeping/book.tpl");
    const std::string before = Snapshot(target);
    std::string hold = box.root.path() + "/hold";
    WriteBytes(hold, "");
    EnvScope undoGate("V8STP_TEST_UNDO_GATE", hold);
    // Lets the undo go on after a while in any case, so that a page that
    // never shows it fails this test instead of hanging it.
    std::atomic<bool> released{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 1000 && !released; ++i) usleep(10000);
      unlink(hold.c_str());
    });
    auto dlg = Make();
    Open(dlg.get());
    BoxAnswerer answerer({c.answer});
    bool stayed = false, cancelAfter = true;
    DuringCopy during(dlg.get(), [&] {
      ASSERT_TRUE(gate.WaitUntilHeld());
      press(dlg.get(), c.trigger);
      stayed = dlg->window != nullptr;
      cancelAfter = stayed && Sensitive(dlg->cancelButton);
      EXPECT_TRUE(gate.Open());
    });
    std::string undoLabel;
    double undoFraction = -1;
    DuringCopy undo(
        dlg.get(),
        [&] {
          undoLabel = LabelText(dlg->progressPage->statusLabel);
          undoFraction =
              gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(dlg->progressPage->progressBar));
          EXPECT_EQ(dlg->currentPage, dlg->progressPage.get());
          released = true;
          unlink(hold.c_str());
        },
        [&] {
          return Exists(hold + ".waiting") &&
                 LabelText(dlg->progressPage->statusLabel) == Msg("IDS_INSTALL_ROLLBACK");
        });
    InstallInto(dlg.get(), target);
    released = true;
    watchdog.join();
    unlink((hold + ".waiting").c_str());
    EXPECT_TRUE(during.ran());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, Msg("IDS_ACCEPT_STOP"));
    EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_QUESTION);
    std::vector<int> responses = answerer.seen[0].responses;
    std::sort(responses.begin(), responses.end());
    EXPECT_EQ(responses, (std::vector<int>{GTK_RESPONSE_NO, GTK_RESPONSE_YES}));  // sorted
    ASSERT_NE(dlg->window, nullptr);
    if (!c.stops) {
      EXPECT_TRUE(cancelAfter);  // the question changed nothing
      EXPECT_FALSE(undo.ran());
      EXPECT_EQ(dlg->state, WizardState::Succeeded);
      EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
      EXPECT_EQ(ReadBytes(target + "/docs/d.htm"), "<html>description</html>\n");
      EXPECT_EQ(ReadBytes(LauncherFile()),
                launcher + "ConfigurationTemplatesLocation=" + target + "\n");
      WriteBytes(LauncherFile(), launcher);
      continue;
    }
    EXPECT_FALSE(cancelAfter);  // nothing more to cancel
    EXPECT_TRUE(undo.ran());
    EXPECT_EQ(undoLabel, Msg("IDS_INSTALL_ROLLBACK"));
    EXPECT_GT(undoFraction, 0.0);  // on its way back from where the run stopped
    EXPECT_LT(undoFraction, 0.34);
    EXPECT_EQ(dlg->state, WizardState::Cancelled);
    EXPECT_EQ(dlg->currentPage, dlg->cancelledPage.get());
    EXPECT_EQ(LabelText(dlg->cancelledPage->textLabel), Msg("IDS_CANCEL_FINISH"));
    EXPECT_FALSE(Visible(dlg->backButton));
    EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(dlg->nextButton)), std::string("_Finish"));
    EXPECT_FALSE(Sensitive(dlg->cancelButton));
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_EQ(ReadBytes(LauncherFile()), launcher);
    EXPECT_TRUE(ListDirectory(target, ".v8stp").empty());
    // Closed the way the stop was asked (Finish for Cancel), with no question.
    if (c.trigger == kCancel) {
      gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    } else {
      press(dlg.get(), c.trigger);
    }
    IterateUntil([&] { return dlg->window == nullptr; }, 2000);
    EXPECT_EQ(dlg->window, nullptr);
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(box.Opened(), "");
    dlg.reset();
    EXPECT_TRUE(LeftInTemp().empty());
  }
}

// The run ends by itself while the question is up: a Yes then stops
// nothing, and the page shows the end the run reached, recorded.
TEST_F(InstallerTest, YesAfterTheRunHasEndedKeepsTheInstalledRun) {
  PackStandardKit();
  std::string target = box.root.path() + "/t";
  BackupGate gate(box, target + "/docs/d.htm");  // the last entry
  auto dlg = Make();
  Open(dlg.get());
  bool ended = false;
  WindowWatch question([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                       [&](GtkWidget* box) {
                         EXPECT_TRUE(gate.Open());
                         for (int i = 0; i < 3000 && !ended; ++i) {
                           uint32_t code = 0;
                           std::u16string text;
                           int32_t percentage = 0;
                           RunPhase phase = RunPhase::kRunning;
                           dlg->channel.ReadStatus(&code, &text, &percentage, &phase);
                           ended = IsFinal(phase);
                           if (!ended) usleep(10000);
                         }
                         gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_YES);
                       });
  DuringCopy during(dlg.get(), [&] {
    ASSERT_TRUE(gate.WaitUntilHeld());
    gtk_button_clicked(GTK_BUTTON(dlg->cancelButton));
  });
  InstallInto(dlg.get(), target);
  EXPECT_TRUE(question.acted());
  EXPECT_TRUE(ended);
  EXPECT_EQ(dlg->state, WizardState::Succeeded);
  EXPECT_EQ(dlg->currentPage, dlg->successPage.get());
  EXPECT_EQ(ReadBytes(target + "/docs/d.htm"), "<html>description</html>\n");
  EXPECT_EQ(ReadBytes(LauncherFile()), "ConfigurationTemplatesLocation=" + target + "\n");
}

TEST_F(InstallerTest, TerminationSignalDuringTheCopyWaitsForTheRun) {
  PackStandardKit();
  auto dlg = Make(/*silent=*/true);
  dlg->finishPauseMilliseconds = 300;
  BackupGate gate(box, box.defaultTemplates + "docs/d.htm");
  DuringCopy during(dlg.get(), [&] {
    raise(SIGTERM);
    // The signal is handled on the next turn of the loop, the run still held.
    IterateUntil([&] { return dlg->endRequested; }, 2000);
    EXPECT_TRUE(dlg->endRequested);
    EXPECT_NE(dlg->window, nullptr);
    EXPECT_TRUE(gate.Open());
  });
  dlg->Run();
  EXPECT_TRUE(during.ran());
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_EQ(ReadBytes(box.defaultTemplates + "docs/d.htm"), "<html>description</html>\n");
  EXPECT_TRUE(Exists(LauncherFile()));
  dlg.reset();  // joins the run (its pause included), then removes the container
  EXPECT_TRUE(LeftInTemp().empty());
}

TEST_F(InstallerTest, TerminationSignalOutsideARunEndsTheProgram) {
  PackStandardKit();
  {
    auto dlg = Make();
    WindowWatch watch([&](GtkWidget* w) { return w == dlg->window; },
                      [](GtkWidget*) { raise(SIGINT); });
    dlg->Run();  // returns once the signal has closed the wizard
    EXPECT_TRUE(watch.acted());
    EXPECT_EQ(dlg->window, nullptr);
  }
  EXPECT_TRUE(LeftInTemp().empty());
  // A signal while a preparation message is up ends the program too.
  unlink(box.kitPath.c_str());
  auto dlg = Make();
  WindowWatch watch([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                    [](GtkWidget*) { raise(SIGHUP); });
  dlg->Run();
  EXPECT_TRUE(watch.acted());
  EXPECT_EQ(dlg->window, nullptr);
}

TEST_F(InstallerTest, TerminationSignalDuringTheErrorBoxEndsWithoutTheErrorPage) {
  PackStandardKit();
  std::ofstream(box.home + "/.tavikv8") << "x";  // the default directory cannot be made
  auto dlg = Make(/*silent=*/true);
  WindowWatch watch([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                    [](GtkWidget*) { raise(SIGTERM); });
  dlg->Run();
  EXPECT_TRUE(watch.acted());
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_EQ(dlg->errorPage, nullptr);
  dlg.reset();  // waits for the rollback
  EXPECT_TRUE(LeftInTemp().empty());
}

// A termination signal while the folder chooser is up: the chooser's loop
// ends too, the program ends, and a late "accept" of the chooser does not
// reach the entry of the destroyed window.
TEST_F(InstallerTest, TerminationSignalWithTheFolderChooserOpenEndsTheProgram) {
  PackStandardKit();
  // The toolkit keeps the HOME of the first test of this program; the
  // chooser complains in a box of its own when that folder is gone.
  std::string cachedHome = g_get_home_dir();
  bool madeHome = mkdir(cachedHome.c_str(), 0755) == 0;
  auto dlg = Make();
  WarningCounter warnings;
  std::string folder = box.root.path();
  bool signalled = false;
  std::unique_ptr<WindowWatch> onFolder;
  WindowWatch onChooser([](GtkWidget* w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); },
                        [&](GtkWidget* chooser) {
                          gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                                              folder.c_str());
                          // Once the chooser is in that folder (it gets there asynchronously),
                          // a signal, then the user's "Open" before the chooser has gone.
                          onFolder = std::make_unique<WindowWatch>(
                              [&](GtkWidget* w) {
                                if (!GTK_IS_FILE_CHOOSER_DIALOG(w)) return false;
                                gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(w));
                                bool there = name && folder == name;
                                g_free(name);
                                return there;
                              },
                              [&](GtkWidget* w) {
                                raise(SIGTERM);
                                IterateUntil([&] { return dlg->window == nullptr; }, 5000);
                                signalled = dlg->window == nullptr;
                                gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_ACCEPT);
                              });
                        });
  WindowWatch onWizard([&](GtkWidget* w) { return w == dlg->window; },
                       [&](GtkWidget*) {
                         gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
                         gtk_button_clicked(GTK_BUTTON(dlg->directoryPage->browseButton));
                       });
  dlg->Run();  // returns once the signal has ended the chooser and the wizard
  EXPECT_TRUE(onFolder && onFolder->acted());
  EXPECT_TRUE(signalled);  // the signal was handled inside the chooser's loop
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_EQ(warnings.count, 0) << warnings.first;
  EXPECT_FALSE(Exists(box.defaultTemplates));
  dlg.reset();
  EXPECT_TRUE(LeftInTemp().empty());
  if (madeHome) rmdir(cachedHome.c_str());
}

// The chooser runs boxes of its own, such as the one about a home folder that
// has gone; a signal ends them together with the chooser and the wizard.
TEST_F(InstallerTest, TerminationSignalEndsTheChoosersOwnErrorBox) {
  PackStandardKit();
  // The home folder the toolkit knows (it keeps the first one it saw) is
  // gone while the chooser is up; an earlier test may have removed it already.
  std::string home = g_get_home_dir();
  std::string away = box.root.path() + "/home-away";
  bool moved = false;
  auto dlg = Make();
  bool boxSeen = false;
  WindowWatch onBox(
      [&](GtkWidget* w) {
        return GTK_IS_MESSAGE_DIALOG(w) && gtk_window_get_transient_for(GTK_WINDOW(w)) != nullptr;
      },
      [&](GtkWidget*) {
        boxSeen = true;
        raise(SIGTERM);
      });
  WindowWatch onWizard([&](GtkWidget* w) { return w == dlg->window; },
                       [&](GtkWidget*) {
                         gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
                         moved = rename(home.c_str(), away.c_str()) == 0;
                         gtk_button_clicked(GTK_BUTTON(dlg->directoryPage->browseButton));
                       });
  // Whatever is still up after a while is answered here, so that this test
  // fails instead of hanging.
  bool fallbackRan = false;
  guint fallback = g_timeout_add(
      5000,
      [](gpointer ran) -> gboolean {
        *static_cast<bool*>(ran) = true;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next) {
          if (GTK_IS_DIALOG(w->data)) gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_NONE);
        }
        g_list_free(windows);
        raise(SIGTERM);
        return TRUE;
      },
      &fallbackRan);
  dlg->Run();
  g_source_remove(fallback);
  if (moved) rename(away.c_str(), home.c_str());
  EXPECT_TRUE(boxSeen);
  EXPECT_FALSE(fallbackRan);
  EXPECT_EQ(dlg->window, nullptr);
}

// The worker may post its first status before the interface thread reads
// the channel; the copy loop must still handle events while that run is
// held at its one entry.
TEST_F(InstallerTest, OneEntryRunHeldAtItsStartStillHandlesCancelAndEscape) {
  box.AddSourceFile("only.tpl", "the one entry\n", 1600000000);
  ASSERT_TRUE(box.Pack(box.kitPath, {{"en", "P", "V", ""}}));
  auto dlg = Make();
  Open(dlg.get());
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  // Drawn first, so that the next thread created is the install thread.
  IterateUntil([] { return !gtk_events_pending(); });
  std::string target = box.root.path() + "/t";
  BackupGate gate(box, target + "/only.tpl");
  // Lets the run through after a while in any case, so that a loop that
  // handles nothing ends this test instead of hanging it.
  std::atomic<bool> released{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !released; ++i) usleep(10000);
    if (!released) gate.Open();
  });
  BoxAnswerer answerer({GTK_RESPONSE_NO});
  bool handled = false;
  DuringCopy during(dlg.get(), [&] {
    gtk_button_clicked(GTK_BUTTON(dlg->cancelButton));
    SendKeyPress(dlg->window, GDK_Escape);
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[1].text, Msg("IDS_ACCEPT_STOP"));
    handled = true;
    released = true;
    EXPECT_TRUE(gate.Open());
  });
  dlg->directoryPage->SetDirectory(FromMultibyte(target));
  g_delayAfterNextThreadCreationMs = 300;
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  released = true;
  watchdog.join();
  EXPECT_EQ(g_delayAfterNextThreadCreationMs, 0);  // the delay was used
  EXPECT_TRUE(handled);
  EXPECT_EQ(dlg->state, WizardState::Succeeded);
  EXPECT_EQ(ReadBytes(target + "/only.tpl"), "the one entry\n");
}

// Cancel answered Yes while the worker thread has not yet begun its run:
// the run ends cancelled at once (or, should the thread have begun after
// all, stops before its first entry), and nothing is made or recorded.
TEST_F(InstallerTest, StopBeforeTheRunHasBegunEndsItCancelled) {
  PackStandardKit();
  auto dlg = Make();
  Open(dlg.get());
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  // Drawn first, so that the next thread created is the install thread.
  IterateUntil([] { return !gtk_events_pending(); });
  std::string target = box.root.path() + "/t";
  dlg->directoryPage->SetDirectory(FromMultibyte(target));
  BoxAnswerer answerer({GTK_RESPONSE_YES});
  // Ends a loop left waiting for a lost run with a failure of its own.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 1000 && !done; ++i) usleep(10000);
    if (!done) dlg->channel.PostStatus(ERROR_INVALID_PARAMETER, u"lost run", 0);
  });
  DuringCopy during(dlg.get(), [&] { gtk_button_clicked(GTK_BUTTON(dlg->cancelButton)); });
  g_delayNextThreadStartMs = 300;
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  done = true;
  watchdog.join();
  EXPECT_EQ(g_delayNextThreadStartMs, 0);  // the delay was used
  EXPECT_TRUE(during.ran());
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, Msg("IDS_ACCEPT_STOP"));
  EXPECT_EQ(dlg->state, WizardState::Cancelled);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(Exists(LauncherFile()));
}

// "Copying complete..." and the full bar reach the screen before the
// success page takes the progress page's place.
TEST_F(InstallerTest, FinishedStateIsPaintedBeforeTheSuccessPage) {
  PackStandardKit();
  auto dlg = Make();
  Open(dlg.get());
  std::string target = box.root.path() + "/t";
  BackupGate gate(box, target + "/docs/d.htm");
  std::vector<std::string> painted;  // the label's text at each of its paints
  std::vector<double> bar;           // the bar's fraction at each of its paints
  auto onLabel = +[](GtkWidget* label, GdkEventExpose*, gpointer seen) -> gboolean {
    static_cast<std::vector<std::string>*>(seen)->push_back(LabelText(label));
    return FALSE;
  };
  auto onBar = +[](GtkWidget* progress, GdkEventExpose*, gpointer seen) -> gboolean {
    static_cast<std::vector<double>*>(seen)->push_back(
        gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(progress)));
    return FALSE;
  };
  DuringCopy during(dlg.get(), [&] {
    g_signal_connect(dlg->progressPage->statusLabel, "expose-event", G_CALLBACK(onLabel), &painted);
    g_signal_connect(dlg->progressPage->progressBar, "expose-event", G_CALLBACK(onBar), &bar);
    EXPECT_TRUE(gate.Open());
  });
  InstallInto(dlg.get(), target);
  EXPECT_TRUE(during.ran());
  ASSERT_EQ(dlg->state, WizardState::Succeeded);
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), "Copying complete...");
  ASSERT_FALSE(bar.empty());
  EXPECT_DOUBLE_EQ(bar.back(), 1.0);
}

// A failed run is undone before its failure is told: meanwhile the progress
// page says so with its bar going back, and the error box and page come only
// once the undo has ended. The undo's gate holds it while a file exists.
TEST_F(InstallerTest, RollbackIsShownOnTheProgressPageUntilItHasEnded) {
  PackStandardKit();
  std::string hold = box.root.path() + "/hold";
  EnvScope undoGate("V8STP_TEST_UNDO_GATE", hold);
  WriteBytes(hold, "");
  std::string target = box.root.path() + "/t";
  // An older template is backed up; the last entry's folder is a regular
  // file: the run fails at two thirds.
  ASSERT_EQ(system(("mkdir -p '" + target + "/Bookkeeping' && echo x > '" + target +
                    "/docs' && echo old > '" + target + "/Bookkeeping/book.tpl' && touch -d " +
                    "2001-01-01 '" + target + "/Bookkeeping/book.tpl'")
                       .c_str()),
            0);
  auto dlg = Make();
  Open(dlg.get());
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  // Lets the undo go on after a while in any case, so that a page that never
  // shows it fails this test instead of hanging it.
  std::atomic<bool> released{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 1000 && !released; ++i) usleep(10000);
    unlink(hold.c_str());
  });
  std::string label;
  double fraction = -1;
  DuringCopy during(
      dlg.get(),
      [&] {
        label = LabelText(dlg->progressPage->statusLabel);
        fraction = gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(dlg->progressPage->progressBar));
        EXPECT_EQ(dlg->currentPage, dlg->progressPage.get());
        EXPECT_TRUE(answerer.seen.empty());  // no error box while the undo runs
        EXPECT_FALSE(Sensitive(dlg->nextButton));
        released = true;
      },
      [&] { return LabelText(dlg->progressPage->statusLabel) == "Undoing the changes..."; });
  InstallInto(dlg.get(), target);
  released = true;
  watchdog.join();
  EXPECT_TRUE(during.ran());
  EXPECT_EQ(label, "Undoing the changes...");
  EXPECT_GT(fraction, 0.0);  // on its way back from where the run failed
  EXPECT_LE(fraction, 0.67);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text,
            "Installation error\n\nA file stands where a folder is needed:\n" + target + "/docs");
  EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_ERROR);
  // The box came after the undo: the bar had gone back to 0, and the page no
  // longer says that changes are being undone.
  EXPECT_EQ(LabelText(dlg->progressPage->statusLabel), answerer.seen[0].text);
  EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(dlg->progressPage->progressBar)),
                   0.0);
  EXPECT_EQ(dlg->state, WizardState::Failed);
  EXPECT_EQ(dlg->currentPage, dlg->errorPage.get());
  EXPECT_EQ(ListDirectory(target + "/Bookkeeping"), std::vector<std::string>{"book.tpl"});
  EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "old\n");
  EXPECT_EQ(ReadBytes(target + "/docs"), "x\n");
  EXPECT_TRUE(ListDirectory(box.tmp, "v8stp").empty());
}

// Once the run has ended nothing can be cancelled: during the pause on the
// full bar, and on the progress page behind the error box, which says how
// the run ended instead of "Undoing the changes...".
TEST_F(InstallerTest, PageOfAnEndedRunSaysSoAndOffersNoCancel) {
  PackStandardKit();
  {
    auto dlg = Make();
    dlg->finishPauseMilliseconds = 300;
    Open(dlg.get());
    bool cancelOn = true;
    DuringCopy during(
        dlg.get(), [&] { cancelOn = Sensitive(dlg->cancelButton); },
        [&] { return LabelText(dlg->progressPage->statusLabel) == "Copying complete..."; });
    InstallInto(dlg.get(), box.root.path() + "/t");
    EXPECT_TRUE(during.ran());
    EXPECT_FALSE(cancelOn);
    EXPECT_EQ(dlg->state, WizardState::Succeeded);
  }
  std::ofstream(box.root.path() + "/file") << "a file where a directory must go";
  auto dlg = Make();
  Open(dlg.get());
  std::string status, shown;
  bool cancelOn = true;
  WindowWatch watch([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                    [&](GtkWidget* box) {
                      status = LabelText(dlg->progressPage->statusLabel);
                      cancelOn = Sensitive(dlg->cancelButton);
                      gchar* text = nullptr;
                      g_object_get(box, "text", &text, nullptr);
                      shown = text ? text : "";
                      g_free(text);
                      gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                    });
  InstallInto(dlg.get(), box.root.path() + "/file/sub");
  ASSERT_TRUE(watch.acted());
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(status, shown);
  EXPECT_NE(status, Msg("IDS_INSTALL_ROLLBACK"));
  EXPECT_FALSE(cancelOn);
  EXPECT_EQ(dlg->state, WizardState::Failed);
}

// Every text of every page, and every button's caption, ends clear of the
// window's right edge (as far from it as the text pages are from the
// picture), in the languages whose texts once reached it.
TEST_F(InstallerTest, TextsKeepAMarginInsideTheWindow) {
  PackStandardKit();
  std::ofstream(box.root.path() + "/file") << "a file where a directory must go";
  // The right end of the ink of `label`'s text, in window coordinates.
  auto inkRight = [](GtkWidget* label) {
    int x = 0, y = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(label), &x, &y);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(label)), &ink, nullptr);
    return x + ink.x + ink.width;
  };
  auto inkLeft = [](GtkWidget* label) {
    int x = 0, y = 0;
    gtk_label_get_layout_offsets(GTK_LABEL(label), &x, &y);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(label)), &ink, nullptr);
    return x + ink.x;
  };
  for (const char* language : {"de", "ru", "vi", "hy", "kk", "ka", "zh", "en"}) {
    SCOPED_TRACE(language);
    SetCurrentLanguage(FindLanguage(language));
    std::vector<std::pair<std::string, GtkWidget*>> seen;  // page and label
    auto lookAtPage = [&](InstallerDlgProbe* dlg, const std::string& page) {
      IterateUntil([] { return !gtk_events_pending(); });
      for (GtkWidget* widget : dlg->currentPage->widgets) {
        GtkWidget* label = GTK_IS_LABEL(widget)    ? widget
                           : GTK_IS_BUTTON(widget) ? gtk_bin_get_child(GTK_BIN(widget))
                                                   : nullptr;
        if (label && GTK_IS_LABEL(label) && Visible(widget)) {
          EXPECT_LE(inkRight(label), 490) << page << ": " << LabelText(label);
        }
      }
      for (GtkWidget* button : {dlg->backButton, dlg->nextButton, dlg->cancelButton}) {
        if (!Visible(button)) continue;
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
        int left = button->allocation.x, right = left + button->allocation.width;
        EXPECT_GE(inkLeft(label) - left, 8) << page << ": " << LabelText(label);
        EXPECT_GE(right - inkRight(label), 8) << page << ": " << LabelText(label);
        EXPECT_LE(right, 490) << page << ": " << LabelText(label);
      }
    };
    {
      auto dlg = Make(false, FromMultibyte(language));
      Open(dlg.get());
      lookAtPage(dlg.get(), "welcome");
      gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
      lookAtPage(dlg.get(), "directory");
      gtk_entry_set_text(GTK_ENTRY(dlg->directoryPage->entry), (box.root.path() + "/t").c_str());
      gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
      ASSERT_EQ(dlg->state, WizardState::Succeeded);
      lookAtPage(dlg.get(), "success");
    }
    auto dlg = Make(false, FromMultibyte(language));
    Open(dlg.get());
    BoxAnswerer answerer({GTK_RESPONSE_OK});
    InstallInto(dlg.get(), box.root.path() + "/file/sub");
    ASSERT_EQ(dlg->state, WizardState::Failed);
    lookAtPage(dlg.get(), "error");
  }
}

TEST_F(InstallerTest, FailedCopyShowsTheErrorBoxThenTheErrorPage) {
  PackStandardKit();
  std::ofstream(box.root.path() + "/file") << "a file where a directory must go";
  auto dlg = Make();
  Open(dlg.get());
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  InstallInto(dlg.get(), box.root.path() + "/file/sub");
  ASSERT_EQ(answerer.seen.size(), 1u);
  // The box names the reason and the path, in the interface language.
  EXPECT_EQ(answerer.seen[0].text,
            "Installation error\n\nA file stands where a folder is needed:\n" + box.root.path() +
                "/file");
  EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(dlg->state, WizardState::Failed);
  EXPECT_EQ(dlg->currentPage, dlg->errorPage.get());
  EXPECT_EQ(dlg->errorPage->widgets.size(), 2u);
  EXPECT_EQ(LabelText(dlg->errorPage->textLabel), Msg("IDS_ERROR_FINISH"));
  EXPECT_FALSE(Visible(dlg->backButton));
  EXPECT_EQ(gtk_button_get_label(GTK_BUTTON(dlg->nextButton)), std::string("_Finish"));
  EXPECT_FALSE(Sensitive(dlg->cancelButton));
  EXPECT_FALSE(Exists(LauncherFile()));
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_EQ(box.Opened(), "");
}

// The templates are in place but the launcher will not find them: the user
// is told which file could not be written, over the success page.
TEST_F(InstallerTest, AnUnwrittenLauncherFileIsToldAfterASuccessfulRun) {
  PackStandardKit();
  std::ofstream(box.home + "/.Tavik") << "a file where the launcher's folder must be";
  auto dlg = Make();
  Open(dlg.get());
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  std::string target = box.root.path() + "/t";
  InstallInto(dlg.get(), target);
  EXPECT_EQ(dlg->state, WizardState::Succeeded);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, Msg("IDS_LAUNCHER_UNWRITTEN") + "\n" + LauncherFile());
  EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
}

TEST_F(InstallerTest, ThreadCreationFailureIsToldLikeAFailedRun) {
  PackStandardKit();
  auto dlg = Make();
  Open(dlg.get());
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  // Drawn first, so that the toolkit's own helper threads exist already and
  // the next thread created is the install thread.
  IterateUntil([] { return !gtk_events_pending(); });
  std::string target = box.root.path() + "/t";
  dlg->directoryPage->SetDirectory(FromMultibyte(target));
  g_failNextThreadCreation = true;
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_FALSE(g_failNextThreadCreation);  // the failure was used
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Installation error");
  EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(dlg->state, WizardState::Failed);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(Exists(LauncherFile()));
}

// Which document is offered is the flow's own table; here the check box and
// the opener.
TEST_F(InstallerTest, FinishOpensTheDescriptionOnlyWhenAskedAndPresent) {
  box.AddSourceFile("docs/d.htm", "<html/>", 1600000000);
  struct Case {
    std::string docPath;
    const char* directory;  // under the sandbox
    bool ticked;
    std::string opened;  // under the sandbox, empty for nothing
  } cases[] = {
      {"docs\\d.htm", "/t", true, "/t/docs/d.htm"},
      {"docs/d.htm", "/t", false, ""},
      {"docs\\missing.htm", "/t", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docPath + " into " + c.directory);
    ASSERT_TRUE(box.Pack(box.kitPath, {{"en", "P", "V", c.docPath}}));
    unlink((box.root.path() + "/opened.txt").c_str());
    auto dlg = Make();
    Open(dlg.get());
    InstallInto(dlg.get(), box.root.path() + c.directory);
    ASSERT_EQ(dlg->state, WizardState::Succeeded);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(dlg->successPage->checkButton), c.ticked);
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    EXPECT_EQ(dlg->window, nullptr);
    if (c.opened.empty()) {
      EXPECT_EQ(box.Opened(), "");
    } else {
      EXPECT_EQ(box.WaitForOpened(), box.root.path() + c.opened + "\n");
    }
  }
}

TEST_F(InstallerTest, FrenchInterfaceWithAnEnglishOnlyKit) {
  PackStandardKit();
  SetCurrentLanguage(FindLanguage("fr"));
  auto dlg = Make(false, u"fr");
  Open(dlg.get());
  EXPECT_EQ(LabelText(dlg->welcomePage->textLabel), Msg("IDS_WELCOME_TITLE") + " " +
                                                        Msg("IDS_DEFPRODUCT") + " (" +
                                                        Msg("IDS_DEFPROVIDER") + ").");
  EXPECT_NE(Msg("IDS_DEFPRODUCT"), "<Product>");
  InstallInto(dlg.get(), box.root.path() + "/t");
  ASSERT_EQ(dlg->state, WizardState::Succeeded);
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(box.WaitForOpened(), box.root.path() + "/t/docs/d.htm\n");
}

// An opener that takes its time (here until the test lets it go) does not
// hold the window: Finish closes it at once and leaves the opener running.
TEST_F(InstallerTest, FinishDoesNotWaitForTheOpener) {
  PackStandardKit();
  const std::string root = box.root.path();
  WriteBytes(box.bin + "/xdg-open",
             "#!/bin/sh\ni=0\nwhile [ ! -e '" + root + "/let-go' ] && [ $i -lt 300 ]; do\n"
             "  sleep 0.1; i=$((i + 1))\ndone\nprintf '%s\\n' \"$@\" >> '" + root +
                 "/opened.txt'\n",
             0755);
  auto dlg = Make();
  Open(dlg.get());
  InstallInto(dlg.get(), root + "/t");
  ASSERT_EQ(dlg->state, WizardState::Succeeded);
  gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
  EXPECT_EQ(dlg->window, nullptr);
  // Still held: a Finish that waited would have returned only after it.
  EXPECT_EQ(box.Opened(), "");
  WriteBytes(root + "/let-go", "");
  EXPECT_EQ(box.WaitForOpened(), root + "/t/docs/d.htm\n");
}

TEST_F(InstallerTest, SilentModeInstallsWithoutWaitingForTheUser) {
  PackStandardKit();
  auto dlg = Make(/*silent=*/true);
  DuringCopy during(dlg.get(), [&] {
    EXPECT_FALSE(Visible(dlg->backButton));
    EXPECT_FALSE(Visible(dlg->nextButton));
  });
  // Held at the last entry so that the loop turns at least once.
  BackupGate gate(box, box.defaultTemplates + "docs/d.htm");
  DuringCopy release(dlg.get(), [&] { EXPECT_TRUE(gate.Open()); });
  dlg->Run();
  EXPECT_TRUE(during.ran() && release.ran());
  EXPECT_EQ(dlg->state, WizardState::Succeeded);
  EXPECT_NE(dlg->window, nullptr);  // the final page is up; nobody presses Finish
  EXPECT_EQ(ReadBytes(box.defaultTemplates + "Bookkeeping/book.tpl"), "book template\n");
  EXPECT_TRUE(Exists(LauncherFile()));
  EXPECT_EQ(box.Opened(), "");
}

TEST_F(InstallerTest, TargetOptionStartsTheDirectoryPageAndSilentModeInstallsThere) {
  PackStandardKit();
  std::string target = box.root.path() + "/given";
  std::u16string typed = FromMultibyte(box.root.path() + "\\given");
  {
    auto dlg = Make(false, u"en", typed);
    Open(dlg.get());
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    EXPECT_EQ(U8(dlg->directoryPage->GetDirectory()), target);
  }
  auto dlg = Make(/*silent=*/true, u"en", typed);
  dlg->Run();
  EXPECT_EQ(dlg->state, WizardState::Succeeded);
  EXPECT_EQ(ReadBytes(target + "/Bookkeeping/book.tpl"), "book template\n");
  EXPECT_FALSE(Exists(box.defaultTemplates));
  EXPECT_EQ(ReadBytes(LauncherFile()), "ConfigurationTemplatesLocation=" + target + "\n");
}

TEST_F(InstallerTest, TildeIsTheHomeAndAnotherUsersIsRefusedInTheWindow) {
  PackStandardKit();
  std::string refused = Msg("IDS_SETUP_TILDE") + "\n~u/t";
  {
    // Given with --target: shown on the page as given, to be corrected there.
    auto dlg = Make(false, u"en", u"~u/t");
    Open(dlg.get());
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    EXPECT_EQ(U8(dlg->directoryPage->GetDirectory()), "~u/t");
    BoxAnswerer answerer({GTK_RESPONSE_OK});
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, refused);
    EXPECT_EQ(dlg->state, WizardState::SelectDirectory);
    gtk_entry_set_text(GTK_ENTRY(dlg->directoryPage->entry), "~/t");
    gtk_button_clicked(GTK_BUTTON(dlg->nextButton));
    EXPECT_EQ(dlg->state, WizardState::Succeeded);
    EXPECT_EQ(ReadBytes(box.home + "/t/Bookkeeping/book.tpl"), "book template\n");
  }
  // A silent run says why it installs nowhere.
  auto dlg = Make(/*silent=*/true, u"en", u"~u/t");
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  dlg->Run();
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, refused);
  EXPECT_EQ(dlg->state, WizardState::Welcome);
  EXPECT_FALSE(Exists(box.defaultTemplates));
}

TEST_F(InstallerTest, SilentModeFailureStillShowsItsBox) {
  PackStandardKit();
  // The default directory, which is proposed, lies below a regular file.
  std::ofstream(box.home + "/.tavikv8") << "x";
  auto dlg = Make(/*silent=*/true);
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  dlg->Run();
  EXPECT_EQ(U8(dlg->settings.templateDirectory), box.defaultTemplates);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(
      answerer.seen[0].text,
      "Installation error\n\nA file stands where a folder is needed:\n" + box.home + "/.tavikv8");
  EXPECT_EQ(dlg->state, WizardState::Failed);
  EXPECT_FALSE(Exists(LauncherFile()));
}

TEST_F(InstallerTest, SilentModeWithAnEmptyProposalCopiesNothing) {
  PackStandardKit();
  std::string launcher = LauncherFile();
  ASSERT_EQ(system(("mkdir -p '" + launcher.substr(0, launcher.rfind('/')) + "'").c_str()), 0);
  std::ofstream(launcher) << "ConfigurationTemplatesLocation=http://example.invalid/t\n";
  std::string before = ReadBytes(launcher);
  auto dlg = Make(/*silent=*/true);
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  dlg->Run();
  EXPECT_EQ(dlg->settings.templateDirectory, u"");
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Specify correct path to template directory.");
  EXPECT_EQ(dlg->state, WizardState::Welcome);
  EXPECT_FALSE(Exists(box.defaultTemplates));
  EXPECT_EQ(ReadBytes(launcher), before);
  dlg.reset();
  EXPECT_TRUE(LeftInTemp().empty());
}

// Which message is decided by the flow's own table; here only that the
// decided message is shown and nothing is built.
TEST_F(InstallerTest, PreparationFailureShowsTheDecidedMessage) {
  std::ofstream(box.kitPath) << std::string(4000, '\xff');
  auto dlg = Make();
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  EXPECT_FALSE(dlg->Prepare());
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, Msg("IDS_ERROR_DAMAGEDSOURCE"));
  EXPECT_EQ(answerer.seen[0].type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(answerer.seen[0].title, "Installing configuration");
  EXPECT_EQ(dlg->window, nullptr);
  EXPECT_TRUE(LeftInTemp().empty());
  EXPECT_FALSE(Exists(LauncherFile()));
}

}  // namespace
