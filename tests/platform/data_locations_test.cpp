// Where an installed program reads its tables and saves its files, under the environment's home
// and data folders: a relative HOME or XDG_DATA_HOME is invalid and ignored, and without a usable
// home the output folder stays relative, which every save refuses.
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace qimtara;

namespace {

struct LocationCase {
    const char* name;
    std::optional<QByteArray> home; // nullopt: unset; "{abs}" stands for an absolute folder
    std::optional<QByteArray> dataHome;
    QString userTables; // the first folder searched for tables; empty when only the installed one is
    QString output;
};

std::ostream& operator<<(std::ostream& os, const LocationCase& row) { return os << row.name; }

// Sets or removes environment variables for one test, putting them back afterwards.
class EnvironmentScope {
public:
    void set(const char* name, const std::optional<QByteArray>& value)
    {
        m_saved.push_back(
            {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentScope()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

class InstalledLocations : public testing::TestWithParam<LocationCase> { };

TEST_P(InstalledLocations, FollowTheHomeAndDataFolders)
{
    const LocationCase& row = GetParam();
    QTemporaryDir root;
    const QByteArray absolute = QFile::encodeName(root.path());
    auto expand = [&](const std::optional<QByteArray>& value) {
        return value ? std::optional(QByteArray(*value).replace("{abs}", absolute)) : std::nullopt;
    };
    EnvironmentScope environment;
    environment.set("HOME", expand(row.home));
    environment.set("XDG_DATA_HOME", expand(row.dataHome));
    // The documents folder comes from user-dirs.dirs below XDG_CONFIG_HOME when it names one.
    environment.set("XDG_CONFIG_HOME", absolute + "/no-config");
    const DataLocations locations = dataLocationsFor(root.filePath(QStringLiteral("usr/bin")));

    EXPECT_FALSE(locations.portable);
    const QString userTables = QString(row.userTables).replace(QStringLiteral("{abs}"), root.path());
    ASSERT_EQ(locations.tableFolders.size(), userTables.isEmpty() ? 1 : 2)
        << locations.tableFolders.join(u' ').toStdString();
    if (!userTables.isEmpty()) {
        EXPECT_EQ(locations.tableFolders.front().toStdString(), userTables.toStdString());
    }
    for (const QString& folder : locations.tableFolders)
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    EXPECT_EQ(locations.outputFolder.toStdString(),
              QString(row.output).replace(QStringLiteral("{abs}"), root.path()).toStdString());
    EXPECT_TRUE(locations.createOutputFolder);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environment, InstalledLocations,
    testing::Values(
        LocationCase { "AbsoluteHome", "{abs}/home", std::nullopt,
            "{abs}/home/.local/share/qimtara/Data/Dat/", "{abs}/home/Documents/Qimtara/" },
        LocationCase { "AbsoluteDataHome", "{abs}/home", "{abs}/data",
            "{abs}/data/qimtara/Data/Dat/", "{abs}/home/Documents/Qimtara/" },
        LocationCase { "DataHomeCleaned", "{abs}/home", "{abs}/data/",
            "{abs}/data/qimtara/Data/Dat/", "{abs}/home/Documents/Qimtara/" },
        // A relative XDG_DATA_HOME is ignored, as if unset: the home's default is used.
        LocationCase { "RelativeDataHome", "{abs}/home", "data",
            "{abs}/home/.local/share/qimtara/Data/Dat/", "{abs}/home/Documents/Qimtara/" },
        LocationCase { "EmptyDataHome", "{abs}/home", "",
            "{abs}/home/.local/share/qimtara/Data/Dat/", "{abs}/home/Documents/Qimtara/" },
        // No usable home: only the installed tables, and an output folder no save accepts (not
        // /Documents at the root, nor one below the current folder).
        LocationCase { "NoHome", std::nullopt, std::nullopt, "", "Documents/Qimtara/" },
        LocationCase { "EmptyHome", "", std::nullopt, "", "Documents/Qimtara/" },
        LocationCase { "RelativeHome", "home", std::nullopt, "", "home/Documents/Qimtara/" },
        LocationCase { "RelativeHomeAndDataHome", "home", "data", "", "home/Documents/Qimtara/" },
        // The data folder does not need a home.
        LocationCase { "NoHomeAbsoluteDataHome", std::nullopt, "{abs}/data",
            "{abs}/data/qimtara/Data/Dat/", "Documents/Qimtara/" }),
    [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
