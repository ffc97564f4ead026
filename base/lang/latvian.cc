// Latvian texts.
#include "base/lang/tables.h"

namespace {
// Supplies the Latvian wording for the graphical wizard and for the terminal mode. The help texts
// also document program behaviour, so they must change along with it: exit code 0 is installed, 1
// failed and undone, 2 not prepared or wrongly called, 3 cancelled, 4 another installation
// running, and 5 replaces 0 when the --json report could not be written. The three usage blocks
// are laid out in columns by spaces inside the literals, and none ends in \n, so a line break
// between blocks has to come from whoever prints them. Option names stay untranslated because
// users type them.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Atpakaļ"},
    {"IDS_WIZARD_NEXT", "&Tālāk >"},
    {"IDS_WIZARD_FINISH", "&Pabeigt"},
    {"IDS_WIZARD_CANCEL", "Atcelt"},
    {"IDS_ACCEPT_CANCEL", "Vai tiešām vēlaties atcelt instalēšanu?"},
    {"IDS_ACCEPT_STOP", "Apturēt instalēšanu un atsaukt jau nokopēto?"},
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
    {"IDS_SUCCESS_OPENDESCR", "At&vērt instalācijas pakotnes aprakstu"},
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
    {"IDS_ERROR_NAMECHARSET",
     "Instalācijas pakotnes tavikv8.efd faila nosaukumu nevar precīzi pierakstīt sistēmas "
     "lokalizācijas iestatījumu rakstzīmju kodējumā. Nekas netika instalēts. Palaidiet "
     "instalēšanas programmu ar UTF-8 lokalizāciju."},
    {"IDS_ERROR_KITCHECKSUM",
     "Instalācijas pakotnes fails tavikv8.efd ir bojāts: tas neatbilst kontrolsummas failam "
     "tavikv8.efd.sha256. Lejupielādējiet pakotni vēlreiz."},
    {"IDS_CONSOLE_NODISPLAY", "Nevar atvērt nevienu displeju; instalēšana turpinās terminālī."},
    {"IDS_CONSOLE_USAGE",
     "Lietošana: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "      vai: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        meklēt tavikv8.efd pašreizējā direktorijā, nevis blakus "
     "programmai\n"
     "  -S            instalēt bez jautājumiem piedāvātajā vai norādītajā direktorijā\n"
     "  -L<code>      saskarnes valoda, piemēram, -Lde; vienburta opcijas pēc tās "
     "netiek lasītas, tāpēc -S jānorāda pirms tās\n"
     "  --console     instalēt terminālī, nevis logā\n"
     "  --target DIR  veidņu direktorijs, kurā instalēt\n"
     "  --kit PATH    instalējamās instalācijas pakotnes fails vai direktorijs, kurā atrodas "
     "tavikv8.efd\n"
     "  --help        parādīt šo palīdzību\n"
     "  --version     parādīt programmas versiju\n"
     "Bez displeja instalēšana turpinās terminālī; bez termināļa, kurā jautāt, "
     "vajadzīgs -S.\n"
     "Instalēšanas terminālī izejas kods: 0 instalēts (arī tad, ja palaidēja failu "
     "neizdevās ierakstīt), 1 neizdevās un atsaukts, 2 nav sagatavots (pakotne, "
     "vieta, direktorijs, nav termināļa bez -S) vai nepareizs izsaukums, 3 atcelts, 4 "
     "direktorijā jau notiek cita instalēšana."},
    {"IDS_CONSOLE_ACCEPT",
     "Nospiediet Enter, lai pieņemtu piedāvāto direktoriju, vai ievadiet citu (Tab papildina "
     "nosaukumus)."},
    {"IDS_CONSOLE_YESNO", "j/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Instalācijas pakotnes apraksts:"},
    {"IDS_INSTALL_KEPTBACKUP", "Faili, kurus neizdevās atlikt vietā, ir saglabāti šajā mapē:"},
    {"IDS_INSTALL_NOTAFILE",
     "Tur, kur instalācijas pakotne instalē failu, veidņu direktorijā ir mape vai speciāls fails. "
     "Tas netika "
     "mainīts:"},
    {"IDS_INSTALL_BUSY",
     "Šajā veidņu direktorijā jau notiek cita instalēšana. Mēģiniet vēlreiz, kad tā būs pabeigta."},
    {"IDS_ERROR_TEMPWRITE",
     "Instalācijas pakotni neizdevās atpakot: pagaidu direktorijā nevar rakstīt vai tajā "
     "nepietiek brīvas vietas:"},
    {"IDS_RECOVERY_DONE",
     "Iepriekšējā instalēšana tika pārtraukta. Tās veiktās izmaiņas šajā veidņu direktorijā ir "
     "atsauktas:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Pārtrauktas instalēšanas žurnālu neizdevās nolasīt; tas atstāts nemainīts:"},
    {"IDS_RECOVERY_RUNNING", "Tiek labota pārtraukta instalēšana šajā veidņu direktorijā:"},
    {"IDS_BUTTON_YES", "&Jā"},
    {"IDS_BUTTON_NO", "&Nē"},
    {"IDS_BUTTON_OK", "Labi"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Veidņu direktorijs:"},
    {"IDS_TEMPLATES_UPTODATE", "Veidnes ir aktuālas."},
    {"IDS_DRYRUN_SUMMARY",
     "Izmēģinājuma palaišana, nekas netika mainīts: %1 jauni faili, %2 vecāki "
     "faili tiktu aizstāti, %3 faili tiktu saglabāti (tikpat jauni vai jaunāki)."},
    {"IDS_DRYRUN_WOULDFAIL",
     "Izmēģinājuma palaišana, nekas netika mainīts: instalēšana neizdotos."},
    {"IDS_DRYRUN_NOFOLDER",
     "Tur, kur komplektam šim failam vajadzīga mape, veidņu direktorijā ir "
     "fails:"},
    {"IDS_DRYRUN_NOPERMISSION", "Nav atļaujas ierakstīt šo failu veidņu direktorijā:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     noteikt katram failam, ko darītu instalēšana, neko "
     "nemainot\n"
     "  --list        viena rinda katram komplekta failam: kas tiek vai tiktu "
     "darīts\n"
     "  --json        atskaite skriptiem standarta izvadē (skatīt man "
     "tavik-setup)\n"
     "Izmēģinājuma palaišana beidzas ar izejas kodu, kāds būtu instalēšanai."
     " Ar --json 5 nevis 0, ja atskaiti neizdevās ierakstīt."},
    {"IDS_UNDO_INCOMPLETE",
     "Ne visas instalēšanas veiktās izmaiņas šajā veidņu direktorijā izdevās atsaukt. Tās "
     "žurnāls ir saglabāts, un instalēšanas programma mēģinās vēlreiz nākamajā palaišanas "
     "reizē:"},
    {"IDS_UNDO_LEFT", "Šos ceļus pēc instalēšanas mainīja kāds cits; tie atstāti nemainīti:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Nezināma opcija:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Nav termināļa, kurā jautāt, tāpēc nekas netika instalēts. Palaidiet instalētāju "
     "ar -S, lai instalētu bez jautājumiem piedāvātajā direktorijā (vai ar --target "
     "norādītajā)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Veidnes ir instalētas, bet šo palaidēja failu neizdevās ierakstīt, tāpēc "
     "palaidējs tās neatradīs:"},
    {"IDS_TEMP_SPACE", "Vajadzīgā vieta: {needed}; brīva: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Nevar izveidot:"},
    {"IDS_FAILURE_NOPERMISSION", "Nav atļaujas šeit rakstīt:"},
    {"IDS_FAILURE_NOSPACE", "Diskā vairs nav vietas šim failam:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Vietā, kur vajadzīgs direktorijs, atrodas fails:"},
    {"IDS_FAILURE_DISKERROR", "Disks šeit ziņoja par lasīšanas vai rakstīšanas kļūdu:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Instalācijas pakotnes kontrolsummas fails ir direktorijs, nevis fails. Nekas netika "
     "instalēts:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Instalācijas pakotnes kontrolsummas fails ir kanāls, ierīce vai ligzda, nevis fails. "
     "Nekas netika instalēts:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Instalācijas pakotnes kontrolsummas failu nevar nolasīt (nav atļaujas vai radās "
     "lasīšanas kļūda). Nekas netika instalēts:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Instalācijas pakotnes kontrolsummas fails ir simboliskā saite, kas nenoved ne pie "
     "viena faila. Nekas netika instalēts:"},
    {"IDS_CHECKSUM_EMPTY",
     "Instalācijas pakotnes kontrolsummas fails ir tukšs. Nekas netika instalēts:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Instalācijas pakotnes kontrolsummas failā nav SHA-256 kontrolsummas rindas. Nekas "
     "netika instalēts:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                uzticēties arī šai minisign publiskajai atslēgai, pārbaudot pakotnes parakstu\n"
     "  --require-signature\n"
     "                noraidīt pakotni bez uzticamas atslēgas paraksta"},
    {"IDS_SIGNATURE_BAD",
     "Instalācijas pakotne neatbilst savam parakstam: pakotne vai tās paraksta fails pēc "
     "parakstīšanas ir mainīts. Nekas netika instalēts:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Instalācijas pakotne ir parakstīta ar atslēgu, kuras nav starp uzticamajām atslēgām. "
     "Nekas netika instalēts:"},
    {"IDS_SIGNATURE_MISSING",
     "Instalācijas pakotnei nav paraksta, bet administrators to pieprasa. Nekas netika "
     "instalēts:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Ir nepieciešama parakstīta instalācijas pakotne, bet nav instalēta neviena uzticama "
     "atslēga, tāpēc nevienam parakstam nevar uzticēties. Nekas netika instalēts:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Instalācijas pakotnes paraksta fails ir direktorijs, speciālais fails vai saite, kas "
     "neved uz failu, vai arī to nevar nolasīt. Nekas netika instalēts:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Instalācijas pakotnes paraksta fails nav pilnīgs minisign paraksts. Nekas netika "
     "instalēts:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Šo uzticamās atslēgas failu nevar nolasīt, vai tā nav minisign publiskā atslēga. Nekas "
     "netika instalēts:"},
    {"IDS_WELCOME_SIGNED", "Parakstīts ar uzticamo atslēgu %1."},
    {"IDS_SETUP_TILDE",
     "Veidņu direktorijs var sākties ar ~ tikai kā mājas direktorijs (~ vai ~/...). Šī "
     "ceļa vietā norādiet pilnu ceļu:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Atskaiti skriptiem neizdevās ierakstīt standarta izvadē:"},
    {"IDS_ICON_ERROR", "Kļūda"},
    {"IDS_ICON_QUESTION", "Jautājums"},
};
}  // namespace

// Publishes the Latvian rows as kLatvianTable. The array above is called kTexts, like those of the
// other languages, and this is possible because an unnamed namespace gives each source file its
// own copy of the name; the first macro argument is therefore what tells the languages apart and
// has to differ from file to file. Moving the array out of that namespace would put several
// definitions of one name into the program.
DEFINE_MESSAGE_TABLE(kLatvianTable, kTexts);
