#include "pkg_core/zt_allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zt {

void tuneAllocator()
{
#if defined(__GLIBC__)
    // No bins of small freed chunks: a freed chunk joins its free neighbours at once. With the
    // bins, the records of a large folder, freed when its store goes, wait in the arena of the
    // thread that decoded them, and that thread's next request of a kilobyte or more first
    // sorts every one of them: tens of milliseconds at the start of the next folder's load.
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace zt
