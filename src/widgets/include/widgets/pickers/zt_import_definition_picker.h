#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt {

class ImportDefinitionsStore;
class ZTDropdown;
struct ZTPickerEntry;

struct ZTImportDefinitionPickerParams
{
    // Told the chosen definition's id when the choice changes; 0 for "--".
    std::function<void(qint64)> onImportDefinitionSelect = {};
    bool disabled = false;
    // Lists only the definitions whose "needsparentid" (true when absent) equals this.
    bool needsParentId = true;
};

// Chooses one import definition of the customer: a drop-down of "--" and the active
// definitions that fit needsParentId, starting at "--". It fetches the provided
// ImportDefinitionsStore once and is inert (dimmed) until that fetch has ended, whatever
// `disabled` says. The owner learns the choice only through the callback.
class ZTImportDefinitionPicker final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionPicker")

    ZTImportDefinitionPicker(const ZTComponentContext &context,
                             ZTImportDefinitionPickerParams params, QWidget *parent = nullptr);
    ~ZTImportDefinitionPicker() override;

    // The owner's rebuild with other parameters; the choice stays.
    void setDisabled(bool disabled);
    void setNeedsParentId(bool needsParentId);

    qint64 chosenId() const { return m_chosenId; }
    bool isLoading() const { return m_loading; }
    // The listed entries, "--" first.
    QList<ZTPickerEntry> entries() const;
    // What a tap on an entry does.
    void choose(qint64 id);

    ZTDropdown *dropdown() const { return m_dropdown; }

Q_SIGNALS:
    void rebuilt();

private:
    void attach();
    void refresh();
    static QCoro::Task<void> fetchOnce(QPointer<ZTImportDefinitionPicker> self,
                                       ImportDefinitionsStore *store);

    ZTComponentContext m_context;
    ZTImportDefinitionPickerParams m_params;
    ZTDropdown *m_dropdown = nullptr;
    QPointer<ImportDefinitionsStore> m_store;
    QStringList m_shown;
    qint64 m_chosenId = 0;
    bool m_loading = true;
    bool m_attached = false;
};

} // namespace zt
