// The application object and the program entry's work.
#include "app/application.h"

#include "app/program.h"
#include "ui/error_box.h"

namespace qimtara::app {

QimtaraApplication::QimtaraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool QimtaraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::showFailure(std::current_exception());
        return false;
    }
}

int runProgram(QimtaraApplication& application)
{
    Program program;
    program.show();
    return application.exec();
}

} // namespace qimtara::app
