#pragma once

#include <QString>
#include <QStringList>

namespace zt {

// The workbench's pages as the tester picks them: the entries in their order, spelled as they
// are shown, and what the shell does around each.
namespace ZTTestPageList {

inline const QString kFirstEntry = QStringLiteral("CO customerConfiguration");
// The text of no entry.
inline const QString kNoEntry = QStringLiteral("--");

const QStringList &entries();
qsizetype indexOf(const QString &entry);
// Every page but the layout editor's scrolls vertically in the page area.
bool scrolls(const QString &entry);
bool previousEnabled(const QString &entry);
bool nextEnabled(const QString &entry);
// The entry before or after; the entry itself at an end or for a text not in the list.
QString previous(const QString &entry);
QString next(const QString &entry);
// The text of the box shown for an entry without a page.
QString notImplementedText(const QString &entry);
// "MD checkBox" gives "md-check-box".
QString dashCase(const QString &entry);

} // namespace ZTTestPageList

} // namespace zt
