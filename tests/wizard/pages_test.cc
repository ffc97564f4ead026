// The pages and the message box with the real toolkit.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/gui_test_util.h"
#include "wizard/dir_select_page.h"
#include "wizard/message_box.h"
#include "wizard/message_page.h"
#include "wizard/pictures.h"
#include "wizard/progress_page.h"

namespace {

// Gives a catalogue text as UTF-8, the encoding GTK hands back, in whatever language is current at
// the call; call it again after switching languages.
std::string Msg(const char* key) { return Utf16ToUtf8(GetMessage(key)); }

// gtk_label_get_text leaves out the mnemonic underscore, so expected texts carry none. The label
// owns the returned string; the copy stays valid after the label changes or dies.
std::string LabelText(GtkWidget* label) { return gtk_label_get_text(GTK_LABEL(label)); }

// Gives each test an English interface and a toplevel holding an empty GtkFixed, into which the
// page under test puts its widgets. The window is not shown here; a test that needs real
// allocations shows it itself.
class PagesTest : public testing::Test {
 protected:
  void SetUp() override {
    InitToolkitForTests();
    // The current language is shared by the whole process and pages take their captions while
    // being constructed, so it has to be set before a test builds a page.
    SetCurrentLanguage(FindLanguage("en"));
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    fixed_ = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window_), fixed_);
    side_ = CreateSidePicture();
  }
  void TearDown() override {
    // Runs after the test body, so a page declared there is already gone. Destroying the toplevel
    // destroys fixed_ and the widgets still in it.
    gtk_widget_destroy(window_);
    // Drops the reference that CreateSidePicture gave the fixture.
    g_object_unref(side_);
    // Puts English back even when a failed ASSERT left the test body early.
    // DirectoryPageTextsFollowTheLanguage relies on this, as it never switches back itself.
    SetCurrentLanguage(FindLanguage("en"));
  }
  GtkWidget* window_;
  GtkWidget* fixed_;
  GdkPixbuf* side_;
};

TEST_F(PagesTest, PicturesHaveTheirLayoutSizes) {
  EXPECT_EQ(gdk_pixbuf_get_width(side_), 158);
  EXPECT_EQ(gdk_pixbuf_get_height(side_), 286);
  GdkPixbuf* icon = CreateIconPicture();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 256);
  EXPECT_EQ(gdk_pixbuf_get_height(icon), 256);
  g_object_unref(icon);
}

TEST_F(PagesTest, MessagePageShowsPictureAndWrappingText) {
  MessagePage page(fixed_, side_, u"Hello, \u043C\u0438\u0440");
  // ASSERT rather than EXPECT, because the lines below index the vector and would run past its end
  // if a widget were missing.
  ASSERT_EQ(page.widgets.size(), 2u);
  EXPECT_EQ(page.widgets[0], page.image);
  EXPECT_EQ(page.widgets[1], page.textLabel);
  EXPECT_EQ(PositionIn(fixed_, page.image), (Point{0, 0}));
  EXPECT_EQ(PositionIn(fixed_, page.textLabel), (Point{170, 10}));
  // The text starts at x 170 and is 318 wide, so it ends at 488, the same right edge that the
  // directory page's browse button has to meet.
  EXPECT_EQ(SizeRequest(page.textLabel), (Point{318, 250}));
  EXPECT_TRUE(gtk_label_get_line_wrap(GTK_LABEL(page.textLabel)));
  // Alignments run from 0 to 1, so starting at -1 makes the checks fail if the call fills nothing
  // in.
  float xalign = -1, yalign = -1;
  gtk_misc_get_alignment(GTK_MISC(page.textLabel), &xalign, &yalign);
  EXPECT_EQ(xalign, 0);
  EXPECT_EQ(yalign, 0);
  EXPECT_EQ(LabelText(page.textLabel), "Hello, \u043C\u0438\u0440");
  // Created hidden: the controller shows pages.
  EXPECT_FALSE(gtk_widget_get_visible(page.textLabel));
}

