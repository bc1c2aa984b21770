// The program's start-up as a process, ended at its first paint: the start-up benchmark runs it
// cold beside bare_first_paint. Usage: qimtara_first_paint PROGRAM_FOLDER (a folder holding
// Data/Dat with valid tables, so that no box waits for a click).
#include "app/application.h"
#include "app/program.h"
#include "platform/program_folder.h"
#include "ui/error_box.h"

#include "first_paint.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: qimtara_first_paint PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    qimtara::app::QimtaraApplication application(argc, argv);
    qimtara::overrideProgramFolder(QString::fromLocal8Bit(argv[1]) + u'/');
    const auto boxShown = [](const QString& text, const QString&) {
        std::fprintf(stderr, "box shown at start-up: %s\n", qPrintable(text));
        std::_Exit(1);
    };
    qimtara::ui::setErrorBoxShower(boxShown);
    qimtara::ui::setMessageShower(boxShown);
    qimtara::app::Program program;
    FirstPaintWatch watch(program.mainWindow(), [] { std::_Exit(0); });
    program.show();
    return application.exec();
}
