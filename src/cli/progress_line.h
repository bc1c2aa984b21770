// The share of a long command done, on stderr as hunt shows it: rewritten in place on a terminal four
// times a second, a line a second elsewhere, with the rate of its unit and the time left.
#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

namespace qimtara::cli {

class ProgressLine {
public:
    // units: how many of the unit the whole work holds; unitName: "values", "cells".
    ProgressLine(bool enabled, quint64 units, QString unitName);

    void show(double share);
    // The last line: 100 % when complete; on a terminal, the share reached ends the line anyway.
    void finish(bool complete);

private:
    void print(double share, bool last);

    bool m_enabled;
    bool m_terminal;
    quint64 m_units;
    QString m_unitName;
    double m_lastShare = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_shown = m_start;
};

} // namespace qimtara::cli