TEST_F(PagesTest, SuccessPageStartsTickedAndRemembersTheUsersChoice) {
  SuccessFinalPage page(fixed_, side_, GetMessage("IDS_SUCCESS_FINISH"));
  ASSERT_EQ(page.widgets.size(), 3u);
  EXPECT_EQ(page.widgets[2], page.checkButton);
  EXPECT_EQ(PositionIn(fixed_, page.checkButton), (Point{170, 170}));
  EXPECT_EQ(std::string(gtk_button_get_label(GTK_BUTTON(page.checkButton))),
            "_Open description of distribution package");
  // Alt+O ticks and unticks it, as Alt+F reaches Finish.
  GtkWidget* caption = gtk_bin_get_child(GTK_BIN(page.checkButton));
  // GTK stores the mnemonic key in lower case, so the capital "O" of the caption is compared as
  // 'o'.
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(caption)), static_cast<guint>('o'));
  EXPECT_EQ(LabelText(page.textLabel), "Configuration installed successfully.");
  EXPECT_TRUE(page.IsOpenDescriptionChecked());
  // Emits the button's clicked signal, which toggles a check button just as a real click does.
  gtk_button_clicked(GTK_BUTTON(page.checkButton));
  EXPECT_FALSE(page.IsOpenDescriptionChecked());
}

TEST_F(PagesTest, DirectoryPageLayoutAndEntryRoundTrip) {
  DirSelectPage page(fixed_, side_);
  ASSERT_EQ(page.widgets.size(), 5u);
  EXPECT_EQ(page.widgets[0], page.image);
  EXPECT_EQ(page.widgets[1], page.promptLabel);
  EXPECT_EQ(page.widgets[2], page.captionLabel);
  EXPECT_EQ(page.widgets[3], page.entry);
  EXPECT_EQ(page.widgets[4], page.browseButton);
  // Packed by the toolkit in a column beside the picture: prompt, caption,
  // then the entry and "..." side by side at the foot, above the buttons.
  EXPECT_EQ(PositionIn(fixed_, page.column), (Point{170, 10}));
  // Positions and sizes inside the column are worked out by GTK, so they can be read only after
  // the window has a size, the widgets are shown and the layout has run.
  gtk_window_resize(GTK_WINDOW(window_), 500, 360);
  gtk_widget_show(fixed_);
  // Pages are created with their widgets hidden; the test does here what the controller does in
  // the program.
  for (GtkWidget* widget : page.widgets) gtk_widget_show(widget);
  page.OnShow();
  gtk_widget_show(window_);
  // Lets the main loop handle the queued resize and map events. Until then the allocations read
  // below would not be the final ones.
  IterateUntil([] { return !gtk_events_pending(); });
  const GtkAllocation prompt = page.promptLabel->allocation,
                      caption = page.captionLabel->allocation, entry = page.entry->allocation,
                      browse = page.browseButton->allocation;
  EXPECT_EQ(prompt.x, 170);
  EXPECT_EQ(prompt.y, 10);
  // Label heights depend on the font, so only the order from top to bottom is checked; the exact
  // vertical figure is the entry's foot at 305.
  EXPECT_LE(prompt.y + prompt.height, caption.y);
  EXPECT_EQ(caption.x, 170);
  EXPECT_LE(caption.y + caption.height, entry.y);
  EXPECT_EQ(entry.x, 170);
  EXPECT_EQ(entry.y, browse.y);
  // Worked from the right edge: the button ends at 488 and is 30 wide, so it starts at 458; less
  // the gap of 10 the entry ends at 448, which from x 170 makes it 278 wide.
  EXPECT_EQ(entry.x + entry.width + 10, browse.x);
  EXPECT_EQ(browse.width, 30);
  EXPECT_EQ(browse.x + browse.width, 488);
  EXPECT_EQ(entry.y + entry.height, 305);
  EXPECT_EQ(LabelText(page.promptLabel), Msg("IDS_DESTINATION_PROMPT"));
  EXPECT_EQ(LabelText(page.captionLabel), "Template directory:");
  EXPECT_EQ(std::string(gtk_button_get_label(GTK_BUTTON(page.browseButton))), "...");
  // The label names the entry and gives it Alt+T; "..." is named for what it
  // does, the picture is described.
  EXPECT_EQ(gtk_label_get_mnemonic_widget(GTK_LABEL(page.captionLabel)), page.entry);
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(page.captionLabel)), static_cast<guint>('t'));
  struct {
    GtkWidget* widget;
    const char* name;
  } named[] = {{page.entry, "Template directory:"},
               {page.browseButton, "Choose Directory"},
               {page.image, "Installing configuration"}};
  for (const auto& n : named) {
    // EXPECT_STREQ compares the characters, not the pointers, and reports a null name as a failure
    // instead of crashing.
    EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(n.widget)), n.name);
  }

  EXPECT_EQ(page.GetDirectory(), u"");
  page.SetDirectory(u"/home/\u00FC/\u6A21\u677F\\x");
  EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(page.entry))), "/home/\u00FC/\u6A21\u677F\\x");
  EXPECT_EQ(page.GetDirectory(), u"/home/\u00FC/\u6A21\u677F\\x");  // "\" stays here
}

