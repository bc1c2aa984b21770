// The failures the program raises, one type per kind, each carrying the exact text the window shows
// and the parameters it was made from, so that another front end can word it in its own language.
#pragma once

#include <QString>
#include <stdexcept>

namespace qimtara {

// Base of every raised failure. what() holds the message in UTF-8; message() gives it back as text.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message);
    QString message() const;
};

// A text that is not an integer or a floating-point number.
class ConvertError : public PlatformError {
public:
    enum class Number { Integer, Float };
    ConvertError(Number expected, const QString& text);
    Number expected() const { return m_expected; }
    QString text() const { return m_text; }

private:
    Number m_expected;
    QString m_text;
};

// Floating-point division by zero (also the logarithm of 0).
class ZeroDivideError : public PlatformError {
public:
    ZeroDivideError();
};

// Invalid floating-point operation (0/0, square root of a negative number, ...).
class InvalidOpError : public PlatformError {
public:
    InvalidOpError();
};

// A floating-point result or number beyond the range of a double.
class OverflowError : public PlatformError {
public:
    OverflowError();
};

// A failure about one file: its path and the system's error number behind it (errno, or
// kNotARegularFile for a FIFO, socket or device where a file is expected).
class FileError : public PlatformError {
public:
    FileError(const QString& message, const QString& path, int systemError);
    QString path() const { return m_path; }
    int systemError() const { return m_systemError; }

private:
    QString m_path;
    int m_systemError;
};

// A file or folder that cannot be created or replaced.
class FileCreateError : public FileError {
public:
    FileCreateError(const QString& path, int systemError);
};

// A file that cannot be opened for reading.
class FileOpenError : public FileError {
public:
    FileOpenError(const QString& path, int systemError);
};

// Bytes that could not all be written to a file. The window's text names no file; the path, when
// known, and the system's error number are kept for the command line.
class WriteError : public FileError {
public:
    explicit WriteError(const QString& path = {}, int systemError = 0);
};

// A list index outside the list.
class ListIndexError : public PlatformError {
public:
    explicit ListIndexError(long long index);
    long long index() const { return m_index; }

private:
    long long m_index;
};

// A data file whose content cannot be read as a table: the file, what is wrong (in the reader's
// words) and the byte where it was found (-1 when none).
class DataSetError : public PlatformError {
public:
    DataSetError(const QString& message, const QString& path, const QString& detail, qint64 offset);
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }
    qint64 offset() const { return m_offset; }

private:
    QString m_path;
    QString m_detail;
    qint64 m_offset;
};

// Memory that could not be obtained.
class OutOfMemoryError : public PlatformError {
public:
    OutOfMemoryError();
};

} // namespace qimtara
