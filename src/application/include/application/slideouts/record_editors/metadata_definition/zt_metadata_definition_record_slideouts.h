#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/composition/zt_component_context.h"
#include "core/editors/zt_metadata_definition_rules.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QHash>
#include <QPointer>

#include <optional>

class QBoxLayout;

namespace zt {

class IMetadataFormState;
class ZTComponentRegistrar;
class ZTFormFieldModel;

// The metadata-definition editor: the definition's own columns as fields ("label", "help",
// "private", "batchEditable", "inputType"), its user groups and users, and beside them the
// settings form of the chosen input type. A stored definition keeps its name. A page per input
// type, made when the type is first shown and kept, so a type chosen again shows its form as it
// was left; a change of type starts from empty settings and validation, the stored ones only
// for the type the definition opened with. Validate and Save send the visible form's settings
// and validation (a type without a form: what the record carries), the value type of the
// input type and the sort key as text.
class ZTMetadataDefinitionRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataDefinitionRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &metadataDefinitionTraits();
    static ZTComponentConstructor create;
    ~ZTMetadataDefinitionRecordEditorSlideout() override;

    // The input types the "inputType" field offers now.
    QStringList offeredInputTypes() const;
    // The page shown beside the fields; null when the input type is not offered.
    QWidget *shownPage() const;
    // The form of the input type's page; null without a page or a form.
    IMetadataFormState *formOf(const QString &inputType) const;
    // Makes the page of every offered input type now (the pages are otherwise made when first
    // shown).
    void makeEveryPage();

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;
    QList<ZTMetadataItem> extraControls() override;
    void applyChoices(IDatabaseObject &record) const override;
    void shapeSend(IDatabaseObject &record, ZTSendStep step) const override;
    void adjustSettings(ZTMetadataSettings &settings) const override;
    void dependenciesRead() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTMetadataDefinitionRecordEditorSlideout(const ZTComponentContext &context,
                                             std::optional<JsonMap> parameters, QWidget *parent);
    CorvaneMetadataDefinition &definition() const;
    void fitColumns();
    void onFieldChanged(const QString &key);
    void showPage();
    void showSettingsFindings();
    QWidget *pageOf(const QString &inputType);
    QWidget *makePage(const QString &inputType);

    std::optional<ZTMetadataDefinitionSettings> m_opened;
    record_editor_rows::MemberChoices m_choices;
    std::shared_ptr<ZTFormFieldModel> m_columns;
    QBoxLayout *m_line = nullptr;
    QWidget *m_pages;
    QHash<QString, QWidget *> m_pageOf;
    QHash<QString, QPointer<QWidget>> m_formOf;
    bool m_listening = false;
};

// The metadata-definition viewer: the record read-only with the same own fields (every input
// type offered), its user groups and users, no settings form.
class ZTMetadataDefinitionRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataDefinitionRecordViewerSlideout")
    static ZTComponentConstructor create;

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;
    QList<ZTMetadataItem> extraControls() override;

private:
    ZTMetadataDefinitionRecordViewerSlideout(const ZTComponentContext &context,
                                             std::optional<JsonMap> parameters, QWidget *parent);
};

// The editor's and the viewer's tags.
void registerMetadataDefinitionSlideouts(ZTComponentRegistrar &registrar);

} // namespace zt
