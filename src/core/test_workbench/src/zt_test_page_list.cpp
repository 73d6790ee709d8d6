/*
 * Supplies the fixed list of test pages and the navigation over it. Position in the list decides
 * what previous and next return, and the enabled checks guard the index arithmetic in both. The
 * remaining functions derive a page's scrolling, placeholder text and dashed name from the entry
 * string alone.
 */
#include "core/test_workbench/zt_test_page_list.h"

namespace zt {

const QStringList &ZTTestPageList::entries()
{
    // The order here is the order of navigation. Entries must stay distinct, since indexOf finds
    // the first match and next would otherwise jump back.
    static const QStringList list = {
        QStringLiteral("CO customerConfiguration"),
        QStringLiteral("CO buttons"),
        QStringLiteral("CO chart"),
        QStringLiteral("CO color"),
        QStringLiteral("CO dialogs"),
        QStringLiteral("CO localeTextInput"),
        QStringLiteral("CO logViewer"),
        QStringLiteral("CO penrova"),
        QStringLiteral("CO tabbedPages"),
        QStringLiteral("CO userGroupsSelector"),
        QStringLiteral("IO vertx"),
        QStringLiteral("MD brandsList"),
        QStringLiteral("MD checkBox"),
        QStringLiteral("MD comboBox"),
        QStringLiteral("MD currencyInput"),
        QStringLiteral("MD dateInput"),
        QStringLiteral("MD dnaLink"),
        QStringLiteral("MD dnaLinks"),
        QStringLiteral("MD emailInput"),
        QStringLiteral("MD fileLink"),
        QStringLiteral("MD floatInput"),
        QStringLiteral("MD folderLink"),
        QStringLiteral("MD integerCheckbox"),
        QStringLiteral("MD integerInput"),
        QStringLiteral("MD jsonProperty"),
        QStringLiteral("MD localeTextAreaInput"),
        QStringLiteral("MD localeTextInput"),
        QStringLiteral("MD multiComboBox"),
        QStringLiteral("MD pdflibBlocksFieldMapping"),
        QStringLiteral("MD pdflibBlocksTemplateLink"),
        QStringLiteral("MD readOnlyJsonProperty"),
        QStringLiteral("MD shopTrunkOrderButton"),
        QStringLiteral("MD stockItem"),
        QStringLiteral("MD stockItemViewer"),
        QStringLiteral("MD textArea"),
        QStringLiteral("MD textInput"),
        QStringLiteral("MD workflowSelect"),
        QStringLiteral("RS icons"),
    };
    return list;
}

qsizetype ZTTestPageList::indexOf(const QString &entry)
{
    // Gives -1 for an unknown entry, which the enabled checks below rely on.
    return entries().indexOf(entry);
}

bool ZTTestPageList::scrolls(const QString &entry)
{
    return entry != QLatin1StringView("CO penrova");
}

bool ZTTestPageList::previousEnabled(const QString &entry)
{
    return indexOf(entry) > 0;
}

bool ZTTestPageList::nextEnabled(const QString &entry)
{
    const qsizetype i = indexOf(entry);
    // The first test matters for an unknown entry: -1 + 1 is 0, which would pass the second test
    // alone.
    return i >= 0 && i + 1 < entries().size();
}

QString ZTTestPageList::previous(const QString &entry)
{
    // The first entry and an unknown one come back unchanged, so at() never sees a negative index.
    return previousEnabled(entry) ? entries().at(indexOf(entry) - 1) : entry;
}

QString ZTTestPageList::next(const QString &entry)
{
    return nextEnabled(entry) ? entries().at(indexOf(entry) + 1) : entry;
}

QString ZTTestPageList::notImplementedText(const QString &entry)
{
    return entry + QLatin1StringView(" not implemented yet");
}

// Lowers the entry, turning spaces into dashes and adding one where an upper-case letter follows a
// lower-case one: "CO logViewer" becomes "co-log-viewer".
QString ZTTestPageList::dashCase(const QString &entry)
{
    QString out;
    out.reserve(entry.size() + 8);
    QChar before;
    for (const QChar c : entry) {
        if (c == QLatin1Char(' ')) {
            out += QLatin1Char('-');
        } else if (c.isUpper() && before.isLower()) {
            out += QLatin1Char('-');
            out += c.toLower();
        } else {
            out += c.toLower();
        }
        // Keeps the original character, not the lowered one; otherwise the D of "MD" would follow
        // a lower-case m and give "m-d".
        before = c;
    }
    return out;
}

} // namespace zt
