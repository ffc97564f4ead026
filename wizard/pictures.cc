/*
 * Turns the XPM data compiled into the program into pixbufs, decoding it afresh on each call.
 */
#include "wizard/pictures.h"

#include "wizard/pictures/icon_picture.xpm"
#include "wizard/pictures/side_picture.xpm"

GdkPixbuf* CreateSidePicture() {
  return gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(kSidePictureXpm));
}

GdkPixbuf* CreateIconPicture() {
  return gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(kIconPictureXpm));
}
