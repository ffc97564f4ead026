#include "wizard/wizard_page.h"

#include "base/messages.h"
#include "base/text.h"

namespace {

// Rewrites the catalogue's "&" marks; `mark` is what stands before the
// marked character ("_" for the toolkit, nothing for plain text).
std::string Rewrite(const char* key, const char* mark) {
  std::string text = Utf16ToUtf8(GetMessage(key)), out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') out += mark;
      out += text[i];
      // A parenthesised mark after a CJK caption, "(&N)", is not said.
      if (!*mark && i >= 2 && text[i - 2] == '(' && i + 1 < text.size() && text[i + 1] == ')') {
        out.resize(out.size() - 2);
        ++i;
      }
    } else if (text[i] == '_' && *mark) {
      out += "__";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

GtkWidget* CreateTextLabel(GtkWidget* container) {
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_widget_set_size_request(label, 318, 250);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_misc_set_alignment(GTK_MISC(label), 0, 0);
  gtk_fixed_put(GTK_FIXED(container), label, 170, 10);
  return label;
}

GtkWidget* CreateSideImage(GtkWidget* container, GdkPixbuf* picture) {
  GtkWidget* image = gtk_image_new_from_pixbuf(picture);
  // Described for a screen reader, which would otherwise say a nameless icon.
  SetAccessibleName(image, PlainCaption("IDR_MAINFRAME"));
  gtk_container_add(GTK_CONTAINER(container), image);
  return image;
}

std::string MnemonicCaption(const char* key) { return Rewrite(key, "_"); }

std::string PlainCaption(const char* key) { return Rewrite(key, ""); }

void SetAccessibleName(GtkWidget* widget, const std::string& name) {
  atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}
