// English texts. Also selected by the code "ar".
#include "base/lang/tables.h"

namespace {
// Holds the English text for each message id and publishes the set as kEnglishTable. The marks
// inside a text are a contract with the code that fills them: with 3, 2 and 10, IDS_DRYRUN_SUMMARY
// reads "3 new files, 2 older files would be replaced, 10 files would be kept". IDS_TEMP_SPACE
// uses names instead of numbers, so {needed} and {free} must keep their spelling. A text that ends
// in a colon leads into a detail supplied from outside the table. IDS_WIZARD_DIRECTORY and
// IDS_TEMPLATE_CATALOG differ only by the &, which marks a shortcut letter and would be a stray
// character in plain output.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Back"},
    {"IDS_WIZARD_NEXT", "&Next >"},
    {"IDS_WIZARD_FINISH", "&Finish"},
    {"IDS_WIZARD_CANCEL", "Cancel"},
    {"IDS_ACCEPT_CANCEL", "Do you really want to cancel installation?"},
    {"IDS_ACCEPT_STOP", "Stop the installation and undo what has been copied?"},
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
    {"IDS_SUCCESS_OPENDESCR", "&Open description of distribution package"},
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
    {"IDS_ERROR_NAMECHARSET",
     "A file name in the distribution kit tavikv8.efd cannot be written exactly in the character "
     "encoding of the system's locale. Nothing was installed. Run the installer with a UTF-8 "
     "locale."},
    {"IDS_ERROR_KITCHECKSUM",
     "Distribution kit file tavikv8.efd is damaged: it does not match its checksum file "
     "tavikv8.efd.sha256. Download the kit again."},
    {"IDS_CONSOLE_NODISPLAY",
     "No display can be opened; the installation continues in the terminal."},
    {"IDS_CONSOLE_USAGE",
     "Usage: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "   or: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        look for tavikv8.efd in the current directory, not beside the "
     "program\n"
     "  -S            install without questions into the proposed or given directory\n"
     "  -L<code>      interface language, for example -Lde; single-letter options "
     "after it are ignored, so -S goes before it\n"
     "  --console     install in the terminal instead of the window\n"
     "  --target DIR  the template directory to install into\n"
     "  --kit PATH    the kit file to install, or the directory that holds tavikv8.efd\n"
     "  --help        show this help\n"
     "  --version     show the program's version\n"
     "Without a display the installation continues in the terminal; without a "
     "terminal to ask on, it needs -S.\n"
     "Exit status of an installation in the terminal: 0 installed (also when a "
     "launcher file could not be written), 1 failed and undone, 2 not prepared (kit, "
     "space, directory, no terminal without -S) or wrong usage, 3 canceled, 4 "
     "another installation into the directory is in progress."},
    {"IDS_CONSOLE_ACCEPT",
     "Press Enter to accept the proposed directory, or type another one (Tab completes names)."},
    {"IDS_CONSOLE_YESNO", "y/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Description of the distribution package:"},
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
     "Interrupted installations were found and undone in these template directories:"},
    {"IDS_RECOVERY_UNREADABLE",
     "The record of an interrupted installation could not be read and was left as it is:"},
    {"IDS_RECOVERY_RUNNING", "Repairing an interrupted installation in this template directory:"},
    {"IDS_BUTTON_YES", "&Yes"},
    {"IDS_BUTTON_NO", "&No"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Template directory:"},
    {"IDS_TEMPLATES_UPTODATE", "The templates are up to date."},
    {"IDS_DRYRUN_SUMMARY",
     "Dry run, nothing was changed: %1 new files, %2 older files would be replaced, %3 files "
     "would be kept (as new or newer)."},
    {"IDS_DRYRUN_WOULDFAIL", "Dry run, nothing was changed: the installation would fail."},
    {"IDS_DRYRUN_NOFOLDER",
     "Where the kit needs a folder for this file, the template directory holds a file:"},
    {"IDS_DRYRUN_NOPERMISSION", "No permission to write this file into the template directory:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     decide for every file what an installation would do, and change nothing\n"
     "  --list        one line for every file of the kit, with what is or would be done\n"
     "  --json        a report for scripts on standard output (see man tavik-setup)\n"
     "A dry run exits with the status the installation would have."
     " With --json, 5 instead of 0 when the report could not be written."},
    {"IDS_UNDO_INCOMPLETE",
     "Not every change the installation made to this template directory could be undone. Its "
     "record is kept, and the installation program will try again at its next start:"},
    {"IDS_UNDO_LEFT",
     "These paths were changed by someone else after the installation and were left as they "
     "are:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Unknown option:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "There is no terminal to ask on, so nothing was installed. Run the installer "
     "with -S to install without questions into the proposed directory (or the one "
     "given with --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "The templates are installed, but this launcher file could not be written, so "
     "the launcher will not find them:"},
    {"IDS_TEMP_SPACE", "Space needed: {needed}; free: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "This cannot be created:"},
    {"IDS_FAILURE_NOPERMISSION", "No permission to write here:"},
    {"IDS_FAILURE_NOSPACE", "No space left on the disk for this file:"},
    {"IDS_FAILURE_FILEFORFOLDER", "A file stands where a folder is needed:"},
    {"IDS_FAILURE_DISKERROR", "The disk reported a read or write error here:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "The checksum file of the distribution kit is a folder, not a file. Nothing was "
     "installed:"},
    {"IDS_CHECKSUM_SPECIAL",
     "The checksum file of the distribution kit is a pipe, a device or a socket, not a file. "
     "Nothing was installed:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "The checksum file of the distribution kit cannot be read (no permission, or a read "
     "error). Nothing was installed:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "The checksum file of the distribution kit is a symbolic link that leads to no file. "
     "Nothing was installed:"},
    {"IDS_CHECKSUM_EMPTY",
     "The checksum file of the distribution kit is empty. Nothing was installed:"},
    {"IDS_CHECKSUM_NOTSUM",
     "The checksum file of the distribution kit does not hold a SHA-256 checksum line. "
     "Nothing was installed:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                trust this minisign public key too when checking the kit's signature\n"
     "  --require-signature\n"
     "                refuse a kit without a signature by a trusted key"},
    {"IDS_SIGNATURE_BAD",
     "The distribution kit does not match its signature: the kit or its signature file was "
     "changed after it was signed. Nothing was installed:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "The distribution kit is signed with a key that is not among the trusted keys. Nothing "
     "was installed:"},
    {"IDS_SIGNATURE_MISSING",
     "The distribution kit has no signature, and the administrator requires one. Nothing was "
     "installed:"},
    {"IDS_SIGNATURE_NOKEYS",
     "A signed distribution kit is required, but no trusted key is installed, so no signature "
     "can be trusted. Nothing was installed:"},
    {"IDS_SIGNATURE_NOTFILE",
     "The signature file of the distribution kit is a folder, a special file or a link that "
     "leads to no file, or it cannot be read. Nothing was installed:"},
    {"IDS_SIGNATURE_DAMAGED",
     "The signature file of the distribution kit is not a complete minisign signature. Nothing "
     "was installed:"},
    {"IDS_TRUSTEDKEY_BAD",
     "This trusted key file cannot be read or is not a minisign public key. Nothing was "
     "installed:"},
    {"IDS_WELCOME_SIGNED", "Signed with the trusted key %1."},
    {"IDS_SETUP_TILDE",
     "A template directory can begin with ~ only as the home directory (~ or ~/...). Write "
     "the whole path instead of:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "The report for scripts could not be written to standard output:"},
    {"IDS_ICON_ERROR", "Error"},
    {"IDS_ICON_QUESTION", "Question"},
};
}  // namespace

// The usage texts above are laid out by hand for a fixed-width terminal. Descriptions start after
// 16 columns: "  -S" is 4 characters plus 12 spaces, and "  --target DIR" is 14 plus 2. "
// --trusted-key FILE" already takes 20, so its description moves to the next line behind 16
// spaces. Each of the three usage blocks ends without a line break, so one that follows has to
// come from the code that prints it. The exit statuses 0 to 4, and 5 for --json, are spelled out
// as prose, so a change to the statuses means editing these texts in each language that has them.
DEFINE_MESSAGE_TABLE(kEnglishTable, kTexts);
