#pragma once

// Within pkg_core: the parser's side of the container pools.

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::detail {

// Fills in the pages that a large parse is about to write on a thread of its own, while the
// caller's thread parses: a fresh process takes each of those pages from the kernel, which
// zeroes it (and on a virtual machine the host often backs it only then), and that was most
// of its first parse; another core can do it meanwhile. First the given ranges, then the
// pool chunks that a tree of about treeBytes needs beyond the spares of the caller's pool.
// Meanwhile that pool takes its new chunks from here first, as they are ready (and maps one
// itself when none is, which leaves one fewer to fill); the destructor stops the thread and
// gives back what was filled and not taken, so that the pool holds afterwards what it would
// have held without this. Made and destroyed on the thread that builds the tree, one at a
// time. Sanitizer builds, without pools, fill nothing.
class JsonPageFill
{
public:
    struct Range
    {
        void *at = nullptr;
        size_t bytes = 0;
    };

    JsonPageFill(size_t treeBytes, std::initializer_list<Range> ranges);
    ~JsonPageFill();
    JsonPageFill(const JsonPageFill &) = delete;
    JsonPageFill &operator=(const JsonPageFill &) = delete;

    // A filled chunk's memory for the pool, or null when none is ready.
    void *take();

private:
    void run(const std::vector<Range> &pages);
    bool claim(); // one chunk fewer left to fill, if any was

    std::mutex m_lock;
    std::vector<void *> m_ready; // filled, in order; those before m_taken are the pool's
    size_t m_taken = 0;
    std::atomic<size_t> m_left{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace zt::detail
