// Polish texts.
#include "base/lang/tables.h"

namespace {
// Pairs message ids with their Polish texts and hands the finished array to a table macro that
// names it kPolishTable. The ids are keys and stay untranslated; only the second string of a pair
// is Polish. Placeholders must survive editing exactly, both numbered ones such as %1 and named
// ones such as {needed} and {free}. The number carries the meaning: in IDS_DRYRUN_SUMMARY %1
// counts new files, %2 older files to be replaced and %3 files left alone. Its label-then-count
// wording reads correctly for any number, where Polish would otherwise need plik, pliki or plików.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Wstecz"},
    {"IDS_WIZARD_NEXT", "&Dalej >"},
    {"IDS_WIZARD_FINISH", "&Zakończ"},
    {"IDS_WIZARD_CANCEL", "Anuluj"},
    {"IDS_ACCEPT_CANCEL", "Czy na pewno chcesz anulować instalację?"},
    {"IDS_ACCEPT_STOP", "Zatrzymać instalację i cofnąć to, co zostało już skopiowane?"},
    {"IDS_TITLE_INSTALLER", "Instalowanie konfiguracji"},
    {"IDS_PREPARECOPY", "Przygotowywanie do kopiowania..."},
    {"IDS_INSTALL_ERROR", "Błąd instalacji"},
    {"IDS_ERROR_NOSOURCE", "Nie znaleziono pliku pakietu dystrybucyjnego tavikv8.efd."},
    {"IDS_ERROR_NOTARGET", "Instalacja szablonów w bieżącym katalogu nie jest obsługiwana."},
    {"IDS_ERROR_NOSPACE", "Brak wystarczającej ilości miejsca w katalogu Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Katalog:"},
    {"IDS_CHOOSEDIR_TITLE", "Wybierz katalog"},
    {"IDR_MAINFRAME", "Instalowanie konfiguracji"},
    {"IDS_SETUP_EMPTYTARGET", "Podaj prawidłową ścieżkę do katalogu szablonów."},
    {"IDS_INSTALL_FINISH", "Kopiowanie zakończone..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Plik pakietu dystrybucyjnego tavikv8.efd jest uszkodzony lub nie jest przeznaczony dla tego "
     "programu instalacyjnego."},
    {"IDS_DEFPRODUCT", "<Produkt>"},
    {"IDS_DEFPROVIDER", "<Dostawca>"},
    {"IDS_SUCCESS_FINISH", "Konfiguracja została pomyślnie zainstalowana."},
    {"IDS_SUCCESS_OPENDESCR", "&Otwórz opis pakietu dystrybucyjnego"},
    {"IDS_PROGRESS_START", "Kopiowanie plików..."},
    {"IDS_ERROR_FINISH",
     "Podczas instalacji wystąpił błąd. Instalacja została anulowana. Katalog szablonów nie został "
     "zmieniony."},
    {"IDS_CANCEL_FINISH", "Instalacja została anulowana. Katalog szablonów nie został zmieniony."},
    {"IDS_BROWSE_SELDIR", "Wybrany katalog:"},
    {"IDS_BROWSE_OK", "Wybierz"},
    {"IDS_BROWSE_CANCEL", "Anuluj"},
    {"IDS_WELCOME_TITLE", "Witamy w programie instalacyjnym produktu"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Katalog instalacyjny zawiera pliki, które mogą zostać zmienione podczas instalacji. Czy "
     "chcesz kontynuować?"},
    {"IDS_DESTINATION_PROMPT",
     "Podaj ścieżkę do katalogu szablonów. Program instalacyjny zainstaluje szablony i pliki "
     "konfiguracyjne we wskazanym katalogu."},
    {"IDS_TEMPLATE_CATALOG", "Katalog szablonów:"},
    {"IDS_INSTALL_ROLLBACK", "Cofanie zmian..."},
    {"IDS_ERROR_NAMECHARSET",
     "Nazwy pliku z pakietu dystrybucyjnego tavikv8.efd nie można dokładnie zapisać w kodowaniu "
     "znaków ustawień regionalnych systemu. Niczego nie zainstalowano. Uruchom program "
     "instalacyjny z ustawieniami regionalnymi UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Plik pakietu dystrybucyjnego tavikv8.efd jest uszkodzony: nie zgadza się z plikiem sumy "
     "kontrolnej tavikv8.efd.sha256. Pobierz pakiet ponownie."},
    {"IDS_CONSOLE_NODISPLAY",
     "Nie można otworzyć ekranu; instalacja jest kontynuowana w terminalu."},
    {"IDS_CONSOLE_USAGE",
     "Użycie: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "   lub: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        szukaj tavikv8.efd w bieżącym katalogu zamiast obok programu\n"
     "  -S            instaluj bez pytań do proponowanego lub podanego katalogu\n"
     "  -L<code>      język interfejsu, na przykład -Lde; jednoliterowe opcje po niej "
     "nie są czytane, więc -S podaje się przed nią\n"
     "  --console     instaluj w terminalu zamiast w oknie\n"
     "  --target DIR  katalog szablonów, do którego instalować\n"
     "  --kit PATH    plik pakietu dystrybucyjnego do zainstalowania lub katalog zawierający "
     "tavikv8.efd\n"
     "  --help        pokaż tę pomoc\n"
     "  --version     pokaż wersję programu\n"
     "Bez ekranu instalacja jest kontynuowana w terminalu; bez terminala, w którym "
     "można zadać pytanie, potrzebna jest opcja -S.\n"
     "Kod wyjścia instalacji w terminalu: 0 zainstalowano (także gdy nie udało się "
     "zapisać pliku programu uruchamiającego), 1 błąd i cofnięcie zmian, 2 "
     "nie przygotowano (pakiet, miejsce, katalog, brak terminala bez -S) lub błędne "
     "wywołanie, 3 anulowano, 4 do katalogu trwa już inna instalacja."},
    {"IDS_CONSOLE_ACCEPT",
     "Naciśnij Enter, aby przyjąć proponowany katalog, lub wpisz inny (Tab uzupełnia nazwy)."},
    {"IDS_CONSOLE_YESNO", "t/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Opis pakietu dystrybucyjnego:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Pliki, których nie udało się przywrócić na miejsce, zachowano w tym katalogu:"},
    {"IDS_INSTALL_NOTAFILE",
     "Tam, gdzie pakiet instaluje plik, katalog szablonów zawiera katalog lub plik specjalny. "
     "Pozostawiono go bez zmian:"},
    {"IDS_INSTALL_BUSY",
     "W tym katalogu szablonów trwa już inna instalacja. Spróbuj ponownie po jej zakończeniu."},
    {"IDS_ERROR_TEMPWRITE",
     "Nie udało się rozpakować pakietu dystrybucyjnego: katalog tymczasowy nie jest zapisywalny "
     "lub brakuje w nim wolnego miejsca:"},
    {"IDS_RECOVERY_DONE",
     "Poprzednia instalacja została przerwana. Wprowadzone przez nią zmiany w tym katalogu "
     "szablonów zostały cofnięte:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Nie udało się odczytać dziennika przerwanej instalacji; pozostawiono go bez zmian:"},
    {"IDS_RECOVERY_RUNNING", "Naprawianie przerwanej instalacji w tym katalogu szablonów:"},
    {"IDS_BUTTON_YES", "&Tak"},
    {"IDS_BUTTON_NO", "&Nie"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Katalog szablonów:"},
    {"IDS_TEMPLATES_UPTODATE", "Szablony są aktualne."},
    {"IDS_DRYRUN_SUMMARY",
     "Próba, niczego nie zmieniono: nowe pliki: %1, starsze pliki do "
     "zastąpienia: %2, pliki pozostawione bez zmian (równie nowe lub nowsze): "
     "%3."},
    {"IDS_DRYRUN_WOULDFAIL", "Próba, niczego nie zmieniono: instalacja zakończyłaby się błędem."},
    {"IDS_DRYRUN_NOFOLDER",
     "Tam, gdzie pakiet potrzebuje katalogu dla tego pliku, katalog szablonów "
     "zawiera plik:"},
    {"IDS_DRYRUN_NOPERMISSION", "Brak uprawnień do zapisania tego pliku w katalogu szablonów:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     ustal dla każdego pliku, co zrobiłaby instalacja, niczego "
     "nie zmieniając\n"
     "  --list        jeden wiersz na każdy plik pakietu: co zrobiono lub co "
     "zostałoby zrobione\n"
     "  --json        raport dla skryptów na standardowym wyjściu (zob. man "
     "tavik-setup)\n"
     "Próba kończy się kodem wyjścia, jaki miałaby instalacja."
     " Z --json 5 zamiast 0, gdy nie udało się zapisać raportu."},
    {"IDS_UNDO_INCOMPLETE",
     "Nie wszystkie zmiany wprowadzone przez instalację w tym katalogu szablonów udało się "
     "cofnąć. Jej dziennik został zachowany, a program instalacyjny spróbuje ponownie przy "
     "następnym uruchomieniu:"},
    {"IDS_UNDO_LEFT",
     "Te ścieżki zostały po instalacji zmienione przez kogoś innego i pozostawiono je bez "
     "zmian:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Nieznana opcja:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Nie ma terminala, w którym można zadać pytanie, więc nic nie zainstalowano. "
     "Uruchom instalator z opcją -S, aby zainstalować bez pytań do proponowanego "
     "katalogu (lub podanego w --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Szablony zostały zainstalowane, ale nie udało się zapisać tego pliku programu "
     "uruchamiającego, więc program uruchamiający ich nie znajdzie:"},
    {"IDS_TEMP_SPACE", "Potrzebne miejsce: {needed}; wolne: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Nie można utworzyć:"},
    {"IDS_FAILURE_NOPERMISSION", "Brak uprawnień do zapisu w tym miejscu:"},
    {"IDS_FAILURE_NOSPACE", "Brak miejsca na dysku dla tego pliku:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Tam, gdzie potrzebny jest katalog, znajduje się plik:"},
    {"IDS_FAILURE_DISKERROR", "Dysk zgłosił w tym miejscu błąd odczytu lub zapisu:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Plik sumy kontrolnej pakietu dystrybucyjnego jest katalogiem, a nie plikiem. Niczego "
     "nie zainstalowano:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Plik sumy kontrolnej pakietu dystrybucyjnego jest potokiem, urządzeniem lub gniazdem, "
     "a nie plikiem. Niczego nie zainstalowano:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Nie można odczytać pliku sumy kontrolnej pakietu dystrybucyjnego (brak uprawnień lub "
     "błąd odczytu). Niczego nie zainstalowano:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Plik sumy kontrolnej pakietu dystrybucyjnego jest dowiązaniem symbolicznym, które nie "
     "prowadzi do żadnego pliku. Niczego nie zainstalowano:"},
    {"IDS_CHECKSUM_EMPTY",
     "Plik sumy kontrolnej pakietu dystrybucyjnego jest pusty. Niczego nie zainstalowano:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Plik sumy kontrolnej pakietu dystrybucyjnego nie zawiera wiersza sumy kontrolnej "
     "SHA-256. Niczego nie zainstalowano:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                ufać także temu kluczowi publicznemu minisign przy sprawdzaniu podpisu pakietu\n"
     "  --require-signature\n"
     "                odrzucić pakiet bez podpisu zaufanym kluczem"},
    {"IDS_SIGNATURE_BAD",
     "Pakiet dystrybucyjny nie zgadza się ze swoim podpisem: pakiet lub jego plik podpisu "
     "został zmieniony po podpisaniu. Niczego nie zainstalowano:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Pakiet dystrybucyjny jest podpisany kluczem, którego nie ma wśród zaufanych kluczy. "
     "Niczego nie zainstalowano:"},
    {"IDS_SIGNATURE_MISSING",
     "Pakiet dystrybucyjny nie ma podpisu, a administrator go wymaga. Niczego nie "
     "zainstalowano:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Wymagany jest podpisany pakiet dystrybucyjny, ale nie zainstalowano żadnego zaufanego "
     "klucza, więc żadnemu podpisowi nie można ufać. Niczego nie zainstalowano:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Plik podpisu pakietu dystrybucyjnego jest katalogiem, plikiem specjalnym lub "
     "dowiązaniem, które nie prowadzi do żadnego pliku, albo nie można go odczytać. Niczego "
     "nie zainstalowano:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Plik podpisu pakietu dystrybucyjnego nie jest pełnym podpisem minisign. Niczego nie "
     "zainstalowano:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Tego pliku zaufanego klucza nie można odczytać lub nie jest on kluczem publicznym "
     "minisign. Niczego nie zainstalowano:"},
    {"IDS_WELCOME_SIGNED", "Podpisano zaufanym kluczem %1."},
    {"IDS_SETUP_TILDE",
     "Katalog szablonów może zaczynać się od ~ tylko jako katalog domowy (~ lub ~/...). "
     "Podaj pełną ścieżkę zamiast:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Nie udało się zapisać raportu dla skryptów na standardowe wyjście:"},
    {"IDS_ICON_ERROR", "Błąd"},
    {"IDS_ICON_QUESTION", "Pytanie"},
};
}  // namespace

// The array is passed by name without a count, so adding a pair above needs no second edit here.
// This line has to follow the array, because kTexts must already be declared when it is used. It
// also stands outside the unnamed namespace: kTexts is private to this source file, which lets the
// other languages reuse that name, while kPolishTable is the name that sets this table apart. A
// long text above is a single string, since adjacent literals join with nothing between them; "dla
// tego " needs its trailing space to give "dla tego programu" rather than "dla tegoprogramu".
DEFINE_MESSAGE_TABLE(kPolishTable, kTexts);