// Picks the folder chooser out of the toplevel windows, so that a watch does not act on the
// wizard's own window.
bool IsFolderChooser(GtkWidget* window) { return GTK_IS_FILE_CHOOSER_DIALOG(window); }

TEST_F(PagesTest, DirectoryPageTextsFollowTheLanguage) {
  // Must come before the page is built, since the captions are taken at construction.
  SetCurrentLanguage(FindLanguage("de"));
  DirSelectPage page(fixed_, side_);
  EXPECT_EQ(LabelText(page.captionLabel), "Vorlagenverzeichnis:");
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(page.captionLabel)), static_cast<guint>('v'));
  EXPECT_EQ(LabelText(page.promptLabel), Msg("IDS_DESTINATION_PROMPT"));
  // The folder chooser speaks the language too, and stays on the wizard.
  std::string title;
  std::vector<std::string> captions;
  GtkWindow* owner = nullptr;
  // The watch has to be in place before Browse is called, because Browse returns only once the
  // chooser has been answered. The handler copies out what the checks need, as the chooser's
  // widgets may not be used afterwards.
  WindowWatch watch(IsFolderChooser, [&](GtkWidget* chooser) {
    title = gtk_window_get_title(GTK_WINDOW(chooser));
    owner = gtk_window_get_transient_for(GTK_WINDOW(chooser));
    GList* buttons =
        gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(chooser))));
    for (GList* b = buttons; b; b = b->next) {
      captions.push_back(gtk_button_get_label(GTK_BUTTON(b->data)));
    }
    // The list nodes belong to the caller, the buttons to the dialog, so only the list is freed.
    g_list_free(buttons);
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
  });
  page.Browse();
  ASSERT_TRUE(watch.acted());
  EXPECT_EQ(title, Msg("IDS_CHOOSEDIR_TITLE"));
  EXPECT_EQ(owner, GTK_WINDOW(window_));
  std::vector<std::string> expected = {Msg("IDS_BROWSE_CANCEL"), Msg("IDS_BROWSE_OK")};
  // The order of the buttons is not under test here, so both lists are sorted before they are
  // compared.
  std::sort(captions.begin(), captions.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(captions, expected);
}

