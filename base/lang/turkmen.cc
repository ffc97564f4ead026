// Turkmen (Latin script) texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Yza"},
    {"IDS_WIZARD_NEXT", "Indiki >"},
    {"IDS_WIZARD_FINISH", "Tamamla"},
    {"IDS_WIZARD_CANCEL", "Ýatyr"},
    {"IDS_ACCEPT_CANCEL", "Gurnamany hakykatdan hem ýatyrmak isleýärsiňizmi?"},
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
    {"IDS_SUCCESS_OPENDESCR", "Gurnama toplumynyň beýanyny aç"},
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
     "Ulanylyşy: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        tavikv8.efd faýlyny programmanyň ýanynda däl-de, häzirki katalogda gözle\n"
     "  -L<code>      interfeýsiň dili, meselem -Lde\n"
     "  -S            soragsyz teklip edilen ýa-da görkezilen kataloga gurna\n"
     "  --console     penjiräniň ýerine terminalda gurna\n"
     "  --target DIR  gurnaljak şablonlar katalogy\n"
     "  --help        bu kömegi görkez\n"
     "  --version     programmanyň wersiýasyny görkez\n"
     "Terminalda gurnamanyň çykyş kody: 0 gurnaldy, 1 şowsuz boldy we yzyna gaýtaryldy, 2 "
     "taýýarlanmady (toplum, ýer ýa-da katalog), 3 ýatyryldy."},
    {"IDS_CONSOLE_ACCEPT",
     "Teklip edilen katalogy kabul etmek üçin Enter düwmesine basyň ýa-da başga birini ýazyň "
     "(Tab atlary doldurýar)."},
    {"IDS_CONSOLE_YESNO", "h/ý"},
    {"IDS_CONSOLE_WAITING", "Göçürmäni bes edip bolmaýar; onuň tamamlanmagyna garaşylýar..."},
    {"IDS_CONSOLE_DESCRIPTION", "Gurnama toplumynyň beýany:"},
    {"IDS_INSTALL_KEPTBACKUP", "Ýerine gaýtaryp bolmadyk faýllar şu bukjada saklanýar:"},
    {"IDS_INSTALL_NOTAFILE",
     "Toplumyň faýl gurnaýan ýerinde şablonlar katalogynda bukja ýa-da ýörite faýl bar. Ol "
     "üýtgedilmän galdyryldy:"},
    {"IDS_INSTALL_BUSY",
     "Bu şablonlar katalogyna başga bir gurnama eýýäm dowam edýär. Ol tamamlanandan soň täzeden "
     "synanyşyň."},
    {"IDS_ERROR_TEMPWRITE",
     "Paýlama toplumyny açyp bolmady: wagtlaýyn kataloga ýazyp bolmaýar ýa-da onda ýeterlik boş "
     "ýer ýok:"},
    {"IDS_RECOVERY_DONE",
     "Öňki gurnama kesildi. Onuň bu şablonlar katalogynda eden üýtgeşmeleri yzyna gaýtaryldy:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Kesilen gurnamanyň ýazgysyny okap bolmady; ol bolşy ýaly galdyryldy:"},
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
};
}  // namespace

DEFINE_MESSAGE_TABLE(kTurkmenTable, kTexts);
