// Qimtara: the window program. It takes no arguments.
#include "app/application.h"
#include "platform/memory_tuning.h"

int main(int argc, char* argv[])
{
    qimtara::keepFreedMemoryForReuse();
    qimtara::app::QimtaraApplication application(argc, argv);
    return qimtara::app::runProgram(application);
}
