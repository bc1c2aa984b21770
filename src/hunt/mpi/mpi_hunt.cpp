// Only each rank's main thread calls MPI (MPI_THREAD_FUNNELED); it polls with short sleeps rather
// than blocking, because a blocking call in Open MPI spins and would take a core from the workers.
#include "hunt/mpi/mpi_hunt.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace qimtara::hunt {
namespace {

enum Tag : int {
    kRequest = 1, // rank -> 0: {triples done so far, threshold, values tested so far}
    kGrant = 2, // 0 -> rank: {begin, end, threshold}; begin == end: the work is out
    kRows = 3, // rank -> 0: {triples done, values tested}, then six values a row
};

constexpr auto kPollPause = std::chrono::microseconds(200);
constexpr int kRowValues = 6;

// Ranges for a remote rank: larger than a thread's, to keep the messages few.
constexpr quint64 kRemoteRangeTriples = quint64(1) << 22;

quint64 tilesFor(const HuntPlan& plan, quint64 triples)
{
    const quint64 tileTriples
        = std::max<quint64>(plan.tripleCount() / std::max<quint64>(plan.tileCount(), 1), 1);
    return std::max<quint64>(triples / tileTriples, 1);
}

// The queue a remote rank's workers take from; the main thread fills it from rank 0's grants.
class GrantQueue : public WorkSource {
public:
    bool next(TileRange& range) override
    {
        std::unique_lock lock(m_mutex);
        m_changed.notify_all(); // the main thread may want to ask for more
        m_changed.wait(lock, [this] { return !m_ranges.empty() || m_closed; });
        if (m_ranges.empty())
            return false;
        range = m_ranges.front();
        m_ranges.pop_front();
        m_changed.notify_all();
        return true;
    }

    void push(const TileRange& range)
    {
        const std::lock_guard lock(m_mutex);
        m_ranges.push_back(range);
        m_changed.notify_all();
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

    // Waits a little for the queue to run low; true when it holds fewer than `low` ranges.
    bool waitUntilBelow(std::size_t low)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return m_ranges.size() < low; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<TileRange> m_ranges;
    bool m_closed = false;
};

// The hunt's workers on a thread of their own, so that the main thread stays free for MPI.
class WorkerThread {
public:
    WorkerThread(const HuntPlan& plan, qsizetype top, int threads, WorkSource& source, HuntControl& control)
        : m_result(top)
        , m_thread([&, top, threads] {
            try {
                m_result = huntTiles(plan, top, threads, source, control);
            } catch (...) {
                m_failure = std::current_exception();
            }
        })
    {
    }

