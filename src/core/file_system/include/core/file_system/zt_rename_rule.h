#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;

// How many names the rename rule tries, "<base> (1)" to "<base> (255)".
inline constexpr int kRenameCandidateCount = 255;

// The names the rename rule offers for a name, in order: the part before the last "." (the
// whole name without one) loses every "(<digits>)" and the blanks at its ends and gets
// " (i)"; earlier parts and the extension stay. "flyer (3).pdf" gives "flyer (1).pdf" first,
// "Report (2019) final.pdf" "Report  final (1).pdf", "README" "README (1)".
QStringList renameCandidates(const QString &name);

// Whether a file of that name is in the target folder, as the server answers it.
using ExistsByName = std::function<QCoro::Task<CallResult<bool>>(const QString &name)>;

// The first candidate the server says is free; answered nothing when all are taken, failed
// when a question failed (then nothing further is asked).
QCoro::Task<CallResult<QString>> firstFreeName(QString name, ExistsByName existsByName);

// The server's existsByName (without the physical file) for one folder of one customer,
// through the call wrapper; the client must outlive the questions.
ExistsByName existsByNameIn(Client &client, qint64 customerId, qint64 folderId);

} // namespace zt
