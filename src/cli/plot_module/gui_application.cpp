// Choosing the platform before the first QGuiApplication: Qt aborts when it reaches no display.
#include "cli/plot_module/gui_application.h"

#include <QGuiApplication>

namespace qimtara::cli {
namespace {

QtMessageHandler previousHandler = nullptr;

// A command line run without a desktop session has no runtime folder; Qt's notice about it is no
// concern of the command's user, and stderr is kept for the command's own line.
void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("QStandardPaths: ")))
        return;
    previousHandler(type, context, message);
}

void prepareGuiStart()
{
    // The command line never shows a window: offscreen needs no display, and a display that is
    // named but unreachable would abort the start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(dropRuntimeFolderNotice);
}

} // namespace

GuiApplicationScope::GuiApplicationScope()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "qimtara-cli";
    static char* argv[] = {name, nullptr};
    prepareGuiStart();
    m_application = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace qimtara::cli
