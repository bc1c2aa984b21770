// The options of qimtara-cli hunt, hunt-merge and qimtara-hunt-mpi, read the same way by all three.
#pragma once

#include "hunt/hunt_plan.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qimtara::hunt {

enum class RowFormat { Text, Json };

struct HuntRequest {
    HuntBox box;
    qsizetype top = 10;
    int threads = 0; // 0: not given, every core
    Shard shard;
    RowFormat format = RowFormat::Text;
    bool progress = false; // --progress given
};

struct MergeRequest {
    QStringList files;
    qsizetype top = 10;
    RowFormat format = RowFormat::Text;
};

inline constexpr qsizetype kMaxTop = 1'000'000;
inline constexpr int kMaxThreads = 1024;

// An optional sign, then decimal digits, within the 64-bit range; nothing for any other text.
std::optional<qint64> parseWholeNumber(QStringView text);

// Each returns an empty text on success, otherwise one line naming the option at fault.
// hunt: --a A|A1:A2 --b B|B1:B2 --c C|C1:C2 [--abs] [--top K] [--threads N] [--shard I/N]
// [--format text|json] [--progress].
QString parseHuntRequest(const QStringList& args, HuntRequest& request);
// hunt-merge: FILE... [--top K] [--format text|json].
QString parseMergeRequest(const QStringList& args, MergeRequest& request);

} // namespace qimtara::hunt
