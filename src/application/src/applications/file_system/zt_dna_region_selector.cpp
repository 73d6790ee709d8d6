#include "application/applications/file_system/zt_dna_region_selector.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "zt_file_system_pane_parts.h"

#include "core/file_system/zt_file_system_state.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QPointer>

namespace zt {

namespace {

constexpr int kRegionInputWidth = 160;

} // namespace

ZTDnaRegionSelector::ZTDnaRegionSelector(const ZTComponentContext &context,
                                         ZTFileSystemState &state, QWidget *parent)
    : QWidget(parent)
    , m_shown(std::make_shared<QString>(state.dnaRegio()))
{
    const RecordPtr<CorvaneMetadataDefinition> definition = state.dnaRegioDefinition();
    tightColumn(this);
    if (!definition)
        return;
    QPointer<ZTFileSystemState> guarded(&state);
    if (!ZTMetadataTypeRegistrations::instance().hasEditor(definition->inputType)) {
        // Until the region's input type has an editor: the region typed, applied on Enter.
        auto text = std::make_shared<QString>(state.dnaRegio());
        auto *input = new ZTTextInput({.text = *text,
                                       .hint = [name = definition->name] { return name; },
                                       .onChanged = [text](const QString &typed) { *text = typed; },
                                       .onSubmit =
                                           [guarded, text, shown = m_shown] {
                                               // Before the state hears it: its
                                               // signals ask what the bar shows.
                                               *shown = ZTFileSystemState::pickedDnaRegio(*text);
                                               if (guarded)
                                                   guarded->ON_DnaRegioChanged(*text);
                                           }},
                                      this);
        input->setFixedWidth(kRegionInputWidth);
        layout()->addWidget(input);
        return;
    }
    // The region field's own editor, compact: a stand-in record holding the region shown.
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    record->metadataDefinitionIds = QList<qint64>{definition->id.value_or(0)};
    try {
        record->setField(definition->name, ClientTypeHelper::instance().unstringify(
                                               definition->valueType, state.dnaRegio()));
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the region \"%1\" cannot be shown: %2")
                                         .arg(state.dnaRegio(), QString::fromUtf8(error.what())));
    }
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->rootFolderName = state.rootFolder();
    settings->metadataDefinitionsStore = state.services().definitions;
    settings->setEntity(record);
    settings->valueChangedCallback = [guarded, shown = m_shown](IMetadataEditorComponent &,
                                                                IMetadataEditorState &editor) {
        const std::optional<QString> picked =
            ClientTypeHelper::instance().stringify(editor.getValue());
        // Before the state hears it: its signals ask what the bar shows.
        *shown = ZTFileSystemState::pickedDnaRegio(picked);
        if (guarded)
            guarded->ON_DnaRegioChanged(picked);
    };
    (new ZTProvider(this))->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
            .dataWidth = 100, .labelWidth = 100, .topPadding = 0, .bottomPadding = 0});
    });
    layout()->addWidget(new ZTMetadataContainer(context, settings, {}, this));
}

} // namespace zt
