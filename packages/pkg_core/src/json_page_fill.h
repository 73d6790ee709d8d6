#pragma once

// Within pkg_core: the parser's side of the container pools.

#include <cstddef>
#include <initializer_list>
#include <thread>
#include <vector>

namespace zt::detail {

// Fills in the pages that a large parse is about to write on a thread of its own, while the
// caller's thread reads the text: a fresh process takes each of those pages from the kernel,
// which zeroes it (and on a virtual machine the host often backs it only then), and that was
// most of its first parse; another core can do it meanwhile. First the given ranges, then
// the pool chunks that a tree of about treeBytes needs beyond the spares of the caller's
// pool. handOver() waits for the thread and gives those chunks to the caller's pool, whose
// next chunks they are; the destructor gives back those the tree has not taken, so that the
// pool holds afterwards what it would have held without them. Made, handed over and
// destroyed on the thread that builds the tree. Sanitizer builds, without pools, fill nothing.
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

    void handOver();

private:
    std::vector<void *> m_chunks;
    std::thread m_thread;
    bool m_handedOver = false;
};

} // namespace zt::detail
