#pragma once

#include "l10n/shared_text.h"
#include "protocol/enums/wire_enums.h"

#include <QString>

namespace zt {

// The user's text for a kind of the server's typed error, in English or Dutch.
QString getMessage(CorvaneExceptionEnum kind, SharedText::Language language);
// In the language of the client's texts (SharedText::current()).
QString getMessage(CorvaneExceptionEnum kind);

} // namespace zt