// "&" marks the mnemonic in the catalogue; the toolkit wants "_", and a
// screen reader neither, nor the "(&N)" that Chinese captions append.
TEST(MnemonicCaptionTest, CatalogueMarksBecomeToolkitMnemonics) {
  // caption is the form given to GTK, plain the one for a screen reader. In the Chinese case the
  // whole "(_N)" goes from the plain form but the " >" after it stays; a caption without a mark,
  // such as "Cancel", is the same in both.
  struct Case {
    const char* language;
    const char* key;
    const char* caption;
    const char* plain;
  } cases[] = {
      {"en", "IDS_WIZARD_NEXT", "_Next >", "Next >"},
      {"en", "IDS_WIZARD_CANCEL", "Cancel", "Cancel"},
      {"zh", "IDS_WIZARD_NEXT", "\u4E0B\u4E00\u6B65(_N) >", "\u4E0B\u4E00\u6B65 >"},
      {"ka", "IDS_BUTTON_YES", "_\u10D9\u10D8", "\u10D9\u10D8"},
      {"el", "IDS_BUTTON_NO", "\u038C_\u03C7\u03B9", "\u038C\u03C7\u03B9"},
  };
  for (const Case& c : cases) {
    SetCurrentLanguage(FindLanguage(c.language));
    EXPECT_EQ(MnemonicCaption(c.key), c.caption) << c.language << " " << c.key;
    EXPECT_EQ(PlainCaption(c.key), c.plain) << c.language << " " << c.key;
  }
  // This test has no fixture to restore the language, so it does so itself. The loop uses EXPECT
  // only, so a failed case still reaches this line.
  SetCurrentLanguage(FindLanguage("en"));
}

TEST_F(PagesTest, BrowseAcceptedPutsTheChosenFolderIntoTheEntry) {
  TempDir dir;
  DirSelectPage page(fixed_, side_);
  // Gives the entry a text that the chosen folder must replace, so the final check cannot pass on
  // an untouched entry.
  page.SetDirectory(u"typed");
  // Declared outside the handler that fills it, because the second watch has to go on working
  // after that handler has returned.
  std::unique_ptr<WindowWatch> accept;
  WindowWatch watch(IsFolderChooser, [&](GtkWidget* chooser) {
    EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(chooser)),
              GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
    EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(chooser)));
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), dir.path().c_str());
    // The chooser changes folder asynchronously; accept once it is there.
    std::string wanted = dir.path();
    // The second watch is polled until the chooser reports the wanted folder, and only then
    // accepts. It captures the path by value, since the handler's local string is gone by the time
    // the predicate runs.
    accept = std::make_unique<WindowWatch>(
        [wanted](GtkWidget* w) {
          if (!GTK_IS_FILE_CHOOSER_DIALOG(w)) return false;
          // Returns a newly allocated string, or null while nothing is selected; g_free accepts
          // both.
          gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(w));
          bool there = name && wanted == name;
          g_free(name);
          return there;
        },
        [](GtkWidget* w) { gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_ACCEPT); });
  });
  // Goes through the button's signal, where the other chooser tests call Browse directly.
  gtk_button_clicked(GTK_BUTTON(page.browseButton));
  EXPECT_TRUE(watch.acted());
  // accept is still null if the first watch never saw a chooser, so the pointer is tested before
  // it is used.
  EXPECT_TRUE(accept && accept->acted());
  EXPECT_EQ(Utf16ToUtf8(page.GetDirectory()), dir.path());  // absolute, no trailing "/"
}

TEST_F(PagesTest, BrowseCancelledOrClosedKeepsTheTypedText) {
  DirSelectPage page(fixed_, side_);
  // The Cancel button and closing the window reach the dialog as different responses; both must
  // leave the entry alone.
  for (int response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_DELETE_EVENT}) {
    page.SetDirectory(u"/typed/by/user");
    WindowWatch watch(IsFolderChooser, [&](GtkWidget* chooser) {
      // Points the chooser at a folder other than the typed one, so that taking its folder in
      // spite of the response would show up in the entry.
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), "/");
      gtk_dialog_response(GTK_DIALOG(chooser), response);
    });
    page.Browse();
    EXPECT_TRUE(watch.acted());
    EXPECT_EQ(page.GetDirectory(), u"/typed/by/user") << response;
  }
}

