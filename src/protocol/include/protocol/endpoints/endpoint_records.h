#pragma once

// Every record type that a method of the endpoint table takes or answers: what the typed
// proxies' definitions need complete. A record type missing here fails their build.
#include "pkg_server_utils/json_blob.h"
#include "protocol/chat/chat_records.h"
#include "protocol/client/auth_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/messages/push_messages.h"
#include "protocol/payloads/payloads.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/vo/value_objects.h"
