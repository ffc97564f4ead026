// Simplified Chinese texts.
#include "base/lang/tables.h"

namespace {
// Supplies the Simplified Chinese wording of the installer's window, terminal and script messages,
// keyed by id, as kChineseTable. Shortcut letters follow the words in brackets, as in "完成(&F)",
// because the Chinese words hold no Latin letter to mark. Numbered marks may be set in Chinese
// punctuation but must survive: with A, B and C, "%1：%2（%3）。" becomes "A：B（C）。". File names,
// options and {needed} and {free} stay untranslated, since they have to match exactly. Where a
// literal is split between two Chinese sentences no space is added, unlike in English, while "%3 "
// keeps its space on purpose, before "个文件".
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< 上一步(&B)"},
    {"IDS_WIZARD_NEXT", "下一步(&N) >"},
    {"IDS_WIZARD_FINISH", "完成(&F)"},
    {"IDS_WIZARD_CANCEL", "取消"},
    {"IDS_ACCEPT_CANCEL", "确实要取消安装吗？"},
    {"IDS_ACCEPT_STOP", "要停止安装并撤销已复制的内容吗？"},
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
    {"IDS_SUCCESS_OPENDESCR", "打开分发包的说明(&O)"},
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
    {"IDS_CONSOLE_NODISPLAY", "无法打开图形显示；安装将在终端中继续。"},
    {"IDS_CONSOLE_USAGE",
     "用法： tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     " 或： setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        在当前目录而不是程序所在目录中查找 tavikv8.efd\n"
     "  -S            不提问，直接安装到建议的或指定的目录\n"
     "  -L<code>      界面语言，例如 -Lde；其后的单字母选项不会被读取，因此 -S 须放在它之前\n"
     "  --console     在终端中安装，而不是在窗口中\n"
     "  --target DIR  要安装到的模板目录\n"
     "  --kit PATH    要安装的分发包文件，或包含 tavikv8.efd 的目录\n"
     "  --help        显示此帮助\n"
     "  --version     显示程序版本\n"
     "没有显示器时在终端中继续安装；没有可以提问的终端时需要 -S。\n"
     "终端安装的退出状态：0 已安装（包括启动器文件无法写入的情况），1 失败并已撤销，2 "
     "未能准备（分发包、空间、目录、没有终端且未给 -S）或用法错误，3 "
     "已取消，4 另一个安装程序正在向该目录安装。"},
    {"IDS_CONSOLE_ACCEPT", "按 Enter 接受建议的目录，或输入其他目录（Tab 可补全名称）。"},
    {"IDS_CONSOLE_YESNO", "y/n"},
    {"IDS_CONSOLE_DESCRIPTION", "分发包的说明："},
    {"IDS_INSTALL_KEPTBACKUP", "无法放回原处的文件保存在此文件夹中："},
    {"IDS_INSTALL_NOTAFILE",
     "在分发包要安装文件的位置，模板目录中有一个文件夹或特殊文件。它未被改动："},
    {"IDS_INSTALL_BUSY", "另一个安装程序正在向此模板目录安装。请在其完成后重试。"},
    {"IDS_ERROR_TEMPWRITE", "无法解压分发包：临时目录不可写或可用空间不足："},
    {"IDS_RECOVERY_DONE", "之前的一次安装被中断。它对此模板目录所做的更改已撤销："},
    {"IDS_RECOVERY_UNREADABLE", "无法读取一次中断安装的记录，已保持原样："},
    {"IDS_RECOVERY_RUNNING", "正在修复此模板目录中被中断的安装："},
    {"IDS_BUTTON_YES", "是(&Y)"},
    {"IDS_BUTTON_NO", "否(&N)"},
    {"IDS_BUTTON_OK", "确定"},
    {"IDS_WELCOME_PATTERN", "%1：%2（%3）。"},
    {"IDS_WIZARD_DIRECTORY", "模板目录(&T)："},
    {"IDS_TEMPLATES_UPTODATE", "模板已是最新。"},
    {"IDS_DRYRUN_SUMMARY",
     "试运行，未做任何更改：%1 个新文件，%2 个较旧的文件将被替换，%3 "
     "个文件将保持不变（同样新或更新）。"},
    {"IDS_DRYRUN_WOULDFAIL", "试运行，未做任何更改：安装将会失败。"},
    {"IDS_DRYRUN_NOFOLDER", "在安装包需要为此文件建立文件夹的位置，模板目录中有一个文件："},
    {"IDS_DRYRUN_NOPERMISSION", "没有将此文件写入模板目录的权限："},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     为每个文件判断安装将做什么，不做任何更改\n"
     "  --list        安装包的每个文件一行，说明已做或将做的操作\n"
     "  --json        在标准输出上给脚本的报告（参见 man tavik-setup）\n"
     "试运行以安装将会得到的退出状态结束。"
     "使用 --json 时，若无法写入报告，则以 5 代替 0。"},
    {"IDS_UNDO_INCOMPLETE",
     "安装对此模板目录所做的更改未能全部撤销。其记录已保留，安装程序将在下次启动时重试："},
    {"IDS_UNDO_LEFT", "安装之后这些路径已被他人更改，已保持原样："},
    {"IDS_CONSOLE_UNKNOWNOPTION", "未知选项："},
    {"IDS_CONSOLE_NOTERMINAL",
     "没有可以提问的终端，因此未安装任何内容。请使用 -S "
     "运行安装程序，以便不经提问安装到建议的目录（或 --target 指定的目录）。"},
    {"IDS_LAUNCHER_UNWRITTEN", "模板已安装，但无法写入此启动器文件，因此启动器将找不到它们："},
    {"IDS_TEMP_SPACE", "所需空间：{needed}；可用：{free}。"},
    {"IDS_FAILURE_CANNOTCREATE", "无法创建："},
    {"IDS_FAILURE_NOPERMISSION", "没有在此处写入的权限："},
    {"IDS_FAILURE_NOSPACE", "磁盘上已没有空间存放此文件："},
    {"IDS_FAILURE_FILEFORFOLDER", "需要目录的位置上是一个文件："},
    {"IDS_FAILURE_DISKERROR", "磁盘在此处报告了读写错误："},
    {"IDS_CHECKSUM_DIRECTORY", "分发包的校验和文件是一个目录，而不是文件。未安装任何内容："},
    {"IDS_CHECKSUM_SPECIAL",
     "分发包的校验和文件是管道、设备或套接字，而不是文件。未安装任何内容："},
    {"IDS_CHECKSUM_UNREADABLE",
     "无法读取分发包的校验和文件（没有权限或读取出错）。未安装任何内容："},
    {"IDS_CHECKSUM_BROKENLINK",
     "分发包的校验和文件是一个不指向任何文件的符号链接。未安装任何内容："},
    {"IDS_CHECKSUM_EMPTY", "分发包的校验和文件为空。未安装任何内容："},
    {"IDS_CHECKSUM_NOTSUM", "分发包的校验和文件中没有 SHA-256 校验和行。未安装任何内容："},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                检查分发包签名时也信任此 minisign 公钥\n"
     "  --require-signature\n"
     "                拒绝没有受信任密钥签名的分发包"},
    {"IDS_SIGNATURE_BAD", "分发包与其签名不符：分发包或其签名文件在签名后被更改。未安装任何内容："},
    {"IDS_SIGNATURE_UNTRUSTED", "分发包使用的签名密钥不在受信任的密钥之中。未安装任何内容："},
    {"IDS_SIGNATURE_MISSING", "分发包没有签名，而管理员要求必须签名。未安装任何内容："},
    {"IDS_SIGNATURE_NOKEYS", "要求使用已签名的分发包，但没有安装任何受信任的密钥，因此无法信任任何签名。未安装任何内容："},
    {"IDS_SIGNATURE_NOTFILE", "分发包的签名文件是目录、特殊文件或不指向任何文件的链接，或者无法读取。未安装任何内容："},
    {"IDS_SIGNATURE_DAMAGED", "分发包的签名文件不是完整的 minisign 签名。未安装任何内容："},
    {"IDS_TRUSTEDKEY_BAD", "无法读取此受信任密钥文件，或者它不是 minisign 公钥。未安装任何内容："},
    {"IDS_WELCOME_SIGNED", "已使用受信任的密钥 %1 签名。"},
    {"IDS_SETUP_TILDE",
     "模板目录只有在表示主目录时才能以 ~ 开头（~ 或 ~/...）。请写出完整路径，以代替："},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "无法将给脚本的报告写入标准输出："},
    {"IDS_ICON_ERROR", "错误"},
    {"IDS_ICON_QUESTION", "问题"},
};
}  // namespace

// Only the table name and the array are passed on; no language code appears in this file, so the
// choice of this table for a code is made elsewhere. The array and its literals have static
// storage and last for the whole run, so nothing here has to be freed. The rows carry the same ids
// in the same order as the English and French ones, which makes it easy to compare the files side
// by side. Keep that order when adding a row, and add the id to the other languages too.
DEFINE_MESSAGE_TABLE(kChineseTable, kTexts);
