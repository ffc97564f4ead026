// Turkmen (Latin script) texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
// Provides the Turkmen messages, keyed by the same identifiers as the other languages and
// published through kTurkmenTable at the end. The usage texts are laid out by hand with spaces and
// line breaks: option descriptions start after 16 columns, as "  --target DIR  " is 2 + 12 + 2
// characters, and "    ýa-da: " is padded to the 11 characters of "Ulanylyşy: ". Changing a
// heading word means adjusting that padding. The three usage blocks end without a line break.
// IDS_CONSOLE_YESNO, "h/ý", follows Hawa and Ýok, although the button text "Ý&ok" marks the o as
// its access letter.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Yza"},
    {"IDS_WIZARD_NEXT", "&Indiki >"},
    {"IDS_WIZARD_FINISH", "&Tamamla"},
    {"IDS_WIZARD_CANCEL", "Ýatyr"},
    {"IDS_ACCEPT_CANCEL", "Gurnamany hakykatdan hem ýatyrmak isleýärsiňizmi?"},
    {"IDS_ACCEPT_STOP", "Gurnama togtadylyp, eýýäm göçürilenler yzyna gaýtarylsynmy?"},
    {"IDS_TITLE_INSTALLER", "Konfigurasiýany gurnamak"},
    {"IDS_PREPARECOPY", "Göçürmäge taýýarlyk..."},
    {"IDS_INSTALL_ERROR", "Gurnama ýalňyşlygy"},
    {"IDS_ERROR_NOSOURCE", "Gurnama toplumynyň faýly tavikv8.efd tapylmady."},
    {"IDS_ERROR_NOTARGET", "Şablonlary häzirki kataloga gurnamak goldanylmaýar."},
    {"IDS_ERROR_NOSPACE", "Temp katalogynda ýeterlik boş ýer ýok."},
    {"IDS_CHOOSEDIR_FOLDER", "&Bukja:"},
    {"IDS_CHOOSEDIR_TITLE", "Katalogy saýlaň"},
    {"IDR_MAINFRAME", "Konfigurasiýany gurnamak"},
    {"IDS_SETUP_EMPTYTARGET", "Şablonlar katalogyna dogry ýoly görkeziň."},
    {"IDS_INSTALL_FINISH", "Göçürmek tamamlandy..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Gurnama toplumynyň faýly tavikv8.efd zaýalanan ýa-da bu gurnama programmasy üçin "
     "niýetlenmedik."},
    {"IDS_DEFPRODUCT", "<Önüm>"},
    {"IDS_DEFPROVIDER", "<Öndüriji>"},
    {"IDS_SUCCESS_FINISH", "Konfigurasiýa üstünlikli gurnaldy."},
    {"IDS_SUCCESS_OPENDESCR", "&Gurnama toplumynyň beýanyny aç"},
    {"IDS_PROGRESS_START", "Faýllar göçürilýär..."},
    {"IDS_ERROR_FINISH",
     "Gurnama wagtynda ýalňyşlyk ýüze çykdy. Gurnama ýatyryldy. Şablonlar katalogy üýtgedilmedi."},
    {"IDS_CANCEL_FINISH", "Gurnama ýatyryldy. Şablonlar katalogy üýtgedilmedi."},
    {"IDS_BROWSE_SELDIR", "Saýlanan katalog:"},
    {"IDS_BROWSE_OK", "Saýla"},
    {"IDS_BROWSE_CANCEL", "Ýatyr"},
    {"IDS_WELCOME_TITLE", "Önümi gurnamak programmasyna hoş geldiňiz:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Gurnama katalogynda gurnama wagtynda üýtgedilip bilinjek faýllar bar. Dowam etmek "
     "isleýärsiňizmi?"},
    {"IDS_DESTINATION_PROMPT",
     "Şablonlar katalogyna ýoly görkeziň. Gurnama programmasy şablonlary we konfigurasiýa "
     "faýllaryny görkezilen kataloga gurnar."},
    {"IDS_TEMPLATE_CATALOG", "Şablonlar katalogy:"},
    {"IDS_INSTALL_ROLLBACK", "Üýtgeşmeler yzyna gaýtarylýar..."},
    {"IDS_ERROR_NAMECHARSET",
     "Gurnama toplumy tavikv8.efd içindäki faýlyň adyny ulgamyň sebit sazlamalarynyň nyşan "
     "kodlamasynda takyk ýazyp bolmaýar. Hiç zat gurnalmady. Gurnama programmasyny UTF-8 sebit "
     "sazlamasy bilen işe giriziň."},
    {"IDS_ERROR_KITCHECKSUM",
     "Gurnama toplumynyň faýly tavikv8.efd zaýalanan: ol tavikv8.efd.sha256 barlag jemi faýlyna "
     "gabat gelmeýär. Toplumy täzeden ýükläp alyň."},
    {"IDS_CONSOLE_NODISPLAY", "Hiç bir displeý açyp bolmaýar; gurnama terminalda dowam edýär."},
    {"IDS_CONSOLE_USAGE",
     "Ulanylyşy: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "    ýa-da: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        tavikv8.efd faýlyny programmanyň ýanynda däl-de, häzirki "
     "katalogda gözle\n"
     "  -S            soragsyz teklip edilen ýa-da görkezilen kataloga gurna\n"
     "  -L<code>      interfeýsiň dili, meselem -Lde; ondan soňky bir harply "
     "opsiýalar okalmaýar, şonuň üçin -S ondan öň ýazylýar\n"
     "  --console     penjiräniň ýerine terminalda gurna\n"
     "  --target DIR  gurnaljak şablonlar katalogy\n"
     "  --kit PATH    gurnaljak gurnama toplumynyň faýly ýa-da tavikv8.efd faýlyny saklaýan "
     "katalog\n"
     "  --help        bu kömegi görkez\n"
     "  --version     programmanyň wersiýasyny görkez\n"
     "Ekran bolmasa, gurnama terminalda dowam edýär; sorag berip boljak terminal "
     "bolmasa, -S gerek.\n"
     "Terminalda gurnamanyň çykyş kody: 0 gurnaldy (işe giriziji faýly ýazyp bolmadyk "
     "ýagdaýynda hem), 1 şowsuz boldy we yzyna gaýtaryldy, 2 taýýarlanmady (toplum, "
     "ýer, katalog, -S bolmazdan terminal ýok) ýa-da nädogry çagyryş, 3 ýatyryldy, 4 "
     "kataloga başga bir gurnama dowam edýär."},
    {"IDS_CONSOLE_ACCEPT",
     "Teklip edilen katalogy kabul etmek üçin Enter düwmesine basyň ýa-da başga birini ýazyň "
     "(Tab atlary doldurýar)."},
    {"IDS_CONSOLE_YESNO", "h/ý"},
    {"IDS_CONSOLE_DESCRIPTION", "Gurnama toplumynyň beýany:"},
    {"IDS_INSTALL_KEPTBACKUP", "Ýerine gaýtaryp bolmadyk faýllar şu bukjada saklanýar:"},
    {"IDS_INSTALL_NOTAFILE",
     "Toplumyň faýl gurnaýan ýerinde şablonlar katalogynda bukja ýa-da ýörite faýl bar. Ol "
     "üýtgedilmän galdyryldy:"},
    {"IDS_INSTALL_BUSY",
     "Bu şablonlar katalogynda eýýäm başga bir gurnama dowam edýär. Ol tamamlanandan soň täzeden "
     "synanyşyň."},
    {"IDS_ERROR_TEMPWRITE",
     "Gurnama toplumyny açyp bolmady: wagtlaýyn kataloga ýazyp bolmaýar ýa-da onda ýeterlik boş "
     "ýer ýok:"},
    {"IDS_RECOVERY_DONE",
     "Öňki gurnama kesildi. Onuň bu şablonlar katalogynda eden üýtgeşmeleri yzyna gaýtaryldy:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Kesilen gurnamanyň ýazgysyny okap bolmady; ol bolşy ýaly galdyryldy:"},
    {"IDS_RECOVERY_RUNNING", "Bu şablonlar katalogynda kesilen gurnama dikeldilýär:"},
    {"IDS_BUTTON_YES", "&Hawa"},
    {"IDS_BUTTON_NO", "Ý&ok"},
    {"IDS_BUTTON_OK", "Bolýar"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "Ş&ablonlar katalogy:"},
    {"IDS_TEMPLATES_UPTODATE", "Şablonlar iň täze ýagdaýda."},
    {"IDS_DRYRUN_SUMMARY",
     "Synag işledilişi, hiç zat üýtgedilmedi: %1 täze faýl, %2 köne faýl "
     "çalşylardy, %3 faýl öňküsi ýaly galardy (şonuň ýaly täze ýa-da has täze)."},
    {"IDS_DRYRUN_WOULDFAIL", "Synag işledilişi, hiç zat üýtgedilmedi: gurnama şowsuz bolardy."},
    {"IDS_DRYRUN_NOFOLDER",
     "Toplumyň bu faýl üçin bukja gerek bolan ýerinde şablonlar katalogynda "
     "faýl bar:"},
    {"IDS_DRYRUN_NOPERMISSION", "Bu faýly şablonlar kataloguna ýazmaga rugsat ýok:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     her faýl üçin gurnamanyň näme etjekdigini kesgitle, hiç "
     "zady üýtgetme\n"
     "  --list        toplumyň her faýly üçin edilýän ýa-da ediljek iş bilen "
     "bir setir\n"
     "  --json        skriptler üçin standart çykyşda hasabat (seret: man "
     "tavik-setup)\n"
     "Synag işledilişi gurnamanyň aljak çykyş kody bilen tamamlanýar."
     " --json bilen hasabaty ýazyp bolmasa, 0-yň ýerine 5."},
    {"IDS_UNDO_INCOMPLETE",
     "Gurnamanyň bu şablonlar katalogynda eden ähli üýtgeşmelerini yzyna gaýtaryp bolmady. "
     "Onuň ýazgysy saklandy we gurnama programmasy indiki işe girizilende ýene synanyşar:"},
    {"IDS_UNDO_LEFT", "Bu ýollary gurnamadan soň başga biri üýtgetdi; olar bolşy ýaly galdyryldy:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Näbelli opsiýa:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Sorag berip boljak terminal ýok, şonuň üçin hiç zat gurnalmady. Teklip edilen "
     "kataloga (ýa-da --target bilen berlene) soragsyz gurnamak üçin gurnaýjyny -S "
     "bilen işlediň."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Şablonlar gurnaldy, ýöne bu işe giriziji faýly ýazyp bolmady, şonuň üçin işe "
     "giriziji olary tapmaz:"},
    {"IDS_TEMP_SPACE", "Gerek ýer: {needed}; boş: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Döredip bolmaýar:"},
    {"IDS_FAILURE_NOPERMISSION", "Bu ýere ýazmaga rugsat ýok:"},
    {"IDS_FAILURE_NOSPACE", "Diskde bu faýl üçin ýer galmady:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Katalog gerek ýerde faýl dur:"},
    {"IDS_FAILURE_DISKERROR", "Disk bu ýerde okamak ýa-da ýazmak ýalňyşlygyny habar berdi:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Gurnama toplumynyň barlag jemi faýly faýl däl-de, katalog. Hiç zat gurnalmady:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Gurnama toplumynyň barlag jemi faýly faýl däl-de, kanal, enjam ýa-da soket. Hiç zat "
     "gurnalmady:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Gurnama toplumynyň barlag jemi faýlyny okap bolmaýar (rugsat ýok ýa-da okamakda "
     "ýalňyşlyk ýüze çykdy). Hiç zat gurnalmady:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Gurnama toplumynyň barlag jemi faýly hiç bir faýla alyp barmaýan simwoliki salgylanma. "
     "Hiç zat gurnalmady:"},
    {"IDS_CHECKSUM_EMPTY", "Gurnama toplumynyň barlag jemi faýly boş. Hiç zat gurnalmady:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Gurnama toplumynyň barlag jemi faýlynda SHA-256 barlag jemi setiri ýok. Hiç zat "
     "gurnalmady:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                toplumyň golyny barlanyňda bu minisign açyk açaryna hem ynan\n"
     "  --require-signature\n"
     "                ynamdar açar bilen gol çekilmedik toplumy ret et"},
    {"IDS_SIGNATURE_BAD",
     "Gurnama toplumy öz goluna gabat gelmeýär: toplum ýa-da onuň gol faýly gol çekilenden soň "
     "üýtgedilipdir. Hiç zat gurnalmady:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Gurnama toplumyna ynamdar açarlaryň arasynda ýok açar bilen gol çekilipdir. Hiç zat "
     "gurnalmady:"},
    {"IDS_SIGNATURE_MISSING",
     "Gurnama toplumynyň goly ýok, administrator bolsa ony talap edýär. Hiç zat gurnalmady:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Gol çekilen gurnama toplumy talap edilýär, emma hiç bir ynamdar açar gurnalmandyr, şonuň "
     "üçin hiç bir gola ynanyp bolmaýar. Hiç zat gurnalmady:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Gurnama toplumynyň gol faýly katalog, ýörite faýl ýa-da hiç bir faýla eltmeýän "
     "salgylanma, ýa-da ony okap bolmaýar. Hiç zat gurnalmady:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Gurnama toplumynyň gol faýly doly minisign goly däl. Hiç zat gurnalmady:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Bu ynamdar açar faýlyny okap bolmaýar ýa-da ol minisign açyk açary däl. Hiç zat "
     "gurnalmady:"},
    {"IDS_WELCOME_SIGNED", "%1 ynamdar açary bilen gol çekilen."},
    {"IDS_SETUP_TILDE",
     "Şablonlar katalogy ~ bilen diňe öý katalogy hökmünde başlap biler (~ ýa-da ~/...). "
     "Munuň ýerine doly ýoly ýazyň:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Skriptler üçin hasabat standart çykyşa ýazylyp bilinmedi:"},
    {"IDS_ICON_ERROR", "Ýalňyşlyk"},
    {"IDS_ICON_QUESTION", "Sorag"},
};
}  // namespace

// The array and its element count go together into kTurkmenTable, so a reader of the table needs
// no end marker row and none is present above. The count is in rows, not in bytes or source lines:
// a long text split over many literals is still one row. The explicit extern in the expansion
// matters because a namespace-scope const object is otherwise local to its file unless an earlier
// declaration, such as the one in tables.h, has already given it external linkage.
DEFINE_MESSAGE_TABLE(kTurkmenTable, kTexts);
