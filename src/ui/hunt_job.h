// One hunt run for the window: the search on threads of its own, never the user-interface
// thread; its progress read by polling, its end reported back on the window's thread.
#pragma once

#include "hunt/hunt_engine.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace qimtara::ui {

class HuntJob : public QObject {
    Q_OBJECT
public:
    explicit HuntJob(QObject* parent = nullptr);
    // Stops the search and waits for its threads (a few milliseconds at most).
    ~HuntJob() override;

    // Starts a search over plan's box; finished() follows on this object's thread.
    void start(const hunt::HuntBox& box, qsizetype top, int threads);
    // The workers stop after the tile they are on (well under a millisecond); finished() follows.
    void cancel();

    bool running() const { return m_thread.joinable(); }
    bool cancelled() const { return m_cancelled; }
    quint64 triplesDone() const;
    quint64 tripleCount() const;
    double secondsElapsed() const;
    // Best first; after a cancel, the best of what was scanned.
    const std::vector<hunt::HuntRow>& rows() const { return m_rows; }
    // What stopped the search early (out of memory), if anything.
    std::exception_ptr failure() const { return m_failure; }

signals:
    void finished();

private:
    void collect(); // on this object's thread, once the search is over

    std::unique_ptr<hunt::HuntPlan> m_plan;
    std::unique_ptr<hunt::HuntControl> m_control;
    hunt::TopList m_result{1};
    std::exception_ptr m_failure;
    std::vector<hunt::HuntRow> m_rows;
    bool m_cancelled = false;
    std::chrono::steady_clock::time_point m_start;
    std::thread m_thread;
};

} // namespace qimtara::ui
