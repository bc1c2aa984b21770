// Readable names for the rows of parameterised tables, so that a failure names the input it was
// given ("Table/IntTextAccepted.Reads/Minus41") rather than the row's position.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdio>
#include <string>

namespace qimtara::test {

// A valid test name spelled from a text: letters and digits kept, common symbols as words, any
// other character as U and its code. A long text is cut, and the row's index keeps it apart.
inline std::string nameFromText(QStringView text, size_t index)
{
    constexpr size_t kLongest = 40;
    std::string name;
    for (const QChar c : text) {
        if (name.size() >= kLongest)
            return name + "_Row" + std::to_string(index);
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) {
            name += char(u);
            continue;
        }
        switch (u) {
        case u'+':
            name += "Plus";
            break;
        case u'-':
            name += "Minus";
            break;
        case u'*':
            name += "Times";
            break;
        case u'/':
            name += "Over";
            break;
        case u'(':
            name += "Open";
            break;
        case u')':
            name += "Close";
            break;
        case u'.':
            name += "Point";
            break;
        case u',':
            name += "Comma";
            break;
        case u' ':
            name += "Space";
            break;
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "U%04X", unsigned(u));
            name += code;
        }
        }
    }
    return name.empty() ? "Empty" : name;
}

// "wrong magic", "iconData-changelog.cds": each word's first letter raised, the rest kept, no
// separators ("WrongMagic", "IconDataChangelogCds").
inline std::string nameFromWords(const char* words)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = words; *c; ++c) {
        const bool alphanumeric
            = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!alphanumeric) {
            wordStart = true;
            continue;
        }
        name += wordStart && *c >= 'a' && *c <= 'z' ? char(*c - 'a' + 'A') : *c;
        wordStart = false;
    }
    return name.empty() ? "Empty" : name;
}

} // namespace qimtara::test
