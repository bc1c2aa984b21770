// Ctrl-C as a flag for a long command: while the object lives, SIGINT only raises the flag (the
// handler does nothing else), and the command stops at its next look; the previous handling of
// SIGINT comes back when it is destroyed. Only the commands that can stop cleanly make one.
#pragma once

#include <csignal>

namespace qimtara::cli {

class InterruptFlag {
public:
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;

private:
    struct sigaction m_previous { };
};

} // namespace qimtara::cli
