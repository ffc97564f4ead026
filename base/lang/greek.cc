// Greek texts.
#include "base/lang/tables.h"

namespace {
// Supplies the Greek texts for the wizard, the directory chooser and the outcome messages, as id
// and text pairs that the macro below turns into a table. It has no IDS_CONSOLE entries, so code
// that looks up an id cannot count on finding it here. A semicolon at the end of a question, as in
// IDS_ACCEPT_CANCEL, is the Greek question mark and not a stray separator. Wrapped texts keep a
// space before the closing quote so that the joined words stay apart.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Πίσω"},
    {"IDS_WIZARD_NEXT", "Επόμενο >"},
    {"IDS_WIZARD_FINISH", "Τέλος"},
    {"IDS_WIZARD_CANCEL", "Άκυρο"},
    {"IDS_ACCEPT_CANCEL", "Θέλετε πράγματι να ακυρώσετε την εγκατάσταση;"},
    {"IDS_TITLE_INSTALLER", "Εγκατάσταση διαμόρφωσης"},
    {"IDS_PREPARECOPY", "Προετοιμασία αντιγραφής..."},
    {"IDS_INSTALL_ERROR", "Σφάλμα εγκατάστασης"},
    {"IDS_ERROR_NOSOURCE", "Το αρχείο του πακέτου διανομής tavikv8.efd δεν βρέθηκε."},
    {"IDS_ERROR_NOTARGET", "Η εγκατάσταση προτύπων στον τρέχοντα κατάλογο δεν υποστηρίζεται."},
    {"IDS_ERROR_NOSPACE", "Δεν υπάρχει επαρκής ελεύθερος χώρος στον κατάλογο Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Φάκελος:"},
    {"IDS_CHOOSEDIR_TITLE", "Επιλογή καταλόγου"},
    {"IDR_MAINFRAME", "Εγκατάσταση διαμόρφωσης"},
    {"IDS_SETUP_EMPTYTARGET", "Καθορίστε μια έγκυρη διαδρομή για τον κατάλογο προτύπων."},
    {"IDS_INSTALL_FINISH", "Η αντιγραφή ολοκληρώθηκε..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Το αρχείο του πακέτου διανομής tavikv8.efd είναι κατεστραμμένο ή δεν προορίζεται για αυτό το "
     "πρόγραμμα εγκατάστασης."},
    {"IDS_DEFPRODUCT", "<Προϊόν>"},
    {"IDS_DEFPROVIDER", "<Προμηθευτής>"},
    {"IDS_SUCCESS_FINISH", "Η διαμόρφωση εγκαταστάθηκε με επιτυχία."},
    {"IDS_SUCCESS_OPENDESCR", "Άνοιγμα περιγραφής του πακέτου διανομής"},
    {"IDS_PROGRESS_START", "Αντιγραφή αρχείων..."},
    {"IDS_ERROR_FINISH",
     "Παρουσιάστηκε σφάλμα κατά τη διαδικασία εγκατάστασης. Η εγκατάσταση ακυρώθηκε. Ο κατάλογος "
     "προτύπων δεν άλλαξε."},
    {"IDS_CANCEL_FINISH", "Η εγκατάσταση ακυρώθηκε. Ο κατάλογος προτύπων δεν άλλαξε."},
    {"IDS_BROWSE_SELDIR", "Επιλεγμένος κατάλογος:"},
    {"IDS_BROWSE_OK", "Επιλογή"},
    {"IDS_BROWSE_CANCEL", "Άκυρο"},
    {"IDS_WELCOME_TITLE", "Καλώς ορίσατε στο πρόγραμμα εγκατάστασης του προϊόντος"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Ο κατάλογος εγκατάστασης περιέχει αρχεία που ενδέχεται να αλλάξουν κατά τη διαδικασία "
     "εγκατάστασης. Θέλετε να συνεχίσετε;"},
    {"IDS_DESTINATION_PROMPT",
     "Καθορίστε τη διαδρομή του καταλόγου προτύπων. Το πρόγραμμα εγκατάστασης θα εγκαταστήσει τα "
     "πρότυπα και τα αρχεία διαμόρφωσης στον καθορισμένο κατάλογο."},
    {"IDS_TEMPLATE_CATALOG", "Κατάλογος προτύπων:"},
    {"IDS_INSTALL_ROLLBACK", "Αναίρεση των αλλαγών..."},
};
}  // namespace

// Refers to kTexts by name, so it must stay below the array and in the same file, where that name
// means the Greek entries. A new text needs only another pair in the array, not a change here.
DEFINE_MESSAGE_TABLE(kGreekTable, kTexts);
