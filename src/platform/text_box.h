// The line rule shared by every box of the window (memos, list boxes) and the files written from them.
#pragma once

#include <QString>
#include <QStringList>

namespace qimtara {

inline constexpr QStringView kLineBreak = u"\r\n";

// Adds one line to a box's text: the line and CR LF when the text is empty or ends with CR LF,
// otherwise CR LF and then the line.
void appendBoxLine(QString& text, QStringView line);

// The text of a box holding these lines, as the program adds them: every line ends with CR LF.
QString boxTextOfLines(const QStringList& lines);

} // namespace qimtara
