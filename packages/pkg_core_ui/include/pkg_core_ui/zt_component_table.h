#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QHash>
#include <QList>

namespace zt {

// The lookup behind the component registry: a table of component tags and constructors, fixed
// when it is made and then only read. Tags are compared exactly: no case folding, no trimming.
// The application's registry (ZTWidgetFactory) holds the one table of the client; tests make
// tables of their own components.
class ZTComponentTable final : public IWidgetFactory
{
public:
    ZT_DECLARE_LOGGER("ZTWidgetFactory")

    struct Row
    {
        QString tag;
        Constructor constructor;
    };

    // A tag given twice is a programming error; the first row counts.
    explicit ZTComponentTable(const QList<Row> &rows);

    // Absent for a tag without a row; a non-empty one is logged at SEVERE as
    // "No component for <tag>".
    std::optional<Constructor> factory(const QString &tag) const override;
    // The component the tag's constructor builds with the key and the parameters unchanged;
    // nullptr (logged as for factory) for a tag without a row.
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {},
                    QWidget *parent = nullptr) const override;
    // Never logs.
    bool isRegistered(const QString &tag) const override;

private:
    const Constructor *find(const QString &tag) const;

    QHash<QString, Constructor> m_table;
};

} // namespace zt
