// Vietnamese texts.
#include "base/lang/tables.h"

namespace {
// GetMessage hands these texts out undecorated and unfilled, so markers inside them must survive
// translation: %1, %2 and %3 in IDS_DRYRUN_SUMMARY, {needed} and {free} in IDS_TEMP_SPACE, and the
// "&" in labels. IDS_CONSOLE_YESNO holds "c/k", the initials of the IDS_BUTTON_YES and
// IDS_BUTTON_NO texts, so these three should change together. The usage texts align by spaces: "
// --target DIR  " fills 16 columns, and a description on its own line is indented by 16. None of
// the three usage texts ends with a line break, so whatever joins them has to supply one.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Quay lại"},
    {"IDS_WIZARD_NEXT", "&Tiếp >"},
    {"IDS_WIZARD_FINISH", "&Hoàn tất"},
    {"IDS_WIZARD_CANCEL", "Hủy"},
    {"IDS_ACCEPT_CANCEL", "Bạn có thực sự muốn hủy cài đặt không?"},
    {"IDS_ACCEPT_STOP", "Dừng cài đặt và hoàn tác những gì đã được sao chép?"},
    {"IDS_TITLE_INSTALLER", "Cài đặt cấu hình"},
    {"IDS_PREPARECOPY", "Đang chuẩn bị sao chép..."},
    {"IDS_INSTALL_ERROR", "Lỗi cài đặt"},
    {"IDS_ERROR_NOSOURCE", "Không tìm thấy tệp gói phân phối tavikv8.efd."},
    {"IDS_ERROR_NOTARGET", "Không hỗ trợ cài đặt mẫu vào thư mục hiện tại."},
    {"IDS_ERROR_NOSPACE", "Không đủ dung lượng trống trong thư mục Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Thư mục:"},
    {"IDS_CHOOSEDIR_TITLE", "Chọn thư mục"},
    {"IDR_MAINFRAME", "Cài đặt cấu hình"},
    {"IDS_SETUP_EMPTYTARGET", "Hãy chỉ định đường dẫn đúng đến thư mục mẫu."},
    {"IDS_INSTALL_FINISH", "Đã sao chép xong..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Tệp gói phân phối tavikv8.efd bị hỏng hoặc không dành cho chương trình cài đặt này."},
    {"IDS_DEFPRODUCT", "<Sản phẩm>"},
    {"IDS_DEFPROVIDER", "<Nhà cung cấp>"},
    {"IDS_SUCCESS_FINISH", "Đã cài đặt cấu hình thành công."},
    {"IDS_SUCCESS_OPENDESCR", "&Mở phần mô tả của gói phân phối"},
    {"IDS_PROGRESS_START", "Đang sao chép tệp..."},
    {"IDS_ERROR_FINISH",
     "Đã xảy ra lỗi trong quá trình cài đặt. Cài đặt đã bị hủy. Thư mục mẫu không bị thay đổi."},
    {"IDS_CANCEL_FINISH", "Cài đặt đã bị hủy. Thư mục mẫu không bị thay đổi."},
    {"IDS_BROWSE_SELDIR", "Thư mục đã chọn:"},
    {"IDS_BROWSE_OK", "Chọn"},
    {"IDS_BROWSE_CANCEL", "Hủy"},
    {"IDS_WELCOME_TITLE", "Chào mừng bạn đến với chương trình cài đặt sản phẩm"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Thư mục cài đặt chứa các tệp có thể bị thay đổi trong quá trình cài đặt. Bạn có muốn tiếp "
     "tục không?"},
    {"IDS_DESTINATION_PROMPT",
     "Hãy chỉ định đường dẫn đến thư mục mẫu. Chương trình cài đặt sẽ cài đặt các mẫu và tệp cấu "
     "hình vào thư mục đã chỉ định."},
    {"IDS_TEMPLATE_CATALOG", "Thư mục mẫu:"},
    {"IDS_INSTALL_ROLLBACK", "Đang hoàn tác các thay đổi..."},
    {"IDS_ERROR_NAMECHARSET",
     "Một tên tệp trong gói phân phối tavikv8.efd không thể được ghi chính xác bằng bảng mã ký tự "
     "của thiết lập vùng của hệ thống. Chưa có gì được cài đặt. Hãy chạy chương trình cài đặt với "
     "thiết lập vùng UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Tệp gói phân phối tavikv8.efd bị hỏng: tệp không khớp với tệp tổng kiểm tra "
     "tavikv8.efd.sha256. Hãy tải lại gói phân phối."},
    {"IDS_CONSOLE_NODISPLAY",
     "Không thể mở màn hình nào; quá trình cài đặt tiếp tục trong terminal."},
    {"IDS_CONSOLE_USAGE",
     "Cách dùng: tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "     hoặc: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        tìm tavikv8.efd trong thư mục hiện tại thay vì bên cạnh chương "
     "trình\n"
     "  -S            cài đặt không hỏi vào thư mục được đề xuất hoặc được chỉ định\n"
     "  -L<code>      ngôn ngữ giao diện, ví dụ -Lde; các tùy chọn một chữ cái sau nó "
     "không được đọc, vì vậy -S phải đứng trước\n"
     "  --console     cài đặt trong terminal thay vì trong cửa sổ\n"
     "  --target DIR  thư mục mẫu để cài đặt vào\n"
     "  --kit PATH    tệp gói phân phối cần cài đặt, hoặc thư mục chứa tavikv8.efd\n"
     "  --help        hiển thị trợ giúp này\n"
     "  --version     hiển thị phiên bản của chương trình\n"
     "Khi không có màn hình, việc cài đặt tiếp tục trong terminal; khi không có "
     "terminal để hỏi, cần có -S.\n"
     "Mã thoát của cài đặt trong terminal: 0 đã cài đặt (kể cả khi không ghi được tệp "
     "của trình khởi chạy), 1 thất bại và đã hoàn tác, 2 chưa chuẩn bị được (gói, "
     "dung lượng, thư mục, không có terminal mà không có -S) hoặc gọi sai cách, 3 đã "
     "hủy, 4 một quá trình cài đặt khác vào thư mục đang diễn ra."},
    {"IDS_CONSOLE_ACCEPT",
     "Nhấn Enter để chấp nhận thư mục được đề xuất, hoặc nhập thư mục khác (Tab hoàn thành tên)."},
    {"IDS_CONSOLE_YESNO", "c/k"},
    {"IDS_CONSOLE_DESCRIPTION", "Mô tả của gói phân phối:"},
    {"IDS_INSTALL_KEPTBACKUP", "Các tệp không thể đưa trở lại chỗ cũ được giữ trong thư mục này:"},
    {"IDS_INSTALL_NOTAFILE",
     "Tại vị trí mà gói phân phối cài đặt một tệp, thư mục mẫu có một thư mục hoặc tệp đặc biệt. "
     "Mục này được giữ nguyên:"},
    {"IDS_INSTALL_BUSY",
     "Một quá trình cài đặt khác vào thư mục mẫu này đang diễn ra. Hãy thử lại khi nó hoàn tất."},
    {"IDS_ERROR_TEMPWRITE",
     "Không thể giải nén gói phân phối: thư mục tạm không ghi được hoặc không đủ dung lượng "
     "trống:"},
    {"IDS_RECOVERY_DONE",
     "Một lần cài đặt trước đã bị gián đoạn. Các thay đổi của nó trong thư mục mẫu này đã được "
     "hoàn tác:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Không thể đọc bản ghi của một lần cài đặt bị gián đoạn; nó được giữ nguyên:"},
    {"IDS_RECOVERY_RUNNING", "Đang sửa một lần cài đặt bị gián đoạn trong thư mục mẫu này:"},
    {"IDS_BUTTON_YES", "&Có"},
    {"IDS_BUTTON_NO", "&Không"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "Thư &mục mẫu:"},
    {"IDS_TEMPLATES_UPTODATE", "Các mẫu đã được cập nhật mới nhất."},
    {"IDS_DRYRUN_SUMMARY",
     "Chạy thử, không có gì bị thay đổi: %1 tệp mới, %2 tệp cũ hơn sẽ được thay "
     "thế, %3 tệp sẽ được giữ nguyên (mới bằng hoặc mới hơn)."},
    {"IDS_DRYRUN_WOULDFAIL", "Chạy thử, không có gì bị thay đổi: quá trình cài đặt sẽ thất bại."},
    {"IDS_DRYRUN_NOFOLDER", "Tại vị trí gói cần một thư mục cho tệp này, thư mục mẫu có một tệp:"},
    {"IDS_DRYRUN_NOPERMISSION", "Không có quyền ghi tệp này vào thư mục mẫu:"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     xác định cho từng tệp việc mà cài đặt sẽ làm, không thay "
     "đổi gì\n"
     "  --list        mỗi tệp của gói một dòng, cho biết việc đã làm hoặc sẽ "
     "làm\n"
     "  --json        báo cáo cho script trên đầu ra chuẩn (xem man "
     "tavik-setup)\n"
     "Chạy thử kết thúc với mã thoát mà cài đặt sẽ có."
     " Với --json, 5 thay cho 0 khi không thể ghi báo cáo."},
    {"IDS_UNDO_INCOMPLETE",
     "Không thể hoàn tác mọi thay đổi của lần cài đặt trong thư mục mẫu này. Bản ghi của nó "
     "được giữ lại và chương trình cài đặt sẽ thử lại ở lần khởi động tiếp theo:"},
    {"IDS_UNDO_LEFT",
     "Những đường dẫn này đã bị người khác thay đổi sau khi cài đặt và được giữ nguyên:"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Tùy chọn không xác định:"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Không có terminal để đặt câu hỏi, nên không có gì được cài đặt. Hãy chạy trình "
     "cài đặt với -S để cài đặt không cần hỏi vào thư mục được đề xuất (hoặc thư mục "
     "cho bằng --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Các mẫu đã được cài đặt, nhưng không ghi được tệp này của trình khởi chạy, nên "
     "trình khởi chạy sẽ không tìm thấy chúng:"},
    {"IDS_TEMP_SPACE", "Dung lượng cần: {needed}; còn trống: {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Không thể tạo:"},
    {"IDS_FAILURE_NOPERMISSION", "Không có quyền ghi vào đây:"},
    {"IDS_FAILURE_NOSPACE", "Đĩa không còn chỗ cho tệp này:"},
    {"IDS_FAILURE_FILEFORFOLDER", "Ở nơi cần một thư mục lại là một tệp:"},
    {"IDS_FAILURE_DISKERROR", "Đĩa báo lỗi đọc hoặc ghi tại đây:"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Tệp tổng kiểm tra của gói phân phối là một thư mục, không phải một tệp. Chưa có gì "
     "được cài đặt:"},
    {"IDS_CHECKSUM_SPECIAL",
     "Tệp tổng kiểm tra của gói phân phối là một đường ống, thiết bị hoặc socket, không phải "
     "một tệp. Chưa có gì được cài đặt:"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Không thể đọc tệp tổng kiểm tra của gói phân phối (không có quyền hoặc lỗi đọc). Chưa "
     "có gì được cài đặt:"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Tệp tổng kiểm tra của gói phân phối là một liên kết tượng trưng không trỏ tới tệp nào. "
     "Chưa có gì được cài đặt:"},
    {"IDS_CHECKSUM_EMPTY", "Tệp tổng kiểm tra của gói phân phối trống. Chưa có gì được cài đặt:"},
    {"IDS_CHECKSUM_NOTSUM",
     "Tệp tổng kiểm tra của gói phân phối không chứa dòng tổng kiểm tra SHA-256. Chưa có gì "
     "được cài đặt:"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                tin cậy thêm khóa công khai minisign này khi kiểm tra chữ ký của gói\n"
     "  --require-signature\n"
     "                từ chối gói không có chữ ký bằng khóa tin cậy"},
    {"IDS_SIGNATURE_BAD",
     "Gói phân phối không khớp với chữ ký của nó: gói hoặc tệp chữ ký của gói đã bị thay đổi "
     "sau khi ký. Chưa có gì được cài đặt:"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "Gói phân phối được ký bằng một khóa không nằm trong các khóa tin cậy. Chưa có gì được "
     "cài đặt:"},
    {"IDS_SIGNATURE_MISSING",
     "Gói phân phối không có chữ ký, trong khi quản trị viên yêu cầu phải có. Chưa có gì được "
     "cài đặt:"},
    {"IDS_SIGNATURE_NOKEYS",
     "Cần một gói phân phối đã ký, nhưng chưa cài đặt khóa tin cậy nào, nên không thể tin cậy "
     "chữ ký nào. Chưa có gì được cài đặt:"},
    {"IDS_SIGNATURE_NOTFILE",
     "Tệp chữ ký của gói phân phối là một thư mục, một tệp đặc biệt hoặc một liên kết không "
     "dẫn tới tệp nào, hoặc không đọc được. Chưa có gì được cài đặt:"},
    {"IDS_SIGNATURE_DAMAGED",
     "Tệp chữ ký của gói phân phối không phải là một chữ ký minisign đầy đủ. Chưa có gì được "
     "cài đặt:"},
    {"IDS_TRUSTEDKEY_BAD",
     "Không đọc được tệp khóa tin cậy này, hoặc đó không phải là khóa công khai minisign. Chưa "
     "có gì được cài đặt:"},
    {"IDS_WELCOME_SIGNED", "Được ký bằng khóa tin cậy %1."},
    {"IDS_SETUP_TILDE",
     "Thư mục mẫu chỉ có thể bắt đầu bằng ~ khi đó là thư mục nhà (~ hoặc ~/...). Hãy viết "
     "đường dẫn đầy đủ thay cho:"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Không thể ghi báo cáo cho script ra đầu ra chuẩn:"},
    {"IDS_ICON_ERROR", "Lỗi"},
    {"IDS_ICON_QUESTION", "Câu hỏi"},
};
}  // namespace

// The "vi" entry in base/messages.cc points at this table, so the name must agree with it. Once
// that entry is current, a lookup of "IDS_BUTTON_OK" walks kTexts from the top until the key
// matches and returns "OK" as UTF-16. The pairs need not follow the order of MessageKeys:
// IDS_CONSOLE_USAGE_SIGNATURE comes before IDS_SIGNATURE_BAD here and after IDS_WELCOME_SIGNED
// there. The array has static storage, so pointers to its texts stay valid for the whole run.
DEFINE_MESSAGE_TABLE(kVietnameseTable, kTexts);
