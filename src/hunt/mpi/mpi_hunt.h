// A hunt over the ranks of an MPI job. Rank 0 keeps the counter of tiles and hands ranges to the
// other ranks as they ask (so uneven regions balance), while its own workers take from the same
// counter; at the end every rank sends its best K to rank 0, which merges them.
#pragma once

#include "hunt/console_progress.h"
#include "hunt/hunt_engine.h"

#include <mpi.h>
#include <vector>

namespace qimtara::hunt {

class RankHunt {
public:
    // threads: the workers of this rank.
    RankHunt(MPI_Comm comm, const HuntPlan& plan, qsizetype top, int threads);

    // Collective: every rank calls it. The best K of the whole plan on rank 0, empty elsewhere.
    TopList run();

    // On rank 0, while run() works: the triples covered and values tested by every rank (the
    // others' as last reported).
    HuntProgress progress() const;

private:
    TopList serve(); // rank 0
    TopList work(); // the other ranks

    MPI_Comm m_comm;
    int m_rank = 0;
    int m_size = 1;
    const HuntPlan& m_plan;
    qsizetype m_top;
    int m_threads;
    HuntControl m_control;
    std::atomic<quint64> m_remoteDone{0};
    std::atomic<quint64> m_remoteTested{0};
};

// The workers for one rank when --threads is not given: the cores of its node shared among the
// node's ranks.
int threadsPerRank(MPI_Comm comm);

} // namespace qimtara::hunt
