// How the process keeps memory it frees: a run builds columns of several megabytes and the next
// run builds them again, so the freed pages are kept for reuse instead of being handed back to
// the system and faulted in anew (which costs more than the run's own work on some machines).
#pragma once

namespace qimtara {

// Call once at start-up, before the first large allocation.
void keepFreedMemoryForReuse();

} // namespace qimtara
