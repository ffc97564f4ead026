// The installer's process entry.
#include <gtk/gtk.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "app/display.h"
#include "app/installer_dlg.h"
#include "app/startup.h"
#include "base/messages.h"
#include "base/text.h"

int main(int argc, char** argv) {
  const char* locale = setlocale(LC_ALL, "");
  std::string localeName = locale ? locale : "";
  CommandLine commandLine = ParseCommandLine(argc, argv);
  LanguageChoice choice = ChooseLanguage(commandLine, locale ? localeName.c_str() : nullptr);
  SetCurrentLanguage(choice.entry);
  // The display is the toolkit's first use: without one, nothing of the
  // toolkit has run and the user reads why on standard error.
  if (!OpenDisplay(&argc, &argv)) {
    fprintf(stderr, "%s\n", ToMultibyte(GetMessage("IDS_ERROR_NODISPLAY")).c_str());
    return 1;
  }
  gdk_threads_init();
  // The interface thread holds the toolkit's lock for the whole run; the
  // toolkit's loops release it while they wait, and no other thread calls
  // the toolkit.
  gdk_threads_enter();
  std::string title = ToMultibyte(GetMessage("IDR_MAINFRAME"));
  {
    CInstallerDlg installer(argc, argv, commandLine.silent, title, choice.code,
                            commandLine.useCurrentDirectory);
    installer.Run();
  }
  gdk_threads_leave();
  return 0;
}
