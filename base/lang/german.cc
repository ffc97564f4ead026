// German texts.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Zurück"},
    {"IDS_WIZARD_NEXT", "Weiter >"},
    {"IDS_WIZARD_FINISH", "Fertig"},
    {"IDS_WIZARD_CANCEL", "Abbrechen"},
    {"IDS_ACCEPT_CANCEL", "Möchten Sie die Installation wirklich abbrechen?"},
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
    {"IDS_SUCCESS_OPENDESCR", "Beschreibung des Distributionspakets öffnen"},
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
     "Aufruf: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        tavikv8.efd im aktuellen Verzeichnis statt neben dem Programm suchen\n"
     "  -L<code>      Sprache der Oberfläche, zum Beispiel -Lde\n"
     "  -S            ohne Rückfragen in das vorgeschlagene oder angegebene Verzeichnis "
     "installieren\n"
     "  --console     im Terminal statt im Fenster installieren\n"
     "  --target DIR  das Vorlagenverzeichnis, in das installiert wird\n"
     "  --help        diese Hilfe anzeigen\n"
     "  --version     die Version des Programms anzeigen\n"
     "Rückgabewert einer Installation im Terminal: 0 installiert, 1 fehlgeschlagen und "
     "rückgängig gemacht, 2 nicht vorbereitet (Paket, Speicherplatz oder Verzeichnis), 3 "
     "abgebrochen."},
    {"IDS_CONSOLE_ACCEPT",
     "Drücken Sie die Eingabetaste, um das vorgeschlagene Verzeichnis zu übernehmen, oder "
     "geben Sie ein anderes ein (Tab vervollständigt Namen)."},
    {"IDS_CONSOLE_YESNO", "j/n"},
    {"IDS_CONSOLE_WAITING",
     "Der Kopiervorgang kann nicht unterbrochen werden; es wird auf sein Ende gewartet..."},
    {"IDS_CONSOLE_DESCRIPTION", "Beschreibung des Distributionspakets:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Dateien, die nicht zurückgelegt werden konnten, bleiben in diesem Ordner erhalten:"},
    {"IDS_INSTALL_NOTAFILE",
     "Wo das Paket eine Datei installiert, enthält das Vorlagenverzeichnis einen Ordner oder eine "
     "Spezialdatei. Sie wurde nicht verändert:"},
    {"IDS_INSTALL_BUSY",
     "In dieses Vorlagenverzeichnis wird bereits eine andere Installation ausgeführt. Versuchen "
     "Sie es erneut, wenn sie abgeschlossen ist."},
    {"IDS_ERROR_TEMPWRITE",
     "Das Distributionspaket konnte nicht entpackt werden: Das temporäre Verzeichnis ist nicht "
     "beschreibbar oder hat zu wenig freien Speicherplatz:"},
    {"IDS_RECOVERY_DONE",
     "Eine frühere Installation wurde unterbrochen. Ihre Änderungen in diesem Vorlagenverzeichnis "
     "wurden rückgängig gemacht:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Das Protokoll einer unterbrochenen Installation konnte nicht gelesen werden und wurde "
     "unverändert belassen:"},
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
};
}  // namespace

DEFINE_MESSAGE_TABLE(kGermanTable, kTexts);
