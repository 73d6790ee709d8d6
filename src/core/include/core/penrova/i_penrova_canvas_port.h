#pragma once

#include "pkg_core/json_value.h"

#include <QByteArray>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zt {

// What the layout hosts' flows (the record editor's Save chain, the formatter's run) need of the
// canvas they drive. The widget host implements it over its canvas state and bus; tests fake it.
// Every call is made on the UI thread.
class IPenrovaCanvasPort
{
public:
    virtual ~IPenrovaCanvasPort() = default;

    // Replaces the document (an empty map gives an empty document) and completes when the canvas
    // reports the load ready. False when the canvas refused the map (the earlier document stays).
    virtual QCoro::Task<bool> loadAndWait(JsonMapPtr document) = 0;
    // Lays out every text element again; completes when the canvas has answered.
    virtual QCoro::Task<> reformat() = 0;
    // The layout map as stored, without editor state; taken now.
    virtual JsonMapPtr documentMap() const = 0;
    // The compact JSON of the document's PDF token tree for these font files. The values are
    // taken now; the text is written off the UI thread.
    virtual QCoro::Task<QByteArray> tokenJson(QStringList fontFiles) = 0;
};

} // namespace zt
