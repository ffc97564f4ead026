#include "console/console_installer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "console/json_report.h"
#include "console/line_input.h"
#include "console/progress_line.h"
#include "flow/install_flow.h"
#include "flow/signature_policy.h"
#include "install/entry_plan.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "kit/kit_signature.h"
#include "launcher/template_location.h"

namespace {

// The longest wait between two looks at the run: at most ten redraws a
// second.
constexpr int kPollMilliseconds = 100;

// SIGINT, SIGTERM and SIGHUP, turned into a readable pipe so that waiting for
// input or for the run wakes on them.
class SignalWatch {
 public:
  SignalWatch() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
    writeEnd_ = pipe_[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
      sigaction(kSignals[i], &action, &saved_[i]);
      // A signal the caller ignores stays ignored: under nohup a hangup
      // must not stop and undo the run.
      if (saved_[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &saved_[i], nullptr);
    }
    // An output that went away (a closed pipe) must not end a running copy;
    // writes to it fail instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &savedPipe_);
  }
  ~SignalWatch() {
    sigaction(SIGPIPE, &savedPipe_, nullptr);
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    writeEnd_ = -1;
    for (int fd : pipe_) {
      if (fd >= 0) close(fd);
    }
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  int fd() const { return pipe_[0]; }
  // The signal that came since the last call, 0 for none.
  int Take() {
    char drained[64];
    while (read(pipe_[0], drained, sizeof drained) > 0) {
    }
    int signal = last_;
    last_ = 0;
    return signal;
  }
  // Waits up to `milliseconds` for a signal; true when one is pending.
  bool Wait(int milliseconds) const {
    pollfd fds = {pipe_[0], POLLIN, 0};
    return poll(&fds, 1, milliseconds) > 0;
  }

 private:
  static void OnSignal(int signal) {
    last_ = signal;
    if (writeEnd_ >= 0) {
      ssize_t ignored = write(writeEnd_, "!", 1);
      (void)ignored;  // a full pipe already wakes the reader
    }
  }
  static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
  static inline volatile sig_atomic_t last_ = 0;
  static inline volatile sig_atomic_t writeEnd_ = -1;
  int pipe_[2] = {-1, -1};
  struct sigaction saved_[3]{};
  struct sigaction savedPipe_ {};
};

std::u16string Text(const char* key) { return GetMessage(key); }

void Error(const std::u16string& text) { PrintLine(stderr, text); }

int TerminalWidth() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Shows the run's statuses: on a terminal one line redrawn in place; else a
// plain line per 10 % and one when the rollback begins, for logs.
class ProgressView {
 public:
  ProgressView(FILE* stream, const std::u16string& targetDirectory)
      : stream_(stream),
        terminal_(isatty(fileno(stream))),
        target_(targetDirectory),
        start_(Clock::now()) {
    if (!target_.empty() && !EndsWithSeparator(target_)) target_ += u'/';
    if (!terminal_) PrintLine(stream_, Text("IDS_PROGRESS_START"));
  }

  void Show(int32_t percentage, const std::u16string& text, bool rollingBack) {
    if (terminal_) {
      // The file relative to the template directory: its useful part.
      std::u16string shown = EscapeForTerminal(text);
      std::u16string target = EscapeForTerminal(target_);
      if (shown.size() > target.size() && shown.compare(0, target.size(), target) == 0) {
        shown = shown.substr(target.size());
      }
      int64_t elapsed =
          std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start_).count();
      std::string line = FormatProgressLine(TerminalWidth(), percentage, shown, elapsed);
      if (line == drawn_) return;
      drawn_ = line;
      // Cleared before and after: an echoed "^C" or a narrower terminal
      // leaves no piece of an older line.
      std::fputs(("\r\033[K" + line + "\033[K").c_str(), stream_);
      std::fflush(stream_);
      return;
    }
    if (rollingBack && !rollbackTold_) {
      rollbackTold_ = true;
      PrintLine(stream_, text);
    }
    if (!rollingBack && percentage / 10 > lastTenth_) {
      lastTenth_ = percentage / 10;
      PrintLine(stream_, IntegerToText(percentage) + u" %");
    }
  }

  // The next Show draws even an unchanged line: something (an echoed "^C"
  // where standard input is not the terminal) may have written over it.
  void Invalidate() { drawn_.clear(); }

  // Ends the drawn line, so that what is printed next (a question, a
  // message) starts on a line of its own; the next Show draws below it.
  void End() {
    if (terminal_ && !drawn_.empty()) std::fputs("\n", stream_);
    std::fflush(stream_);
    drawn_.clear();
  }