    TopList join()
    {
        m_thread.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
        return m_result;
    }

private:
    TopList m_result;
    std::exception_ptr m_failure;
    std::jthread m_thread;
};

void waitFor(MPI_Request& request)
{
    for (int done = 0;;) {
        MPI_Test(&request, &done, MPI_STATUS_IGNORE);
        if (done)
            return;
        std::this_thread::sleep_for(kPollPause);
    }
}

std::vector<qint64> packRows(quint64 done, quint64 tested, const std::vector<HuntRow>& rows)
{
    std::vector<qint64> values{qint64(done), qint64(tested)};
    for (const HuntRow& row : rows)
        values.insert(values.end(), {row.a, row.b, row.c, row.run, row.distinct, row.overflow ? 1 : 0});
    return values;
}

} // namespace

RankHunt::RankHunt(MPI_Comm comm, const HuntPlan& plan, qsizetype top, int threads)
    : m_comm(comm)
    , m_plan(plan)
    , m_top(top)
    , m_threads(threads)
{
    MPI_Comm_rank(comm, &m_rank);
    MPI_Comm_size(comm, &m_size);
}

HuntProgress RankHunt::progress() const
{
    return {m_control.triplesDone.load(std::memory_order_relaxed)
                + m_remoteDone.load(std::memory_order_relaxed),
            m_control.valuesTested.load(std::memory_order_relaxed)
                + m_remoteTested.load(std::memory_order_relaxed)};
}

TopList RankHunt::run() { return m_rank == 0 ? serve() : work(); }

TopList RankHunt::serve()
{
    TileCounter counter(m_plan.tileCount(), 1, tilesFor(m_plan, quint64(1) << 18),
                        quint64(m_size) * m_threads);
    WorkerThread workers(m_plan, m_top, m_threads, counter, m_control);
    const quint64 remoteTiles = tilesFor(m_plan, kRemoteRangeTriples);
    std::vector<quint64> doneByRank(std::size_t(m_size), 0);
    std::vector<quint64> testedByRank(std::size_t(m_size), 0);
    TopList best(m_top);
    for (int pending = m_size - 1; pending > 0;) {
        int arrived = 0;
        MPI_Status status;
        MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, m_comm, &arrived, &status);
        if (!arrived) {
            std::this_thread::sleep_for(kPollPause);
            continue;
        }
        const auto from = std::size_t(status.MPI_SOURCE);
        if (status.MPI_TAG == kRequest) {
            std::array<qint64, 3> request{};
            MPI_Recv(request.data(), 3, MPI_INT64_T, status.MPI_SOURCE, kRequest, m_comm, MPI_STATUS_IGNORE);
            doneByRank[from] = quint64(request[0]);
            testedByRank[from] = quint64(request[2]);
            m_control.raiseThreshold(request[1]);
            TileRange range;
            if (!counter.nextUpTo(range, remoteTiles))
                range = {};
            std::array<qint64, 3> grant{qint64(range.begin), qint64(range.end),
                                        m_control.threshold.load(std::memory_order_relaxed)};
            MPI_Send(grant.data(), 3, MPI_INT64_T, status.MPI_SOURCE, kGrant, m_comm);
        } else {
            int count = 0;
            MPI_Get_count(&status, MPI_INT64_T, &count);
            std::vector<qint64> values(std::size_t(std::max(count, 2)));
            MPI_Recv(values.data(), count, MPI_INT64_T, status.MPI_SOURCE, kRows, m_comm, MPI_STATUS_IGNORE);
            doneByRank[from] = quint64(values[0]);
            testedByRank[from] = quint64(values[1]);
            for (std::size_t at = 2; at + kRowValues <= std::size_t(count); at += kRowValues)
                best.offer({values[at], values[at + 1], values[at + 2], values[at + 3], values[at + 4],
                            values[at + 5] != 0});
            --pending;
        }
        quint64 remote = 0;
        quint64 remoteTested = 0;
        for (std::size_t rank = 0; rank < doneByRank.size(); ++rank) {
            remote += doneByRank[rank];
            remoteTested += testedByRank[rank];
        }
        m_remoteDone.store(remote, std::memory_order_relaxed);
        m_remoteTested.store(remoteTested, std::memory_order_relaxed);
    }
    best.merge(workers.join());
    return best;
}

TopList RankHunt::work()
{
    GrantQueue queue;
    WorkerThread workers(m_plan, m_top, m_threads, queue, m_control);
    for (bool out = false; !out;) {
        if (m_control.cancel.load()) {
            queue.close(); // a worker failed: join() below reports it
            break;
        }
        // Two ranges ahead: the workers never wait for the round trip to rank 0.
        if (!queue.waitUntilBelow(2))
            continue;
        std::array<qint64, 3> request{qint64(m_control.triplesDone.load(std::memory_order_relaxed)),
                                      m_control.threshold.load(std::memory_order_relaxed),
                                      qint64(m_control.valuesTested.load(std::memory_order_relaxed))};
        std::array<qint64, 3> grant{};
        MPI_Request sent = MPI_REQUEST_NULL;
        MPI_Request received = MPI_REQUEST_NULL;
        // checker does not follow
        MPI_Isend(request.data(), 3, MPI_INT64_T, 0, kRequest, m_comm, &sent);
        // checker does not follow
        MPI_Irecv(grant.data(), 3, MPI_INT64_T, 0, kGrant, m_comm, &received);
        waitFor(sent);
        waitFor(received);
        m_control.raiseThreshold(grant[2]);
        out = grant[0] == grant[1];
        if (out)
            queue.close();
        else
            queue.push({quint64(grant[0]), quint64(grant[1])});
    }
    const TopList best = workers.join();
    std::vector<qint64> values
        = packRows(m_control.triplesDone.load(), m_control.valuesTested.load(), best.ranked());
    MPI_Request sent = MPI_REQUEST_NULL;
    // checker does not follow
    MPI_Isend(values.data(), int(values.size()), MPI_INT64_T, 0, kRows, m_comm, &sent);
    waitFor(sent);
    return TopList(m_top);
}

int threadsPerRank(MPI_Comm comm)
{
    MPI_Comm node = MPI_COMM_NULL;
    MPI_Comm_split_type(comm, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &node);
    int ranksOnNode = 1;
    MPI_Comm_size(node, &ranksOnNode);
    MPI_Comm_free(&node);
    return std::max(defaultThreadCount() / std::max(ranksOnNode, 1), 1);
}

} // namespace qimtara::hunt
