#include "pkg_core_ui/zt_interfaces.h"

namespace zt {

ZTNavigatorKey &navigatorKey()
{
    static ZTNavigatorKey key;
    return key;
}

} // namespace zt