TEST_F(PagesTest, ProgressPageSwitchesTextOnlyAtExactlyHundred) {
  ProgressPage page(fixed_, 480);
  ASSERT_EQ(page.widgets.size(), 2u);
  EXPECT_EQ(page.widgets[0], page.statusLabel);
  EXPECT_EQ(page.widgets[1], page.progressBar);
  EXPECT_EQ(PositionIn(fixed_, page.statusLabel), (Point{10, 20}));
  EXPECT_EQ(SizeRequest(page.statusLabel), (Point{480, 125}));
  EXPECT_EQ(PositionIn(fixed_, page.progressBar), (Point{10, 150}));
  EXPECT_EQ(SizeRequest(page.progressBar), (Point{480, 20}));
  EXPECT_EQ(LabelText(page.statusLabel), "Files being copied...");
  // The fraction is the percentage over 100, held within 0 and 1: 99 gives 0.99, 101 gives 1.0 and
  // -5 gives 0.0. The text does not follow that clamping, so 101 still reads as copying although
  // the bar is full.
  struct Case {
    int percentage;
    bool rollingBack;
    const char* text;
    double fraction;
  } cases[] = {
      {50, false, "Files being copied...", 0.5},
      {0, false, "Files being copied...", 0.0},
      {99, false, "Files being copied...", 0.99},
      {100, false, "Copying complete...", 1.0},
      {101, false, "Files being copied...", 1.0},  // out of range: the bar stays full
      {-5, false, "Files being copied...", 0.0},
      // A failed run being undone: its own text, the bar going back.
      {60, true, "Undoing the changes...", 0.6},
      {30, true, "Undoing the changes...", 0.3},
      {0, true, "Undoing the changes...", 0.0},
  };
  // All cases run on one page in table order, so each also checks leaving the state before it: 101
  // comes right after 100 and must turn the completed text back into the copying one.
  for (const Case& c : cases) {
    page.Update(c.percentage, c.rollingBack);
    EXPECT_EQ(LabelText(page.statusLabel), c.text) << c.percentage;
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(page.progressBar)), c.fraction)
        << c.percentage;
  }
}

TEST_F(PagesTest, ProgressPageTextsAreTakenInTheLanguageOfCreation) {
  SetCurrentLanguage(FindLanguage("fr"));
  ProgressPage page(fixed_, 480);
  // Both texts are fetched while French is current, to compare with what the page shows after the
  // switch back to English.
  std::string start = Msg("IDS_PROGRESS_START"), finish = Msg("IDS_INSTALL_FINISH");
  SetCurrentLanguage(FindLanguage("en"));
  // Without a real difference between the languages, the checks below would pass even for a page
  // that looks its texts up again.
  EXPECT_NE(start, "Files being copied...");
  EXPECT_EQ(LabelText(page.statusLabel), start);
  // By now English is current, so a French finish text proves that the page kept it from its
  // construction.
  page.Update(100);
  EXPECT_EQ(LabelText(page.statusLabel), finish);
}

// A parent that has a title but does not override GetWindow, standing for a wizard whose window
// has not been created yet.
class TitledWindow : public CWnd {
 public:
  std::u16string GetTitle() override { return u"Installing \u00E9"; }
};

TEST(MessageBoxTest, FlagsChooseKindAndButtons) {
  InitToolkitForTests();
  // In these cases the high part of the flags picks the kind and the low part the buttons,
  // independently: 0x01000002 is an error box with Yes and No. Values not known in either part, as
  // in 0x04000007, fall back to a plain box with OK.
  struct Case {
    uint32_t flags;
    GtkMessageType type;
    std::vector<int> buttons;
  } cases[] = {
      {0x01000001, GTK_MESSAGE_ERROR, {GTK_RESPONSE_OK}},
      {0x02000002, GTK_MESSAGE_QUESTION, {GTK_RESPONSE_NO, GTK_RESPONSE_YES}},
      {0x01000002, GTK_MESSAGE_ERROR, {GTK_RESPONSE_NO, GTK_RESPONSE_YES}},
      {0x00000001, GTK_MESSAGE_OTHER, {GTK_RESPONSE_OK}},
      {0, GTK_MESSAGE_OTHER, {GTK_RESPONSE_OK}},
      {0x04000007, GTK_MESSAGE_OTHER, {GTK_RESPONSE_OK}},
  };
  // Taken by non-const reference because the expected buttons are sorted in place; their order on
  // screen is not checked here.
  for (Case& c : cases) {
    BoxAnswerer answerer({GTK_RESPONSE_OK});
    MessageBox(nullptr, u"text", c.flags);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].type, c.type) << std::hex << c.flags;
    std::vector<int> responses = answerer.seen[0].responses;
    std::sort(responses.begin(), responses.end());
    std::sort(c.buttons.begin(), c.buttons.end());
    EXPECT_EQ(responses, c.buttons) << std::hex << c.flags;
  }
}

