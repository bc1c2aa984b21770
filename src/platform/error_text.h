// How a raised failure's message reads in the error box.
#pragma once

#include <QString>

namespace qimtara {

// The message with a "." appended when the code of its last character is above that of ".".
QString errorBoxText(const QString& message);

} // namespace qimtara
