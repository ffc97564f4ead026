// Finding, checking and loading the kit before the wizard is shown.
#include "app/installer_dlg.h"
#include "app/kit_location.h"
#include "base/messages.h"
#include "install/file_ops.h"
#include "kit/file_layer.h"
#include "ui/message_box.h"

bool CInstallerDlg::Prepare() {
  kitPath = LocateKit(useCurrentDirectory);
  FileFinder finder;
  if (kitPath.empty() || !finder.FindFirst(kitPath)) {
    MessageBox(this, GetMessage("IDS_ERROR_NOSOURCE"), MESSAGE_ERROR | BUTTONS_OK);
    return false;
  }
  settings.ProposeTemplateDirectory();
  // The unpacked container needs room in the temporary directory: three
  // times the kit, compared without overflow as 3 * size > free.
  uint64_t size = 0;
  if (GetFileSize(kitPath, &size)) {
    uint64_t available = 0;
    GetTempFreeSpace(&available);
    if (size > available / 3) {
      MessageBox(this, GetMessage("IDS_ERROR_NOSPACE"), MESSAGE_ERROR | BUTTONS_OK);
      return false;
    }
  }
  uint32_t code = kit.Load(kitPath);
  if (code == ERROR_CANTWRITE) {
    // The temporary directory, not the kit, is at fault: say which one.
    MessageBox(this, GetMessage("IDS_ERROR_TEMPWRITE") + u"\n" + GetTempDirectory(),
               MESSAGE_ERROR | BUTTONS_OK);
    return false;
  }
  if (code != 0) {
    MessageBox(this, GetMessage("IDS_ERROR_DAMAGEDSOURCE"), MESSAGE_ERROR | BUTTONS_OK);
    return false;
  }
  return true;
}
