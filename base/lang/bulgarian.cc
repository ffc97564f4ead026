// Bulgarian texts.
#include "base/lang/tables.h"

namespace {
// Pairs message ids with the Bulgarian texts of the installer and hands them over as one table,
// kBulgarianTable. The ids are what the languages share; the text beside each id is what a
// translator may change. This set is smaller than the Chinese, English and French ones:
// IDS_ACCEPT_STOP or IDS_WELCOME_PATTERN, for example, has no row here, so a search of this array
// alone finds nothing for them. Long texts are split into adjacent literals that the compiler
// joins as they stand, so the space before a closing quote is needed: without it "програма " and
// "за инсталиране" would run together.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Назад"},
    {"IDS_WIZARD_NEXT", "Напред >"},
    {"IDS_WIZARD_FINISH", "Готово"},
    {"IDS_WIZARD_CANCEL", "Отказ"},
    {"IDS_ACCEPT_CANCEL", "Наистина ли искате да прекратите инсталирането?"},
    {"IDS_TITLE_INSTALLER", "Инсталиране на конфигурация"},
    {"IDS_PREPARECOPY", "Подготовка за копиране..."},
    {"IDS_INSTALL_ERROR", "Грешка при инсталирането"},
    {"IDS_ERROR_NOSOURCE", "Файлът на инсталационния пакет tavikv8.efd не е намерен."},
    {"IDS_ERROR_NOTARGET", "Инсталирането на шаблони в текущата папка не се поддържа."},
    {"IDS_ERROR_NOSPACE", "Няма достатъчно свободно място в папката Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Папка:"},
    {"IDS_CHOOSEDIR_TITLE", "Избор на папка"},
    {"IDR_MAINFRAME", "Инсталиране на конфигурация"},
    {"IDS_SETUP_EMPTYTARGET", "Посочете правилен път до папката с шаблони."},
    {"IDS_INSTALL_FINISH", "Копирането завърши..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Файлът на инсталационния пакет tavikv8.efd е повреден или не е предназначен за тази програма "
     "за инсталиране."},
    {"IDS_DEFPRODUCT", "<Продукт>"},
    {"IDS_DEFPROVIDER", "<Доставчик>"},
    {"IDS_SUCCESS_FINISH", "Конфигурацията е инсталирана успешно."},
    {"IDS_SUCCESS_OPENDESCR", "Отваряне на описанието на пакета"},
    {"IDS_PROGRESS_START", "Копиране на файловете..."},
    {"IDS_ERROR_FINISH",
     "По време на инсталирането възникна грешка. Инсталирането е прекратено. Папката с шаблони не "
     "е променена."},
    {"IDS_CANCEL_FINISH", "Инсталирането е прекратено. Папката с шаблони не е променена."},
    {"IDS_BROWSE_SELDIR", "Избрана папка:"},
    {"IDS_BROWSE_OK", "Избор"},
    {"IDS_BROWSE_CANCEL", "Отказ"},
    {"IDS_WELCOME_TITLE", "Добре дошли в програмата за инсталиране на продукта"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Папката за инсталиране съдържа файлове, които може да бъдат променени по време на "
     "инсталирането. Искате ли да продължите?"},
    {"IDS_DESTINATION_PROMPT",
     "Посочете пътя до папката с шаблони. Програмата за инсталиране ще копира шаблоните и "
     "конфигурационните файлове в посочената папка."},
    {"IDS_TEMPLATE_CATALOG", "Папка с шаблони:"},
    {"IDS_INSTALL_ROLLBACK", "Отменяне на промените..."},
    {"IDS_ERROR_NODISPLAY",
     "Не може да се отвори графичен дисплей. Инсталационната програма се нуждае от X дисплей: "
     "проверете променливата DISPLAY."},
};
}  // namespace

// The array sits in an unnamed namespace, so no other source file can name it, and the table has
// to be defined here, below the array it uses. That same namespace lets each language file call
// its array kTexts without a clash at link time. The table name is what must differ from file to
// file. This line stands outside the namespace because a name declared inside would be confined to
// this file. The array has no written size, so a new row needs no count to be updated.
DEFINE_MESSAGE_TABLE(kBulgarianTable, kTexts);
