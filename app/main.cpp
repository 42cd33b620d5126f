// sk42conv: starts the application, shows the main window and runs until it is closed.
// The projection library's lock exists before main and the library is unloaded after it.
#include <QApplication>

#include "frm_Main.h"

int main(int, char** argv) {
    // The program reads no command-line arguments, not even the toolkit's own; the
    // program's name still comes from its file, as the title of the error box.
    static char fallbackName[] = "sk42conv";
    int argumentCount = 1;
    char* arguments[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(argumentCount, arguments);
    {
        TfrmMain window;
        frmMain = &window;
        window.show();
        QApplication::exec();
        frmMain = nullptr;
    }
    return 0;
}
