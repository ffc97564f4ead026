// Simplified Chinese texts.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< 上一步"},
    {"IDS_WIZARD_NEXT", "下一步 >"},
    {"IDS_WIZARD_FINISH", "完成"},
    {"IDS_WIZARD_CANCEL", "取消"},
    {"IDS_ACCEPT_CANCEL", "确实要取消安装吗？"},
    {"IDS_TITLE_INSTALLER", "正在安装配置"},
    {"IDS_PREPARECOPY", "正在准备复制..."},
    {"IDS_INSTALL_ERROR", "安装错误"},
    {"IDS_ERROR_NOSOURCE", "找不到分发包文件 tavikv8.efd。"},
    {"IDS_ERROR_NOTARGET", "不支持将模板安装到当前目录。"},
    {"IDS_ERROR_NOSPACE", "Temp 目录中的可用空间不足。"},
    {"IDS_CHOOSEDIR_FOLDER", "文件夹(&F)："},
    {"IDS_CHOOSEDIR_TITLE", "选择目录"},
    {"IDR_MAINFRAME", "正在安装配置"},
    {"IDS_SETUP_EMPTYTARGET", "请指定正确的模板目录路径。"},
    {"IDS_INSTALL_FINISH", "复制完成..."},
    {"IDS_ERROR_DAMAGEDSOURCE", "分发包文件 tavikv8.efd 已损坏，或不适用于此安装程序。"},
    {"IDS_DEFPRODUCT", "<产品>"},
    {"IDS_DEFPROVIDER", "<供应商>"},
    {"IDS_SUCCESS_FINISH", "配置已成功安装。"},
    {"IDS_SUCCESS_OPENDESCR", "打开分发包的说明"},
    {"IDS_PROGRESS_START", "正在复制文件..."},
    {"IDS_ERROR_FINISH", "安装过程中发生错误。安装已取消。模板目录未被更改。"},
    {"IDS_CANCEL_FINISH", "安装已取消。模板目录未被更改。"},
    {"IDS_BROWSE_SELDIR", "所选目录："},
    {"IDS_BROWSE_OK", "选择"},
    {"IDS_BROWSE_CANCEL", "取消"},
    {"IDS_WELCOME_TITLE", "欢迎使用产品安装程序"},
    {"IDS_SETUP_EXISTEDTARGET", "安装目录中包含在安装过程中可能被更改的文件。是否继续？"},
    {"IDS_DESTINATION_PROMPT",
     "请指定模板目录的路径。安装程序将把模板和配置文件安装到指定的目录中。"},
    {"IDS_TEMPLATE_CATALOG", "模板目录："},
    {"IDS_INSTALL_ROLLBACK", "正在撤销更改..."},
    {"IDS_ERROR_NAMECHARSET",
     "分发包 tavikv8.efd 中的某个文件名无法用系统区域设置的字符编码准确表示。未安装任何内容。请在 "
     "UTF-8 区域设置下运行安装程序。"},
    {"IDS_ERROR_KITCHECKSUM",
     "分发包文件 tavikv8.efd 已损坏：它与校验和文件 tavikv8.efd.sha256 不符。请重新下载分发包。"},
    {"IDS_CONSOLE_NODISPLAY", "无法打开任何显示器；安装将在终端中继续。"},
    {"IDS_CONSOLE_USAGE",
     "用法： setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        在当前目录而不是程序所在目录中查找 tavikv8.efd\n"
     "  -L<code>      界面语言，例如 -Lde\n"
     "  -S            不提问，直接安装到建议的或指定的目录\n"
     "  --console     在终端中安装，而不是在窗口中\n"
     "  --target DIR  要安装到的模板目录\n"
     "  --help        显示此帮助\n"
     "  --version     显示程序版本\n"
     "终端安装的退出状态：0 已安装，1 失败并已撤销，2 未能准备（分发包、空间或目录），3 已取消。"},
    {"IDS_CONSOLE_ACCEPT", "按 Enter 接受建议的目录，或输入其他目录（Tab 可补全名称）。"},
    {"IDS_CONSOLE_YESNO", "y/n"},
    {"IDS_CONSOLE_WAITING", "复制无法中断；正在等待其结束..."},
    {"IDS_CONSOLE_DESCRIPTION", "分发包的说明："},
    {"IDS_INSTALL_KEPTBACKUP", "无法放回原处的文件保存在此文件夹中："},
    {"IDS_INSTALL_NOTAFILE",
     "在安装包要安装文件的位置，模板目录中有一个文件夹或特殊文件。它未被改动："},
    {"IDS_INSTALL_BUSY", "另一个安装程序正在向此模板目录安装。请在其完成后重试。"},
    {"IDS_ERROR_TEMPWRITE", "无法解压分发包：临时目录不可写或可用空间不足："},
    {"IDS_RECOVERY_DONE", "之前的一次安装被中断。它对此模板目录所做的更改已撤销："},
    {"IDS_RECOVERY_UNREADABLE", "无法读取一次中断安装的记录，已保持原样："},
    {"IDS_CHECKSUM_DIRECTORY", "分发包的校验和文件是一个目录，而不是文件。未安装任何内容："},
    {"IDS_CHECKSUM_SPECIAL",
     "分发包的校验和文件是管道、设备或套接字，而不是文件。未安装任何内容："},
    {"IDS_CHECKSUM_UNREADABLE",
     "无法读取分发包的校验和文件（没有权限或读取出错）。未安装任何内容："},
    {"IDS_CHECKSUM_BROKENLINK",
     "分发包的校验和文件是一个不指向任何文件的符号链接。未安装任何内容："},
    {"IDS_CHECKSUM_EMPTY", "分发包的校验和文件为空。未安装任何内容："},
    {"IDS_CHECKSUM_NOTSUM", "分发包的校验和文件中没有 SHA-256 校验和行。未安装任何内容："},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kChineseTable, kTexts);
