// Shared helpers of the expression tests: readable texts and the error a call raises.
#pragma once

#include "platform/errors.h"

#include <QString>
#include <functional>
#include <ostream>
#include <string>

namespace qimtara::expression::testing {

inline QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

// The text followed by its code points, so that look-alike characters show on a mismatch.
inline std::string shown(const QString& value)
{
    std::string out = "\"" + value.toStdString() + "\" [";
    for (QChar c : value)
        out += " U+" + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper().toStdString();
    return out + " ]";
}

// Which failure a call raised and its message; "none" when it returned normally.
struct Raised {
    std::string kind = "none";
    QString message;
};

inline Raised raisedBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ConvertError& error) {
        return {"ConvertError", error.message()};
    } catch (const ZeroDivideError& error) {
        return {"ZeroDivideError", error.message()};
    } catch (const InvalidOpError& error) {
        return {"InvalidOpError", error.message()};
    } catch (const OverflowError& error) {
        return {"OverflowError", error.message()};
    }
    return {};
}

} // namespace qimtara::expression::testing
