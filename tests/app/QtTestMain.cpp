// GoogleTest with a Qt application, on the offscreen platform unless told otherwise, in
// the language of the environment as the program starts.
#include <gtest/gtest.h>

#include <QApplication>

#include "Translations.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallTranslations(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
