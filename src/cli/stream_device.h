// The standard streams of qimtara-cli as devices that notice failures: a write the system refuses
// (a full disk, a short write that cannot go on) or a read error on standard input (a folder given
// as input) raises StreamError at once, so a long output stops where it fails and the command
// ends with a message instead of reporting success.
#pragma once

#include <QIODevice>
#include <QString>
#include <stdexcept>

namespace qimtara::cli {

class StreamError : public std::runtime_error {
public:
    StreamError(const char* stream, bool writing, int error);
    QString message() const; // "cannot write standard output: No space left on device"
};

class FileDescriptorDevice : public QIODevice {
public:
    // stream names the stream in messages ("standard output"); the descriptor stays open.
    FileDescriptorDevice(int descriptor, const char* stream, OpenMode mode);

    bool isSequential() const override { return true; }
    // True once a read or write failed; later writes are dropped without raising again, so that
    // flushing on the way out cannot raise twice.
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(bool writing, int error);

    int m_descriptor;
    const char* m_stream;
    bool m_failed = false;
};

} // namespace qimtara::cli
