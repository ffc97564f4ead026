// Georgian texts.
// The welcome title ends in a colon: the product and vendor follow it at run time.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< უკან"},
    {"IDS_WIZARD_NEXT", "შემდეგი >"},
    {"IDS_WIZARD_FINISH", "დასრულება"},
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
    {"IDS_ERROR_NAMECHARSET",
     "დისტრიბუტივის tavikv8.efd ფაილის სახელის ზუსტად ჩაწერა სისტემის ლოკალის სიმბოლოთა კოდირებით "
     "შეუძლებელია. არაფერი დაინსტალირდა. გაუშვით საინსტალაციო პროგრამა UTF-8 ლოკალით."},
    {"IDS_ERROR_KITCHECKSUM",
     "დისტრიბუტივის ფაილი tavikv8.efd დაზიანებულია: ის არ შეესაბამება საკონტროლო ჯამის ფაილს "
     "tavikv8.efd.sha256. ჩამოტვირთეთ დისტრიბუტივი ხელახლა."},
    {"IDS_ERROR_NODISPLAY",
     "გრაფიკული ეკრანის გახსნა ვერ მოხერხდა. საინსტალაციო პროგრამას X ეკრანი სჭირდება: "
     "შეამოწმეთ DISPLAY ცვლადი."},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kGeorgianTable, kTexts);
