// Lithuanian texts.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Atgal"},
    {"IDS_WIZARD_NEXT", "Toliau >"},
    {"IDS_WIZARD_FINISH", "Baigti"},
    {"IDS_WIZARD_CANCEL", "Atšaukti"},
    {"IDS_ACCEPT_CANCEL", "Ar tikrai norite atšaukti diegimą?"},
    {"IDS_TITLE_INSTALLER", "Konfigūracijos diegimas"},
    {"IDS_PREPARECOPY", "Ruošiamasi kopijuoti..."},
    {"IDS_INSTALL_ERROR", "Diegimo klaida"},
    {"IDS_ERROR_NOSOURCE", "Diegimo paketo failas tavikv8.efd nerastas."},
    {"IDS_ERROR_NOTARGET", "Šablonų diegimas į dabartinį katalogą nepalaikomas."},
    {"IDS_ERROR_NOSPACE", "Kataloge Temp nepakanka laisvos vietos."},
    {"IDS_CHOOSEDIR_FOLDER", "&Aplankas:"},
    {"IDS_CHOOSEDIR_TITLE", "Katalogo pasirinkimas"},
    {"IDR_MAINFRAME", "Konfigūracijos diegimas"},
    {"IDS_SETUP_EMPTYTARGET", "Nurodykite teisingą kelią į šablonų katalogą."},
    {"IDS_INSTALL_FINISH", "Kopijavimas baigtas..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Diegimo paketo failas tavikv8.efd sugadintas arba neskirtas šiai diegimo programai."},
    {"IDS_DEFPRODUCT", "<Produktas>"},
    {"IDS_DEFPROVIDER", "<Tiekėjas>"},
    {"IDS_SUCCESS_FINISH", "Konfigūracija sėkmingai įdiegta."},
    {"IDS_SUCCESS_OPENDESCR", "Atverti diegimo paketo aprašą"},
    {"IDS_PROGRESS_START", "Kopijuojami failai..."},
    {"IDS_ERROR_FINISH",
     "Diegimo metu įvyko klaida. Diegimas nutrauktas. Šablonų katalogas nepakeistas."},
    {"IDS_CANCEL_FINISH", "Diegimas atšauktas. Šablonų katalogas nepakeistas."},
    {"IDS_BROWSE_SELDIR", "Pasirinktas katalogas:"},
    {"IDS_BROWSE_OK", "Pasirinkti"},
    {"IDS_BROWSE_CANCEL", "Atšaukti"},
    {"IDS_WELCOME_TITLE", "Sveiki! Ši programa įdiegs produktą"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Diegimo kataloge yra failų, kurie diegimo metu gali būti pakeisti. Ar norite tęsti?"},
    {"IDS_DESTINATION_PROMPT",
     "Nurodykite kelią į šablonų katalogą. Diegimo programa įdiegs šablonus ir konfigūracijų "
     "failus į nurodytą katalogą."},
    {"IDS_TEMPLATE_CATALOG", "Šablonų katalogas:"},
    {"IDS_INSTALL_ROLLBACK", "Atšaukiami pakeitimai..."},
    {"IDS_ERROR_NAMECHARSET",
     "Diegimo paketo tavikv8.efd failo pavadinimo negalima tiksliai užrašyti sistemos lokalės "
     "simbolių koduote. Niekas neįdiegta. Paleiskite diegimo programą su UTF-8 lokale."},
    {"IDS_ERROR_KITCHECKSUM",
     "Diegimo paketo failas tavikv8.efd sugadintas: jis neatitinka kontrolinės sumos failo "
     "tavikv8.efd.sha256. Atsisiųskite paketą dar kartą."},
    {"IDS_CONSOLE_NODISPLAY", "Nepavyksta atverti jokio ekrano; diegimas tęsiamas terminale."},
    {"IDS_CONSOLE_USAGE",
     "Naudojimas: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        ieškoti tavikv8.efd dabartiniame kataloge, o ne šalia programos\n"
     "  -L<code>      sąsajos kalba, pavyzdžiui, -Lde\n"
     "  -S            diegti be klausimų į siūlomą arba nurodytą katalogą\n"
     "  --console     diegti terminale, o ne lange\n"
     "  --target DIR  šablonų katalogas, į kurį diegiama\n"
     "  --help        rodyti šį žinyną\n"
     "  --version     rodyti programos versiją\n"
     "Diegimo terminale išėjimo kodas: 0 įdiegta, 1 nepavyko ir atšaukta, 2 neparengta "
     "(paketas, vieta arba katalogas), 3 atšaukta."},
    {"IDS_CONSOLE_ACCEPT",
     "Paspauskite Enter, kad priimtumėte siūlomą katalogą, arba įveskite kitą (Tab užbaigia "
     "pavadinimus)."},
    {"IDS_CONSOLE_YESNO", "t/n"},
    {"IDS_CONSOLE_WAITING", "Kopijavimo nutraukti negalima; laukiama, kol jis baigsis..."},
    {"IDS_CONSOLE_DESCRIPTION", "Diegimo paketo aprašas:"},
    {"IDS_INSTALL_KEPTBACKUP", "Failai, kurių nepavyko grąžinti į vietą, išsaugoti šiame aplanke:"},
    {"IDS_INSTALL_NOTAFILE",
     "Ten, kur rinkinys diegia failą, šablonų kataloge yra aplankas arba specialusis failas. Jis "
     "paliktas nepakeistas:"},
    {"IDS_INSTALL_BUSY",
     "Į šį šablonų katalogą jau vyksta kitas diegimas. Bandykite dar kartą, kai jis baigsis."},
    {"IDS_ERROR_TEMPWRITE",
     "Nepavyko išpakuoti platinimo rinkinio: į laikinąjį katalogą negalima rašyti arba jame per "
     "mažai laisvos vietos:"},
    {"IDS_RECOVERY_DONE",
     "Ankstesnis diegimas buvo nutrauktas. Jo pakeitimai šiame šablonų kataloge atšaukti:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Nutraukto diegimo žurnalo nepavyko perskaityti; jis paliktas nepakeistas:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Diegimo paketo kontrolinės sumos failas yra katalogas, o ne failas. Niekas neįdiegta:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Diegimo paketo kontrolinės sumos failas yra kanalas, įrenginys arba lizdas, o ne "
     "failas. Niekas neįdiegta:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Diegimo paketo kontrolinės sumos failo nepavyksta perskaityti (nėra teisių arba įvyko "
     "skaitymo klaida). Niekas neįdiegta:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Diegimo paketo kontrolinės sumos failas yra simbolinė nuoroda, kuri neveda į jokį "
     "failą. Niekas neįdiegta:"},
    {"IDS_CHECKSUM_EMPTY", "Diegimo paketo kontrolinės sumos failas tuščias. Niekas neįdiegta:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Diegimo paketo kontrolinės sumos faile nėra SHA-256 kontrolinės sumos eilutės. Niekas "
     "neįdiegta:"},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kLithuanianTable, kTexts);