TEST(MessageBoxTest, AnswersMapToResults) {
  InitToolkitForTests();
  struct Case {
    int response;
    uint32_t result;
  } cases[] = {
      {GTK_RESPONSE_YES, RESULT_YES},
      {GTK_RESPONSE_NO, RESULT_NO},
      {GTK_RESPONSE_OK, RESULT_OK},
      {GTK_RESPONSE_CANCEL, RESULT_NONE},
      {GTK_RESPONSE_DELETE_EVENT, RESULT_NONE},  // closed by the window manager or Escape
  };
  // The box has Yes and No in each case, yet OK and Cancel are answered too: the result depends on
  // the response alone, not on which buttons are shown.
  for (const Case& c : cases) {
    BoxAnswerer answerer({c.response});
    EXPECT_EQ(MessageBox(nullptr, u"?", MESSAGE_QUESTION | BUTTONS_YESNO), c.result) << c.response;
  }
}

TEST(MessageBoxTest, TextIsShownLiterallyAndTitledByTheParent) {
  InitToolkitForTests();
  TitledWindow parent;
  BoxAnswerer answerer({GTK_RESPONSE_OK});
  // The printf directives must come out unchanged. Used as a format string, this text would make
  // GTK read arguments that were never passed.
  MessageBox(&parent, u"100% sure: %s %n \u0416", MESSAGE_ERROR | BUTTONS_OK);
  MessageBox(nullptr, u"no parent", BUTTONS_OK);
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[0].text, "100% sure: %s %n \u0416");
  EXPECT_EQ(answerer.seen[0].title, "Installing \u00E9");
  // What title a box without a parent gets is left open; it just must not be the one of the box
  // before.
  EXPECT_NE(answerer.seen[1].title, "Installing \u00E9");
}

// A parent with a real window on screen, which it owns and destroys. Its requested width of 500 is
// the bound that the wrapped box is measured against below.
class WizardWindow : public CWnd {
 public:
  WizardWindow() : window(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_widget_set_size_request(window, 500, 360);
    gtk_widget_show(window);
  }
  ~WizardWindow() override { gtk_widget_destroy(window); }
  std::u16string GetTitle() override { return u"Wizard"; }
  GtkWidget* GetWindow() override { return window; }
  GtkWidget* window;
};

// What a box looked like once on screen.
struct BoxLook {
  std::vector<std::string> captions;  // of its buttons, left to right
  GtkWindow* transientFor = nullptr;
  // NONE, INVALID and the zero width match no expectation in the tests, so a look that was never
  // filled in fails instead of passing by chance.
  GtkWindowPosition position = GTK_WIN_POS_NONE;
  AtkRole role = ATK_ROLE_INVALID;
  int width = 0;
};

