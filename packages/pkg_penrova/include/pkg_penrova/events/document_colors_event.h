#pragma once

#include <QString>
#include <QStringList>

namespace zt::penrova {

// The set of document colour texts.
struct DocumentColorsEvent
{
    QStringList colors;

    QString toString() const { return QStringLiteral("event:  DocumentColorsEvent()"); }
};

} // namespace zt::penrova
