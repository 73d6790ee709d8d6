#pragma once

#include <QString>

#include <chrono>

namespace zt::ZTSensitiveClipboard {

// The MIME entry that tells clipboard managers to keep the data out of their history.
inline constexpr const char *kHintFormat = "x-kde-passwordManagerHint";
inline constexpr const char *kHintValue = "secret";
inline constexpr std::chrono::milliseconds kClearDelay{30000};

// Puts text on the system clipboard marked as secret, and empties the clipboard after
// clearAfter unless something else has been copied since. The clearing does not depend on the
// copying widget: it happens after that widget has gone too.
void copy(const QString &text, std::chrono::milliseconds clearAfter = kClearDelay);

} // namespace zt::ZTSensitiveClipboard
