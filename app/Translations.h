// The window's language: the translation for the system language (QLocale::system()),
// with Qt's own for the standard buttons, installed before any window is built.
#pragma once

class QCoreApplication;

// Installs the program's translation for the system language and, only then, Qt's own
// for that language. Without a translation of the program, nothing changes: the window
// reads as written. True when the program's translation was installed.
bool InstallTranslations(QCoreApplication& application);