  // Says that the run is being undone, before its rollback statuses come: a
  // log tells it once.
  void TellRollback(const std::u16string& text) {
    End();
    PrintLine(stream_, text);
    rollbackTold_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  FILE* stream_;
  bool terminal_;
  std::u16string target_;
  Clock::time_point start_;
  std::string drawn_;
  int32_t lastTenth_ = 0;
  bool rollbackTold_ = false;
};

// Where questions go: standard output on a terminal, else standard error,
// so that a user whose output goes to a log still sees what is asked.
FILE* QuestionStream() { return isatty(STDOUT_FILENO) ? stdout : stderr; }

// Asks the yes/no question `key`; true when the answer says yes
// (AnswersYes), for a second Ctrl-C or another signal, and at the end of the
// input. Keys typed before the question was shown are not its answer: they
// are thrown away.
bool Confirm(const char* key, SignalWatch* signals) {
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
  std::u16string choices = Text("IDS_CONSOLE_YESNO");
  std::string prompt = ToMultibyte(Text(key) + u" [" + choices + u"] ");
  std::string answer;
  LineResult r = ReadEditedLine(prompt, signals->fd(), QuestionStream(), &answer);
  signals->Take();
  if (r != LineResult::kLine) return true;
  return AnswersYes(FromMultibyte(answer), choices);
}

enum class Asked { kChosen, kCancelled };

// Shows the proposal and reads the directory: Enter accepts the proposal,
// anything else replaces it; Ctrl-C asks whether to cancel. Asks again after
// a refusal of the flow.
Asked AskDirectory(const std::u16string& proposal, SignalWatch* signals,
                   std::u16string* directory) {
  PrintLine(QuestionStream(), Text("IDS_DESTINATION_PROMPT"));
  PrintLine(QuestionStream(), Text("IDS_CONSOLE_ACCEPT"));
  std::u16string prompt = Text("IDS_TEMPLATE_CATALOG");
  // The proposal may come from a launcher file: shown inert.
  if (!proposal.empty()) prompt += u" [" + EscapeForTerminal(proposal) + u"]";
  prompt += u" ";
  for (;;) {
    std::string typed;
    LineResult r = ReadEditedLine(ToMultibyte(prompt), signals->fd(), QuestionStream(), &typed);
    if (r == LineResult::kInterrupted) {
      if (signals->Take() != SIGINT || Confirm("IDS_ACCEPT_CANCEL", signals)) {
        return Asked::kCancelled;
      }
      continue;
    }
    if (r == LineResult::kEndOfInput) return Asked::kCancelled;
    // "~" and "~/..." are the home directory, as in a shell.
    std::u16string chosen = typed.empty() ? proposal : FromMultibyte(typed);
    if (const char* refusal = AcceptChosenDirectory(chosen, directory)) {
      Error(ChosenDirectoryRefusal(refusal, chosen));
      continue;
    }
    return Asked::kChosen;
  }
}

// Keys typed during the copy are neither echoed into the progress line nor
// left over as the answer to a later question: echo is off while this is
// quiet. Only a terminal on standard input whose foreground this process is
// changes (from the background, tcsetattr would stop it with SIGTTOU); it is
// put back as it was when this goes.
class QuietTerminal {
 public:
  QuietTerminal() {
    known_ = isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp() &&
             tcgetattr(STDIN_FILENO, &original_) == 0;
    Quiet();
  }
  ~QuietTerminal() { Restore(); }
  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

  void Quiet() {
    if (!known_ || quiet_) return;
    termios quiet = original_;
    // ECHONL would still echo a line feed with the echo off.
    quiet.c_lflag &= ~(ECHO | ECHONL);
    quiet_ = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  }
  // The terminal as it was, without what was typed meanwhile: neither a
  // question nor the shell after the program takes it for an answer.
  void Restore() {
    if (!quiet_) return;
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &original_);
    quiet_ = false;
  }

