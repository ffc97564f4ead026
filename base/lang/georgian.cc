// Georgian texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
// Pairs message ids with their Georgian texts for the macro at the end of the file, which takes
// the array by name. An id is a plain string, so the compiler does not notice a misspelt or
// repeated one. Adjacent literals inside one entry join with nothing between them, which is why a
// wrapped piece ends in a space: without it, the last word of one piece would run into the first
// word of the next. A missing comma after the id would join id and text into one string in the
// same way.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< უკან"},
    {"IDS_WIZARD_NEXT", "შემდეგი >"},
    {"IDS_WIZARD_FINISH", "მზადაა"},
    {"IDS_WIZARD_CANCEL", "გაუქმება"},
    {"IDS_ACCEPT_CANCEL", "ნამდვილად გსურთ ინსტალაციის გაუქმება?"},
    {"IDS_TITLE_INSTALLER", "კონფიგურაციის ინსტალაცია"},
    {"IDS_PREPARECOPY", "კოპირებისთვის მომზადება..."},
    {"IDS_INSTALL_ERROR", "ინსტალაციის შეცდომა"},
    {"IDS_ERROR_NOSOURCE", "დისტრიბუტივის ფაილი tavikv8.efd ვერ მოიძებნა."},
    {"IDS_ERROR_NOTARGET", "შაბლონების ინსტალაცია მიმდინარე კატალოგში მხარდაჭერილი არ არის."},
    {"IDS_ERROR_NOSPACE", "Temp კატალოგში საკმარისი თავისუფალი ადგილი არ არის."},
    {"IDS_CHOOSEDIR_FOLDER", "&საქაღალდე:"},
    {"IDS_CHOOSEDIR_TITLE", "აირჩიეთ კატალოგი"},
    {"IDR_MAINFRAME", "კონფიგურაციის ინსტალაცია"},
    {"IDS_SETUP_EMPTYTARGET", "მიუთითეთ შაბლონების კატალოგის სწორი გზა."},
    {"IDS_INSTALL_FINISH", "კოპირება დასრულდა..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "დისტრიბუტივის ფაილი tavikv8.efd დაზიანებულია ან არ არის განკუთვნილი ამ საინსტალაციო "
     "პროგრამისთვის."},
    {"IDS_DEFPRODUCT", "<პროდუქტი>"},
    {"IDS_DEFPROVIDER", "<მომწოდებელი>"},
    {"IDS_SUCCESS_FINISH", "კონფიგურაცია წარმატებით დაინსტალირდა."},
    {"IDS_SUCCESS_OPENDESCR", "დისტრიბუტივის აღწერის გახსნა"},
    {"IDS_PROGRESS_START", "მიმდინარეობს ფაილების კოპირება..."},
    {"IDS_ERROR_FINISH",
     "ინსტალაციის პროცესში მოხდა შეცდომა. ინსტალაცია გაუქმდა. შაბლონების კატალოგი არ შეცვლილა."},
    {"IDS_CANCEL_FINISH", "ინსტალაცია გაუქმდა. შაბლონების კატალოგი არ შეცვლილა."},
    {"IDS_BROWSE_SELDIR", "არჩეული კატალოგი:"},
    {"IDS_BROWSE_OK", "არჩევა"},
    {"IDS_BROWSE_CANCEL", "გაუქმება"},
    {"IDS_WELCOME_TITLE", "კეთილი იყოს თქვენი მობრძანება! ეს პროგრამა დააინსტალირებს პროდუქტს:"},
    {"IDS_SETUP_EXISTEDTARGET",
     "ინსტალაციის კატალოგი შეიცავს ფაილებს, რომლებიც შეიძლება შეიცვალოს ინსტალაციის პროცესში. "
     "გსურთ გაგრძელება?"},
    {"IDS_DESTINATION_PROMPT",
     "მიუთითეთ შაბლონების კატალოგის გზა. საინსტალაციო პროგრამა დააინსტალირებს შაბლონებსა და "
     "კონფიგურაციის ფაილებს მითითებულ კატალოგში."},
    {"IDS_TEMPLATE_CATALOG", "შაბლონების კატალოგი:"},
    {"IDS_INSTALL_ROLLBACK", "ცვლილებები უქმდება..."},
    {"IDS_CONSOLE_NODISPLAY", "ეკრანის გახსნა ვერ ხერხდება; ინსტალაცია ტერმინალში გრძელდება."},
    {"IDS_CONSOLE_USAGE",
     "გამოყენება: setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        tavikv8.efd-ის ძებნა მიმდინარე კატალოგში და არა პროგრამის გვერდით\n"
     "  -L<code>      ინტერფეისის ენა, მაგალითად -Lde\n"
     "  -S            ინსტალაცია შეკითხვების გარეშე შემოთავაზებულ ან მითითებულ კატალოგში\n"
     "  --console     ინსტალაცია ტერმინალში ფანჯრის ნაცვლად\n"
     "  --target DIR  შაბლონების კატალოგი, სადაც ინსტალაცია ხდება\n"
     "  --help        ამ დახმარების ჩვენება\n"
     "  --version     პროგრამის ვერსიის ჩვენება\n"
     "ტერმინალში ინსტალაციის გამოსვლის კოდი: 0 დაინსტალირდა, 1 ვერ შესრულდა და გაუქმდა, 2 ვერ "
     "მომზადდა (პაკეტი, ადგილი ან კატალოგი), 3 გაუქმდა."},
    {"IDS_CONSOLE_ACCEPT",
     "დააჭირეთ Enter-ს შემოთავაზებული კატალოგის მისაღებად, ან შეიყვანეთ სხვა (Tab ავსებს სახელებს)."},
    {"IDS_CONSOLE_YESNO", "კ/ა"},
    {"IDS_CONSOLE_WAITING", "კოპირების შეწყვეტა შეუძლებელია; ველოდებით მის დასრულებას..."},
    {"IDS_CONSOLE_DESCRIPTION", "დისტრიბუტივის აღწერა:"},
};
}  // namespace

// The macro has to follow the array because it names kTexts, and it stands outside the unnamed
// namespace. That namespace gives kTexts internal linkage, so the other language files can reuse
// the name, while kGeorgianTable is what sets this table apart. In the usage text, the option
// words, DIR and the file name tavikv8.efd stay in Latin letters because the user types or looks
// for them exactly so. The exit codes in its last sentence, 0 to 3, are numbers that scripts can
// test, so a change of wording must keep each number with its meaning.
DEFINE_MESSAGE_TABLE(kGeorgianTable, kTexts);
