// The reasons of refused presses in the window's language: each code's window wording
// (WindowWording) looked up in the "Reason" translations, its arguments filled in.
#pragma once

#include <QString>
#include <string>

#include "Reasons.h"

// A reason as the window shows it; an angle reader's rule inside it translated too. A
// wording without a translation stays English.
QString TranslatedReason(const TReason& reason);

// A fixed English text of the sheet card ("No sheet at this scale has a frame for the
// point") in the window's language.
QString TranslatedReason(const std::string& english);
