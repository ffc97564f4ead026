// Ending the program's modal dialogs from outside their loops.
#pragma once

// Answers every dialog on screen as closed without a button
// (GTK_RESPONSE_NONE): message boxes, the folder chooser and the chooser's
// own error dialogs alike. Each nested loop that runs one of them
// (gtk_dialog_run) then returns to its caller. For ending the program from a
// signal.
void DismissModalDialogs();
