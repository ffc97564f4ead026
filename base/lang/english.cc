// English texts. Also selected by the code "ar".
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Back"},
    {"IDS_WIZARD_NEXT", "Next >"},
    {"IDS_WIZARD_FINISH", "Finish"},
    {"IDS_WIZARD_CANCEL", "Cancel"},
    {"IDS_ACCEPT_CANCEL", "Do you really want to cancel installation?"},
    {"IDS_TITLE_INSTALLER", "Installing configuration"},
    {"IDS_PREPARECOPY", "Preparing to copy..."},
    {"IDS_INSTALL_ERROR", "Installation error"},
    {"IDS_ERROR_NOSOURCE", "Distribution kit file tavikv8.efd not found."},
    {"IDS_ERROR_NOTARGET", "Installation of templates to the current directory is not supported."},
    {"IDS_ERROR_NOSPACE", "Insufficient space available in the directory Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Folder:"},
    {"IDS_CHOOSEDIR_TITLE", "Choose Directory"},
    {"IDR_MAINFRAME", "Installing configuration"},
    {"IDS_SETUP_EMPTYTARGET", "Specify correct path to template directory."},
    {"IDS_INSTALL_FINISH", "Copying complete..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Distribution kit file tavikv8.efd corrupted or not designed for this installation "
     "program."},
    {"IDS_DEFPRODUCT", "<Product>"},
    {"IDS_DEFPROVIDER", "<Vendor>"},
    {"IDS_SUCCESS_FINISH", "Configuration installed successfully."},
    {"IDS_SUCCESS_OPENDESCR", "Open description of distribution package"},
    {"IDS_PROGRESS_START", "Files being copied..."},
    {"IDS_ERROR_FINISH",
     "An error occurred during the installation process. Installation canceled. Template "
     "directory has not been changed."},
    {"IDS_CANCEL_FINISH", "Installation canceled. Template directory has not been changed."},
    {"IDS_BROWSE_SELDIR", "Directory selected:"},
    {"IDS_BROWSE_OK", "Select"},
    {"IDS_BROWSE_CANCEL", "Cancel"},
    {"IDS_WELCOME_TITLE", "Welcome to the product installation program"},
    {"IDS_SETUP_EXISTEDTARGET",
     "The installation directory contains files that may be changed during the installation "
     "process. Do you want to continue?"},
    {"IDS_DESTINATION_PROMPT",
     "Specify path to template directory. The installation program will install templates "
     "and configuration files to the specified directory."},
    {"IDS_TEMPLATE_CATALOG", "Template directory:"},
    {"IDS_INSTALL_ROLLBACK", "Undoing the changes..."},
    {"IDS_INSTALL_KEPTBACKUP",
     "Files that could not be put back in place are kept in this folder:"},
    {"IDS_INSTALL_NOTAFILE",
     "Where the kit installs a file, the template directory holds a folder or a special file. It "
     "was left untouched:"},
    {"IDS_INSTALL_BUSY",
     "Another installation into this template directory is in progress. Try again when it has "
     "finished."},
    {"IDS_ERROR_TEMPWRITE",
     "The distribution kit could not be unpacked: the temporary directory is not writable or has "
     "too little free space:"},
    {"IDS_RECOVERY_DONE",
     "An earlier installation was interrupted. Its changes to this template directory have been "
     "undone:"},
    {"IDS_RECOVERY_UNREADABLE",
     "The record of an interrupted installation could not be read and was left as it is:"},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kEnglishTable, kTexts);
