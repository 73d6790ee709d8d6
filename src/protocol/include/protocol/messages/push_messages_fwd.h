#pragma once

// The push messages of the streaming connection by name, for headers that only pass them to
// handlers; push_messages.h defines them.
namespace zt {

class CorvaneEntityChanged;
class CorvaneEntityCreated;
class CorvaneEntityDeleted;
class CorvaneEntityLock;
class CorvaneEntityLocked;
class CorvaneEntityUnlocked;
class CorvaneFutureCallQueue;
class CorvaneMailQueue;
class CorvaneMaintenanceMode;
class CorvanePreviewChanged;
class CorvaneServerTime;
class CorvaneThumbnailChanged;

} // namespace zt
