// The search thread hands its result over by a queued call: the job's own thread takes it, joins,
// and tells the window.
#include "ui/hunt_job.h"

#include <QMetaObject>

namespace qimtara::ui {

HuntJob::HuntJob(QObject* parent)
    : QObject(parent)
{
}

HuntJob::~HuntJob()
{
    if (m_thread.joinable()) {
        m_control->cancel = true;
        m_thread.join();
    }
}

void HuntJob::start(const hunt::HuntBox& box, qsizetype top, int threads)
{
    if (running())
        return;
    m_plan = std::make_unique<hunt::HuntPlan>(box, hunt::Shard{});
    m_control = std::make_unique<hunt::HuntControl>();
    m_rows.clear();
    m_failure = nullptr;
    m_cancelled = false;
    m_start = std::chrono::steady_clock::now();
    m_thread = std::thread([this, top, threads] {
        try {
            m_result = hunt::hunt(*m_plan, top, threads, *m_control);
        } catch (...) {
            m_failure = std::current_exception();
        }
        QMetaObject::invokeMethod(this, &HuntJob::collect, Qt::QueuedConnection);
    });
}

void HuntJob::cancel()
{
    if (!running())
        return;
    m_cancelled = true;
    m_control->cancel = true;
}

void HuntJob::collect()
{
    if (!m_thread.joinable())
        return;
    m_thread.join();
    m_rows = m_result.ranked();
    emit finished();
}

quint64 HuntJob::triplesDone() const
{
    return m_control ? m_control->triplesDone.load(std::memory_order_relaxed) : 0;
}

quint64 HuntJob::tripleCount() const { return m_plan ? m_plan->tripleCount() : 0; }

double HuntJob::secondsElapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

} // namespace qimtara::ui
