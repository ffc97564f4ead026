// Ukrainian texts.
#include "base/lang/tables.h"

namespace {
// Lookup compares key strings, so the order of these pairs does not affect what is found, and if a
// key stood here twice the earlier pair would win. The keys must match the callers' spelling byte
// for byte; only the right-hand texts are translated. The texts have to be stored as UTF-8, since
// each byte that does not decode becomes U+FFFD on lookup. For example, "Готово" is 12 bytes here
// and 6 UTF-16 units after GetMessage. Adjacent literals are joined with nothing between them, so
// a text split over lines needs its space inside the quotes.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Назад"},
    {"IDS_WIZARD_NEXT", "Далі >"},
    {"IDS_WIZARD_FINISH", "Готово"},
    {"IDS_WIZARD_CANCEL", "Скасувати"},
    {"IDS_ACCEPT_CANCEL", "Ви справді бажаєте скасувати встановлення?"},
    {"IDS_TITLE_INSTALLER", "Встановлення конфігурації"},
    {"IDS_PREPARECOPY", "Підготовка до копіювання..."},
    {"IDS_INSTALL_ERROR", "Помилка встановлення"},
    {"IDS_ERROR_NOSOURCE", "Файл дистрибутива tavikv8.efd не знайдено."},
    {"IDS_ERROR_NOTARGET", "Встановлення шаблонів у поточний каталог не підтримується."},
    {"IDS_ERROR_NOSPACE", "Недостатньо вільного місця в каталозі Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Папка:"},
    {"IDS_CHOOSEDIR_TITLE", "Вибір каталогу"},
    {"IDR_MAINFRAME", "Встановлення конфігурації"},
    {"IDS_SETUP_EMPTYTARGET", "Вкажіть правильний шлях до каталогу шаблонів."},
    {"IDS_INSTALL_FINISH", "Копіювання завершено..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Файл дистрибутива tavikv8.efd пошкоджений або не призначений для цієї програми "
     "встановлення."},
    {"IDS_DEFPRODUCT", "<Продукт>"},
    {"IDS_DEFPROVIDER", "<Постачальник>"},
    {"IDS_SUCCESS_FINISH", "Конфігурацію успішно встановлено."},
    {"IDS_SUCCESS_OPENDESCR", "Відкрити опис комплекту поставки"},
    {"IDS_PROGRESS_START", "Копіювання файлів..."},
    {"IDS_ERROR_FINISH",
     "Під час встановлення сталася помилка. Встановлення перервано. Каталог шаблонів не змінено."},
    {"IDS_CANCEL_FINISH", "Встановлення скасовано. Каталог шаблонів не змінено."},
    {"IDS_BROWSE_SELDIR", "Вибраний каталог:"},
    {"IDS_BROWSE_OK", "Вибрати"},
    {"IDS_BROWSE_CANCEL", "Скасувати"},
    {"IDS_WELCOME_TITLE", "Ласкаво просимо до програми встановлення продукту"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Каталог встановлення містить файли, які можуть бути змінені під час встановлення. "
     "Продовжити?"},
    {"IDS_DESTINATION_PROMPT",
     "Вкажіть шлях до каталогу шаблонів. Програма встановлення скопіює шаблони та файли "
     "конфігурацій у вказаний каталог."},
    {"IDS_TEMPLATE_CATALOG", "Каталог шаблонів:"},
    {"IDS_INSTALL_ROLLBACK", "Скасування внесених змін..."},
    {"IDS_ERROR_NAMECHARSET",
     "Ім'я файлу з дистрибутива tavikv8.efd неможливо точно записати в кодуванні, заданому мовними "
     "налаштуваннями системи. Нічого не встановлено. Запустіть програму встановлення з локаллю "
     "UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Файл дистрибутива tavikv8.efd пошкоджений: він не відповідає файлу контрольної суми "
     "tavikv8.efd.sha256. Завантажте дистрибутив знову."},
    {"IDS_ERROR_NODISPLAY",
     "Не вдалося відкрити графічний дисплей. Програмі встановлення потрібен X-дисплей: "
     "перевірте змінну DISPLAY."},
};
}  // namespace

// This stands outside the unnamed namespace because base/messages.cc takes the address of
// kUkrainianTable for its "uk" entry, while kTexts stays private to this source file and can share
// its name with the arrays of other languages. Renaming the table means changing that entry too.
DEFINE_MESSAGE_TABLE(kUkrainianTable, kTexts);
