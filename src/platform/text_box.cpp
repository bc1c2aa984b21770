// Box line rule.
#include "platform/text_box.h"

namespace qimtara {

void appendBoxLine(QString& text, QStringView line)
{
    if (text.isEmpty() || text.endsWith(kLineBreak)) {
        text += line;
        text += kLineBreak;
    } else {
        text += kLineBreak;
        text += line;
    }
}

QString boxTextOfLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += kLineBreak;
    }
    return text;
}

} // namespace qimtara
