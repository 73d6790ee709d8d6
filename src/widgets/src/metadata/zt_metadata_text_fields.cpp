#include "widgets/metadata/zt_metadata_text_fields.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/metadata/input_types.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/login_form_service.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/json/zt_json_editor.h"
#include "pkg_widgets/password/zt_password_strength.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_metadata_editor_parts.h"

#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;
namespace TextRules = ZTMetadataTextRules;

namespace {

std::optional<ZTMetadataInputtypesEditorsTextInputMode>
textInputModeParameter(const MetadataEditorParameters &parameters)
{
    const JsonValue entry = parameters[u"mode"_s];
    if (!entry.isOther())
        return std::nullopt;
    if (const auto *mode =
            dynamic_cast<const ZTMetadataTextInputModeValue *>(entry.toOther().get()))
        return mode->mode();
    return std::nullopt;
}

ZTTextInputWithTypeAhead::Suggestions
textInputSuggestions(const MetadataEditorParameters &parameters)
{
    const JsonValue entry = parameters[u"suggestionsCallback"_s];
    if (!entry.isOther())
        return {};
    if (const auto *given = dynamic_cast<const ZTMetadataSuggestionsValue *>(entry.toOther().get()))
        return given->suggestions();
    return {};
}

// A control that leaves room for a button after it, as wide as the row allows.
QWidget *textInputWithButton(QWidget *input, ZTIconButton *button)
{
    auto *holder = new QWidget;
    auto *row = tightRow(holder, ZTMetadataEditorTextInput::kButtonGap);
    row->addWidget(input, 1);
    row->addWidget(button);
    return holder;
}

} // namespace

ZTMetadataEditorTextInput::ZTMetadataEditorTextInput(QString key,
                                                     MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
    , m_mode(TextRules::textInputMode(textInputModeParameter(this->parameters()), heldValue()))
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        // A password is never shown, also not greyed.
        const QString name =
            m_mode == Mode::password ? QStringLiteral("password") : metadataDefinition().name;
        m_label = metadataValueLabel(
            [this, name] {
                return ZTMetadataValueRules::textInputLabel(storedValue(), viewtype(), name);
            },
            true, hidden());
        row->addWidget(m_label);
        return;
    }
    const QString shown = TextRules::textInputShownText(storedValue(), m_mode);
    switch (m_mode) {
    case Mode::password:
        buildPassword(row);
        break;
    case Mode::uuid:
        buildUuid(row, shown);
        break;
    case Mode::json:
        buildJson(row, shown);
        break;
    case Mode::text:
        buildPlain(row, shown);
        break;
    }
    metadataEditorFillsWidth(this);
}

ZTMetadataEditorTextInput::~ZTMetadataEditorTextInput() = default;

JsonValue ZTMetadataEditorTextInput::modeValue(Mode mode)
{
    return JsonOtherPtr(std::make_shared<ZTMetadataTextInputModeValue>(mode));
}

JsonValue
ZTMetadataEditorTextInput::suggestionsValue(ZTTextInputWithTypeAhead::Suggestions suggestions)
{
    return JsonOtherPtr(std::make_shared<ZTMetadataSuggestionsValue>(std::move(suggestions)));
}

bool ZTMetadataEditorTextInput::emptyAllowed() const
{
    return metadataDefinition().settings.getField(u"emptyAllowed").toBool();
}

void ZTMetadataEditorTextInput::buildPlain(QHBoxLayout *row, const QString &shown)
{
    const ZTTextInputWithTypeAhead::Suggestions suggestions = textInputSuggestions(parameters());
    const bool jsonLike = looksLikeJson(shown);
    if (suggestions && !jsonLike) {
        m_typeAhead =
            new ZTTextInputWithTypeAhead({.text = shown,
                                          .label = [] { return QString(); },
                                          .hint = [] { return QString(); },
                                          .onChanged = [this](const QString &) { reportChange(); },
                                          .withBorder = viewtype() == ViewType::list,
                                          .suggestions = suggestions});
        m_typeAhead->setObjectName(fieldKey());
        row->addWidget(m_typeAhead);
        return;
    }
    ZTTextInput::Options options = metadataTextOptions(shown, viewtype());
    options.onChanged = [this](const QString &) { reportChange(); };
    if (jsonLike) {
        options.minLines = kJsonLines;
        options.maxLines = kJsonLines;
    }
    m_input = new ZTTextInput(std::move(options));
    m_input->setObjectName(fieldKey());
    row->addWidget(jsonLike ? static_cast<QWidget *>(new ZTScrollContainer(m_input)) : m_input);
}

void ZTMetadataEditorTextInput::buildUuid(QHBoxLayout *row, const QString &shown)
{
    ZTTextInput::Options options = metadataTextOptions(shown, viewtype());
    options.onChanged = [this](const QString &) { reportChange(); };
    m_input = new ZTTextInput(std::move(options));
    m_input->setObjectName(fieldKey());
    m_generate =
        new ZTIconButton({.onPressed = [this] { ON_IdGeneratorClick(); },
                          .icon = ZTAppIcons::settings,
                          .tooltip = currentText(&WidgetsText::metadataGenerateIdentifier)});
    row->addWidget(textInputWithButton(m_input, m_generate));
}

