// GoogleTest with a Qt application, on the offscreen platform unless told otherwise, in
// the language of the environment as the program starts, with settings of its own that
// end with it (tests run side by side, and never touch the user's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "Translations.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("sk42conv");
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    InstallTranslations(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
