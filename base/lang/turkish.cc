// Turkish texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Geri"},
    {"IDS_WIZARD_NEXT", "İleri >"},
    {"IDS_WIZARD_FINISH", "Bitir"},
    {"IDS_WIZARD_CANCEL", "İptal"},
    {"IDS_ACCEPT_CANCEL", "Kurulumu gerçekten iptal etmek istiyor musunuz?"},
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
    {"IDS_SUCCESS_OPENDESCR", "Dağıtım paketinin açıklamasını aç"},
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
     "Kullanım: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        tavikv8.efd dosyasını programın yanında değil, geçerli dizinde ara\n"
     "  -L<code>      arayüz dili, örneğin -Lde\n"
     "  -S            soru sormadan önerilen veya belirtilen dizine kur\n"
     "  --console     pencere yerine terminalde kur\n"
     "  --target DIR  kurulumun yapılacağı şablon dizini\n"
     "  --help        bu yardımı göster\n"
     "  --version     programın sürümünü göster\n"
     "Terminalde kurulumun çıkış kodu: 0 kuruldu, 1 başarısız oldu ve geri alındı, 2 "
     "hazırlanamadı (paket, alan veya dizin), 3 iptal edildi."},
    {"IDS_CONSOLE_ACCEPT",
     "Önerilen dizini kabul etmek için Enter tuşuna basın veya başka bir dizin yazın (Tab "
     "adları tamamlar)."},
    {"IDS_CONSOLE_YESNO", "e/h"},
    {"IDS_CONSOLE_WAITING", "Kopyalama kesilemez; bitmesi bekleniyor..."},
    {"IDS_CONSOLE_DESCRIPTION", "Dağıtım paketinin açıklaması:"},
    {"IDS_INSTALL_KEPTBACKUP", "Yerine geri konulamayan dosyalar bu klasörde saklanıyor:"},
    {"IDS_INSTALL_NOTAFILE",
     "Paketin dosya kurduğu yerde, şablon dizininde bir klasör veya özel dosya var. Dokunulmadan "
     "bırakıldı:"},
    {"IDS_INSTALL_BUSY",
     "Bu şablon dizinine başka bir kurulum sürüyor. Tamamlandığında yeniden deneyin."},
    {"IDS_ERROR_TEMPWRITE",
     "Dağıtım paketi açılamadı: geçici dizine yazılamıyor veya yeterli boş alan yok:"},
    {"IDS_RECOVERY_DONE",
     "Önceki bir kurulum yarıda kesildi. Bu şablon dizininde yaptığı değişiklikler geri alındı:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Yarıda kesilen bir kurulumun kaydı okunamadı ve olduğu gibi bırakıldı:"},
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
};
}  // namespace

DEFINE_MESSAGE_TABLE(kTurkishTable, kTexts);
