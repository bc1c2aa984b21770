// The command line's words for the program's failures: the window shows the platform's French
// texts, qimtara-cli words the same failures in English from the parameters they carry.
#pragma once

#include <QString>
#include <exception>

namespace qimtara::cli {

// One line naming what failed (the file, the value), without the program's name.
QString failureText(const std::exception& failure);

// The system's description of an error number, in English (kNotARegularFile included).
QString systemErrorText(int systemError);

} // namespace qimtara::cli
