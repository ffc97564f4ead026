// Romanian texts.
// Uses the comma-below letters ș and ț, as current Romanian spelling does.
#include "base/lang/tables.h"

namespace {
// Supplies the Romanian wording for the installer's message ids and passes it to the table macro
// as kRomanianTable. In the usage texts only \n ends a printed line, not the end of a literal: the
// -L<code> description spans two literals but prints as one line. Descriptions start after 16
// characters, so "  --target DIR  " and "  --kit PATH    " are padded to equal width;
// --trusted-key FILE is too long for that column, so its description goes on the next line,
// indented by 16 spaces. The last sentence of IDS_CONSOLE_USAGE_SCRIPTS begins with a space
// because the literal before it ends in a full stop.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Îna&poi"},
    {"IDS_WIZARD_NEXT", "Înain&te >"},
    {"IDS_WIZARD_FINISH", "&Terminare"},
    {"IDS_WIZARD_CANCEL", "Anulare"},
    {"IDS_ACCEPT_CANCEL", "Sigur doriți să anulați instalarea?"},
    {"IDS_ACCEPT_STOP", "Opriți instalarea și anulați ce a fost deja copiat?"},
    {"IDS_TITLE_INSTALLER", "Instalarea configurației"},
    {"IDS_PREPARECOPY", "Se pregătește copierea..."},
    {"IDS_INSTALL_ERROR", "Eroare de instalare"},
    {"IDS_ERROR_NOSOURCE", "Fișierul de distribuție tavikv8.efd nu a fost găsit."},
    {"IDS_ERROR_NOTARGET", "Instalarea șabloanelor în directorul curent nu este acceptată."},
    {"IDS_ERROR_NOSPACE", "Spațiu insuficient în directorul Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Dosar:"},
    {"IDS_CHOOSEDIR_TITLE", "Alegeți directorul"},
    {"IDR_MAINFRAME", "Instalarea configurației"},
    {"IDS_SETUP_EMPTYTARGET", "Specificați o cale corectă către directorul de șabloane."},
    {"IDS_INSTALL_FINISH", "Copiere finalizată..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Fișierul de distribuție tavikv8.efd este deteriorat sau nu este destinat acestui program de "
     "instalare."},
    {"IDS_DEFPRODUCT", "<Produs>"},
    {"IDS_DEFPROVIDER", "<Furnizor>"},
    {"IDS_SUCCESS_FINISH", "Configurația a fost instalată cu succes."},
    {"IDS_SUCCESS_OPENDESCR", "&Deschide descrierea pachetului"},
    {"IDS_PROGRESS_START", "Se copiază fișierele..."},
    {"IDS_ERROR_FINISH",
     "A apărut o eroare în timpul instalării. Instalarea a fost anulată. Directorul de șabloane nu "
     "a fost modificat."},
    {"IDS_CANCEL_FINISH", "Instalarea a fost anulată. Directorul de șabloane nu a fost modificat."},
    {"IDS_BROWSE_SELDIR", "Director selectat:"},
    {"IDS_BROWSE_OK", "Selectare"},
    {"IDS_BROWSE_CANCEL", "Anulare"},
    {"IDS_WELCOME_TITLE", "Bun venit în programul de instalare al produsului"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Directorul de instalare conține fișiere care pot fi modificate în timpul instalării. Doriți "
     "să continuați?"},
    {"IDS_DESTINATION_PROMPT",
     "Specificați calea către directorul de șabloane. Programul de instalare va instala șabloanele "
     "și fișierele de configurare în directorul specificat."},
    {"IDS_TEMPLATE_CATALOG", "Director de șabloane:"},
    {"IDS_INSTALL_ROLLBACK", "Se anulează modificările..."},
    {"IDS_ERROR_NAMECHARSET",
     "Un nume de fișier din distribuția tavikv8.efd nu poate fi scris exact în codificarea de "
     "caractere a setărilor regionale ale sistemului. Nu s-a instalat nimic. Porniți programul de "
     "instalare cu setări regionale UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Fișierul de distribuție tavikv8.efd este deteriorat: nu corespunde fișierului său de sumă de "
     "control tavikv8.efd.sha256. Descărcați din nou distribuția."},
    {"IDS_CONSOLE_NODISPLAY",
     "Nu se poate deschide niciun ecran; instalarea continuă în terminal."},
    {"IDS_CONSOLE_USAGE",
     "Utilizare: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "      sau: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        caută tavikv8.efd în directorul curent, nu lângă program\n"
     "  -S            instalează fără întrebări în directorul propus sau indicat\n"
     "  -L<code>      limba interfeței, de exemplu -Lde; opțiunile de o literă de "
     "după ea nu sunt citite, deci -S se pune înaintea ei\n"
     "  --console     instalează în terminal în loc de fereastră\n"
     "  --target DIR  directorul de șabloane în care se instalează\n"
     "  --kit PATH    fișierul de distribuție de instalat sau directorul care conține tavikv8.efd\n"
     "  --help        afișează acest ajutor\n"
     "  --version     afișează versiunea programului\n"
     "Fără ecran, instalarea continuă în terminal; fără un terminal în care să se "
     "pună întrebări, este nevoie de -S.\n"
     "Codul de ieșire al unei instalări în terminal: 0 instalat (și când un fișier al "
     "lansatorului nu a putut fi scris), 1 eșuat și anulat, 2 nepregătit (pachet, "
     "spațiu, director, niciun terminal fără -S) sau apel greșit, 3 anulat de "
     "utilizator, 4 o altă instalare în director este în curs."},
    {"IDS_CONSOLE_ACCEPT",
     "Apăsați Enter pentru a accepta directorul propus sau introduceți altul (Tab completează "
     "numele)."},
    {"IDS_CONSOLE_YESNO", "d/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Descrierea pachetului:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Fișierele care nu au putut fi puse la loc sunt păstrate în acest dosar:"},
    {"IDS_INSTALL_NOTAFILE",
     "Acolo unde distribuția instalează un fișier, directorul de șabloane conține un dosar sau un "
     "fișier "
     "special. Acesta a fost lăsat neatins:"},
    {"IDS_INSTALL_BUSY",
     "O altă instalare în acest director de șabloane este în curs. Încercați din nou după ce se "
     "termină."},
    {"IDS_ERROR_TEMPWRITE",
     "Distribuția nu a putut fi dezarhivată: în directorul temporar nu se poate scrie sau "
     "nu există suficient spațiu liber:"},
    {"IDS_RECOVERY_DONE",
     "O instalare anterioară a fost întreruptă. Modificările ei în acest director de șabloane au "
     "fost anulate:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Jurnalul unei instalări întrerupte nu a putut fi citit și a fost lăsat neschimbat:"},
    {"IDS_RECOVERY_RUNNING", "Se repară o instalare întreruptă în acest director de șabloane:"},
    {"IDS_BUTTON_YES", "&Da"},
    {"IDS_BUTTON_NO", "&Nu"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Director de șabloane:"},
    {"IDS_TEMPLATES_UPTODATE", "Șabloanele sunt la zi."},
    {"IDS_DRYRUN_SUMMARY",
     "Simulare, nu s-a modificat nimic: %1 fișiere noi, %2 fișiere mai vechi ar "
     "fi înlocuite, %3 fișiere ar fi păstrate (la fel de noi sau mai noi)."},
    {"IDS_DRYRUN_WOULDFAIL", "Simulare, nu s-a modificat nimic: instalarea ar eșua."},
    {"IDS_DRYRUN_NOFOLDER",
     "Acolo unde kitul are nevoie de un dosar pentru acest fișier, directorul "
     "de șabloane conține un fișier:"},
    {"IDS_DRYRUN_NOPERMISSION",
     "Nu există permisiunea de a scrie acest fișier în directorul de șabloane:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     stabilește pentru fiecare fișier ce ar face o instalare, "
     "fără a modifica nimic\n"
     "  --list        câte o linie pentru fiecare fișier al kitului, cu ce se "
     "face sau s-ar face\n"
     "  --json        un raport pentru scripturi la ieșirea standard (vezi man "
     "tavik-setup)\n"
     "O simulare se încheie cu codul de ieșire pe care l-ar avea instalarea."
     " Cu --json, 5 în loc de 0 când raportul nu a putut fi scris."},
    {"IDS_UNDO_INCOMPLETE",
     "Nu toate modificările instalării în acest director de șabloane au putut fi anulate. "
     "Jurnalul ei este păstrat, iar programul de instalare va încerca din nou la următoarea "
     "pornire:"},
    {"IDS_UNDO_LEFT",
     "Aceste căi au fost modificate de altcineva după instalare și au fost lăsate "
     "neschimbate:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Opțiune necunoscută:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Nu există un terminal în care să se pună întrebări, așa că nu s-a instalat "
     "nimic. Porniți programul de instalare cu -S pentru a instala fără întrebări în "
     "directorul propus (sau în cel dat cu --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Șabloanele sunt instalate, dar acest fișier al lansatorului nu a putut fi "
     "scris, așa că lansatorul nu le va găsi:"},
    {"IDS_TEMP_SPACE", "Spațiu necesar: {needed}; liber: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Nu poate fi creat:"},
    {"IDS_FAILURE_NOPERMISSION", "Nu există permisiunea de a scrie aici:"},
    {"IDS_FAILURE_NOSPACE", "Nu a mai rămas spațiu pe disc pentru acest fișier:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Acolo unde este nevoie de un director se află un fișier:"},
    {"IDS_FAILURE_DISKERROR", "Discul a raportat aici o eroare de citire sau de scriere:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Fișierul de sumă de control al distribuției este un director, nu un fișier. Nu s-a "
     "instalat nimic:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Fișierul de sumă de control al distribuției este un canal, un dispozitiv sau un "
     "socket, nu un fișier. Nu s-a instalat nimic:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Fișierul de sumă de control al distribuției nu poate fi citit (lipsesc permisiunile "
     "sau a apărut o eroare de citire). Nu s-a instalat nimic:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Fișierul de sumă de control al distribuției este o legătură simbolică ce nu duce la "
     "niciun fișier. Nu s-a instalat nimic:"},
    {"IDS_CHECKSUM_EMPTY",
     "Fișierul de sumă de control al distribuției este gol. Nu s-a instalat nimic:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Fișierul de sumă de control al distribuției nu conține o linie de sumă de control "
     "SHA-256. Nu s-a instalat nimic:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                are încredere și în această cheie publică minisign la verificarea semnăturii distribuției\n"
     "  --require-signature\n"
     "                refuză o distribuție fără semnătura unei chei de încredere"},
    {"IDS_SIGNATURE_BAD",
     "Distribuția nu corespunde semnăturii sale: distribuția sau fișierul ei de semnătură a "
     "fost modificat după semnare. Nu s-a instalat nimic:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Distribuția este semnată cu o cheie care nu se află printre cheile de încredere. Nu s-a "
     "instalat nimic:"},
    {"IDS_SIGNATURE_MISSING",
     "Distribuția nu are semnătură, iar administratorul cere una. Nu s-a instalat nimic:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Este necesară o distribuție semnată, dar nu este instalată nicio cheie de încredere, așa "
     "că nicio semnătură nu poate fi considerată de încredere. Nu s-a instalat nimic:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Fișierul de semnătură al distribuției este un director, un fișier special sau o legătură "
     "care nu duce la niciun fișier, ori nu poate fi citit. Nu s-a instalat nimic:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Fișierul de semnătură al distribuției nu este o semnătură minisign completă. Nu s-a "
     "instalat nimic:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Acest fișier de cheie de încredere nu poate fi citit sau nu este o cheie publică "
     "minisign. Nu s-a instalat nimic:"},
    {"IDS_WELCOME_SIGNED", "Semnat cu cheia de încredere %1."},
    {"IDS_SETUP_TILDE",
     "Un director de șabloane poate începe cu ~ doar ca director personal (~ sau ~/...). "
     "Scrieți calea completă în locul căii:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Raportul pentru scripturi nu a putut fi scris la ieșirea standard:"},
    {"IDS_ICON_ERROR", "Eroare"},
    {"IDS_ICON_QUESTION", "Întrebare"},
};
}  // namespace

// Here kTexts means the Romanian array above, because the unnamed namespace keeps each language's
// array local to its own source file. The table name must stay distinct from those of the other
// languages. The string literals last for the whole run of the program, so a pointer to one of
// these texts does not go stale. When editing the texts, keep d/n in step with the buttons &Da and
// &Nu, whose first letters it shows, and keep option names, file names and exit code numbers as
// they are, since they describe program behaviour and are not words to translate.
DEFINE_MESSAGE_TABLE(kRomanianTable, kTexts);