void ZTMetadataEditorTextInput::buildPassword(QHBoxLayout *row)
{
    m_generate = new ZTIconButton(
        {.onPressed = [this] { detach(ON_PasswordGeneratorClick(), "password generator"); },
         .icon = ZTAppIcons::key,
         .tooltip = currentText(&WidgetsText::metadataGeneratePassword)});
    // The stored value (a hash or the password itself) is never put into the field.
    m_password =
        new ZTPasswordInput({.text = QString(),
                             .label = [] { return QString(); },
                             .hint = [this] { return passwordHint(); },
                             .onChanged = [this](const QString &text) { passwordChanged(text); },
                             .border = viewtype() == ViewType::list,
                             .copyAllowed = true,
                             .autofocus = false,
                             .bus = parameters().context().bus});
    m_password->setObjectName(fieldKey());
    m_passwordColumn = tightColumn(nullptr);
    m_passwordColumn->addWidget(textInputWithButton(m_password, m_generate));
    row->addLayout(m_passwordColumn);
}

void ZTMetadataEditorTextInput::buildJson(QHBoxLayout *row, const QString &shown)
{
    // A missing value opens an empty object without a parse error in the log.
    const JsonObjectV2 opened = isNone(heldValue()) && shown == ZTFormattersMixin::emptyMarker
                                    ? JsonObjectV2()
                                    : JsonObjectV2::fromJsonString(shown);
    QString json;
    try {
        json = opened.toString();
    } catch (const std::exception &) {
        json = QStringLiteral("{}");
    }
    m_json = new ZTJsonEditor({.json = json,
                               .onChanged =
                                   [this](const JsonValue &value) {
                                       m_jsonEdit = value;
                                       reportChange();
                                   },
                               .editors = {ZTJsonEditors::tree, ZTJsonEditors::text},
                               .changeDelay = std::chrono::milliseconds(500),
                               .searchDelay = std::chrono::milliseconds(500)});
    m_json->setObjectName(fieldKey());
    auto *font = new ZTMonospaceFont(m_json);
    font->setFixedHeight(kJsonEditorHeight);
    row->addWidget(font);
}

QString ZTMetadataEditorTextInput::passwordHint() const
{
    const ZTUserInfoModel *user = parameters().context().userInfo;
    if (!user || !user->isSignedIn())
        return {};
    const std::shared_ptr<IDatabaseObject> record = entity();
    return isRecordId(record ? record->id : std::nullopt)
               ? WidgetsText::current().metadataPasswordKeep()
               : WidgetsText::current().metadataPasswordNeeded();
}

void ZTMetadataEditorTextInput::passwordChanged(const QString &text)
{
    m_strengthValue = PasswordStrengths::calculate(text);
    if (!m_strength) {
        // The bar shows from the first change on, 7 below the row.
        m_strength = new ZTPasswordStrengthChecker(m_strengthValue);
        m_passwordColumn->addSpacing(kStrengthGap);
        m_passwordColumn->addWidget(m_strength);
    } else {
        m_strength->setStrength(m_strengthValue);
    }
    reportChange();
}

FieldValue ZTMetadataEditorTextInput::getValue() const
{
    if (shouldRenderDisabled())
        return heldValue();
    switch (m_mode) {
    case Mode::json: {
        if (!m_jsonEdit)
            return heldValue();
        const IMetadataType *type = InputTypes::instance().find(metadataDefinition().inputType);
        return TextRules::jsonEditValue(*m_jsonEdit, type ? type->valueType() : QString());
    }
    case Mode::password: {
        if (!m_password)
            return {};
        // A password is given as typed: blanks are part of it.
        const QString text = m_password->text();
        if (text.isEmpty() && emptyAllowed())
            return {};
        return text;
    }
    case Mode::text:
    case Mode::uuid:
        break;
    }
    if (m_input)
        return TextRules::textInputValueOf(m_input->text(), emptyAllowed());
    if (m_typeAhead)
        return TextRules::textInputValueOf(m_typeAhead->text(), emptyAllowed());
    return {};
}

void ZTMetadataEditorTextInput::setValue(const FieldValue &value)
{
    if (m_input) {
        m_input->setText(metadataShownText(value));
        return;
    }
    if (m_typeAhead) {
        m_typeAhead->setText(metadataShownText(value));
        return;
    }
    storeValue(value);
    if (m_label)
        m_label->refresh();
}

QCoro::Task<> ZTMetadataEditorTextInput::ON_PasswordGeneratorClick()
{
    ZTTracerMixin::trace(logger());
    ILoginFormService *service = parameters().context().services.loginForm;
    if (!service) {
        logger().log(Level::WARNING, QStringLiteral("no password service in reach"));
        co_return;
    }
    const std::optional<CallResult<QString>> answer =
        co_await m_generated.ask(service->generatePassword());
    if (!answer)
        co_return; // a later click asked again, or the editor went
    if (answer->isFailed()) {
        if (auto *bus = parameters().context().bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *answer->failure());
        co_return;
    }
    // The input may have left while the server answered.
    if (!answer->isAnswered() || !m_password)
        co_return;
    m_password->setText(answer->value());
}

void ZTMetadataEditorTextInput::ON_IdGeneratorClick()
{
    ZTTracerMixin::trace(logger());
    if (!m_input)
        return;
    IUuidFactory *uuids = parameters().context().uuids;
    if (!uuids) {
        logger().log(Level::WARNING, QStringLiteral("no identifier source in reach"));
        return;
    }
    m_input->setText(uuids->newUuid());
    reportChange();
}

} // namespace zt
