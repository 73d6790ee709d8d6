#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace zt::penrova {

// A text element's editing changed: its rich text controller, or null when editing ended.
struct TextEditingControllerEvent
{
    QPointer<QObject> controller;

    QString toString() const
    {
        return QStringLiteral("event:  TextEditingControllerEvent(controller: ") +
               (controller ? u"ZTRichTextController" : u"null") + u')';
    }
};

} // namespace zt::penrova
