// The attribute count of each tag, found without parsing: a linear walk with a few states.
#include "reference/xml_attribute_scan.h"

#include <algorithm>

namespace qimtara::reference {
namespace {

template <typename Char> class AttributeScan {
public:
    AttributeScan(const Char* text, qsizetype size)
        : m_text(text)
        , m_size(size)
    {
    }

    qsizetype mostAttributes()
    {
        qsizetype most = 0;
        while (m_at < m_size) {
            if (at(m_at) != '<') {
                ++m_at;
                continue;
            }
            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<![CDATA["))
                skipPast("]]>");
            else if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!"))
                skipDeclaration();
            else
                most = std::max(most, skipTag());
        }
        return most;
    }

private:
    char16_t at(qsizetype i) const { return char16_t(static_cast<std::make_unsigned_t<Char>>(m_text[i])); }

    bool startsWith(const char* ascii) const
    {
        for (qsizetype i = 0; ascii[i] != 0; ++i) {
            if (m_at + i >= m_size || at(m_at + i) != char16_t(ascii[i]))
                return false;
        }
        return true;
    }

    void skipPast(const char* end)
    {
        for (++m_at; m_at < m_size && !startsWith(end); ++m_at) { }
        for (const char* c = end; *c != 0 && m_at < m_size; ++c)
            ++m_at;
    }

    // Follows quoted values: true for a character inside one, or the quote opening or closing it.
    static bool quoted(char16_t c, char16_t& quote)
    {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            return true;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            return true;
        }
        return false;
    }

    // A document type declaration may hold, between brackets, declarations with quoted strings,
    // and comments whose apostrophes quote nothing.
    void skipDeclaration()
    {
        int depth = 0;
        char16_t quote = 0;
        for (++m_at; m_at < m_size; ++m_at) {
            const char16_t c = at(m_at);
            if (quoted(c, quote))
                continue;
            if (depth > 0 && startsWith("<!--")) {
                skipPast("-->");
                --m_at;
            } else if (depth > 0 && startsWith("<?")) {
                skipPast("?>");
                --m_at;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                ++m_at;
                return;
            }
        }
    }

    // Steps over a tag up to its '>', counting the '=' outside quoted values.
    qsizetype skipTag()
    {
        qsizetype equals = 0;
        char16_t quote = 0;
        for (++m_at; m_at < m_size; ++m_at) {
            const char16_t c = at(m_at);
            if (quoted(c, quote))
                continue;
            if (c == '=') {
                ++equals;
            } else if (c == '>') {
                ++m_at;
                break;
            }
        }
        return equals;
    }

    const Char* m_text;
    qsizetype m_size;
    qsizetype m_at = 0;
};

} // namespace

qsizetype mostAttributesInOneElement(QByteArrayView text)
{
    return AttributeScan<char>(text.data(), text.size()).mostAttributes();
}

qsizetype mostAttributesInOneElement(QStringView text)
{
    return AttributeScan<char16_t>(text.utf16(), text.size()).mostAttributes();
}

} // namespace qimtara::reference
