/*
 * Helpers that create a page's text label and side picture, put them in the given container and
 * return them for the caller to keep track of.
 */
#include "ui/wizard_page.h"

GtkWidget* CreateTextLabel(GtkWidget* container) {
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_widget_set_size_request(label, 330, 250);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  // Keeps short text at the top left of the 330 by 250 area instead of its centre.
  gtk_misc_set_alignment(GTK_MISC(label), 0, 0);
  gtk_fixed_put(GTK_FIXED(container), label, 170, 10);
  return label;
}

GtkWidget* CreateSideImage(GtkWidget* container, GdkPixbuf* picture) {
  GtkWidget* image = gtk_image_new_from_pixbuf(picture);
  gtk_container_add(GTK_CONTAINER(container), image);
  return image;
}
