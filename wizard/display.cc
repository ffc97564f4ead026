#include "wizard/display.h"

#include <gtk/gtk.h>

bool OpenDisplay(int* argc, char*** argv) { return gtk_init_check(argc, argv); }
