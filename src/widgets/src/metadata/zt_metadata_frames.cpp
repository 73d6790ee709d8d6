#include "widgets/metadata/zt_metadata_frames.h"

#include "l10n/corvane_text.h"
#include "pkg_server_utils/type_helper.h"

namespace zt {

namespace {

ZTTextStyle redText()
{
    ZTTextStyle style;
    style.color = ZTMetadataPlaceholder::color();
    return style;
}

} // namespace

FieldValue metadataFieldValue(const IDatabaseObject &record,
                              const CorvaneMetadataDefinition &definition)
{
    FieldValue value = record.getField(definition.name);
    if (!isNone(value))
        return value;
    return fieldValueFromJson(definition.settings.getField(u"defaultValue"));
}

bool metadataShownDisabled(const MetadataViewerParameters &parameters)
{
    return parameters.disabled() || !parameters.entity()->active ||
           !parameters.metadataDefinition().active;
}

ZTMetadataCell ZTMetadataCell::plain(const MetadataViewerParameters &parameters)
{
    ZTMetadataCell cell;
    const FieldValue value =
        metadataFieldValue(*parameters.entity(), parameters.metadataDefinition());
    if (const bool *flag = std::get_if<bool>(&value)) {
        cell.checked = *flag;
    } else {
        const QString text = ClientTypeHelper::instance().stringify(value).value_or(QString());
        cell.text = text.isEmpty() ? QStringLiteral("--") : text;
        cell.tooltip = cell.text;
    }
    cell.greyed = metadataShownDisabled(parameters);
    return cell;
}

ZTMetadataViewerBase::ZTMetadataViewerBase(QString key, MetadataViewerParameters parameters,
                                           QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
{}

FieldValue ZTMetadataViewerBase::value() const
{
    return metadataFieldValue(*entity(), metadataDefinition());
}

ZTMetadataEditorBase::ZTMetadataEditorBase(QString key, MetadataEditorParameters parameters,
                                           DisabledRule rule, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_rule(rule)
{}

bool ZTMetadataEditorBase::shouldRenderDisabled() const
{
    const CorvaneMetadataDefinition definition = metadataDefinition();
    if (m_rule == DisabledRule::activeFieldEditable && definition.name == u"active")
        return false;
    if (m_rule == DisabledRule::readOnlySetting &&
        definition.settings.getField(u"readOnly").toBool())
        return true;
    return m_parameters.disabled() || !entity()->active || !definition.active;
}

FieldValue ZTMetadataEditorBase::storedValue() const
{
    return metadataFieldValue(*entity(), metadataDefinition());
}

void ZTMetadataEditorBase::reportChange()
{
    m_parameters.onValueChanged()(*this, *this);
}

ZTMetadataPlaceholder::ZTMetadataPlaceholder(const QString &tag, ViewType viewType, QWidget *parent)
    : ZTLabel([tag, viewType] { return textFor(tag, viewType); }, viewType,
              {.tooltip = [tag, viewType] { return textFor(tag, viewType); },
               .style = redText(),
               .fadeOverflow = true},
              parent)
    , m_tag(tag)
{}

QString ZTMetadataPlaceholder::textFor(const QString &tag, ViewType viewType)
{
    return CorvaneText::current().metadataNotImplemented(tag, enumName(viewType));
}

} // namespace zt
