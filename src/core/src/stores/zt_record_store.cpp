#include "core/stores/zt_record_store.h"

namespace zt {} // namespace zt
