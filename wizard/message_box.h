// The installer's modal message box.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "wizard/wizard_page.h"

// Kind, in the high byte of the flags.
constexpr uint32_t MESSAGE_ERROR = 0x01000000;
constexpr uint32_t MESSAGE_QUESTION = 0x02000000;
// Buttons, in the low byte of the flags.
constexpr uint32_t BUTTONS_OK = 1;
constexpr uint32_t BUTTONS_YESNO = 2;

constexpr uint32_t RESULT_NONE = 0;
constexpr uint32_t RESULT_YES = 1;
constexpr uint32_t RESULT_NO = 2;
constexpr uint32_t RESULT_OK = 3;

// Shows `text` in a modal dialog titled with the parent's title (the toolkit's
// default without one) and waits for the answer: RESULT_YES, RESULT_NO,
// RESULT_OK, or RESULT_NONE when the dialog was closed without a button.
uint32_t MessageBox(CWnd* parent, const std::u16string& text, uint32_t flags);

// Test seam: when set, `observer` is called with each message dialog once it
// runs, so that an in-process test can inspect and answer it
// (gtk_dialog_response). Null restores the user's answer.
using MessageBoxObserver = void (*)(GtkWidget* dialog, void* data);
void SetMessageBoxObserver(MessageBoxObserver observer, void* data);
