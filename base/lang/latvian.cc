// Latvian texts.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Atpakaļ"},
    {"IDS_WIZARD_NEXT", "Tālāk >"},
    {"IDS_WIZARD_FINISH", "Pabeigt"},
    {"IDS_WIZARD_CANCEL", "Atcelt"},
    {"IDS_ACCEPT_CANCEL", "Vai tiešām vēlaties atcelt instalēšanu?"},
    {"IDS_TITLE_INSTALLER", "Konfigurācijas instalēšana"},
    {"IDS_PREPARECOPY", "Gatavošanās kopēšanai..."},
    {"IDS_INSTALL_ERROR", "Instalēšanas kļūda"},
    {"IDS_ERROR_NOSOURCE", "Instalācijas pakotnes fails tavikv8.efd netika atrasts."},
    {"IDS_ERROR_NOTARGET", "Veidņu instalēšana pašreizējā direktorijā netiek atbalstīta."},
    {"IDS_ERROR_NOSPACE", "Direktorijā Temp nepietiek brīvas vietas."},
    {"IDS_CHOOSEDIR_FOLDER", "&Mape:"},
    {"IDS_CHOOSEDIR_TITLE", "Direktorija izvēle"},
    {"IDR_MAINFRAME", "Konfigurācijas instalēšana"},
    {"IDS_SETUP_EMPTYTARGET", "Norādiet pareizu ceļu uz veidņu direktoriju."},
    {"IDS_INSTALL_FINISH", "Kopēšana pabeigta..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Instalācijas pakotnes fails tavikv8.efd ir bojāts vai nav paredzēts šai instalēšanas "
     "programmai."},
    {"IDS_DEFPRODUCT", "<Produkts>"},
    {"IDS_DEFPROVIDER", "<Piegādātājs>"},
    {"IDS_SUCCESS_FINISH", "Konfigurācija ir veiksmīgi instalēta."},
    {"IDS_SUCCESS_OPENDESCR", "Atvērt instalācijas pakotnes aprakstu"},
    {"IDS_PROGRESS_START", "Notiek failu kopēšana..."},
    {"IDS_ERROR_FINISH",
     "Instalēšanas laikā radās kļūda. Instalēšana ir pārtraukta. Veidņu direktorijs netika "
     "mainīts."},
    {"IDS_CANCEL_FINISH", "Instalēšana ir atcelta. Veidņu direktorijs netika mainīts."},
    {"IDS_BROWSE_SELDIR", "Izvēlētais direktorijs:"},
    {"IDS_BROWSE_OK", "Izvēlēties"},
    {"IDS_BROWSE_CANCEL", "Atcelt"},
    {"IDS_WELCOME_TITLE", "Laipni lūdzam! Šī programma instalēs produktu"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Instalēšanas direktorijā ir faili, kas instalēšanas laikā var tikt mainīti. Vai vēlaties "
     "turpināt?"},
    {"IDS_DESTINATION_PROMPT",
     "Norādiet ceļu uz veidņu direktoriju. Instalēšanas programma iekopēs veidnes un konfigurāciju "
     "failus norādītajā direktorijā."},
    {"IDS_TEMPLATE_CATALOG", "Veidņu direktorijs:"},
    {"IDS_INSTALL_ROLLBACK", "Izmaiņas tiek atsauktas..."},
    {"IDS_INSTALL_KEPTBACKUP", "Faili, kurus neizdevās atlikt vietā, ir saglabāti šajā mapē:"},
    {"IDS_INSTALL_NOTAFILE",
     "Tur, kur komplekts instalē failu, veidņu direktorijā ir mape vai speciāls fails. Tas netika "
     "mainīts:"},
    {"IDS_INSTALL_BUSY",
     "Šajā veidņu direktorijā jau notiek cita instalēšana. Mēģiniet vēlreiz, kad tā būs pabeigta."},
    {"IDS_ERROR_TEMPWRITE",
     "Izplatīšanas komplektu neizdevās atpakot: pagaidu direktorijā nevar rakstīt vai tajā "
     "nepietiek brīvas vietas:"},
    {"IDS_RECOVERY_DONE",
     "Iepriekšējā instalēšana tika pārtraukta. Tās veiktās izmaiņas šajā veidņu direktorijā ir "
     "atsauktas:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Pārtrauktas instalēšanas žurnālu neizdevās nolasīt; tas atstāts nemainīts:"},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kLatvianTable, kTexts);
