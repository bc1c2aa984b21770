// Qimtara: the window program. It takes no arguments beyond --help and --version, which it answers
// without opening a window.
#include "app/application.h"
#include "app/start_ahead.h"
#include "manual/help_page.h"
#include "platform/program_version.h"

#include <cstdio>
#include <cstring>

namespace {

// The answer to a documentation option, or nothing when argv asks for the window.
QString documentation(int argc, char* argv[])
{
    if (argc != 2)
        return {};
    if (std::strcmp(argv[1], "--help") == 0)
        return qimtara::manual::plainHelp(qimtara::manual::windowProgramPage());
    if (std::strcmp(argv[1], "--version") == 0)
        return qimtara::manual::versionLine(QStringLiteral("Qimtara")) + u'\n';
    if (std::strcmp(argv[1], "--man-page") == 0) // for the build, which installs it
        return qimtara::manual::manPage(qimtara::manual::windowProgramPage(), qimtara::programVersion());
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (const QString text = documentation(argc, argv); !text.isEmpty()) {
        const QByteArray bytes = text.toUtf8();
        const bool written
            = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    qimtara::app::StartAhead ahead;
    qimtara::app::QimtaraApplication application(argc, argv);
    ahead.wait();
    return qimtara::app::runProgram(application);
}
