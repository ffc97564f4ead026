// Finding, checking and loading the kit before the wizard is shown.
#include "base/messages.h"
#include "flow/install_flow.h"
#include "wizard/installer_dlg.h"
#include "wizard/message_box.h"

bool CInstallerDlg::Prepare() {
  Preparation preparation =
      PrepareInstallation(useCurrentDirectory_, target_ ? &*target_ : nullptr, &settings_, &kit_,
                          givenKit_ ? &*givenKit_ : nullptr);
  kitPath_ = preparation.kitPath;
  if (preparation.failureKey) {
    MessageBox(this, PreparationMessage(preparation), MESSAGE_ERROR | BUTTONS_OK);
    return false;
  }
  return true;
}
