// Turkish texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
// Holds the Turkish side of the installer's dialogs, console help and error reports as key and
// text rows, handed over as kTurkishTable at the end. Word order differs from other languages, so
// a mark may move inside its sentence: IDS_WELCOME_SIGNED begins with %1 here, while the Spanish
// text ends with it. Marks are told apart by number or name, not by position, and must survive any
// rewording. The ampersand marks the access letter and can sit inside a word, as in "İ&leri >",
// where it picks the l. IDS_CONSOLE_YESNO, "e/h", uses the initials of Evet and Hayır.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Geri"},
    {"IDS_WIZARD_NEXT", "İ&leri >"},
    {"IDS_WIZARD_FINISH", "&Bitir"},
    {"IDS_WIZARD_CANCEL", "İptal"},
    {"IDS_ACCEPT_CANCEL", "Kurulumu gerçekten iptal etmek istiyor musunuz?"},
    {"IDS_ACCEPT_STOP", "Kurulum durdurulsun ve şimdiye kadar kopyalananlar geri alınsın mı?"},
    {"IDS_TITLE_INSTALLER", "Yapılandırma kuruluyor"},
    {"IDS_PREPARECOPY", "Kopyalama hazırlanıyor..."},
    {"IDS_INSTALL_ERROR", "Kurulum hatası"},
    {"IDS_ERROR_NOSOURCE", "Dağıtım paketi dosyası tavikv8.efd bulunamadı."},
    {"IDS_ERROR_NOTARGET", "Şablonların geçerli dizine kurulması desteklenmiyor."},
    {"IDS_ERROR_NOSPACE", "Temp dizininde yeterli boş alan yok."},
    {"IDS_CHOOSEDIR_FOLDER", "&Klasör:"},
    {"IDS_CHOOSEDIR_TITLE", "Dizin Seçin"},
    {"IDR_MAINFRAME", "Yapılandırma kuruluyor"},
    {"IDS_SETUP_EMPTYTARGET", "Şablon dizininin doğru yolunu belirtin."},
    {"IDS_INSTALL_FINISH", "Kopyalama tamamlandı..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Dağıtım paketi dosyası tavikv8.efd bozuk veya bu kurulum programı için tasarlanmamış."},
    {"IDS_DEFPRODUCT", "<Ürün>"},
    {"IDS_DEFPROVIDER", "<Üretici>"},
    {"IDS_SUCCESS_FINISH", "Yapılandırma başarıyla kuruldu."},
    {"IDS_SUCCESS_OPENDESCR", "&Dağıtım paketinin açıklamasını aç"},
    {"IDS_PROGRESS_START", "Dosyalar kopyalanıyor..."},
    {"IDS_ERROR_FINISH",
     "Kurulum sırasında bir hata oluştu. Kurulum iptal edildi. Şablon dizini değiştirilmedi."},
    {"IDS_CANCEL_FINISH", "Kurulum iptal edildi. Şablon dizini değiştirilmedi."},
    {"IDS_BROWSE_SELDIR", "Seçilen dizin:"},
    {"IDS_BROWSE_OK", "Seç"},
    {"IDS_BROWSE_CANCEL", "İptal"},
    {"IDS_WELCOME_TITLE", "Ürün kurulum programına hoş geldiniz:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Kurulum dizini, kurulum sırasında değiştirilebilecek dosyalar içeriyor. Devam etmek istiyor "
     "musunuz?"},
    {"IDS_DESTINATION_PROMPT",
     "Şablon dizininin yolunu belirtin. Kurulum programı, şablonları ve yapılandırma dosyalarını "
     "belirtilen dizine kuracaktır."},
    {"IDS_TEMPLATE_CATALOG", "Şablon dizini:"},
    {"IDS_INSTALL_ROLLBACK", "Değişiklikler geri alınıyor..."},
    {"IDS_ERROR_NAMECHARSET",
     "Dağıtım paketi tavikv8.efd içindeki bir dosya adı, sistemin yerel ayarlarının karakter "
     "kodlamasıyla tam olarak yazılamıyor. Hiçbir şey kurulmadı. Kurulum programını UTF-8 yerel "
     "ayarıyla başlatın."},
    {"IDS_ERROR_KITCHECKSUM",
     "Dağıtım paketi dosyası tavikv8.efd bozuk: tavikv8.efd.sha256 sağlama toplamı dosyasıyla "
     "eşleşmiyor. Paketi yeniden indirin."},
    {"IDS_CONSOLE_NODISPLAY", "Hiçbir ekran açılamıyor; kurulum terminalde devam ediyor."},
    {"IDS_CONSOLE_USAGE",
     "Kullanım: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "    veya: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        tavikv8.efd dosyasını programın yanında değil, geçerli dizinde "
     "ara\n"
     "  -S            soru sormadan önerilen veya belirtilen dizine kur\n"
     "  -L<code>      arayüz dili, örneğin -Lde; ondan sonraki tek harfli seçenekler "
     "okunmaz, bu yüzden -S ondan önce gelir\n"
     "  --console     pencere yerine terminalde kur\n"
     "  --target DIR  kurulumun yapılacağı şablon dizini\n"
     "  --kit PATH    kurulacak dağıtım paketi dosyası veya tavikv8.efd dosyasını içeren dizin\n"
     "  --help        bu yardımı göster\n"
     "  --version     programın sürümünü göster\n"
     "Ekran yoksa kurulum terminalde sürer; soru sorulacak bir terminal yoksa -S "
     "gerekir.\n"
     "Terminalde kurulumun çıkış kodu: 0 kuruldu (başlatıcı dosyası yazılamadığında "
     "da), 1 başarısız oldu ve geri alındı, 2 hazırlanamadı (paket, alan, dizin, -S "
     "olmadan terminal yok) veya hatalı kullanım, 3 iptal edildi, 4 dizine başka bir "
     "kurulum sürüyor."},
    {"IDS_CONSOLE_ACCEPT",
     "Önerilen dizini kabul etmek için Enter tuşuna basın veya başka bir dizin yazın (Tab "
     "adları tamamlar)."},
    {"IDS_CONSOLE_YESNO", "e/h"},
    {"IDS_CONSOLE_DESCRIPTION", "Dağıtım paketinin açıklaması:"},
    {"IDS_INSTALL_KEPTBACKUP", "Yerine geri konulamayan dosyalar bu klasörde saklanıyor:"},
    {"IDS_INSTALL_NOTAFILE",
     "Paketin dosya kurduğu yerde, şablon dizininde bir klasör veya özel dosya var. Dokunulmadan "
     "bırakıldı:"},
    {"IDS_INSTALL_BUSY",
     "Bu şablon dizinine şu anda başka bir kurulum yapılıyor. Tamamlandığında yeniden deneyin."},
    {"IDS_ERROR_TEMPWRITE",
     "Dağıtım paketi açılamadı: geçici dizine yazılamıyor veya yeterli boş alan yok:"},
    {"IDS_RECOVERY_DONE",
     "Önceki bir kurulum yarıda kesildi. Bu şablon dizininde yaptığı değişiklikler geri alındı:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Yarıda kesilen bir kurulumun kaydı okunamadı ve olduğu gibi bırakıldı:"},
    {"IDS_RECOVERY_RUNNING", "Bu şablon dizininde yarıda kesilen bir kurulum onarılıyor:"},
    {"IDS_BUTTON_YES", "&Evet"},
    {"IDS_BUTTON_NO", "&Hayır"},
    {"IDS_BUTTON_OK", "Tamam"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "Ş&ablon dizini:"},
    {"IDS_TEMPLATES_UPTODATE", "Şablonlar güncel."},
    {"IDS_DRYRUN_SUMMARY",
     "Deneme çalıştırması, hiçbir şey değiştirilmedi: %1 yeni dosya, "
     "değiştirilecek %2 eski dosya, olduğu gibi bırakılacak %3 dosya (aynı "
     "yaşta veya daha yeni)."},
    {"IDS_DRYRUN_WOULDFAIL",
     "Deneme çalıştırması, hiçbir şey değiştirilmedi: kurulum başarısız olurdu."},
    {"IDS_DRYRUN_NOFOLDER",
     "Paketin bu dosya için klasöre ihtiyaç duyduğu yerde, şablon dizininde bir "
     "dosya var:"},
    {"IDS_DRYRUN_NOPERMISSION", "Bu dosyayı şablon dizinine yazma izni yok:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     her dosya için bir kurulumun ne yapacağını belirle, "
     "hiçbir şeyi değiştirme\n"
     "  --list        paketin her dosyası için yapılanı veya yapılacak olanı "
     "gösteren bir satır\n"
     "  --json        betikler için standart çıktıda bir rapor (bkz. man "
     "tavik-setup)\n"
     "Deneme çalıştırması, kurulumun alacağı çıkış koduyla biter."
     " --json ile rapor yazılamadığında 0 yerine 5."},
    {"IDS_UNDO_INCOMPLETE",
     "Kurulumun bu şablon dizininde yaptığı değişikliklerin tümü geri alınamadı. Kaydı "
     "saklandı ve kurulum programı bir sonraki başlatılışında yeniden deneyecek:"},
    {"IDS_UNDO_LEFT",
     "Bu yollar kurulumdan sonra başka biri tarafından değiştirildi ve olduğu gibi "
     "bırakıldı:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Bilinmeyen seçenek:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Soru sorulacak bir terminal yok, bu yüzden hiçbir şey kurulmadı. Önerilen "
     "dizine (veya --target ile verilene) soru sormadan kurmak için kurulum "
     "programını -S ile çalıştırın."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Şablonlar kuruldu, ancak bu başlatıcı dosyası yazılamadı; başlatıcı onları "
     "bulamayacak:"},
    {"IDS_TEMP_SPACE", "Gereken alan: {needed}; boş: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Oluşturulamıyor:"},
    {"IDS_FAILURE_NOPERMISSION", "Buraya yazma izni yok:"},
    {"IDS_FAILURE_NOSPACE", "Diskte bu dosya için yer kalmadı:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Dizin gereken yerde bir dosya var:"},
    {"IDS_FAILURE_DISKERROR", "Disk burada bir okuma veya yazma hatası bildirdi:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Dağıtım paketinin sağlama toplamı dosyası bir dosya değil, bir dizin. Hiçbir şey "
     "kurulmadı:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Dağıtım paketinin sağlama toplamı dosyası bir dosya değil; bir boru, aygıt veya soket. "
     "Hiçbir şey kurulmadı:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Dağıtım paketinin sağlama toplamı dosyası okunamıyor (izin yok veya okuma hatası "
     "oluştu). Hiçbir şey kurulmadı:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Dağıtım paketinin sağlama toplamı dosyası, hiçbir dosyaya götürmeyen bir sembolik "
     "bağlantı. Hiçbir şey kurulmadı:"},
    {"IDS_CHECKSUM_EMPTY", "Dağıtım paketinin sağlama toplamı dosyası boş. Hiçbir şey kurulmadı:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Dağıtım paketinin sağlama toplamı dosyası bir SHA-256 sağlama toplamı satırı "
     "içermiyor. Hiçbir şey kurulmadı:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                paketin imzasını denetlerken bu minisign açık anahtarına da güven\n"
     "  --require-signature\n"
     "                güvenilen bir anahtarla imzalanmamış paketi reddet"},
    {"IDS_SIGNATURE_BAD",
     "Dağıtım paketi imzasıyla eşleşmiyor: paket veya imza dosyası imzalandıktan sonra "
     "değiştirilmiş. Hiçbir şey kurulmadı:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Dağıtım paketi, güvenilen anahtarlar arasında olmayan bir anahtarla imzalanmış. Hiçbir "
     "şey kurulmadı:"},
    {"IDS_SIGNATURE_MISSING",
     "Dağıtım paketinin imzası yok, ancak yönetici imza şart koşuyor. Hiçbir şey kurulmadı:"},
    {"IDS_SIGNATURE_NOKEYS",
     "İmzalı bir dağıtım paketi gerekiyor, ancak hiçbir güvenilen anahtar kurulu değil; bu "
     "yüzden hiçbir imzaya güvenilemez. Hiçbir şey kurulmadı:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Dağıtım paketinin imza dosyası bir dizin, özel bir dosya veya hiçbir dosyaya gitmeyen "
     "bir bağlantı ya da okunamıyor. Hiçbir şey kurulmadı:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Dağıtım paketinin imza dosyası eksiksiz bir minisign imzası değil. Hiçbir şey kurulmadı:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Bu güvenilen anahtar dosyası okunamıyor veya bir minisign açık anahtarı değil. Hiçbir "
     "şey kurulmadı:"},
    {"IDS_WELCOME_SIGNED", "%1 güvenilen anahtarıyla imzalanmış."},
    {"IDS_SETUP_TILDE",
     "Şablon dizini ~ ile yalnızca ev dizini olarak başlayabilir (~ veya ~/...). Şunun "
     "yerine tam yolu yazın:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Betikler için rapor standart çıktıya yazılamadı:"},
    {"IDS_ICON_ERROR", "Hata"},
    {"IDS_ICON_QUESTION", "Soru"},
};
}  // namespace

// Must follow the complete array, because the count is taken from its type at this point. The
// array is called kTexts in the other language files too; the unnamed namespace keeps each one
// private to its own source file, so the names do not collide at link time and this line can only
// pick up the Turkish rows. Including two language files in a single translation unit would break
// that, since both arrays would then be defined in the same unnamed namespace. Only the table name
// is shared with the rest of the program.
DEFINE_MESSAGE_TABLE(kTurkishTable, kTexts);
