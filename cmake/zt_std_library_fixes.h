// Included before every source of the project (cmake/ZtTargets.cmake).
#pragma once

// libstdc++ 12's stable sort calls its own get_temporary_buffer, which it marks deprecated in
// C++17; clang reports that inside the library at every stable sort. The warning's state is
// taken where the library text stands, so including that header first with the warning off
// silences it there, and only there.
#if defined(__clang__) && __has_include(<bits/stl_tempbuf.h>)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <bits/stl_tempbuf.h>
#pragma clang diagnostic pop
#endif