// Opens a box, records its look and closes it. MessageBox does not return until the box is
// answered, so the watch is set up first and does the reading and the answering from inside that
// call. OK is sent even to a Yes/No box, as the result is not used.
BoxLook LookAtBox(CWnd* parent, const std::u16string& text, uint32_t flags) {
  BoxLook look;
  WindowWatch watch([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                    [&](GtkWidget* dialog) {
                      GList* buttons = gtk_container_get_children(
                          GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
                      for (GList* b = buttons; b; b = b->next) {
                        look.captions.push_back(gtk_button_get_label(GTK_BUTTON(b->data)));
                      }
                      g_list_free(buttons);
                      look.transientFor = gtk_window_get_transient_for(GTK_WINDOW(dialog));
                      // GTK has a setter for the window position but no matching getter, so it is
                      // read as a property.
                      g_object_get(dialog, "window-position", &look.position, nullptr);
                      look.role = atk_object_get_role(gtk_widget_get_accessible(dialog));
                      look.width = dialog->allocation.width;
                      // Comes last, since the response ends the dialog and its widgets must not be
                      // read after that.
                      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
                    });
  MessageBox(parent, text, flags);
  EXPECT_TRUE(watch.acted());
  return look;
}

// The captions come from the catalogue whatever the system's locale (the
// tests run under C.UTF-8), so that -Lde shows German ones.
TEST(MessageBoxTest, CaptionsFollowTheInterfaceLanguage) {
  InitToolkitForTests();
  struct Case {
    const char* language;
    std::vector<std::string> yesNo, ok;
  } cases[] = {
      {"de", {"_Ja", "_Nein"}, {"OK"}},
      {"ka", {"_\u10D9\u10D8", "_\u10D0\u10E0\u10D0"}, {"\u10D9\u10D0\u10E0\u10D2\u10D8"}},
      {"zh", {"\u662F(_Y)", "\u5426(_N)"}, {"\u786E\u5B9A"}},
      {"en", {"_Yes", "_No"}, {"OK"}},
  };
  for (const Case& c : cases) {
    SetCurrentLanguage(FindLanguage(c.language));
    // The captions are compared unsorted, so this also fixes the order: Yes to the left of No.
    EXPECT_EQ(LookAtBox(nullptr, u"?", MESSAGE_QUESTION | BUTTONS_YESNO).captions, c.yesNo)
        << c.language;
    EXPECT_EQ(LookAtBox(nullptr, u"!", MESSAGE_ERROR | BUTTONS_OK).captions, c.ok) << c.language;
  }
  SetCurrentLanguage(FindLanguage("en"));
}

TEST(MessageBoxTest, BoxesStayOnTheWizardAndAreReadAsAlerts) {
  InitToolkitForTests();
  WizardWindow wizard;
  BoxLook onWizard = LookAtBox(&wizard, u"text", MESSAGE_ERROR | BUTTONS_OK);
  EXPECT_EQ(onWizard.transientFor, GTK_WINDOW(wizard.window));
  EXPECT_EQ(onWizard.position, GTK_WIN_POS_CENTER_ON_PARENT);
  EXPECT_EQ(onWizard.role, ATK_ROLE_ALERT);
  // Before the wizard's window exists: centred on the screen.
  TitledWindow early;
  // The parent is not null but has no window to offer, so the box gets no owner and cannot be
  // centred on one.
  BoxLook before = LookAtBox(&early, u"text", BUTTONS_OK);
  EXPECT_EQ(before.transientFor, nullptr);
  EXPECT_EQ(before.position, GTK_WIN_POS_CENTER);
  // A long path and reason wrap: the box stays narrower than the wizard.
  std::u16string path = u"/home/user/" + std::u16string(300, u'x') + u"/templates";
  // The 300 letters in a row offer no space to break at, so wrapping at words alone would leave a
  // line far wider than the wizard.
  BoxLook wrapped =
      LookAtBox(&wizard, u"The path cannot be used: " + path, MESSAGE_ERROR | BUTTONS_OK);
  // The lower bound shows that a real allocation was read; a width still at its initial 0 would
  // satisfy the upper bound by itself.
  EXPECT_GT(wrapped.width, 100);
  EXPECT_LT(wrapped.width, 500);
}

TEST(MessageBoxTest, EscapeClosesTheQuestionWithNoResult) {
  InitToolkitForTests();
  // Sends a real key press instead of a response, so the dialog's own handling of Escape is
  // covered. GTK turns it into a delete event, which has to end as RESULT_NONE and not as
  // RESULT_NO.
  WindowWatch watch([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); },
                    [](GtkWidget* dialog) { SendKeyPress(dialog, GDK_Escape); });
  EXPECT_EQ(MessageBox(nullptr, u"Cancel?", MESSAGE_QUESTION | BUTTONS_YESNO), RESULT_NONE);
  EXPECT_TRUE(watch.acted());
}

}  // namespace
