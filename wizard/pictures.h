// The two pictures built into the program, drawn by pictures/make_pictures.py.
#pragma once

#include <gtk/gtk.h>

// A new 158 x 286 picture for the left edge of the pages; the caller owns it.
GdkPixbuf* CreateSidePicture();
// A new 256 x 256 picture for the window's icon; the caller owns it.
GdkPixbuf* CreateIconPicture();