 private:
  termios original_{};
  bool known_ = false;
  bool quiet_ = false;
};

// Follows the run until its final status, which it returns. Ctrl-C where
// questions are asked asks whether to stop (the run goes on copying while
// the question is open); any other signal, or Ctrl-C where nobody is asked,
// stops it at once. A stopped run undoes what it copied, unless it was past
// its commit point: then it ends installed, and so does this.
RunPhase WatchRun(ProgressChannel* channel, InstallThread* thread, SignalWatch* signals,
                  ProgressView* view, QuietTerminal* terminal, bool interactive, uint32_t* code,
                  std::u16string* text) {
  bool stopping = false;
  for (;;) {
    int32_t percentage = 0;
    RunPhase phase = RunPhase::kRunning;
    channel->ReadStatus(code, text, &percentage, &phase);
    // A rollback may begin at 100 % (a commit that could not be written):
    // only the phase says the run has ended.
    if (IsFinal(phase)) {
      if (phase == RunPhase::kInstalled) view->Show(percentage, *text, false);
      view->End();
      return phase;
    }
    view->Show(percentage, *text, phase == RunPhase::kRollingBack);
    if (!signals->Wait(kPollMilliseconds)) continue;
    int signal = signals->Take();
    // An undo, of a stop or of a failure, goes to its end: signals then
    // change nothing.
    if (signal == 0 || stopping || phase == RunPhase::kRollingBack) {
      view->Invalidate();
      continue;
    }
    if (interactive && signal == SIGINT) {
      view->End();
      terminal->Restore();
      // A second Ctrl-C while the question is open answers yes, as before
      // the copy: whoever presses it twice wants out.
      stopping = Confirm("IDS_ACCEPT_STOP", signals);
      terminal->Quiet();
      if (stopping) thread->RequestStop();
    } else {
      stopping = true;
      thread->RequestStop();
      view->TellRollback(Text("IDS_INSTALL_ROLLBACK"));
    }
  }
}

int Cancelled() {
  Error(Text("IDS_CANCEL_FINISH"));
  return kExitCancelled;
}

}  // namespace

void PrintLine(FILE* stream, const std::u16string& text) {
  std::string line = ToMultibyte(EscapeForTerminal(text, true)) + "\n";
  std::fputs(line.c_str(), stream);
  std::fflush(stream);
}

namespace {

std::u16string UsageText() {
  return Text("IDS_CONSOLE_USAGE") + u"\n" + Text("IDS_CONSOLE_USAGE_SCRIPTS") + u"\n" +
         Text("IDS_CONSOLE_USAGE_SIGNATURE");
}

std::u16string UnknownOptionText(const std::string& option) {
  return Text("IDS_CONSOLE_UNKNOWNOPTION") + u" " + FromMultibyte(option);
}

std::string VersionText() { return std::string("setup ") + kProgramVersion; }

// Writes `report` with `status` on standard output. A report that did not
// reach it (a closed output, a full disk) is an error: a script would take
// the missing report for a run that never ended. Returns the exit status.
int WriteReport(ConsoleReport* report, int status) {
  report->exitStatus = status;
  // A reader that went away is told on standard error, not a silent death
  // by SIGPIPE; the program ends right after.
  signal(SIGPIPE, SIG_IGN);
  std::string document = FormatReport(*report);
  errno = 0;
  int error = 0;
  if (std::fwrite(document.data(), 1, document.size(), stdout) != document.size()) error = errno;
  if (std::fflush(stdout) != 0 && error == 0) error = errno;
  if (error == 0 && !std::ferror(stdout)) return status;
  std::u16string message = Text("IDS_CONSOLE_REPORTUNWRITTEN");
  if (error != 0) {
    // Appended in two steps: g++ 12 at -O3 takes "\n" + text for an overlap.
    message += u'\n';
    message += FromMultibyte(std::strerror(error));
  }
  Error(message);
  return status == 0 ? kExitReportUnwritten : status;
}

}  // namespace

void PrintUsage(FILE* stream) { PrintLine(stream, UsageText()); }

int RefuseUnknownOption(const std::string& option) {
  Error(UnknownOptionText(option));
  PrintUsage(stderr);
  return kExitUsage;
}

void PrintVersion() { std::printf("%s\n", VersionText().c_str()); }

int AnswerWithoutRun(const CommandLine& commandLine) {
  ConsoleReport report;
  if (!commandLine.unknownOption.empty()) {
    int status = RefuseUnknownOption(commandLine.unknownOption);
    if (!commandLine.json) return status;
    report.outcome = "usage";
    report.message = UnknownOptionText(commandLine.unknownOption);
    report.text = UsageText();
    return WriteReport(&report, status);
  }
  if (!commandLine.json) {
    if (commandLine.help) PrintUsage();
    if (commandLine.version) PrintVersion();
    return 0;
  }
  // Standard output holds the document alone: the text goes into it.
  report.outcome = commandLine.help ? "help" : "version";
  if (commandLine.help) report.text = UsageText();
  if (commandLine.version) {
    if (!report.text.empty()) report.text += u"\n";
    report.text += FromMultibyte(VersionText());
  }
  return WriteReport(&report, 0);
}

