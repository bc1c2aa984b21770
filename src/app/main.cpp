// Qimtara: the window program. It takes no arguments.
#include "app/application.h"

int main(int argc, char* argv[])
{
    qimtara::app::QimtaraApplication application(argc, argv);
    return qimtara::app::runProgram(application);
}
