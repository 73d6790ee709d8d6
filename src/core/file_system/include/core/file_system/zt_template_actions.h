#pragma once

#include "l10n/corvane_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

class CorvaneFile;
class FormulaProvider;
class IDatabaseObject;

// The cached file of an id, or null.
using ZTCachedFile = std::function<std::shared_ptr<const CorvaneFile>(qint64 id)>;

// The formulas touch-up: which selected files the formula provider's recalculation changes,
// and the tab-separated report of it.
struct ZTTouchUpReport
{
    QString text;
    QList<qint64> changedIds; // in selection order
    qsizetype total = 0;      // the selected files

    qsizetype changed() const { return changedIds.size(); }
};

class ZTFormulaTouchUp final
{
public:
    // The report over the selected files that are cached: the header line
    // "Name\tVersion\tField\tValue"; per file one line "<name>\t<version>\t<field>\t<old> =>
    // <new>" per field the recalculation changes, then "...\thas changes\t" or "...\tno
    // changes\t"; then ".", "total:\t<selected>", "changed:\t<n>", "unchanged:\t<rest>".
    static ZTTouchUpReport report(const QList<qint64> &selectedFileIds, const ZTCachedFile &cached,
                                  const FormulaProvider &provider, const QString &rootFolder);
    // The recalculated copy of the record when the formulas change one of their fields, else
    // null; the record itself is never changed.
    static std::unique_ptr<IDatabaseObject> touchedUp(const IDatabaseObject &record,
                                                      const FormulaProvider &provider,
                                                      const QString &rootFolder);
};

// What a Format of the selection sends: the cached selected files of type "blocks" and of
// type "penrova" (layouts), each in selection order.
struct ZTPdfFormatPlan
{
    QList<qint64> blocks;
    QList<qint64> layouts;

    bool isEmpty() const { return blocks.isEmpty() && layouts.isEmpty(); }

    static ZTPdfFormatPlan of(const QList<qint64> &selectedFileIds, const ZTCachedFile &cached);
    // The layouts are rebuilt on the server only when the configuration says its generator
    // runs and the generator's queue has a consumer.
    static bool layoutsOnServer(bool generatorFlag, qint64 consumerCount)
    {
        return generatorFlag && consumerCount != 0;
    }
};

// The files a Format left out, by name: locked by another user, failed to store, and layouts
// that no generator or formatter rebuilt. One message, a line per kind; empty when none.
struct ZTPdfFormatOutcome
{
    QStringList locked;
    QStringList failed;
    QStringList unformatted;

    bool isClean() const { return locked.isEmpty() && failed.isEmpty() && unformatted.isEmpty(); }
    QString message(const CorvaneText &texts) const;
};

} // namespace zt
