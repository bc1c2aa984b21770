// qimtara-cli hunt-merge FILE...: the best K rows of several hunts' outputs (the shards of one box),
// ranked again; a triple found in two files counts once.
#include "cli/command_registry.h"

#include "hunt/hunt_options.h"
#include "hunt/hunt_output.h"
#include "hunt/row_merger.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace qimtara::hunt;

// The longest line an output of the hunt can hold, with room to spare: six numbers and their keys.
constexpr qsizetype kLongestLine = 4096;

// The lines of one input: a regular file, a pipe or a terminal ("-": standard input). Anything
// else (a device such as /dev/zero, a folder) is refused before it is read, and a line is bounded.
class RowInput {
public:
    explicit RowInput(const QString& name)
        : m_name(name)
    {
    }
    ~RowInput()
    {
        if (m_descriptor > STDERR_FILENO)
            ::close(m_descriptor);
    }
    RowInput(const RowInput&) = delete;
    RowInput& operator=(const RowInput&) = delete;

    // An empty text, or why the input cannot be read.
    QString open()
    {
        if (m_name == QLatin1String("-")) {
            m_descriptor = STDIN_FILENO;
        } else {
            // A named pipe is opened as it is: waiting for its writer is what a reader of a pipe does.
            m_descriptor = ::open(QFile::encodeName(m_name).constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
            if (m_descriptor < 0)
                return failure(errno);
        }
        struct stat info { };
        if (::fstat(m_descriptor, &info) != 0)
            return failure(errno);
        const bool readable = S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)
            || (S_ISCHR(info.st_mode) && ::isatty(m_descriptor));
        if (!readable)
            return QStringLiteral("%1: not a regular file, a pipe or a terminal").arg(displayName());
        return {};
    }

    // The next line without its line feed; false at the end of the input or on a failure (error
    // then set). number: the line's number.
    bool next(QByteArray& line, qint64& number, QString& error)
    {
        line.clear();
        for (;;) {
            const qsizetype feed = m_buffer.indexOf('\n', m_start);
            const qsizetype end = feed < 0 ? m_buffer.size() : feed;
            if (end - m_start > kLongestLine) {
                error = QStringLiteral("%1:%2: a line longer than %3 bytes is not a row of qimtara-cli hunt")
                            .arg(displayName())
                            .arg(m_line + 1)
                            .arg(kLongestLine);
                return false;
            }
            if (feed >= 0 || (m_atEnd && m_start < m_buffer.size())) {
                line = m_buffer.sliced(m_start, end - m_start);
                m_start = feed < 0 ? m_buffer.size() : feed + 1;
                number = ++m_line;
                return true;
            }
            if (m_atEnd)
                return false;
            if (!fill(error))
                return false;
        }
    }

private:
    QString displayName() const { return m_name == QLatin1String("-") ? QStringLiteral("-") : m_name; }
    QString failure(int code) const
    {
        const QString cause = QString::fromLocal8Bit(std::strerror(code));
        return m_name == QLatin1String("-") ? QStringLiteral("cannot read standard input: %1").arg(cause)
                                            : QStringLiteral("%1: %2").arg(m_name, cause);
    }

    // Reads more after what is left of the buffer; false with error set on a read failure.
    bool fill(QString& error)
    {
        m_buffer.remove(0, m_start);
        m_start = 0;
        const qsizetype old = m_buffer.size();
        m_buffer.resize(old + 65536);
        for (;;) {
            const ssize_t count = ::read(m_descriptor, m_buffer.data() + old, 65536);
            if (count >= 0) {
                m_buffer.resize(old + count);
                m_atEnd = count == 0;
                return true;
            }
            if (errno != EINTR) {
                error = failure(errno);
                m_buffer.resize(old);
                return false;
            }
        }
    }

    QString m_name;
    int m_descriptor = -1;
    QByteArray m_buffer;
    qsizetype m_start = 0; // where the unread bytes begin
    qint64 m_line = 0;
    bool m_atEnd = false;
};

// Adds the rows of files[index] to the merger; an empty text on success, else what went wrong.
QString mergeFile(const QStringList& files, int index, RowMerger& merger)
{
    RowInput input(files[index]);
    if (QString error = input.open(); !error.isEmpty())
        return error;
    const auto fileName = [&files](int file) { return files[file]; };
    QByteArray line;
    qint64 number = 0;
    QString error;
    while (input.next(line, number, error)) {
        HuntRow row;
        const LineKind kind = readRowLine(line, row);
        if (kind == LineKind::Bad)
            return QStringLiteral("%1:%2: not a row of qimtara-cli hunt").arg(files[index]).arg(number);
        if (kind == LineKind::Row) {
            if (QString refusal = merger.add(row, {index, number}, fileName); !refusal.isEmpty())
                return refusal;
        }
    }
    return error;
}

int run(const QStringList& args, qimtara::cli::CliIo& io);

const qimtara::cli::CliCommand kCommand{
    "hunt-merge",
    "FILE... [--top K] [--format text|json]",
    "Merges the outputs of qimtara-cli hunt (text or json) and prints the best K rows again; a triple found "
    "in two files counts once, and a row that would rank is checked against its triple first.",
    &run,
    [] {
        std::vector<qimtara::cli::CliOption> list;
        for (const OptionHelp& option : mergeOptionHelp())
            list.push_back({option.name, option.text});
        return list;
    }(),
    "qimtara-cli hunt-merge shard-0.json shard-1.json --top 20",
    {{0, "the merged rows were printed"},
     {1,
      "a file could not be read, is not a regular file, a pipe or a terminal, or holds a line that is not a "
      "row or a row that is not the hunt's; or the output could not be written"},
     {2, "the arguments were wrong"}}};

const qimtara::cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    MergeRequest request;
    if (const QString error = parseMergeRequest(args, request); !error.isEmpty())
        return qimtara::cli::usageError(io, kCommand, error);
    RowMerger merger(request.top);
    for (int index = 0; index < request.files.size(); ++index) {
        if (const QString error = mergeFile(request.files, index, merger); !error.isEmpty()) {
            io.err << "qimtara-cli hunt-merge: " << error << '\n';
            return 1;
        }
    }
    io.out << QString::fromLatin1(formatRows(merger.ranked(), request.format));
    return 0;
}

} // namespace
