#include "widgets/metadata/zt_metadata_editors.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/inputs/zt_locale_text.h"
#include "zt_metadata_editor_parts.h"

namespace zt {

namespace Rules = ZTMetadataEditorRules;

ZTMetadataEditorTextArea::ZTMetadataEditorTextArea(QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
    , m_unedited(heldValue())
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        m_label = metadataDisabledTextLabel(*this, row);
        return;
    }
    const CorvaneMetadataDefinition definition = metadataDefinition();
    const JsonBlob &settings = definition.settings;
    const JsonValue lines = settings.getField(u"maxLines");
    const int maxLines = lines.type() == JsonValue::Type::Int
                             ? static_cast<int>(std::clamp<qint64>(lines.toInt(), 1, 100))
                             : 5;
    ZTTextInput::Options options =
        metadataTextOptions(Rules::textAreaShownText(metadataShownText(storedValue())), viewtype());
    options.onChanged = [this](const QString &) { edited(); };
    options.autofocus = settings.getField(u"autoFocus").toBool();
    options.minLines = maxLines;
    options.maxLines = maxLines;
    m_input = new ZTTextInput(std::move(options));
    m_input->setObjectName(fieldKey());
    row->addWidget(new ZTScrollContainer(m_input));
    metadataEditorFillsWidth(this);
}

FieldValue ZTMetadataEditorTextArea::getValue() const
{
    if (!m_input || shouldRenderDisabled())
        return heldValue();
    if (!m_edited)
        return m_unedited;
    return Rules::textAreaValueOf(m_input->text(),
                                  metadataDefinition().settings.getField(u"emptyAllowed").toBool());
}

void ZTMetadataEditorTextArea::setValue(const FieldValue &value)
{
    if (!m_input) {
        storeValue(value);
        m_label->refresh();
        return;
    }
    m_unedited = value;
    m_edited = false;
    m_input->setText(Rules::textAreaShownText(metadataShownText(value)));
}

void ZTMetadataEditorTextArea::replaceSelection(const QString &text)
{
    if (!m_input)
        return;
    m_input->replaceSelection(text);
    edited();
}

void ZTMetadataEditorTextArea::edited()
{
    m_edited = true;
    reportChange();
}

ZTMetadataEditorEMailInput::ZTMetadataEditorEMailInput(QString key,
                                                       MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        m_label = metadataDisabledTextLabel(*this, row);
        return;
    }
    ZTTextInput::Options options =
        metadataTextOptions(metadataShownText(storedValue()), viewtype());
    options.onChanged = [this](const QString &) {
        colour();
        reportChange();
    };
    options.inputMethodHints = Qt::ImhEmailCharactersOnly;
    m_input = new ZTTextInput(std::move(options));
    m_input->setObjectName(fieldKey());
    row->addWidget(m_input);
    metadataEditorFillsWidth(this);
    colour();
}

bool ZTMetadataEditorEMailInput::isValid() const
{
    return Rules::emailLooksValid(m_input ? m_input->text() : metadataShownText(storedValue()));
}

void ZTMetadataEditorEMailInput::colour()
{
    // Valid: the theme's text colour.
    m_input->setTextColor(isValid() ? std::nullopt : std::optional<QColor>(invalidColor()));
}

FieldValue ZTMetadataEditorEMailInput::getValue() const
{
    if (!m_input || shouldRenderDisabled())
        return heldValue();
    return Rules::emailValueOf(m_input->text());
}

void ZTMetadataEditorEMailInput::setValue(const FieldValue &value)
{
    if (!m_input) {
        storeValue(value);
        m_label->refresh();
        return;
    }
    m_input->setText(metadataShownText(value));
    colour();
}

ZTMetadataEditorLocaleTextInputBase::ZTMetadataEditorLocaleTextInputBase(
    int maxLines, QString key, MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
    , m_opened(Rules::localeTextOpened(storedValue()))
    , m_unedited(heldValue())
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        row->addWidget(new ZTLocaleLabel(m_opened, ViewType::form, true));
        return;
    }
    m_input = new ZTLocaleTextInput(
        {.value = m_opened.toString(),
         .onChanged =
             [this](const QString &) {
                 m_edited = true;
                 reportChange();
             },
         .withBorder = viewtype() == ViewType::form || viewtype() == ViewType::list,
         .maxLines = maxLines});
    m_input->setObjectName(fieldKey());
    row->addWidget(m_input);
    metadataEditorFillsWidth(this);
}

FieldValue ZTMetadataEditorLocaleTextInputBase::getValue() const
{
    if (!m_input || shouldRenderDisabled())
        return heldValue();
    if (!m_edited)
        return m_unedited;
    return Rules::localeTextMerged(m_opened, m_input->text());
}

void ZTMetadataEditorLocaleTextInputBase::setValue(const FieldValue &value)
{
    // Disabled, the field keeps what it holds.
    if (!m_input)
        return;
    m_opened = Rules::localeTextOpened(value);
    m_unedited = value;
    m_edited = false;
    m_input->setText(m_opened.toString());
}

} // namespace zt
