// The installer's process entry: the wizard, or the console front end.
#include <gtk/gtk.h>

#include <clocale>
#include <optional>
#include <string>

#include "base/messages.h"
#include "base/text.h"
#include "console/console_installer.h"
#include "flow/signature_policy.h"
#include "flow/startup.h"
#include "wizard/display.h"
#include "wizard/installer_dlg.h"

int main(int argc, char** argv) {
  const char* locale = setlocale(LC_ALL, "");
  std::string localeName = locale ? locale : "";
  CommandLine commandLine = ParseCommandLine(argc, argv);
  LanguageChoice choice = ChooseLanguage(commandLine, locale ? localeName.c_str() : nullptr);
  SetCurrentLanguage(choice.entry);
  // Before any front end: a mistyped option must change nothing, and no
  // window may open for it.
  if (!commandLine.unknownOption.empty() || commandLine.help || commandLine.version) {
    return AnswerWithoutRun(commandLine);
  }
  SetSignatureOptions(SignatureOptionsOf(commandLine));
  // The front end: the console when asked for, or when no display opens. The
  // display is the toolkit's first use, so the console runs with nothing of
  // the toolkit started.
  if (!commandLine.console && !OpenDisplay(&argc, &argv)) {
    PrintLine(stderr, GetMessage("IDS_CONSOLE_NODISPLAY"));
    commandLine.console = true;
  }
  if (commandLine.console) return RunConsole(commandLine, choice.code);
  gdk_threads_init();
  // The interface thread holds the toolkit's lock for the whole run; the
  // toolkit's loops release it while they wait, and no other thread calls
  // the toolkit.
  gdk_threads_enter();
  std::string title = ToMultibyte(GetMessage("IDR_MAINFRAME"));
  {
    std::optional<std::u16string> target, kit;
    if (commandLine.targetGiven) target = FromMultibyte(commandLine.target);
    if (commandLine.kitGiven) kit = FromMultibyte(commandLine.kit);
    CInstallerDlg installer(argc, argv, commandLine.silent, title, choice.code,
                            commandLine.useCurrentDirectory, target, kit);
    installer.Run();
  }
  gdk_threads_leave();
  return 0;
}
