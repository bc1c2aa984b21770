// The module is looked for beside the executable first (the build and the portable layout), then
// in the installed layout's library folder, at the same place relative to the executable.
#include "cli/plot_module_loader.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace qimtara::cli {
namespace {

QStringList candidates()
{
    const QString folder
        = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    const QString file = QString::fromLatin1(kPlotModuleFile);
    return {folder + u'/' + file, folder + QStringLiteral("/" QIMTARA_PLOT_MODULE_FROM_BIN "/") + file};
}

} // namespace

const PlotModule* plotModule(QString& problem)
{
    static const PlotModule* module = nullptr;
    if (module)
        return module;
    QString failures;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path))
            continue;
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failures = QString::fromLocal8Bit(::dlerror());
            continue;
        }
        using Entry = const PlotModule* (*)();
        if (const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kPlotModuleEntry)))
            return module = entry();
        failures = QStringLiteral("%1: no %2").arg(path, QString::fromLatin1(kPlotModuleEntry));
    }
    problem = failures.isEmpty() ? QStringLiteral("the drawing module %1 is not installed beside the program")
                                       .arg(QString::fromLatin1(kPlotModuleFile))
                                 : failures;
    return nullptr;
}

} // namespace qimtara::cli
