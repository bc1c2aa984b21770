// Why a table file could not be read: one error naming the file and what is wrong with it.
#pragma once

#include "platform/errors.h"

#include <QString>
#include <QStringView>
#include <concepts>

namespace qimtara::reference {

// What is wrong with a file, worded twice: in French for the window, in English for the command line.
struct Detail {
    QString french;
    QString english;
};

namespace detail_text {
inline QString of(const Detail& text, bool english) { return english ? text.english : text.french; }
inline QString of(const QString& text, bool) { return text; }
inline QString of(QStringView text, bool) { return text.toString(); }
template <std::integral T> QString of(T number, bool) { return QString::number(number); }
} // namespace detail_text

// Both wordings with the same arguments put in for %1, %2, ...; a Detail argument puts in its own
// wording in each. All are put in at once, so an argument holding "%2" (a field name in a damaged
// file) stays as it is.
template <typename... Args> Detail worded(QStringView french, QStringView english, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return {french.toString(), english.toString()};
    else
        return {french.toString().arg(detail_text::of(args, false)...),
                english.toString().arg(detail_text::of(args, true)...)};
}

// Raised inside the readers, before the file's name is known; turned into a CdsFormatError.
struct FormatFault {
    Detail detail;
    qint64 offset = -1; // byte offset of the fault, -1 when it has none
};

[[noreturn]] void fail(const Detail& detail, qint64 offset = -1);

// A file whose content is not a valid data packet. Its message and detail are the window's French;
// the English detail is the command line's.
class CdsFormatError : public DataSetError {
public:
    CdsFormatError(const QString& path, const FormatFault& fault);
    QString englishDetail() const { return m_englishDetail; }

private:
    QString m_englishDetail;
};

} // namespace qimtara::reference
