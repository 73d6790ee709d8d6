#include "widgets/inputs/zt_sensitive_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace zt::ZTSensitiveClipboard {

void copy(const QString &text, std::chrono::milliseconds clearAfter)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kHintFormat), QByteArray(kHintValue));
    clipboard->setMimeData(data); // the clipboard owns it and deletes it when replaced
    const QPointer<const QMimeData> ours(data);
    // On the clipboard's own clock, so the clearing outlives the widget that copied.
    QTimer::singleShot(clearAfter, clipboard, [clipboard, ours] {
        if (ours && clipboard->mimeData() == ours.data())
            clipboard->clear();
    });
}

} // namespace zt::ZTSensitiveClipboard
