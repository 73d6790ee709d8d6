#pragma once

#include "pkg_core/json_object_v2.h"

#include <QList>
#include <QString>

namespace zt {

// What the layout formatter dialog is launched with: who asked, which layout records to format,
// and whether the dialog shows a close button. Travels as JSON text.
struct PenrovaFormatterDialogPayload
{
    QString callerId;
    QList<qint64> records;
    bool withCloseButton = false;

    // {"callerId", "records", "withCloseButton"} in this order.
    QString toString() const;
    JsonObjectV2 toJson() const;
    // A missing "callerId" gives ""; "records" keeps only its integers, in order. Throws
    // JsonParseError for text that is no JSON, JsonTypeError when it is no object, "records"
    // is no array or "withCloseButton" no boolean.
    static PenrovaFormatterDialogPayload fromJsonString(const QString &text);

    friend bool operator==(const PenrovaFormatterDialogPayload &,
                           const PenrovaFormatterDialogPayload &) = default;
};

} // namespace zt
