#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zt {

class ZTCampaignModel;

// What the media upload does after each file: the week's file of that name gains the
// definitions of the two order fields (the amount's, then the flag's, each once) and is saved
// with its thumbnails made again.
class ZTCampaignMediaAttach final
{
public:
    ZT_DECLARE_LOGGER("ZTCampaignUploadMediaDialog")

    // The ids with the two added where the store holds them (0: none), each once, in order.
    static QList<qint64> withOrderDefinitions(QList<qint64> ids, qint64 amountId, qint64 orderId);
    // The part of an upload's name after its last "/".
    static QString fileNameOf(const QString &uploadName);

    // Looks the file up in the model's week and saves it with the definitions; the log line
    // ("file not found: <name>"), or empty once saved; a failed call is reported by the wrapper.
    static QCoro::Task<QString> attach(QPointer<ZTCampaignModel> model, QString uploadName);
};

} // namespace zt
