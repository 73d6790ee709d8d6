#include "widgets/metadata/metadata_type_registrations.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/metadata/input_types.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/metadata/zt_metadata_editors.h"

#include <QSet>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const IMetadataType *descriptorOf(const QString &inputType)
{
    if (const IMetadataType *type = InputTypes::instance().find(inputType))
        return type;
    return SystemTypes::instance().find(inputType);
}

// The types and by-tag components that have their viewer or editor, one row each.
QList<ZTMetadataTypeRegistration> builtRows()
{
    namespace Tags = ZTComponentTags;
    return {
        {.inputType = u"IntegerInput"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorIntegerInput>},
        {.inputType = u"FloatInput"_s, .editor = &createMetadataEditor<ZTMetadataEditorFloatInput>},
        {.inputType = u"CurrencyInput"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorCurrencyInput>},
        {.inputType = u"DateInput"_s, .editor = &createMetadataEditor<ZTMetadataEditorDateInput>},
        {.inputType = u"DateTimeInput"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorDateTimeInput>},
        {.inputType = u"CheckBox"_s, .editor = &createMetadataEditor<ZTMetadataEditorCheckBox>},
        {.inputType = u"IntegerCheckBox"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorIntegerCheckBox>},
        {.inputType = u"LockedByApprovalCheckBox"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorLockedByApprovalCheckBox>},
        {.inputType = u"TextArea"_s, .editor = &createMetadataEditor<ZTMetadataEditorTextArea>},
        {.inputType = u"EMailInput"_s, .editor = &createMetadataEditor<ZTMetadataEditorEMailInput>},
        {.inputType = u"LocaleTextInput"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorLocaleTextInput>},
        {.inputType = u"LocaleTextAreaInput"_s,
         .editor = &createMetadataEditor<ZTMetadataEditorLocaleTextAreaInput>},
        {.inputType = u"Dummy"_s, .editor = &createMetadataEditor<ZTMetadataEditorDummy>},
        {.editor = &createMetadataEditor<ZTMetadataEditorDummyError>,
         .editorTag = Tags::metadataEditorDummyError},
    };
}

// One row per type of the type table, then the components that no descriptor names: the built
// row where there is one, else a pending row.
QList<ZTMetadataTypeRegistration> clientRows()
{
    namespace Tags = ZTComponentTags;
    const QList<ZTMetadataTypeRegistration> built = builtRows();
    const auto rowOf = [&built](ZTMetadataTypeRegistration pending) {
        for (const ZTMetadataTypeRegistration &row : built) {
            const bool same = pending.inputType.isEmpty() ? row.viewerTag == pending.viewerTag &&
                                                                row.editorTag == pending.editorTag
                                                          : row.inputType == pending.inputType;
            if (same)
                return row;
        }
        return pending;
    };
    QList<ZTMetadataTypeRegistration> rows;
    for (const InputTypes::TypePtr &type : InputTypes::instance().all())
        rows.append(rowOf({.inputType = type->inputType()}));
    for (const SystemTypes::TypePtr &type : SystemTypes::instance().all())
        rows.append(rowOf({.inputType = type->inputType()}));
    rows.append(rowOf({.editorTag = Tags::metadataEditorStockItemViewer}));
    rows.append(rowOf({.viewerTag = Tags::metadataViewerStockItem}));
    rows.append(rowOf({.viewerTag = Tags::metadataViewerUserLink}));
    rows.append(rowOf({.editorTag = Tags::metadataEditorDummyError}));
    return rows;
}

} // namespace

const ZTMetadataTypeRegistrations &ZTMetadataTypeRegistrations::instance()
{
    static const ZTMetadataTypeRegistrations registrations(clientRows());
    return registrations;
}

ZTMetadataTypeRegistrations::ZTMetadataTypeRegistrations(QList<ZTMetadataTypeRegistration> rows)
    : m_rows(std::move(rows))
{}

QString ZTMetadataTypeRegistrations::viewerTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.viewerTag.isEmpty() || row.inputType.isEmpty())
        return row.viewerTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->viewerTagName() : QString();
}

QString ZTMetadataTypeRegistrations::editorTagOf(const ZTMetadataTypeRegistration &row)
{
    if (!row.editorTag.isEmpty() || row.inputType.isEmpty())
        return row.editorTag;
    const IMetadataType *type = descriptorOf(row.inputType);
    return type ? type->inputTagName() : QString();
}

void ZTMetadataTypeRegistrations::registerComponents(ZTComponentRegistrar &registrar) const
{
    QSet<QString> added;
    const auto add = [&](const QString &tag, const IWidgetFactory::Constructor &constructor) {
        if (tag.isEmpty() || !constructor || added.contains(tag))
            return;
        added.insert(tag);
        registrar.add(tag, constructor);
    };
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        add(viewerTagOf(row), row.viewer);
        add(editorTagOf(row), row.editor);
    }
}

ZTMetadataCell ZTMetadataTypeRegistrations::cell(const QString &viewerTag,
                                                 const MetadataViewerParameters &parameters) const
{
    if (!viewerTag.isEmpty()) {
        for (const ZTMetadataTypeRegistration &row : m_rows) {
            if (row.cell && viewerTagOf(row) == viewerTag)
                return row.cell(parameters);
        }
    }
    return ZTMetadataCell::plain(parameters);
}

void registerMetadataComponents(ZTComponentRegistrar &registrar)
{
    ZTMetadataTypeRegistrations::instance().registerComponents(registrar);
}

bool ZTMetadataTypeRegistrations::hasEditor(const QString &inputType) const
{
    for (const ZTMetadataTypeRegistration &row : m_rows) {
        if (row.inputType == inputType)
            return static_cast<bool>(row.editor);
    }
    return false;
}

} // namespace zt
