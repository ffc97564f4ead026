// Azerbaijani (Latin script) texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
// Neighbouring literals join with nothing between them, so a break inside a sentence needs its
// space at the end of one piece or, as before "--json ilə" in IDS_CONSOLE_USAGE_SCRIPTS, at the
// start of the next. Placeholders are tied to a meaning, not to a position: in IDS_DRYRUN_SUMMARY
// %1 counts new files, %2 older files to be replaced and %3 files left as they are, so a rewording
// may move them but not renumber them. IDS_TEMP_SPACE uses the names {needed} and {free} instead,
// which are not words to translate.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Geri"},
    {"IDS_WIZARD_NEXT", "İ&rəli >"},
    {"IDS_WIZARD_FINISH", "&Tamamla"},
    {"IDS_WIZARD_CANCEL", "Ləğv et"},
    {"IDS_ACCEPT_CANCEL", "Quraşdırmanı həqiqətən ləğv etmək istəyirsiniz?"},
    {"IDS_ACCEPT_STOP", "Quraşdırma dayandırılsın və artıq kopyalananlar geri qaytarılsın?"},
    {"IDS_TITLE_INSTALLER", "Konfiqurasiyanın quraşdırılması"},
    {"IDS_PREPARECOPY", "Köçürməyə hazırlıq..."},
    {"IDS_INSTALL_ERROR", "Quraşdırma xətası"},
    {"IDS_ERROR_NOSOURCE", "Distributiv faylı tavikv8.efd tapılmadı."},
    {"IDS_ERROR_NOTARGET", "Şablonların cari kataloqa quraşdırılması dəstəklənmir."},
    {"IDS_ERROR_NOSPACE", "Temp kataloqunda kifayət qədər boş yer yoxdur."},
    {"IDS_CHOOSEDIR_FOLDER", "&Qovluq:"},
    {"IDS_CHOOSEDIR_TITLE", "Kataloqu seçin"},
    {"IDR_MAINFRAME", "Konfiqurasiyanın quraşdırılması"},
    {"IDS_SETUP_EMPTYTARGET", "Şablon kataloquna düzgün yolu göstərin."},
    {"IDS_INSTALL_FINISH", "Köçürmə başa çatdı..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Distributiv faylı tavikv8.efd zədələnib və ya bu quraşdırma proqramı üçün nəzərdə "
     "tutulmayıb."},
    {"IDS_DEFPRODUCT", "<Məhsul>"},
    {"IDS_DEFPROVIDER", "<İstehsalçı>"},
    {"IDS_SUCCESS_FINISH", "Konfiqurasiya uğurla quraşdırıldı."},
    {"IDS_SUCCESS_OPENDESCR", "&Distributiv paketinin təsvirini aç"},
    {"IDS_PROGRESS_START", "Fayllar köçürülür..."},
    {"IDS_ERROR_FINISH",
     "Quraşdırma zamanı xəta baş verdi. Quraşdırma ləğv edildi. Şablon kataloqu dəyişdirilmədi."},
    {"IDS_CANCEL_FINISH", "Quraşdırma ləğv edildi. Şablon kataloqu dəyişdirilmədi."},
    {"IDS_BROWSE_SELDIR", "Seçilmiş kataloq:"},
    {"IDS_BROWSE_OK", "Seç"},
    {"IDS_BROWSE_CANCEL", "Ləğv et"},
    {"IDS_WELCOME_TITLE", "Məhsulun quraşdırma proqramına xoş gəlmisiniz:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Quraşdırma kataloqunda quraşdırma zamanı dəyişdirilə bilən fayllar var. Davam etmək "
     "istəyirsiniz?"},
    {"IDS_DESTINATION_PROMPT",
     "Şablon kataloquna yolu göstərin. Quraşdırma proqramı şablonları və konfiqurasiya fayllarını "
     "göstərilən kataloqa quraşdıracaq."},
    {"IDS_TEMPLATE_CATALOG", "Şablon kataloqu:"},
    {"IDS_INSTALL_ROLLBACK", "Dəyişikliklər geri qaytarılır..."},
    {"IDS_ERROR_NAMECHARSET",
     "Distributiv tavikv8.efd daxilindəki fayl adı sistemin regional parametrlərinin simvol "
     "kodlaşdırmasında dəqiq yazıla bilmir. Heç nə quraşdırılmadı. Quraşdırma proqramını UTF-8 "
     "regional parametri ilə işə salın."},
    {"IDS_ERROR_KITCHECKSUM",
     "Distributiv faylı tavikv8.efd zədələnib: o, tavikv8.efd.sha256 yoxlama cəmi faylına uyğun "
     "gəlmir. Distributivi yenidən endirin."},
    {"IDS_CONSOLE_NODISPLAY",
     "Heç bir ekran açmaq mümkün deyil; quraşdırma terminalda davam edir."},
    {"IDS_CONSOLE_USAGE",
     "İstifadə: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "   və ya: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        tavikv8.efd faylını proqramın yanında deyil, cari kataloqda "
     "axtar\n"
     "  -S            sual vermədən təklif olunan və ya göstərilən kataloqa quraşdır\n"
     "  -L<code>      interfeys dili, məsələn -Lde; ondan sonrakı təkhərfli seçimlər "
     "oxunmur, ona görə -S ondan əvvəl yazılır\n"
     "  --console     pəncərə əvəzinə terminalda quraşdır\n"
     "  --target DIR  quraşdırılacaq şablon kataloqu\n"
     "  --kit PATH    quraşdırılacaq distributiv faylı və ya tavikv8.efd faylının olduğu kataloq\n"
     "  --help        bu yardımı göstər\n"
     "  --version     proqramın versiyasını göstər\n"
     "Ekran olmadıqda quraşdırma terminalda davam edir; sual veriləcək terminal "
     "olmadıqda -S lazımdır.\n"
     "Terminalda quraşdırmanın çıxış kodu: 0 quraşdırıldı (başladıcı faylı yazıla "
     "bilmədikdə də), 1 uğursuz oldu və geri qaytarıldı, 2 hazırlanmadı (paket, yer, "
     "kataloq, -S olmadan terminal yoxdur) və ya səhv çağırış, 3 ləğv edildi, 4 "
     "kataloqa başqa quraşdırma aparılır."},
    {"IDS_CONSOLE_ACCEPT",
     "Təklif olunan kataloqu qəbul etmək üçün Enter düyməsini basın və ya başqasını yazın "
     "(Tab adları tamamlayır)."},
    {"IDS_CONSOLE_YESNO", "h/y"},
    {"IDS_CONSOLE_DESCRIPTION", "Distributiv paketinin təsviri:"},
    {"IDS_INSTALL_KEPTBACKUP", "Yerinə qaytarıla bilməyən fayllar bu qovluqda saxlanılır:"},
    {"IDS_INSTALL_NOTAFILE",
     "Distributivin fayl quraşdırdığı yerdə şablon kataloqunda qovluq və ya xüsusi fayl var. O, "
     "toxunulmadan saxlanıldı:"},
    {"IDS_INSTALL_BUSY",
     "Bu şablon kataloquna artıq başqa quraşdırma aparılır. Başa çatdıqdan sonra yenidən cəhd "
     "edin."},
    {"IDS_ERROR_TEMPWRITE",
     "Distributivi açmaq mümkün olmadı: müvəqqəti kataloqa yazmaq mümkün deyil və ya orada kifayət "
     "qədər boş yer yoxdur:"},
    {"IDS_RECOVERY_DONE",
     "Əvvəlki quraşdırma yarımçıq kəsildi. Onun bu şablon kataloqunda etdiyi dəyişikliklər geri "
     "qaytarıldı:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Yarımçıq qalmış quraşdırmanın qeydini oxumaq mümkün olmadı; o, olduğu kimi saxlanıldı:"},
    {"IDS_RECOVERY_RUNNING", "Bu şablon kataloqunda yarımçıq kəsilmiş quraşdırma bərpa olunur:"},
    {"IDS_BUTTON_YES", "&Bəli"},
    {"IDS_BUTTON_NO", "&Xeyr"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Şablon kataloqu:"},
    {"IDS_TEMPLATES_UPTODATE", "Şablonlar aktualdır."},
    {"IDS_DRYRUN_SUMMARY",
     "Sınaq icrası, heç nə dəyişdirilmədi: %1 yeni fayl, %2 köhnə fayl əvəz "
     "ediləcək, %3 fayl olduğu kimi saxlanılacaq (eyni dərəcədə yeni və ya daha "
     "yeni)."},
    {"IDS_DRYRUN_WOULDFAIL", "Sınaq icrası, heç nə dəyişdirilmədi: quraşdırma uğursuz olardı."},
    {"IDS_DRYRUN_NOFOLDER",
     "Paketin bu fayl üçün qovluğa ehtiyacı olan yerdə şablon kataloqunda fayl "
     "var:"},
    {"IDS_DRYRUN_NOPERMISSION", "Bu faylı şablon kataloquna yazmağa icazə yoxdur:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     hər fayl üçün quraşdırmanın nə edəcəyini müəyyən et, heç "
     "nəyi dəyişmə\n"
     "  --list        paketin hər faylı üçün görülən və ya görüləcək işlə bir "
     "sətir\n"
     "  --json        skriptlər üçün standart çıxışda hesabat (bax: man "
     "tavik-setup)\n"
     "Sınaq icrası quraşdırmanın alacağı çıxış kodu ilə başa çatır."
     " --json ilə hesabat yazıla bilmədikdə 0 əvəzinə 5."},
    {"IDS_UNDO_INCOMPLETE",
     "Quraşdırmanın bu şablon kataloqunda etdiyi dəyişikliklərin hamısını geri qaytarmaq "
     "mümkün olmadı. Onun qeydi saxlanıldı və quraşdırma proqramı növbəti başladılmada "
     "yenidən cəhd edəcək:"},
    {"IDS_UNDO_LEFT",
     "Bu yollar quraşdırmadan sonra başqası tərəfindən dəyişdirildi və olduğu kimi "
     "saxlanıldı:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Naməlum seçim:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Sual veriləcək terminal yoxdur, ona görə heç nə quraşdırılmadı. Təklif olunan "
     "kataloqa (və ya --target ilə verilənə) sualsız quraşdırmaq üçün quraşdırıcını "
     "-S ilə işə salın."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Şablonlar quraşdırıldı, lakin bu başladıcı faylı yazıla bilmədi, ona görə "
     "başladıcı onları tapmayacaq:"},
    {"IDS_TEMP_SPACE", "Lazım olan yer: {needed}; boş: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Yaradıla bilmir:"},
    {"IDS_FAILURE_NOPERMISSION", "Bura yazmaq icazəsi yoxdur:"},
    {"IDS_FAILURE_NOSPACE", "Diskdə bu fayl üçün yer qalmayıb:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Kataloq lazım olan yerdə fayl var:"},
    {"IDS_FAILURE_DISKERROR", "Disk burada oxuma və ya yazma xətası bildirdi:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Distributivin yoxlama cəmi faylı fayl deyil, kataloqdur. Heç nə quraşdırılmadı:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Distributivin yoxlama cəmi faylı fayl deyil; kanal, qurğu və ya soketdir. Heç nə "
     "quraşdırılmadı:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Distributivin yoxlama cəmi faylını oxumaq mümkün deyil (icazə yoxdur və ya oxuma "
     "xətası baş verdi). Heç nə quraşdırılmadı:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Distributivin yoxlama cəmi faylı heç bir fayla aparmayan simvolik keçiddir. Heç nə "
     "quraşdırılmadı:"},
    {"IDS_CHECKSUM_EMPTY", "Distributivin yoxlama cəmi faylı boşdur. Heç nə quraşdırılmadı:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Distributivin yoxlama cəmi faylında SHA-256 yoxlama cəmi sətri yoxdur. Heç nə "
     "quraşdırılmadı:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                distributivin imzasını yoxlayarkən bu minisign açıq açarına da etibar et\n"
     "  --require-signature\n"
     "                etibarlı açarla imzalanmamış distributivi rədd et"},
    {"IDS_SIGNATURE_BAD",
     "Distributiv öz imzasına uyğun gəlmir: distributiv və ya onun imza faylı imzalandıqdan "
     "sonra dəyişdirilib. Heç nə quraşdırılmadı:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Distributiv etibarlı açarlar arasında olmayan açarla imzalanıb. Heç nə quraşdırılmadı:"},
    {"IDS_SIGNATURE_MISSING",
     "Distributivin imzası yoxdur, administrator isə onu tələb edir. Heç nə quraşdırılmadı:"},
    {"IDS_SIGNATURE_NOKEYS",
     "İmzalanmış distributiv tələb olunur, lakin heç bir etibarlı açar quraşdırılmayıb, buna "
     "görə heç bir imzaya etibar etmək olmaz. Heç nə quraşdırılmadı:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Distributivin imza faylı kataloq, xüsusi fayl və ya heç bir fayla aparmayan keçiddir, "
     "yaxud onu oxumaq mümkün deyil. Heç nə quraşdırılmadı:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Distributivin imza faylı tam minisign imzası deyil. Heç nə quraşdırılmadı:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Bu etibarlı açar faylını oxumaq mümkün deyil və ya o, minisign açıq açarı deyil. Heç nə "
     "quraşdırılmadı:"},
    {"IDS_WELCOME_SIGNED", "%1 etibarlı açarı ilə imzalanıb."},
    {"IDS_SETUP_TILDE",
     "Şablon kataloqu ~ ilə yalnız ev kataloqu kimi başlaya bilər (~ və ya ~/...). Bunun "
     "əvəzinə tam yolu yazın:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Skriptlər üçün hesabat standart çıxışa yazıla bilmədi:"},
    {"IDS_ICON_ERROR", "Xəta"},
    {"IDS_ICON_QUESTION", "Sual"},
};
}  // namespace

// The usage rows have to agree with ParseCommandLine: the advice to write -S before -L holds
// because letter options after an L option are skipped there. Descriptions start at column 16 in
// all three usage rows; "  --trusted-key FILE" is already 20 characters long, so its description
// moves to a line of its own, indented by 16 spaces. The console answer letters h/y are not the
// initials of the button words Bəli and Xeyr, so the one cannot be derived from the other. Dotted
// i and dotless ı are separate letters in this language, and swapping them misspells a word.
DEFINE_MESSAGE_TABLE(kAzerbaijaniTable, kTexts);
