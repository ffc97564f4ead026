// The installer's process entry.
#include <gtk/gtk.h>

#include <clocale>
#include <string>

#include "app/installer_dlg.h"
#include "app/startup.h"
#include "base/messages.h"
#include "base/text.h"

int main(int argc, char** argv) {
  gdk_threads_init();
  // The interface thread holds the toolkit's lock for the whole run; the
  // toolkit's loops release it while they wait, and no other thread calls
  // the toolkit.
  gdk_threads_enter();
  const char* locale = setlocale(LC_ALL, "");
  std::string localeName = locale ? locale : "";
  CommandLine commandLine = ParseCommandLine(argc, argv);
  LanguageChoice choice = ChooseLanguage(commandLine, locale ? localeName.c_str() : nullptr);
  SetCurrentLanguage(choice.entry);
  std::string title = ToMultibyte(GetMessage("IDR_MAINFRAME"));
  {
    CInstallerDlg installer(argc, argv, commandLine.silent, title, choice.code,
                            commandLine.useCurrentDirectory);
    installer.Run();
  }
  gdk_threads_leave();
  return 0;
}
