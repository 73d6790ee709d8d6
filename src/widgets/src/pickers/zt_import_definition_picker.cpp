#include "widgets/pickers/zt_import_definition_picker.h"

#include "zt_picker_row.h"

#include "core/lists/zt_picker_choices.h"
#include "core/stores/import_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"

namespace zt {

ZTImportDefinitionPicker::ZTImportDefinitionPicker(const ZTComponentContext &context,
                                                   ZTImportDefinitionPickerParams params,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
{
    m_dropdown = addPickerDropdown(this, {.disabled = true});
    refresh();
    attach();
}

ZTImportDefinitionPicker::~ZTImportDefinitionPicker() = default;

void ZTImportDefinitionPicker::setDisabled(bool disabled)
{
    m_params.disabled = disabled;
    refresh();
}

void ZTImportDefinitionPicker::setNeedsParentId(bool needsParentId)
{
    m_params.needsParentId = needsParentId;
    refresh();
}

QList<ZTPickerEntry> ZTImportDefinitionPicker::entries() const
{
    return ZTImportDefinitionRules::entriesOf(m_store ? m_store->find()
                                                      : QList<RecordPtr<CorvaneImportDefinition>>{},
                                              m_params.needsParentId);
}

void ZTImportDefinitionPicker::choose(qint64 id)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("choose %1").arg(id));
    if (id == m_chosenId)
        return;
    m_chosenId = id;
    refresh();
    if (m_params.onImportDefinitionSelect)
        m_params.onImportDefinitionSelect(id);
}

void ZTImportDefinitionPicker::attach()
{
    m_store = m_context.stores.importDefinitions;
    if (!m_store)
        return;
    m_attached = true;
    detach(fetchOnce(QPointer(this), m_store), "fetching the import definitions");
    new ZTConsumer<ImportDefinitionsStore>(this, std::tie(*m_store),
                                           [this](ImportDefinitionsStore &) { refresh(); });
}

QCoro::Task<void> ZTImportDefinitionPicker::fetchOnce(QPointer<ZTImportDefinitionPicker> self,
                                                      ImportDefinitionsStore *store)
{
    try {
        co_await store->fetch();
    } catch (const std::exception &error) {
        // A failed fetch ends the wait too: the picker lists what the store holds.
        logger().log(Level::WARNING, QStringLiteral("fetching the import definitions failed: ") +
                                         QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    self->m_loading = false;
    self->refresh();
}

void ZTImportDefinitionPicker::refresh()
{
    const QList<ZTPickerEntry> listed = entries();
    const RecordPtr<CorvaneImportDefinition> chosen =
        m_store ? m_store->findById(m_chosenId) : nullptr;
    const QString face = chosen ? chosen->name : QStringLiteral("--");
    const bool disabled = m_params.disabled || m_loading;
    // New options only when what they show changed, so an open menu survives the store's
    // notifications that change nothing.
    QStringList shown{face, QString::number(disabled)};
    for (const ZTPickerEntry &entry : listed)
        shown << QString::number(entry.id) + u':' + entry.name;
    if (shown == m_shown)
        return;
    m_shown = shown;
    ZTDropdown::Options options{
        .mode = ZTDropdownMode::label, .icon = ZTControlIcons::check, .disabled = disabled};
    for (const ZTPickerEntry &entry : listed) {
        options.options.append(ZTDropdownOption{
            .value = entry.id,
            .label = fixedText(entry.name),
            .onSelect =
                [self = QPointer(this), id = entry.id](const QVariant &) {
                    if (self)
                        self->choose(id);
                },
        });
    }
    options.child = new ZTDropdownSelectedItem({.label = fixedText(face)});
    m_dropdown->setOptions(std::move(options));
    Q_EMIT rebuilt();
}

} // namespace zt
