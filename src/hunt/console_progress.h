// The progress line of the hunt's commands on stderr: the share done, the rate and the time left.
#pragma once

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace qimtara::hunt {

// A duration as h:mm:ss, rounded to the second.
QString clockText(double seconds);

// " 42.0%  1.3 M triples/s  0:00:12 left"; done is at most total.
QString progressText(quint64 done, quint64 total, double seconds);

// Rewrites the line in place on a terminal, about every quarter second; elsewhere (a log file)
// writes a line a second. Prints nothing when not enabled.
class ConsoleProgress {
public:
    ConsoleProgress(std::FILE* stream, bool enabled, quint64 total, std::function<quint64()> done);
    ~ConsoleProgress();

    // Prints the last line (with its line feed) and stops; the destructor calls it too.
    void finish();

private:
    void print(bool last);
    void loop();

    std::FILE* m_stream;
    bool m_enabled;
    bool m_terminal;
    quint64 m_total;
    std::function<quint64()> m_done;
    std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_printer;
};

// Whether stderr is a terminal: the commands show progress there unless told otherwise.
bool stderrIsTerminal();

} // namespace qimtara::hunt
