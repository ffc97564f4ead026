// Armenian texts.
// Sentences end with the Armenian full stop and questions carry the Armenian question
// mark on the stressed word. The welcome title ends in the Armenian apposition mark
// because the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
// Two marks here look alike but are different characters: the Armenian full stop "։" closes a
// sentence, while the plain colon ":" leads on to something. IDS_ERROR_TEMPWRITE ends in the plain
// colon because Prepare adds a line break and the temporary directory after it, whereas
// IDS_ERROR_NOSPACE is shown alone and ends in the full stop. IDS_ACCEPT_CANCEL must stay a
// question to which Yes means cancel, since ConfirmCancel destroys the window on Yes. The letters
// in IDS_CONSOLE_YESNO are the initials of the words in IDS_BUTTON_YES and IDS_BUTTON_NO, so these
// three rows belong together.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Հետ"},
    {"IDS_WIZARD_NEXT", "&Առաջ >"},
    {"IDS_WIZARD_FINISH", "&Ավարտել"},
    {"IDS_WIZARD_CANCEL", "Չեղարկել"},
    {"IDS_ACCEPT_CANCEL", "Իսկապե՞ս ցանկանում եք չեղարկել տեղադրումը։"},
    {"IDS_TITLE_INSTALLER", "Կոնֆիգուրացիայի տեղադրում"},
    {"IDS_PREPARECOPY", "Պատճենման նախապատրաստում..."},
    {"IDS_INSTALL_ERROR", "Տեղադրման սխալ"},
    {"IDS_ERROR_NOSOURCE", "Բաշխման փաթեթի tavikv8.efd ֆայլը չի գտնվել։"},
    {"IDS_ERROR_NOTARGET", "Ձևանմուշներն ընթացիկ պանակում տեղադրելը չի աջակցվում։"},
    {"IDS_ERROR_NOSPACE", "Temp պանակում բավարար ազատ տեղ չկա։"},
    {"IDS_CHOOSEDIR_FOLDER", "&Թղթապանակ:"},
    {"IDS_CHOOSEDIR_TITLE", "Ընտրեք պանակը"},
    {"IDR_MAINFRAME", "Կոնֆիգուրացիայի տեղադրում"},
    {"IDS_SETUP_EMPTYTARGET", "Նշեք ձևանմուշների պանակի ճիշտ ուղին։"},
    {"IDS_INSTALL_FINISH", "Պատճենումն ավարտված է..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Բաշխման փաթեթի tavikv8.efd ֆայլը վնասված է կամ նախատեսված չէ այս տեղադրման ծրագրի համար։"},
    {"IDS_DEFPRODUCT", "<Արտադրանք>"},
    {"IDS_DEFPROVIDER", "<Մատակարար>"},
    {"IDS_SUCCESS_FINISH", "Կոնֆիգուրացիան հաջողությամբ տեղադրվեց։"},
    {"IDS_SUCCESS_OPENDESCR", "Բացել փաթեթի նկարագրությունը"},
    {"IDS_PROGRESS_START", "Ֆայլերը պատճենվում են..."},
    {"IDS_ERROR_FINISH",
     "Տեղադրման ընթացքում սխալ է տեղի ունեցել։ Տեղադրումը չեղարկվել է։ Ձևանմուշների պանակը չի "
     "փոփոխվել։"},
    {"IDS_CANCEL_FINISH", "Տեղադրումը չեղարկվել է։ Ձևանմուշների պանակը չի փոփոխվել։"},
    {"IDS_BROWSE_SELDIR", "Ընտրված պանակ:"},
    {"IDS_BROWSE_OK", "Ընտրել"},
    {"IDS_BROWSE_CANCEL", "Չեղարկել"},
    {"IDS_WELCOME_TITLE", "Բարի գալուստ տեղադրման ծրագիր։ Տեղադրվող արտադրանքը՝"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Տեղադրման պանակը պարունակում է ֆայլեր, որոնք կարող են փոփոխվել տեղադրման ընթացքում։ "
     "Ցանկանո՞ւմ եք շարունակել։"},
    {"IDS_DESTINATION_PROMPT",
     "Նշեք ձևանմուշների պանակի ուղին։ Տեղադրման ծրագիրը ձևանմուշներն ու կոնֆիգուրացիայի ֆայլերը "
     "կտեղադրի նշված պանակում։"},
    {"IDS_TEMPLATE_CATALOG", "Ձևանմուշների պանակ:"},
    {"IDS_INSTALL_ROLLBACK", "Փոփոխությունները չեղարկվում են..."},
    {"IDS_ERROR_NAMECHARSET",
     "Բաշխման փաթեթի tavikv8.efd ֆայլերից մեկի անունը հնարավոր չէ ճշգրիտ գրել համակարգի "
     "տեղայնացման կարգավորումների նիշերի կոդավորմամբ։ Ոչինչ չի տեղադրվել։ Գործարկեք տեղադրման "
     "ծրագիրը UTF-8 տեղայնացմամբ։"},
    {"IDS_ERROR_KITCHECKSUM",
     "Բաշխման փաթեթի tavikv8.efd ֆայլը վնասված է. այն չի համապատասխանում tavikv8.efd.sha256 "
     "ստուգիչ գումարի ֆայլին։ Կրկին ներբեռնեք բաշխման փաթեթը։"},
    {"IDS_CONSOLE_NODISPLAY",
     "Հնարավոր չէ բացել որևէ էկրան, տեղադրումը շարունակվում է տերմինալում։"},
    {"IDS_CONSOLE_USAGE",
     "Օգտագործում՝ setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        փնտրել tavikv8.efd-ն ընթացիկ պանակում, ոչ թե ծրագրի կողքին\n"
     "  -L<code>      միջերեսի լեզուն, օրինակ՝ -Lde\n"
     "  -S            տեղադրել առանց հարցերի առաջարկված կամ նշված պանակում\n"
     "  --console     տեղադրել տերմինալում՝ պատուհանի փոխարեն\n"
     "  --target DIR  ձևանմուշների պանակը, որտեղ պետք է տեղադրել\n"
     "  --help        ցույց տալ այս օգնությունը\n"
     "  --version     ցույց տալ ծրագրի տարբերակը\n"
     "Տերմինալում տեղադրման ելքի կոդը՝ 0 տեղադրված է, 1 ձախողվել է և չեղարկվել, 2 "
     "նախապատրաստված չէ (փաթեթ, տեղ կամ պանակ), 3 չեղարկված է։"},
    {"IDS_CONSOLE_ACCEPT",
     "Սեղմեք Enter՝ առաջարկված պանակն ընդունելու համար, կամ մուտքագրեք այլ պանակ (Tab-ը "
     "լրացնում է անունները)։"},
    {"IDS_CONSOLE_YESNO", "ա/ո"},
    {"IDS_CONSOLE_WAITING", "Պատճենումը հնարավոր չէ ընդհատել, սպասում ենք դրա ավարտին..."},
    {"IDS_CONSOLE_DESCRIPTION", "Փաթեթի նկարագրությունը՝"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Այն ֆայլերը, որոնք հնարավոր չեղավ վերադարձնել իրենց տեղը, պահպանված են այս պանակում:"},
    {"IDS_INSTALL_NOTAFILE",
     "Այնտեղ, որտեղ փաթեթը ֆայլ է տեղադրում, ձևանմուշների պանակում կա պանակ կամ հատուկ ֆայլ։ Այն "
     "մնացել է անփոփոխ:"},
    {"IDS_INSTALL_BUSY",
     "Ձևանմուշների այս պանակում արդեն ընթանում է մեկ այլ տեղադրում։ Կրկին փորձեք, երբ այն "
     "ավարտվի։"},
    {"IDS_ERROR_TEMPWRITE",
     "Չհաջողվեց բացել բաշխման փաթեթը. ժամանակավոր պանակում հնարավոր չէ գրել, կամ այնտեղ բավարար "
     "ազատ տեղ չկա:"},
    {"IDS_RECOVERY_DONE",
     "Նախորդ տեղադրումն ընդհատվել է։ Դրա կատարած փոփոխությունները ձևանմուշների այս պանակում "
     "չեղարկվել են:"},
    {"IDS_RECOVERY_UNREADABLE",
     "Ընդհատված տեղադրման գրառումը հնարավոր չեղավ կարդալ, և այն թողնվել է անփոփոխ:"},
    {"IDS_BUTTON_YES", "&Այո"},
    {"IDS_BUTTON_NO", "&Ոչ"},
    {"IDS_BUTTON_OK", "Լավ"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)։"},
    {"IDS_WIZARD_DIRECTORY", "&Ձևանմուշների պանակ:"},
};
}  // namespace

// The rows sit in an unnamed namespace, which lets another language file use the name kTexts as
// well; the table name given here has to differ from file to file. The array has no written
// length, so a row can be added without changing a count. In the usage text the option words stay
// in Latin letters because ParseCommandLine compares them byte by byte, and spaces bring each
// option's description to column 16: "  --target DIR  " is 2 + 12 + 2.
DEFINE_MESSAGE_TABLE(kArmenianTable, kTexts);
