// Russian texts.
#include "base/lang/tables.h"

namespace {
// Pairs message ids with Russian texts and passes them to the table macro as kRussianTable.
// Entries are tied to their meaning by id, not by position: IDS_TITLE_INSTALLER is the sixth pair
// here but the seventh in the Polish and Romanian arrays, so an index taken from one language does
// not fit another. IDS_CONSOLE_WAITING has a text here and in neither of those two. The answer
// letters д/н are Cyrillic and take two bytes each in UTF-8, unlike the ASCII t/n and d/n, so code
// that reads an answer cannot treat one byte as one letter.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Назад"},
    {"IDS_WIZARD_NEXT", "Далее >"},
    {"IDS_WIZARD_FINISH", "Готово"},
    {"IDS_WIZARD_CANCEL", "Отмена"},
    {"IDS_ACCEPT_CANCEL", "Вы действительно хотите отменить установку?"},
    {"IDS_TITLE_INSTALLER", "Установка конфигурации"},
    {"IDS_PREPARECOPY", "Подготовка к копированию..."},
    {"IDS_INSTALL_ERROR", "Ошибка установки"},
    {"IDS_ERROR_NOSOURCE", "Файл дистрибутива tavikv8.efd не найден."},
    {"IDS_ERROR_NOTARGET", "Установка шаблонов в текущий каталог не поддерживается."},
    {"IDS_ERROR_NOSPACE", "Недостаточно свободного места в каталоге Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Папка:"},
    {"IDS_CHOOSEDIR_TITLE", "Выбор каталога"},
    {"IDR_MAINFRAME", "Установка конфигурации"},
    {"IDS_SETUP_EMPTYTARGET", "Укажите правильный путь к каталогу шаблонов."},
    {"IDS_INSTALL_FINISH", "Копирование завершено..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Файл дистрибутива tavikv8.efd поврежден или не предназначен для этой программы установки."},
    {"IDS_DEFPRODUCT", "<Продукт>"},
    {"IDS_DEFPROVIDER", "<Поставщик>"},
    {"IDS_SUCCESS_FINISH", "Конфигурация успешно установлена."},
    {"IDS_SUCCESS_OPENDESCR", "Открыть описание комплекта поставки"},
    {"IDS_PROGRESS_START", "Копирование файлов..."},
    {"IDS_ERROR_FINISH",
     "В процессе установки произошла ошибка. Установка прервана. Каталог шаблонов не изменен."},
    {"IDS_CANCEL_FINISH", "Установка отменена. Каталог шаблонов не изменен."},
    {"IDS_BROWSE_SELDIR", "Выбранный каталог:"},
    {"IDS_BROWSE_OK", "Выбрать"},
    {"IDS_BROWSE_CANCEL", "Отмена"},
    {"IDS_WELCOME_TITLE", "Добро пожаловать в программу установки продукта"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Каталог установки содержит файлы, которые могут быть изменены в процессе установки. "
     "Продолжить?"},
    {"IDS_DESTINATION_PROMPT",
     "Укажите путь к каталогу шаблонов. Программа установки скопирует шаблоны и файлы конфигураций "
     "в указанный каталог."},
    {"IDS_TEMPLATE_CATALOG", "Каталог шаблонов:"},
    {"IDS_INSTALL_ROLLBACK", "Отмена внесённых изменений..."},
    {"IDS_CONSOLE_NODISPLAY", "Не удаётся открыть дисплей; установка продолжается в терминале."},
    {"IDS_CONSOLE_USAGE",
     "Использование: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        искать tavikv8.efd в текущем каталоге, а не рядом с программой\n"
     "  -L<code>      язык интерфейса, например -Lde\n"
     "  -S            установить без вопросов в предложенный или указанный каталог\n"
     "  --console     установить в терминале, а не в окне\n"
     "  --target DIR  каталог шаблонов для установки\n"
     "  --help        показать эту справку\n"
     "  --version     показать версию программы\n"
     "Код завершения установки в терминале: 0 установлено, 1 ошибка, изменения отменены, 2 "
     "подготовка не удалась (комплект, место или каталог), 3 отменено."},
    {"IDS_CONSOLE_ACCEPT",
     "Нажмите Enter, чтобы принять предложенный каталог, или введите другой (Tab дополняет имена)."},
    {"IDS_CONSOLE_YESNO", "д/н"},
    {"IDS_CONSOLE_WAITING", "Копирование нельзя прервать; ожидание его завершения..."},
    {"IDS_CONSOLE_DESCRIPTION", "Описание комплекта поставки:"},
};
}  // namespace

// This comes after the closing brace of the unnamed namespace, so the macro expands at file scope
// while still seeing the private kTexts above it. The order of the pairs is not stated anywhere in
// this call, and neither is their number; only the array and the table name are given. A new
// Russian text therefore belongs inside the array, under the same id spelling that the other
// languages use, because the id string is what links the translations of one message.
DEFINE_MESSAGE_TABLE(kRussianTable, kTexts);
