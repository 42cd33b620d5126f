// The reasons of refused presses in the window's language. The workflows give them in
// English, in the words sk42batch prints; numbers and quoted text stay as they are.
#pragma once

#include <QString>
#include <string>

// The reason as the window shows it: its wording looked up in the "Reason" translations
// with each number (and the text after "not a number: ") standing for %1, %2, ...; a
// field's name before ": " ("Latitude", "Longitude") translated on its own. A wording
// without a translation stays English.
QString TranslatedReason(const std::string& english);