namespace {

// The bytes of each file, "" for a missing one: a rewrite that changed
// nothing is no change.
std::vector<std::string> Contents(const std::vector<std::u16string>& files) {
  std::vector<std::string> contents;
  for (const std::u16string& file : files) {
    std::string bytes;
    if (FILE* f = std::fopen(ToMultibyte(file).c_str(), "rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
      std::fclose(f);
    }
    contents.push_back(std::move(bytes));
  }
  return contents;
}

// The launcher files TemplateSettings::RecordTemplateDirectory writes.
std::vector<std::u16string> LauncherFilesToWrite(const TemplateSettings& settings) {
  std::vector<std::u16string> files;
  if (!settings.locationsFromAlternate) files.push_back(LauncherFilePath());
  if (settings.alternateFileExists) files.push_back(AlternateLauncherFilePath());
  return files;
}

// "%1", "%2", ... of `text` replaced by `values`.
std::u16string Fill(std::u16string text, const std::vector<size_t>& values) {
  for (size_t i = values.size(); i > 0; --i) {
    // Appended, not `u"%" + ...`: GCC 12 at -O3 warns falsely on that form.
    std::u16string placeholder = u"%";
    placeholder += IntegerToText(static_cast<int32_t>(i));
    ReplaceAll(text, placeholder, IntegerToText(static_cast<int32_t>(values[i - 1])));
  }
  return text;
}

// What a dry run tells about a failing entry: the reason, then the path.
std::u16string FailureText(const PlannedEntry& entry) {
  const char* key = entry.action == EntryAction::kNotAFile   ? "IDS_INSTALL_NOTAFILE"
                    : entry.action == EntryAction::kNoFolder ? "IDS_DRYRUN_NOFOLDER"
                                                             : "IDS_DRYRUN_NOPERMISSION";
  return Text(key) + u"\n" + entry.target;  // escaped where it is printed
}

// Decides every entry without changing anything and tells the plan. The exit
// status a run would have.
int DryRun(const CommandLine& commandLine, const DistributionKit& kit,
           const TemplateSettings& settings, const std::u16string& directory, FILE* out,
           ConsoleReport* report) {
  std::u16string target = directory;
  if (!EndsWithSeparator(target)) target += u'/';
  InstallPlan plan = PlanInstall(kit, target);
  report->launcherFiles = LauncherFilesToWrite(settings);
  if (plan.nameCharsetFailure) {
    report->outcome = "would-fail";
    report->message = Text("IDS_ERROR_NAMECHARSET");
    Error(report->message);
    return kExitFailed;
  }
  report->newFiles = plan.newFiles;
  report->replacedFiles = plan.replacedFiles;
  report->keptFiles = plan.keptFiles;
  for (const PlannedEntry& entry : plan.entries) {
    report->entries.push_back({entry.target, ActionName(entry.action)});
    if (commandLine.list) {
      PrintLine(out, FromMultibyte(ActionName(entry.action)) + u" " + EscapeForTerminal(entry.target));
    }
  }
  if (plan.firstFailure >= 0) {
    report->outcome = "would-fail";
    report->message =
        Text("IDS_DRYRUN_WOULDFAIL") + u"\n" + FailureText(plan.entries[plan.firstFailure]);
    Error(report->message);
    return kExitFailed;
  }
  report->outcome = "would-install";
  // The launcher file stays as it is when the directory is its first
  // location already.
  std::u16string recorded = directory;
  if (EndsWithSeparator(recorded)) recorded.pop_back();
  std::u16string first = settings.templateLocations.empty() ? u"" : settings.templateLocations[0];
  if (EndsWithSeparator(first)) first.pop_back();
  bool launcherChanges = !report->launcherFiles.empty() && first != recorded;
  report->changed = plan.newFiles + plan.replacedFiles > 0 || launcherChanges;
  PrintLine(out,
            Fill(Text("IDS_DRYRUN_SUMMARY"), {plan.newFiles, plan.replacedFiles, plan.keptFiles}));
  if (plan.newFiles + plan.replacedFiles == 0) PrintLine(out, Text("IDS_TEMPLATES_UPTODATE"));
  return kExitInstalled;
}

}  // namespace

bool AnswersYes(const std::u16string& answer, const std::u16string& choices) {
  size_t slash = choices.find(u'/');
  std::u16string yes = choices.substr(0, slash);
  std::u16string no = slash == std::u16string::npos ? u"" : choices.substr(slash + 1);
  size_t first = answer.find_first_not_of(u' ');
  if (first == std::u16string::npos || yes.empty()) return false;
  // Case folded per character in the locale: "Д" answers "д/н" too.
  auto fold = [](char16_t c) { return std::towlower(static_cast<wint_t>(c)); };
  wint_t given = fold(answer[first]);
  if (given == fold(yes[0])) return true;
  // A Latin "y" says yes, except where it begins the no ("h/y"), or looks
  // like the letter that does ("h/ý").
  bool yIsNo = !no.empty() && (fold(no[0]) == L'y' || fold(no[0]) == L'\u00fd');
  return given == L'y' && !yIsNo;
}

int RunConsole(const CommandLine& commandLine, const std::u16string& languageCode) {
  SignalWatch signals;
  // A plan or a report is read by a script: nothing is asked.
  const bool interactive =
      isatty(STDIN_FILENO) && !commandLine.silent && !commandLine.dryRun && !commandLine.json;
  // With --json standard output holds the document alone; the rest goes to
  // standard error.
  FILE* const out = commandLine.json ? stderr : stdout;
  ConsoleReport report;
  report.dryRun = commandLine.dryRun;
  report.listEntries = commandLine.list;
  auto finish = [&](int status) {
    if (!commandLine.json) return status;
    return WriteReport(&report, status);
  };
  auto cancelled = [&] {
    report.outcome = "cancelled";
    report.message = Text("IDS_CANCEL_FINISH");
    return finish(Cancelled());
  };
  // Nobody to ask and nobody who said "do not ask": installing now would act
  // on a guess. A report for a script asks nothing, so a real run needs -S.
  if (!commandLine.silent && !commandLine.dryRun && (!isatty(STDIN_FILENO) || commandLine.json)) {
    report.message = Text("IDS_CONSOLE_NOTERMINAL");
    Error(report.message);
    return finish(kExitPreparationFailed);
  }

  // Runs killed half-way are put right before anything else, kit or not; a
  // dry run changes nothing, so it leaves them to the next run.
  auto sayRepair = [](const std::u16string& directory) {
    PrintLine(stderr, Text("IDS_RECOVERY_RUNNING") + u"\n" + directory);
  };
  if (!commandLine.dryRun) {
    std::vector<std::u16string> directories;
    std::u16string given;
    if (commandLine.targetGiven &&
        !AcceptChosenDirectory(FromMultibyte(commandLine.target), &given)) {
      directories.push_back(given);
    }
    std::u16string repaired = RecoverUnfinishedRuns(directories, sayRepair);
    if (!repaired.empty()) PrintLine(stderr, repaired);
  }

  // Also when started without main(), as the tests do.
  SetSignatureOptions(SignatureOptionsOf(commandLine));
  TemplateSettings settings;
  DistributionKit kit;
  ProgressChannel channel;
  channel.PostStatus(0, Text("IDS_PREPARECOPY"), 0);
  // Declared after the kit and the channel: joined before they go.
  InstallThread installThread;

  std::u16string target = FromMultibyte(commandLine.target);
  std::u16string givenKit = FromMultibyte(commandLine.kit);
  Preparation preparation = PrepareInstallation(
      commandLine.useCurrentDirectory, commandLine.targetGiven ? &target : nullptr, &settings, &kit,
      commandLine.kitGiven ? &givenKit : nullptr);
  if (preparation.failureKey) {
    report.message = PreparationMessage(preparation);
    Error(report.message);
    return finish(kExitPreparationFailed);
  }
  PrintLine(out, ComposeWelcomeText(kit.descriptions, languageCode, kit.signer));
  if (kit.signer) {
    report.signatureKeyId = KeyIdText(kit.signer->key.id);
    report.signatureComment = kit.signer->trustedComment;
  }

  // A signal before the copy: Ctrl-C on a terminal asks; anything else ends
  // the program with nothing changed.
  auto cancelledBySignal = [&] {
    int signal = signals.Take();
    return signal != 0 &&
           (!interactive || signal != SIGINT || Confirm("IDS_ACCEPT_CANCEL", &signals));
  };
  if (cancelledBySignal()) return cancelled();
  std::u16string directory;
  if (interactive) {
    if (AskDirectory(settings.templateDirectory, &signals, &directory) == Asked::kCancelled) {
      return cancelled();
    }
  } else if (const char* refusal = AcceptChosenDirectory(settings.templateDirectory, &directory)) {
    report.message = ChosenDirectoryRefusal(refusal, settings.templateDirectory);
    Error(report.message);
    return finish(kExitPreparationFailed);
  }
  settings.templateDirectory = directory;
  report.target = directory;
  PrintLine(out, Text("IDS_TEMPLATE_CATALOG") + u" " + directory);
  if (commandLine.dryRun)
    return finish(DryRun(commandLine, kit, settings, directory, out, &report));
  if (cancelledBySignal()) return cancelled();

  // The directory chosen may hold what a run killed there left, which the
  // start could not know of yet.
  if (std::u16string repaired = RepairChosenDirectory(directory, sayRepair);
      !repaired.empty()) {
    PrintLine(stderr, repaired);
  }
  ProgressView view(out, directory);
  std::u16string text;
  RunPhase phase = RunPhase::kFailed;
  uint32_t code;
  {
    QuietTerminal terminal;
    // No pause after a successful run: the console has printed 100 % already.
    code = StartInstallRun(&channel, &installThread, &kit, directory, 0);
    if (code != 0) {
      text = Text("IDS_INSTALL_ERROR");  // no run: told like a failed one
    } else {
      phase =
          WatchRun(&channel, &installThread, &signals, &view, &terminal, interactive, &code, &text);
    }
  }
  if (code != 0) {
    installThread.Join();
    // The final status comes after the rollback: the directory is as it was,
    // but for what the undo could not put back, which its text names.
    Error(text);
    report.message = text;
    // The areas as the run kept them, not as its text tells them.
    RunFailure failure = channel.TakeFailure();
    for (const std::u16string& area : failure.keptAreas) {
      if (!report.keptBackup.empty()) report.keptBackup += u"\n";
      report.keptBackup += area;
    }
    report.leftPaths = failure.leftPaths;
    // A stop whose undo did not put everything back is told as a failed
    // run, as the wizard tells it: the directory is not as it was.
    if (JudgeRunEnd(phase, failure) == RunEnd::kCancelled) {
      report.outcome = "cancelled";
      return finish(kExitCancelled);
    }
    report.outcome = "failed";
    // A busy directory was not touched: nothing to undo, try again later.
    if (code == ERROR_SHARING_VIOLATION) return finish(kExitBusy);
    Error(Text("IDS_ERROR_FINISH"));
    return finish(kExitFailed);
  }
  RunOutcome outcome = channel.TakeOutcome();
  report.outcome = "installed";
  report.newFiles = outcome.created.size();
  report.replacedFiles = outcome.replaced.size();
  // A name the kit holds twice is judged twice when it is kept.
  std::unordered_set<std::u16string> kept(outcome.kept.begin(), outcome.kept.end());
  report.keptFiles = kept.size();
  for (const auto& [files, action] : {std::pair{&outcome.created, EntryAction::kNew},
                                      std::pair{&outcome.replaced, EntryAction::kReplace}}) {
    for (const std::u16string& file : *files) report.entries.push_back({file, ActionName(action)});
  }
  for (const std::u16string& file : outcome.kept) {
    if (kept.erase(file)) report.entries.push_back({file, ActionName(EntryAction::kKeep)});
  }
  if (commandLine.list) {
    for (const ConsoleReport::Entry& entry : report.entries) {
      PrintLine(out, FromMultibyte(entry.action) + u" " + EscapeForTerminal(entry.path));
    }
  }
  // A launcher file that cannot be written does not undo the installation,
  // but the user must know the launcher will not find it.
  report.launcherFiles = LauncherFilesToWrite(settings);
  std::vector<std::string> before = Contents(report.launcherFiles);
  report.launcherRecorded = settings.RecordTemplateDirectory(directory);
  report.changed =
      report.newFiles + report.replacedFiles > 0 || Contents(report.launcherFiles) != before;
  PrintLine(out, Text(report.newFiles + report.replacedFiles > 0 ? "IDS_SUCCESS_FINISH"
                                                                 : "IDS_TEMPLATES_UPTODATE"));
  if (!report.launcherRecorded) {
    report.launcherUnwritten = settings.unwrittenFile;
    Error(LauncherFailureMessage(settings));
  }
  std::u16string description = DescriptionToOpen(kit.descriptions, languageCode, directory);
  if (!description.empty()) {
    PrintLine(out, Text("IDS_CONSOLE_DESCRIPTION") + u" " + description);
  }
  // A successful run tells its outcome first and removes the old files
  // after: the program ends once it has.
  installThread.Join();
  return finish(kExitInstalled);
}
