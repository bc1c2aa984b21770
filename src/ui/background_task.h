// Long work of a window on a worker thread (the windows' one way to work in the background): the
// work reports the share it has done and watches a stop token; its progress and its outcome come
// back on the window's thread. A window that starts new work drops the old work's outcome.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace qimtara::ui {

// How the work tells how far it is: a share from 0 to 1, from any thread, at any rate (the
// window hears of it a few dozen times a second at most).
using ReportProgress = std::function<void(double share)>;

template <class Result> struct TaskOutcome {
    std::optional<Result> result; // empty when the work failed
    std::exception_ptr failure; // what the work raised (out of memory), if anything
    bool cancelled = false; // a stop was asked for: result holds what the work had reached
};

template <class Result> class BackgroundTask {
public:
    using Work = std::function<Result(std::stop_token stop, const ReportProgress& report)>;

    // Work that runs longer than this shows its progress.
    static constexpr int kQuietMilliseconds = 200;
    static constexpr int kProgressSteps = 1000;

    struct Handlers {
        std::function<void()> slow; // the work has run kQuietMilliseconds and goes on
        std::function<void(double share)> progress;
        std::function<void(TaskOutcome<Result>&& outcome)> done; // the latest work ended
    };

    // The handlers run on context's thread.
    BackgroundTask(QObject* context, Handlers handlers)
        : m_handlers(std::move(handlers))
    {
        m_slowTimer.setSingleShot(true);
        m_slowTimer.setInterval(kQuietMilliseconds);
        QObject::connect(&m_slowTimer, &QTimer::timeout, context, [this] {
            if (m_running && !m_abandoned && m_handlers.slow)
                m_handlers.slow();
        });
        QObject::connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, context, [this](int value) {
            if (!m_abandoned && m_handlers.progress)
                m_handlers.progress(double(value) / kProgressSteps);
        });
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, context, [this] { finish(); });
    }

    // Stops the work and waits for its thread: the window's data outlive nothing of it.
    ~BackgroundTask()
    {
        m_stop.request_stop();
        m_pool.waitForDone();
    }

    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts work; a work still running is asked to stop and its outcome is dropped.
    void start(Work work)
    {
        m_stop.request_stop();
        m_stop = std::stop_source();
        m_running = true;
        m_abandoned = false;
        m_watcher.setFuture(QtConcurrent::run(
            &m_pool,
            [work = std::move(work), stop = m_stop.get_token()](QPromise<TaskOutcome<Result>>& promise) {
                promise.setProgressRange(0, kProgressSteps);
                const ReportProgress report = [&promise](double share) {
                    promise.setProgressValue(int(std::clamp(share, 0.0, 1.0) * kProgressSteps));
                };
                TaskOutcome<Result> outcome;
                try {
                    outcome.result = work(stop, report);
                } catch (...) {
                    outcome.failure = std::current_exception();
                }
                outcome.cancelled = stop.stop_requested();
                promise.addResult(std::move(outcome));
            }));
        m_slowTimer.start();
    }

    // The work stops soon after; done() follows with what it reached.
    void cancel() { m_stop.request_stop(); }

    // The work stops soon after and its outcome is dropped: done() does not follow.
    void abandon()
    {
        m_stop.request_stop();
        m_abandoned = m_running;
    }

    // Blocks until the latest work has ended (its done() still comes through the event loop).
    void waitForDone() { m_watcher.waitForFinished(); }

    // From start() until done() has been handed the outcome.
    bool running() const { return m_running; }
    bool stopRequested() const { return m_stop.stop_requested(); }

private:
    void finish()
    {
        m_slowTimer.stop();
        m_running = false;
        if (std::exchange(m_abandoned, false) || m_watcher.future().resultCount() == 0)
            return;
        TaskOutcome<Result> outcome = m_watcher.future().takeResult();
        if (m_handlers.done)
            m_handlers.done(std::move(outcome));
    }

    Handlers m_handlers;
    std::stop_source m_stop;
    bool m_running = false;
    bool m_abandoned = false;
    QTimer m_slowTimer;
    QThreadPool m_pool; // its own, so that the destructor joins exactly this work
    QFutureWatcher<TaskOutcome<Result>> m_watcher;
};

} // namespace qimtara::ui
