// The main() of a window benchmark: the offscreen platform unless another is asked for, the
// program's look, a program folder as installed (empty reference tables), and failures recorded
// instead of waiting on a modal box. A child started for a first call runs it and ends there.
#pragma once

#include "fresh_process.h"

#include "platform/program_folder.h"
#include "reference/reference_tables.h"
#include "ui/error_box.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The last error box's text, empty while nothing failed.
inline QString g_failure;

inline int runWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qimtara::ui::prepareApplication();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Data/Out"));
    qimtara::reference::writeMissingTables(folder.path() + QStringLiteral("/Data/Dat/"));
    qimtara::overrideProgramFolder(folder.path() + u'/');
    qimtara::ui::setErrorBoxShower([](const QString& text, const QString&) { g_failure = text; });
    if (fresh::runChildIfAsked(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
