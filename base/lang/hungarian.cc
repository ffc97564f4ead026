// Hungarian texts.
// The welcome text ends in a colon: the product name follows it at run time.
#include "base/lang/tables.h"

namespace {
// Lists the Hungarian texts under the same ids, in the same order, as the German table, which
// makes the two easy to compare side by side when an entry is added. Placeholders must survive
// translation unchanged: with 40 MB needed and 10 MB free, IDS_TEMP_SPACE reads "Szükséges hely:
// 40 MB; szabad: 10 MB." The article in IDS_WELCOME_SIGNED is written a(z) because Hungarian uses
// "a" or "az" depending on the first sound of the next word, and the value of %1 is not known when
// the text is written.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Vissza"},
    {"IDS_WIZARD_NEXT", "&Tovább >"},
    {"IDS_WIZARD_FINISH", "&Befejezés"},
    {"IDS_WIZARD_CANCEL", "Mégse"},
    {"IDS_ACCEPT_CANCEL", "Biztosan meg szeretné szakítani a telepítést?"},
    {"IDS_ACCEPT_STOP", "Leállítja a telepítést, és visszavonja az eddig átmásoltakat?"},
    {"IDS_TITLE_INSTALLER", "Konfiguráció telepítése"},
    {"IDS_PREPARECOPY", "Másolás előkészítése..."},
    {"IDS_INSTALL_ERROR", "Telepítési hiba"},
    {"IDS_ERROR_NOSOURCE", "A tavikv8.efd telepítőcsomag-fájl nem található."},
    {"IDS_ERROR_NOTARGET", "A sablonok telepítése az aktuális könyvtárba nem támogatott."},
    {"IDS_ERROR_NOSPACE", "Nincs elég szabad hely a Temp könyvtárban."},
    {"IDS_CHOOSEDIR_FOLDER", "&Mappa:"},
    {"IDS_CHOOSEDIR_TITLE", "Könyvtár kiválasztása"},
    {"IDR_MAINFRAME", "Konfiguráció telepítése"},
    {"IDS_SETUP_EMPTYTARGET", "Adja meg a sablonkönyvtár helyes elérési útját."},
    {"IDS_INSTALL_FINISH", "A másolás befejeződött..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "A tavikv8.efd telepítőcsomag-fájl sérült, vagy nem ehhez a telepítőprogramhoz készült."},
    {"IDS_DEFPRODUCT", "<Termék>"},
    {"IDS_DEFPROVIDER", "<Gyártó>"},
    {"IDS_SUCCESS_FINISH", "A konfiguráció telepítése sikeresen befejeződött."},
    {"IDS_SUCCESS_OPENDESCR", "A telepítőcsomag leírásának &megnyitása"},
    {"IDS_PROGRESS_START", "Fájlok másolása..."},
    {"IDS_ERROR_FINISH",
     "Hiba történt a telepítés során. A telepítés megszakadt. A sablonkönyvtár nem változott."},
    {"IDS_CANCEL_FINISH", "A telepítés megszakítva. A sablonkönyvtár nem változott."},
    {"IDS_BROWSE_SELDIR", "Kiválasztott könyvtár:"},
    {"IDS_BROWSE_OK", "Kiválasztás"},
    {"IDS_BROWSE_CANCEL", "Mégse"},
    {"IDS_WELCOME_TITLE", "Üdvözli Önt a következő termék telepítőprogramja:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "A telepítési könyvtár olyan fájlokat tartalmaz, amelyek a telepítés során módosulhatnak. "
     "Szeretné folytatni?"},
    {"IDS_DESTINATION_PROMPT",
     "Adja meg a sablonkönyvtár elérési útját. A telepítőprogram a megadott könyvtárba telepíti a "
     "sablonokat és a konfigurációs fájlokat."},
    {"IDS_TEMPLATE_CATALOG", "Sablonkönyvtár:"},
    {"IDS_INSTALL_ROLLBACK", "A módosítások visszavonása..."},
    {"IDS_ERROR_NAMECHARSET",
     "A tavikv8.efd telepítőcsomag egyik fájlneve nem írható le pontosan a rendszer területi "
     "beállításainak karakterkódolásával. Semmi sem települt. Indítsa el a telepítőprogramot "
     "UTF-8 területi beállítással."},
    {"IDS_ERROR_KITCHECKSUM",
     "A tavikv8.efd telepítőcsomag-fájl sérült: nem egyezik a tavikv8.efd.sha256 "
     "ellenőrzőösszeg-fájllal. Töltse le újra a telepítőcsomagot."},
    {"IDS_CONSOLE_NODISPLAY", "Nem nyitható meg kijelző; a telepítés a terminálban folytatódik."},
    {"IDS_CONSOLE_USAGE",
     "Használat: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "     vagy: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        a tavikv8.efd keresése az aktuális könyvtárban, nem a program "
     "mellett\n"
     "  -S            telepítés kérdések nélkül a javasolt vagy megadott könyvtárba\n"
     "  -L<code>      a felület nyelve, például -Lde; az utána álló egybetűs "
     "kapcsolókat nem olvassa be, ezért a -S elé kerül\n"
     "  --console     telepítés a terminálban az ablak helyett\n"
     "  --target DIR  a sablonkönyvtár, ahová a telepítés történik\n"
     "  --kit PATH    a telepítendő telepítőcsomag-fájl, vagy a tavikv8.efd fájlt tartalmazó "
     "könyvtár\n"
     "  --help        ennek a súgónak a megjelenítése\n"
     "  --version     a program verziójának megjelenítése\n"
     "Kijelző nélkül a telepítés a terminálban folytatódik; kérdezésre alkalmas "
     "terminál nélkül -S szükséges.\n"
     "A terminálban végzett telepítés kilépési kódja: 0 telepítve (akkor is, ha egy "
     "indítóprogram-fájlt nem sikerült írni), 1 sikertelen és visszavonva, 2 nincs "
     "előkészítve (csomag, hely, könyvtár, nincs terminál -S nélkül) vagy hibás "
     "hívás, 3 megszakítva, 4 a könyvtárba éppen egy másik telepítés folyik."},
    {"IDS_CONSOLE_ACCEPT",
     "Nyomja meg az Entert a javasolt könyvtár elfogadásához, vagy írjon be egy másikat (a "
     "Tab kiegészíti a neveket)."},
    {"IDS_CONSOLE_YESNO", "i/n"},
    {"IDS_CONSOLE_DESCRIPTION", "A telepítőcsomag leírása:"},
    {"IDS_INSTALL_KEPTBACKUP",
     "A helyükre vissza nem tehető fájlok ebben a mappában maradtak meg:"},
    {"IDS_INSTALL_NOTAFILE",
     "Ahová a csomag fájlt telepít, ott a sablonkönyvtárban egy mappa vagy speciális fájl van. "
     "Érintetlenül maradt:"},
    {"IDS_INSTALL_BUSY",
     "Ebben a sablonkönyvtárban már folyamatban van egy másik telepítés. Próbálja újra, ha az "
     "befejeződött."},
    {"IDS_ERROR_TEMPWRITE",
     "A telepítőcsomag nem bontható ki: az ideiglenes könyvtár nem írható, vagy nincs benne elég "
     "szabad hely:"},
    {"IDS_RECOVERY_DONE",
     "Egy korábbi telepítés megszakadt. A sablonkönyvtárban végzett módosításait a telepítő "
     "visszavonta:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Egy megszakadt telepítés naplója nem olvasható; változatlanul maradt:"},
    {"IDS_RECOVERY_RUNNING", "Egy megszakadt telepítés helyreállítása ebben a sablonkönyvtárban:"},
    {"IDS_BUTTON_YES", "&Igen"},
    {"IDS_BUTTON_NO", "&Nem"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Sablonkönyvtár:"},
    {"IDS_TEMPLATES_UPTODATE", "A sablonok naprakészek."},
    {"IDS_DRYRUN_SUMMARY",
     "Próbafuttatás, semmi sem változott: %1 új fájl, %2 régebbi fájl "
     "cserélődne, %3 fájl maradna változatlan (ugyanolyan új vagy újabb)."},
    {"IDS_DRYRUN_WOULDFAIL", "Próbafuttatás, semmi sem változott: a telepítés sikertelen lenne."},
    {"IDS_DRYRUN_NOFOLDER",
     "Ahol a csomagnak mappára van szüksége ehhez a fájlhoz, ott a "
     "sablonkönyvtárban egy fájl van:"},
    {"IDS_DRYRUN_NOPERMISSION", "Nincs jogosultság ennek a fájlnak a sablonkönyvtárba írásához:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     minden fájlról eldönti, mit tenne a telepítés, de semmit "
     "sem változtat\n"
     "  --list        a csomag minden fájljához egy sor arról, mi történik vagy "
     "mi történne\n"
     "  --json        jelentés szkripteknek a szabványos kimeneten (lásd man "
     "tavik-setup)\n"
     "A próbafuttatás azzal a kilépési kóddal ér véget, amellyel a telepítés."
     " A --json kapcsolóval 0 helyett 5, ha a jelentést nem sikerült kiírni."},
    {"IDS_UNDO_INCOMPLETE",
     "A telepítés nem minden módosítását sikerült visszavonni ebben a sablonkönyvtárban. A "
     "naplója megmarad, és a telepítőprogram a következő indításakor újra megpróbálja:"},
    {"IDS_UNDO_LEFT",
     "Ezeket az elérési utakat a telepítés után valaki más módosította; változatlanul "
     "maradtak:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Ismeretlen kapcsoló:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Nincs terminál, amelyen kérdezni lehetne, ezért semmi sem települt. Indítsa a "
     "telepítőt a -S kapcsolóval, hogy kérdések nélkül a javasolt könyvtárba (vagy a "
     "--target által megadottba) telepítsen."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "A sablonok telepítve vannak, de ezt az indítóprogram-fájlt nem sikerült írni, "
     "ezért az indítóprogram nem fogja megtalálni őket:"},
    {"IDS_TEMP_SPACE", "Szükséges hely: {needed}; szabad: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Nem hozható létre:"},
    {"IDS_FAILURE_NOPERMISSION", "Nincs írási jog ide:"},
    {"IDS_FAILURE_NOSPACE", "Nem maradt hely a lemezen ehhez a fájlhoz:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Ahol könyvtárra van szükség, ott egy fájl áll:"},
    {"IDS_FAILURE_DISKERROR", "A lemez olvasási vagy írási hibát jelzett itt:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "A telepítőcsomag ellenőrzőösszeg-fájlja egy könyvtár, nem fájl. Semmi sem lett "
     "telepítve:"},
    {"IDS_CHECKSUM_SPECIAL",
     "A telepítőcsomag ellenőrzőösszeg-fájlja egy csővezeték, eszköz vagy socket, nem fájl. "
     "Semmi sem lett telepítve:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "A telepítőcsomag ellenőrzőösszeg-fájlja nem olvasható (nincs jogosultság, vagy "
     "olvasási hiba történt). Semmi sem lett telepítve:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "A telepítőcsomag ellenőrzőösszeg-fájlja egy szimbolikus hivatkozás, amely nem vezet "
     "fájlhoz. Semmi sem lett telepítve:"},
    {"IDS_CHECKSUM_EMPTY",
     "A telepítőcsomag ellenőrzőösszeg-fájlja üres. Semmi sem lett telepítve:"},
    {"IDS_CHECKSUM_NOTSUM",
     "A telepítőcsomag ellenőrzőösszeg-fájlja nem tartalmaz SHA-256 ellenőrzőösszeg-sort. "
     "Semmi sem lett telepítve:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                ezt a minisign nyilvános kulcsot is elfogadja a csomag aláírásának ellenőrzésekor\n"
     "  --require-signature\n"
     "                elutasítja a megbízható kulccsal alá nem írt csomagot"},
    {"IDS_SIGNATURE_BAD",
     "A telepítőcsomag nem egyezik az aláírásával: a csomagot vagy az aláírásfájlját az "
     "aláírás után módosították. Semmi sem lett telepítve:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "A telepítőcsomagot olyan kulccsal írták alá, amely nincs a megbízható kulcsok között. "
     "Semmi sem lett telepítve:"},
    {"IDS_SIGNATURE_MISSING",
     "A telepítőcsomagnak nincs aláírása, a rendszergazda pedig megköveteli. Semmi sem lett "
     "telepítve:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Aláírt telepítőcsomag szükséges, de nincs telepítve egyetlen megbízható kulcs sem, így "
     "egyetlen aláírás sem fogadható el. Semmi sem lett telepítve:"},
    {"IDS_SIGNATURE_NOTFILE",
     "A telepítőcsomag aláírásfájlja egy könyvtár, egy speciális fájl vagy egy sehová sem "
     "mutató hivatkozás, vagy nem olvasható. Semmi sem lett telepítve:"},
    {"IDS_SIGNATURE_DAMAGED",
     "A telepítőcsomag aláírásfájlja nem teljes minisign-aláírás. Semmi sem lett telepítve:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Ez a megbízhatókulcs-fájl nem olvasható, vagy nem minisign nyilvános kulcs. Semmi sem "
     "lett telepítve:"},
    {"IDS_WELCOME_SIGNED", "Aláírva a(z) %1 megbízható kulccsal."},
    {"IDS_SETUP_TILDE",
     "A sablonkönyvtár elérési útja csak a saját könyvtár jelöléseként kezdődhet ~ jellel "
     "(~ vagy ~/...). A következő helyett adja meg a teljes elérési utat:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "A szkripteknek szóló jelentést nem sikerült a szabványos kimenetre írni:"},
    {"IDS_ICON_ERROR", "Hiba"},
    {"IDS_ICON_QUESTION", "Kérdés"},
};
}  // namespace

// Builds the Hungarian table from the array above, so the array has to be complete before this
// line. IDS_CONSOLE_YESNO shows i/n, the initials of Igen and Nem on the two buttons, and the
// German table follows the same pattern with j/n; a change to one wording should keep the other in
// step. The checksum and signature errors stay separate entries because each names a different
// cause, such as an empty file, a link that leads nowhere or a key that is not trusted, and each
// also says that nothing was installed.
DEFINE_MESSAGE_TABLE(kHungarianTable, kTexts);
