// The fixed Arabic text of the help window.
#pragma once

#include <QString>
#include <QStringList>

namespace qimtara::ui {

// The 66 lines of the help text, without line ends. Steps are indented with no-break spaces
// (U+00A0); the two continuation lines of a long step begin with two tabs.
QStringList helpLines();

// The same lines joined by '\n', as the help window's text box takes them.
QString helpText();

} // namespace qimtara::ui
