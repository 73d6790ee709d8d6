#pragma once

#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

class InputTypes;
class MetadataDefinitionsStore;

// The two columns of the field dialog and the list of shown fields they edit. Offered: the
// definitions allowed on the list's class that can be shown (a registered input type with a
// viewer, active, not excluded) and are not shown yet. Shown: the listed names' definitions
// that can be shown, in the list's order. A listed name that cannot be shown stays in the list
// until the user moves a field.
class ZTFieldSelectColumns final
{
public:
    using Definition = std::shared_ptr<const CorvaneMetadataDefinition>;

    struct Sources
    {
        // The definitions allowed on the class, and one by name (null: none).
        std::function<QList<Definition>()> forClass;
        std::function<Definition(const QString &)> byName;
        const InputTypes *types = nullptr; // null: the process-wide registry
        QStringList excluded = {};
    };
    // The store's definitions for that entity class name; the store must outlive the columns.
    static Sources fromStore(const MetadataDefinitionsStore &store, const QString &entityClass,
                             QStringList excluded);

    ZTFieldSelectColumns(Sources sources, QStringList fields);

    const QStringList &fields() const { return m_fields; }
    const QStringList &original() const { return m_original; }
    const QList<Definition> &left() const { return m_left; }
    const QList<Definition> &right() const { return m_right; }

    // Both columns from the list again.
    void update();
    // The shown column after the user moved fields: the list becomes its names, in order.
    void choose(const QList<Definition> &shown);
    // A loaded set: the list becomes its names and both columns follow.
    void load(QStringList fields);

    bool showable(const CorvaneMetadataDefinition &definition) const;
    // By name, code unit by code unit (upper case first).
    static QList<Definition> sortProvider(QList<Definition> definitions);

private:
    void updateLeft();
    void updateRight();

    Sources m_sources;
    QStringList m_original;
    QStringList m_fields;
    QList<Definition> m_left;
    QList<Definition> m_right;
};

} // namespace zt
