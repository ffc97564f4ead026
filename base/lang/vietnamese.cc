// Vietnamese texts.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Quay lại"},
    {"IDS_WIZARD_NEXT", "Tiếp >"},
    {"IDS_WIZARD_FINISH", "Hoàn tất"},
    {"IDS_WIZARD_CANCEL", "Hủy"},
    {"IDS_ACCEPT_CANCEL", "Bạn có thực sự muốn hủy cài đặt không?"},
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
    {"IDS_SUCCESS_OPENDESCR", "Mở phần mô tả của gói phân phối"},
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
     "Cách dùng: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        tìm tavikv8.efd trong thư mục hiện tại thay vì bên cạnh chương trình\n"
     "  -L<code>      ngôn ngữ giao diện, ví dụ -Lde\n"
     "  -S            cài đặt không hỏi vào thư mục được đề xuất hoặc được chỉ định\n"
     "  --console     cài đặt trong terminal thay vì trong cửa sổ\n"
     "  --target DIR  thư mục mẫu để cài đặt vào\n"
     "  --help        hiển thị trợ giúp này\n"
     "  --version     hiển thị phiên bản của chương trình\n"
     "Mã thoát của cài đặt trong terminal: 0 đã cài đặt, 1 thất bại và đã hoàn tác, 2 chưa "
     "chuẩn bị được (gói, dung lượng hoặc thư mục), 3 đã hủy."},
    {"IDS_CONSOLE_ACCEPT",
     "Nhấn Enter để chấp nhận thư mục được đề xuất, hoặc nhập thư mục khác (Tab hoàn thành tên)."},
    {"IDS_CONSOLE_YESNO", "c/k"},
    {"IDS_CONSOLE_WAITING", "Không thể ngắt quá trình sao chép; đang chờ nó kết thúc..."},
    {"IDS_CONSOLE_DESCRIPTION", "Mô tả của gói phân phối:"},
    {"IDS_INSTALL_KEPTBACKUP", "Các tệp không thể đưa trở lại chỗ cũ được giữ trong thư mục này:"},
    {"IDS_INSTALL_NOTAFILE",
     "Tại vị trí gói cài đặt một tệp, thư mục mẫu có một thư mục hoặc tệp đặc biệt. Nó được giữ "
     "nguyên:"},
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
};
}  // namespace

DEFINE_MESSAGE_TABLE(kVietnameseTable, kTexts);
