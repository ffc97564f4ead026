// Lithuanian texts.
#include "base/lang/tables.h"

namespace {
// Supplies the Lithuanian wording for the wizard and the terminal mode. The dry-run summary puts
// each number after its noun, as in "naujų failų – %1", so the noun need not agree with the
// number: 1 and 21 fit as well as 5. The prompt "t/n" uses the first letters of the &Taip and &Ne
// buttons, so change them together. An & precedes the letter chosen as a button's or label's
// shortcut; "Šablonų &katalogas:" picks k, which keeps it apart from a in &Atgal and t in &Toliau.
// Texts ending in a colon leave room for a path or detail after them.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Atgal"},
    {"IDS_WIZARD_NEXT", "&Toliau >"},
    {"IDS_WIZARD_FINISH", "&Baigti"},
    {"IDS_WIZARD_CANCEL", "Atšaukti"},
    {"IDS_ACCEPT_CANCEL", "Ar tikrai norite atšaukti diegimą?"},
    {"IDS_ACCEPT_STOP", "Sustabdyti diegimą ir atšaukti tai, kas jau nukopijuota?"},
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
    {"IDS_SUCCESS_OPENDESCR", "At&verti diegimo paketo aprašą"},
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
     "Naudojimas: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "      arba: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        ieškoti tavikv8.efd dabartiniame kataloge, o ne šalia programos\n"
     "  -S            diegti be klausimų į siūlomą arba nurodytą katalogą\n"
     "  -L<code>      sąsajos kalba, pavyzdžiui, -Lde; po jo esančios vienos raidės "
     "parinktys neskaitomos, todėl -S rašoma prieš jį\n"
     "  --console     diegti terminale, o ne lange\n"
     "  --target DIR  šablonų katalogas, į kurį diegiama\n"
     "  --kit PATH    diegiamo diegimo paketo failas arba katalogas, kuriame yra tavikv8.efd\n"
     "  --help        rodyti šį žinyną\n"
     "  --version     rodyti programos versiją\n"
     "Be ekrano diegimas tęsiamas terminale; be terminalo, kuriame galima klausti, "
     "reikia -S.\n"
     "Diegimo terminale išėjimo kodas: 0 įdiegta (ir tada, kai nepavyko įrašyti "
     "paleidyklės failo), 1 nepavyko, pakeitimai atšaukti, 2 neparengta (paketas, vieta, "
     "katalogas, nėra terminalo be -S) arba neteisingas iškvietimas, 3 atšaukta, 4 į "
     "katalogą jau vyksta kitas diegimas."},
    {"IDS_CONSOLE_ACCEPT",
     "Paspauskite Enter, kad priimtumėte siūlomą katalogą, arba įveskite kitą (Tab užbaigia "
     "pavadinimus)."},
    {"IDS_CONSOLE_YESNO", "t/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Diegimo paketo aprašas:"},
    {"IDS_INSTALL_KEPTBACKUP", "Failai, kurių nepavyko grąžinti į vietą, išsaugoti šiame aplanke:"},
    {"IDS_INSTALL_NOTAFILE",
     "Ten, kur diegimo paketas diegia failą, šablonų kataloge yra aplankas arba specialusis "
     "failas. Jis "
     "paliktas nepakeistas:"},
    {"IDS_INSTALL_BUSY",
     "Šiame šablonų kataloge jau vyksta kitas diegimas. Bandykite dar kartą, kai jis baigsis."},
    {"IDS_ERROR_TEMPWRITE",
     "Nepavyko išpakuoti diegimo paketo: į laikinąjį katalogą negalima rašyti arba jame per "
     "mažai laisvos vietos:"},
    {"IDS_RECOVERY_DONE",
     "Ankstesnis diegimas buvo nutrauktas. Jo pakeitimai šiame šablonų kataloge atšaukti:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Nutraukto diegimo žurnalo nepavyko perskaityti; jis paliktas nepakeistas:"},
    {"IDS_RECOVERY_RUNNING", "Taisomas nutrauktas diegimas šiame šablonų kataloge:"},
    {"IDS_BUTTON_YES", "&Taip"},
    {"IDS_BUTTON_NO", "&Ne"},
    {"IDS_BUTTON_OK", "Gerai"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "Šablonų &katalogas:"},
    {"IDS_TEMPLATES_UPTODATE", "Šablonai yra naujausi."},
    {"IDS_DRYRUN_SUMMARY",
     "Bandomasis paleidimas, niekas nepakeista: naujų failų – %1, senesnių "
     "failų, kurie būtų pakeisti – %2, failų, kurie liktų nepakeisti (tokie pat "
     "nauji arba naujesni) – %3."},
    {"IDS_DRYRUN_WOULDFAIL", "Bandomasis paleidimas, niekas nepakeista: diegimas nepavyktų."},
    {"IDS_DRYRUN_NOFOLDER",
     "Ten, kur rinkiniui šiam failui reikia aplanko, šablonų kataloge yra "
     "failas:"},
    {"IDS_DRYRUN_NOPERMISSION", "Nėra leidimo įrašyti šio failo į šablonų katalogą:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     kiekvienam failui nustatyti, ką darytų diegimas, nieko "
     "nekeičiant\n"
     "  --list        po eilutę kiekvienam rinkinio failui: kas daroma arba "
     "būtų daroma\n"
     "  --json        ataskaita scenarijams standartinėje išvestyje (žr. man "
     "tavik-setup)\n"
     "Bandomasis paleidimas baigiasi tuo išėjimo kodu, kurį gautų diegimas."
     " Su --json 5 vietoj 0, jei ataskaitos įrašyti nepavyko."},
    {"IDS_UNDO_INCOMPLETE",
     "Ne visus diegimo pakeitimus šiame šablonų kataloge pavyko atšaukti. Jo žurnalas "
     "išsaugotas, o diegimo programa bandys dar kartą kito paleidimo metu:"},
    {"IDS_UNDO_LEFT", "Šiuos kelius po diegimo pakeitė kažkas kitas; jie palikti nepakeisti:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Nežinoma parinktis:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Nėra terminalo, kuriame būtų galima klausti, todėl nieko neįdiegta. Paleiskite "
     "diegimo programą su -S, kad būtų įdiegta be klausimų į siūlomą katalogą (arba "
     "nurodytą su --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Šablonai įdiegti, bet šio paleidyklės failo nepavyko įrašyti, todėl paleidyklė "
     "jų neras:"},
    {"IDS_TEMP_SPACE", "Reikia vietos: {needed}; laisva: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Nepavyksta sukurti:"},
    {"IDS_FAILURE_NOPERMISSION", "Nėra teisės čia rašyti:"},
    {"IDS_FAILURE_NOSPACE", "Diske nebeliko vietos šiam failui:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Ten, kur reikia katalogo, yra failas:"},
    {"IDS_FAILURE_DISKERROR", "Diskas čia pranešė apie skaitymo arba rašymo klaidą:"},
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
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                tikrinant paketo parašą pasitikėti ir šiuo minisign viešuoju raktu\n"
     "  --require-signature\n"
     "                atmesti paketą be patikimo rakto parašo"},
    {"IDS_SIGNATURE_BAD",
     "Diegimo paketas neatitinka savo parašo: paketas arba jo parašo failas buvo pakeistas po "
     "pasirašymo. Niekas neįdiegta:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Diegimo paketas pasirašytas raktu, kurio nėra tarp patikimų raktų. Niekas neįdiegta:"},
    {"IDS_SIGNATURE_MISSING",
     "Diegimo paketas neturi parašo, o administratorius jo reikalauja. Niekas neįdiegta:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Reikalingas pasirašytas diegimo paketas, bet neįdiegtas nė vienas patikimas raktas, "
     "todėl negalima pasitikėti jokiu parašu. Niekas neįdiegta:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Diegimo paketo parašo failas yra katalogas, specialusis failas arba nuoroda, kuri neveda "
     "į jokį failą, arba jo nepavyksta perskaityti. Niekas neįdiegta:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Diegimo paketo parašo failas nėra visas minisign parašas. Niekas neįdiegta:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Šio patikimo rakto failo nepavyksta perskaityti arba jis nėra minisign viešasis raktas. "
     "Niekas neįdiegta:"},
    {"IDS_WELCOME_SIGNED", "Pasirašyta patikimu raktu %1."},
    {"IDS_SETUP_TILDE",
     "Šablonų katalogas gali prasidėti ~ tik kaip namų katalogas (~ arba ~/...). Vietoj "
     "šio kelio nurodykite visą kelią:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Nepavyko įrašyti ataskaitos scenarijams į standartinę išvestį:"},
    {"IDS_ICON_ERROR", "Klaida"},
    {"IDS_ICON_QUESTION", "Klausimas"},
};
}  // namespace

// Binds the Lithuanian rows to the name kLithuanianTable. The array itself is passed, not a
// pointer to its first row, so its length is still known at this point; replacing kTexts with a
// pointer would lose that. The rows are const and built from string literals, which live as long
// as the program, so pointers to the literals themselves do not expire.
DEFINE_MESSAGE_TABLE(kLithuanianTable, kTexts);
