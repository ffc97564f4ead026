// Kazakh (Cyrillic) texts.
#include "base/lang/tables.h"

namespace {
// Supplies the Kazakh wording, in Cyrillic, for the wizard, the folder chooser and the basic error
// messages. The set is shorter than the Italian, Latvian and Lithuanian ones: it has no
// IDS_CONSOLE_ rows, no dry-run, recovery or signature texts and no IDS_ACCEPT_STOP, so code that
// asks for those identifiers cannot find Kazakh text here. It does hold IDS_ERROR_NODISPLAY, which
// those three lack; they have IDS_CONSOLE_NODISPLAY, which says that installation goes on in the
// terminal. Keep tavikv8.efd, tavikv8.efd.sha256, UTF-8 and DISPLAY in Latin letters, because the
// user has to match them exactly.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Артқа"},
    {"IDS_WIZARD_NEXT", "Келесі >"},
    {"IDS_WIZARD_FINISH", "Аяқтау"},
    {"IDS_WIZARD_CANCEL", "Болдырмау"},
    {"IDS_ACCEPT_CANCEL", "Орнатудан шынымен бас тартқыңыз келе ме?"},
    {"IDS_TITLE_INSTALLER", "Конфигурацияны орнату"},
    {"IDS_PREPARECOPY", "Көшіруге дайындық..."},
    {"IDS_INSTALL_ERROR", "Орнату қатесі"},
    {"IDS_ERROR_NOSOURCE", "Дистрибутив файлы tavikv8.efd табылмады."},
    {"IDS_ERROR_NOTARGET", "Шаблондарды ағымдағы каталогқа орнатуға қолдау көрсетілмейді."},
    {"IDS_ERROR_NOSPACE", "Temp каталогында бос орын жеткіліксіз."},
    {"IDS_CHOOSEDIR_FOLDER", "&Қалта:"},
    {"IDS_CHOOSEDIR_TITLE", "Каталогты таңдау"},
    {"IDR_MAINFRAME", "Конфигурацияны орнату"},
    {"IDS_SETUP_EMPTYTARGET", "Шаблондар каталогына дұрыс жолды көрсетіңіз."},
    {"IDS_INSTALL_FINISH", "Көшіру аяқталды..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Дистрибутив файлы tavikv8.efd зақымдалған немесе осы орнату бағдарламасына арналмаған."},
    {"IDS_DEFPRODUCT", "<Өнім>"},
    {"IDS_DEFPROVIDER", "<Жеткізуші>"},
    {"IDS_SUCCESS_FINISH", "Конфигурация сәтті орнатылды."},
    {"IDS_SUCCESS_OPENDESCR", "Жеткізілім жинағының сипаттамасын ашу"},
    {"IDS_PROGRESS_START", "Файлдар көшірілуде..."},
    {"IDS_ERROR_FINISH",
     "Орнату барысында қате орын алды. Орнату тоқтатылды. Шаблондар каталогы өзгертілмеді."},
    {"IDS_CANCEL_FINISH", "Орнатудан бас тартылды. Шаблондар каталогы өзгертілмеді."},
    {"IDS_BROWSE_SELDIR", "Таңдалған каталог:"},
    {"IDS_BROWSE_OK", "Таңдау"},
    {"IDS_BROWSE_CANCEL", "Болдырмау"},
    {"IDS_WELCOME_TITLE", "Мына өнімді орнату бағдарламасына қош келдіңіз:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Орнату каталогында орнату барысында өзгертілуі мүмкін файлдар бар. Жалғастырғыңыз келе ме?"},
    {"IDS_DESTINATION_PROMPT",
     "Шаблондар каталогына жолды көрсетіңіз. Орнату бағдарламасы шаблондар мен конфигурация "
     "файлдарын көрсетілген каталогқа орнатады."},
    {"IDS_TEMPLATE_CATALOG", "Шаблондар каталогы:"},
    {"IDS_INSTALL_ROLLBACK", "Өзгерістер кері қайтарылуда..."},
    {"IDS_ERROR_NAMECHARSET",
     "tavikv8.efd дистрибутивіндегі файл атауын жүйенің тіл параметрлеріндегі кодтауда дәл жазу "
     "мүмкін емес. Ештеңе орнатылмады. Орнату бағдарламасын UTF-8 локалімен іске қосыңыз."},
    {"IDS_ERROR_KITCHECKSUM",
     "Дистрибутив файлы tavikv8.efd зақымдалған: ол tavikv8.efd.sha256 бақылау сомасы файлына "
     "сәйкес келмейді. Дистрибутивті қайта жүктеп алыңыз."},
    {"IDS_ERROR_NODISPLAY",
     "Графикалық дисплейді ашу мүмкін болмады. Орнату бағдарламасына X дисплейі қажет: DISPLAY "
     "айнымалысын тексеріңіз."},
};
}  // namespace

// Names the Kazakh set kKazakhTable for use outside the unnamed namespace. Only the rows above are
// passed, and nothing on this line fills in identifiers the array leaves out. When a message is
// added here, copy its identifier from another language exactly, since a misspelled one is still a
// valid string and compiles without complaint.
DEFINE_MESSAGE_TABLE(kKazakhTable, kTexts);
