// Work for the first window done on a second core while the application object starts.
#pragma once

#include <cstddef>
#include <thread>

namespace qimtara::app {

// Made before the application object and waited for right after it. Two things the first window
// needs take several milliseconds each, and neither needs the platform the application object
// loads meanwhile:
// - fontconfig's configuration, which it otherwise reads and parses at the first font asked for;
// - the memory the window is built and first painted in. A page touched for the first time costs a
//   fault each (on a virtual machine over ten microseconds), while the kernel maps a whole range at
//   a fraction of that: the heap the first window needs is mapped in one call, and blocks of the
//   window's size (the picture behind it is 3.4 MB) are taken from it rather than mapped apart.
class StartAhead {
public:
    StartAhead();
    ~StartAhead();
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    // Waits for the work to end and hands the mapped memory to the heap; then the window is built.
    void wait();

    // Gives the kernel back the pages of the heap that the first window left free: where its
    // picture lives outside the heap (an X or Wayland display shares it with the server), most of
    // what was mapped ahead. Called once the window is on screen.
    static void handBackUnused();

    // What the first window uses of the heap up to its first paint, with some room.
    static constexpr std::size_t kFirstWindowHeap = std::size_t(6) << 20;

private:
    std::thread m_worker;
    void* m_heap = nullptr; // held until wait(): nothing else writes to it meanwhile
};

} // namespace qimtara::app
