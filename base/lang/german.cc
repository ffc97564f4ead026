// German texts.
#include "base/lang/tables.h"

namespace {
// Holds the German texts as id and text pairs, from wizard buttons to terminal help and the errors
// about checksums and signatures, and hands them to the table macro below. Some texts are
// patterns: %1, %2, %3 and the names {needed} and {free} mark where values go, so a translation
// may move them within the sentence but must keep their spelling. With counts 3, 2 and 5,
// IDS_DRYRUN_SUMMARY reads as 3 new files, 2 older ones to be replaced and 5 kept. Texts that end
// in a colon introduce a path or another detail that comes after them.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Zurück"},
    {"IDS_WIZARD_NEXT", "&Weiter >"},
    {"IDS_WIZARD_FINISH", "&Fertig"},
    {"IDS_WIZARD_CANCEL", "Abbrechen"},
    {"IDS_ACCEPT_CANCEL", "Möchten Sie die Installation wirklich abbrechen?"},
    {"IDS_ACCEPT_STOP", "Installation anhalten und das bereits Kopierte rückgängig machen?"},
    {"IDS_TITLE_INSTALLER", "Installation der Konfiguration"},
    {"IDS_PREPARECOPY", "Kopieren wird vorbereitet..."},
    {"IDS_INSTALL_ERROR", "Installationsfehler"},
    {"IDS_ERROR_NOSOURCE", "Die Distributionsdatei tavikv8.efd wurde nicht gefunden."},
    {"IDS_ERROR_NOTARGET",
     "Die Installation von Vorlagen in das aktuelle Verzeichnis wird nicht unterstützt."},
    {"IDS_ERROR_NOSPACE", "Im Verzeichnis Temp ist nicht genügend Speicherplatz verfügbar."},
    {"IDS_CHOOSEDIR_FOLDER", "&Ordner:"},
    {"IDS_CHOOSEDIR_TITLE", "Verzeichnis auswählen"},
    {"IDR_MAINFRAME", "Installation der Konfiguration"},
    {"IDS_SETUP_EMPTYTARGET", "Geben Sie einen gültigen Pfad zum Vorlagenverzeichnis an."},
    {"IDS_INSTALL_FINISH", "Kopieren abgeschlossen..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Die Distributionsdatei tavikv8.efd ist beschädigt oder nicht für dieses "
     "Installationsprogramm bestimmt."},
    {"IDS_DEFPRODUCT", "<Produkt>"},
    {"IDS_DEFPROVIDER", "<Hersteller>"},
    {"IDS_SUCCESS_FINISH", "Die Konfiguration wurde erfolgreich installiert."},
    {"IDS_SUCCESS_OPENDESCR", "&Beschreibung des Distributionspakets öffnen"},
    {"IDS_PROGRESS_START", "Dateien werden kopiert..."},
    {"IDS_ERROR_FINISH",
     "Während der Installation ist ein Fehler aufgetreten. Die Installation wurde abgebrochen. Das "
     "Vorlagenverzeichnis wurde nicht geändert."},
    {"IDS_CANCEL_FINISH",
     "Die Installation wurde abgebrochen. Das Vorlagenverzeichnis wurde nicht geändert."},
    {"IDS_BROWSE_SELDIR", "Ausgewähltes Verzeichnis:"},
    {"IDS_BROWSE_OK", "Auswählen"},
    {"IDS_BROWSE_CANCEL", "Abbrechen"},
    {"IDS_WELCOME_TITLE", "Willkommen beim Installationsprogramm des Produkts"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Das Installationsverzeichnis enthält Dateien, die während der Installation geändert werden "
     "können. Möchten Sie fortfahren?"},
    {"IDS_DESTINATION_PROMPT",
     "Geben Sie den Pfad zum Vorlagenverzeichnis an. Das Installationsprogramm installiert die "
     "Vorlagen und Konfigurationsdateien in das angegebene Verzeichnis."},
    {"IDS_TEMPLATE_CATALOG", "Vorlagenverzeichnis:"},
    {"IDS_INSTALL_ROLLBACK", "Änderungen werden rückgängig gemacht..."},
    {"IDS_ERROR_NAMECHARSET",
     "Ein Dateiname im Distributionspaket tavikv8.efd lässt sich in der Zeichenkodierung der "
     "Spracheinstellungen des Systems nicht exakt darstellen. Es wurde nichts installiert. Starten "
     "Sie das Installationsprogramm mit einer UTF-8-Locale."},
    {"IDS_ERROR_KITCHECKSUM",
     "Die Distributionsdatei tavikv8.efd ist beschädigt: Sie stimmt nicht mit ihrer "
     "Prüfsummendatei tavikv8.efd.sha256 überein. Laden Sie die Distribution erneut herunter."},
    {"IDS_CONSOLE_NODISPLAY",
     "Es lässt sich keine Anzeige öffnen; die Installation wird im Terminal fortgesetzt."},
    {"IDS_CONSOLE_USAGE",
     "Aufruf: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  oder: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        tavikv8.efd im aktuellen Verzeichnis statt neben dem Programm "
     "suchen\n"
     "  -S            ohne Rückfragen in das vorgeschlagene oder angegebene "
     "Verzeichnis installieren\n"
     "  -L<code>      Sprache der Oberfläche, zum Beispiel -Lde; einzelne "
     "Buchstabenoptionen danach werden nicht gelesen, daher -S davor angeben\n"
     "  --console     im Terminal statt im Fenster installieren\n"
     "  --target DIR  das Vorlagenverzeichnis, in das installiert wird\n"
     "  --kit PATH    die zu installierende Distributionsdatei oder das Verzeichnis, das "
     "tavikv8.efd enthält\n"
     "  --help        diese Hilfe anzeigen\n"
     "  --version     die Version des Programms anzeigen\n"
     "Ohne Anzeige wird im Terminal installiert; ohne Terminal für Rückfragen ist -S "
     "nötig.\n"
     "Rückgabewert einer Installation im Terminal: 0 installiert (auch wenn eine "
     "Datei des Startprogramms nicht geschrieben werden konnte), 1 fehlgeschlagen und "
     "rückgängig gemacht, 2 nicht vorbereitet (Paket, Speicherplatz, Verzeichnis, "
     "kein Terminal ohne -S) oder falscher Aufruf, 3 abgebrochen, 4 eine andere "
     "Installation in das Verzeichnis läuft gerade."},
    {"IDS_CONSOLE_ACCEPT",
     "Drücken Sie die Eingabetaste, um das vorgeschlagene Verzeichnis zu übernehmen, oder "
     "geben Sie ein anderes ein (Tab vervollständigt Namen)."},
    {"IDS_CONSOLE_YESNO", "j/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Beschreibung des Distributionspakets:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Dateien, die nicht zurückgelegt werden konnten, bleiben in diesem Ordner erhalten:"},
    {"IDS_INSTALL_NOTAFILE",
     "Wo das Paket eine Datei installiert, enthält das Vorlagenverzeichnis einen Ordner oder eine "
     "Spezialdatei. Dieser Eintrag wurde nicht verändert:"},
    {"IDS_INSTALL_BUSY",
     "In diesem Vorlagenverzeichnis läuft bereits eine andere Installation. Versuchen Sie es "
     "erneut, wenn sie abgeschlossen ist."},
    {"IDS_ERROR_TEMPWRITE",
     "Das Distributionspaket konnte nicht entpackt werden: Das temporäre Verzeichnis ist nicht "
     "beschreibbar oder hat zu wenig freien Speicherplatz:"},
    {"IDS_RECOVERY_DONE",
     "Eine frühere Installation wurde unterbrochen. Die von ihr vorgenommenen Änderungen in diesem "
     "Vorlagenverzeichnis "
     "wurden rückgängig gemacht:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Das Protokoll einer unterbrochenen Installation konnte nicht gelesen werden und wurde "
     "unverändert belassen:"},
    {"IDS_RECOVERY_RUNNING",
     "Eine unterbrochene Installation in diesem Vorlagenverzeichnis wird bereinigt:"},
    {"IDS_BUTTON_YES", "&Ja"},
    {"IDS_BUTTON_NO", "&Nein"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Vorlagenverzeichnis:"},
    {"IDS_TEMPLATES_UPTODATE", "Die Vorlagen sind auf dem neuesten Stand."},
    {"IDS_DRYRUN_SUMMARY",
     "Probelauf, nichts wurde geändert: %1 neue Dateien, %2 ältere Dateien "
     "würden ersetzt, %3 Dateien blieben erhalten (gleich alt oder neuer)."},
    {"IDS_DRYRUN_WOULDFAIL",
     "Probelauf, nichts wurde geändert: Die Installation würde fehlschlagen."},
    {"IDS_DRYRUN_NOFOLDER",
     "Wo das Paket für diese Datei einen Ordner braucht, enthält das "
     "Vorlagenverzeichnis eine Datei:"},
    {"IDS_DRYRUN_NOPERMISSION",
     "Keine Berechtigung, diese Datei in das Vorlagenverzeichnis zu schreiben:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     für jede Datei entscheiden, was eine Installation täte, "
     "ohne etwas zu ändern\n"
     "  --list        eine Zeile je Datei des Pakets, mit dem, was getan wird "
     "oder würde\n"
     "  --json        ein Bericht für Skripte auf der Standardausgabe (siehe "
     "man tavik-setup)\n"
     "Ein Probelauf endet mit dem Rückgabewert, den die Installation hätte."
     " Mit --json 5 statt 0, wenn der Bericht nicht geschrieben werden konnte."},
    {"IDS_UNDO_INCOMPLETE",
     "Nicht alle Änderungen der Installation in diesem Vorlagenverzeichnis konnten "
     "rückgängig gemacht werden. Ihr Protokoll bleibt erhalten, und das "
     "Installationsprogramm versucht es beim nächsten Start erneut:"},
    {"IDS_UNDO_LEFT",
     "Diese Pfade wurden nach der Installation von jemand anderem geändert und unverändert "
     "belassen:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Unbekannte Option:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Es gibt kein Terminal für Rückfragen, daher wurde nichts installiert. Starten "
     "Sie das Installationsprogramm mit -S, um ohne Rückfragen in das vorgeschlagene "
     "Verzeichnis (oder das mit --target angegebene) zu installieren."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Die Vorlagen sind installiert, aber diese Datei des Startprogramms konnte nicht "
     "geschrieben werden, daher findet das Startprogramm sie nicht:"},
    {"IDS_TEMP_SPACE", "Benötigter Speicherplatz: {needed}; frei: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Dies kann nicht angelegt werden:"},
    {"IDS_FAILURE_NOPERMISSION", "Keine Berechtigung, hier zu schreiben:"},
    {"IDS_FAILURE_NOSPACE", "Auf dem Datenträger ist kein Platz mehr für diese Datei:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Wo ein Verzeichnis nötig ist, steht eine Datei:"},
    {"IDS_FAILURE_DISKERROR", "Der Datenträger meldete hier einen Lese- oder Schreibfehler:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Die Prüfsummendatei der Distribution ist ein Ordner, keine Datei. Es wurde nichts "
     "installiert:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Die Prüfsummendatei der Distribution ist eine Pipe, ein Gerät oder ein Socket, keine "
     "Datei. Es wurde nichts installiert:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Die Prüfsummendatei der Distribution kann nicht gelesen werden (keine Berechtigung "
     "oder ein Lesefehler). Es wurde nichts installiert:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Die Prüfsummendatei der Distribution ist ein symbolischer Link, der zu keiner Datei "
     "führt. Es wurde nichts installiert:"},
    {"IDS_CHECKSUM_EMPTY",
     "Die Prüfsummendatei der Distribution ist leer. Es wurde nichts installiert:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Die Prüfsummendatei der Distribution enthält keine SHA-256-Prüfsummenzeile. Es wurde "
     "nichts installiert:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                diesem öffentlichen minisign-Schlüssel beim Prüfen der Signatur ebenfalls vertrauen\n"
     "  --require-signature\n"
     "                eine Distribution ohne Signatur mit einem vertrauenswürdigen Schlüssel ablehnen"},
    {"IDS_SIGNATURE_BAD",
     "Die Distribution stimmt nicht mit ihrer Signatur überein: Die Distribution oder ihre "
     "Signaturdatei wurde nach dem Signieren verändert. Es wurde nichts installiert:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Die Distribution ist mit einem Schlüssel signiert, der nicht zu den vertrauenswürdigen "
     "Schlüsseln gehört. Es wurde nichts installiert:"},
    {"IDS_SIGNATURE_MISSING",
     "Die Distribution hat keine Signatur, der Administrator verlangt aber eine. Es wurde "
     "nichts installiert:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Eine signierte Distribution ist vorgeschrieben, aber es ist kein vertrauenswürdiger "
     "Schlüssel installiert, sodass keiner Signatur vertraut werden kann. Es wurde nichts "
     "installiert:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Die Signaturdatei der Distribution ist ein Ordner, eine Spezialdatei oder ein Link, der "
     "zu keiner Datei führt, oder sie kann nicht gelesen werden. Es wurde nichts installiert:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Die Signaturdatei der Distribution ist keine vollständige minisign-Signatur. Es wurde "
     "nichts installiert:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Diese Datei mit einem vertrauenswürdigen Schlüssel kann nicht gelesen werden oder ist "
     "kein öffentlicher minisign-Schlüssel. Es wurde nichts installiert:"},
    {"IDS_WELCOME_SIGNED", "Signiert mit dem vertrauenswürdigen Schlüssel %1."},
    {"IDS_SETUP_TILDE",
     "Ein Vorlagenverzeichnis darf nur als Home-Verzeichnis mit ~ beginnen (~ oder ~/...). "
     "Geben Sie statt dieser Angabe den vollständigen Pfad an:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Der Bericht für Skripte konnte nicht auf die Standardausgabe geschrieben werden:"},
    {"IDS_ICON_ERROR", "Fehler"},
    {"IDS_ICON_QUESTION", "Frage"},
};
}  // namespace

// The help is split over IDS_CONSOLE_USAGE, IDS_CONSOLE_USAGE_SCRIPTS and
// IDS_CONSOLE_USAGE_SIGNATURE. None of them ends in a newline, so whoever prints them in a row has
// to supply the break. Within an option line, a piece without \n continues on the same output
// line, and the spaces after \n align the descriptions. The synopsis puts -S before -L because, as
// the help says, single-letter options after the language code are not read. Exit codes 0 to 4 are
// explained in the first text, and 5, for a report that could not be written with --json, in the
// second.
DEFINE_MESSAGE_TABLE(kGermanTable, kTexts);
