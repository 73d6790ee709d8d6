#pragma once

// Every notification of the layout editor.
#include "pkg_penrova/notifications/container_reparent_notification.h"
#include "pkg_penrova/notifications/element_reparent_notification.h"
#include "pkg_penrova/notifications/page_move_notification.h"
#include "pkg_penrova/notifications/page_swap_notification.h"
