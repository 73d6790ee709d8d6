#pragma once

namespace zt {

// Sets the C allocator up for a program that frees, on one thread, large sets of records that
// another thread decoded. Called first thing in main.
void tuneAllocator();

} // namespace zt
