// The failures the program raises, one type per kind, each carrying the exact text the user sees.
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
    using PlatformError::PlatformError;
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

// A file that cannot be created or replaced.
class FileCreateError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A file that cannot be opened for reading.
class FileOpenError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// Bytes that could not all be written to a file.
class WriteError : public PlatformError {
public:
    WriteError();
};

// A list index outside the list.
class ListIndexError : public PlatformError {
public:
    explicit ListIndexError(long long index);
};

// A data file whose content cannot be read as a table.
class DataSetError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// Memory that could not be obtained.
class OutOfMemoryError : public PlatformError {
public:
    OutOfMemoryError();
};

} // namespace qimtara
