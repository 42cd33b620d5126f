// sk42conv: starts the application, shows the main window and runs until it is closed.
// The projection library's lock exists before main and the library is unloaded after it.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstring>

#include "Translations.h"
#include "frm_Main.h"

namespace {

bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

// Answers --help, --help-all and --version on standard output and exits, without a display.
[[noreturn]] void AnswerHelpOrVersion(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(SK42_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Converts one point at a time between WGS84 and the state systems SK-42, SK-95\n"
        "and GSK-2011, geodetic and in their Gauss-Kruger zones of 6 or 3 degrees, joined\n"
        "through PZ-90.11, writing every step to a log. The window reads no other argument.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelpOrVersion(argc, argv)) AnswerHelpOrVersion(argc, argv);
    // The window reads no other command-line argument, not even the toolkit's own; the
    // program's name still comes from its file, as the title of the error box.
    static char fallbackName[] = "sk42conv";
    int argumentCount = 1;
    char* arguments[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(argumentCount, arguments);
    QGuiApplication::setDesktopFileName(SK42_APP_ID);
    InstallTranslations(application);
    {
        TfrmMain window;
        frmMain = &window;
        window.show();
        QApplication::exec();
        frmMain = nullptr;
    }
    return 0;
}
