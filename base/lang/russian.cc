// Russian texts.
#include "base/lang/tables.h"

namespace {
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
    {"IDS_ERROR_NAMECHARSET",
     "Имя файла из дистрибутива tavikv8.efd нельзя точно записать в кодировке, заданной языковыми "
     "настройками системы. Ничего не установлено. Запустите программу установки с локалью UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Файл дистрибутива tavikv8.efd поврежден: он не соответствует файлу контрольной суммы "
     "tavikv8.efd.sha256. Загрузите дистрибутив заново."},
    {"IDS_ERROR_NODISPLAY",
     "Не удалось открыть графический дисплей. Программе установки нужен X-дисплей: проверьте "
     "переменную DISPLAY."},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kRussianTable, kTexts);
