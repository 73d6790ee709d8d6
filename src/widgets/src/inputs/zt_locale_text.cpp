/*
 * Edits and shows a text that is stored as a JSON object with one string per language code. The
 * input has one field for each known locale and hands out the whole object at each change. The
 * label shows a single translation or, in the form view, a row per key, laid out with its own form
 * field model whose widths derive from the one above it. Both read a text through textOf(), so a
 * missing one shows as empty.
 */
#include "widgets/inputs/zt_locale_text.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QLocale>
#include <QSet>
#include <QVBoxLayout>

namespace zt {

namespace {

// The text under a code, "" when missing, null or not a text.
QString textOf(const JsonObjectV2 &value, const QString &code)
{
    try {
        return value.getField(code).toString();
    } catch (...) {
        return {}; // not a map: no texts
    }
}

} // namespace

// ---- input

ZTLocaleTextInput::ZTLocaleTextInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = tightColumn(this, 10, ZTFirstLayout::atShow);
    const JsonObjectV2 value = JsonObjectV2::fromJsonString(m_options.value);
    // The providers below copy the title, as they may be called after the loop has ended. maxLines
    // is raised to at least 1, so an option of 0 still gives a field of one line.
    for (const ZTLocaleInfo &language : ZTLocaleModel::locales()) {
        auto *field = new ZTTextInput({
            .text = textOf(value, language.locale),
            .label = [title = language.title] { return title; },
            .hint = [title = language.title] { return title; },
            .decoration = ZTTextFieldDecoration{.contentPadding = {0, 10, 0, 10},
                                                .border = m_options.withBorder},
            .onChanged =
                [this](const QString &) {
                    // The text of the changed field is ignored here, since the caller expects the
                    // object with all languages.
                    if (m_options.onChanged)
                        m_options.onChanged(text());
                },
            .border = m_options.withBorder,
            .minLines = 1,
            .maxLines = std::max(1, m_options.maxLines),
            .fontSize = 14,
        });
        column->addWidget(field);
        // The code is the key by which text() and setText() find the field again.
        m_fields.insert(language.locale, field);
    }
}

// Builds the object anew from the fields. Each locale is written, an empty field as "", and a key
// of the starting value that is not among the locales is not carried over.
QString ZTLocaleTextInput::text() const
{
    JsonObjectV2 value;
    for (const ZTLocaleInfo &language : ZTLocaleModel::locales()) {
        const ZTTextInput *field = m_fields.value(language.locale);
        value.set(language.locale, JsonValue(field ? field->text() : QString()));
    }
    return value.toString();
}

void ZTLocaleTextInput::setText(const QString &json)
{
    const JsonObjectV2 value = JsonObjectV2::fromJsonString(json);
    // Goes through the fields and not the keys of the JSON, so a language missing there is emptied
    // instead of keeping its old text.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(textOf(value, it.key()));
}

void ZTLocaleTextInput::clear()
{
    for (ZTTextInput *field : std::as_const(m_fields))
        field->clear();
}

// ---- label

ZTLocaleLabel::ZTLocaleLabel(JsonObjectV2 value, ViewType viewType, bool disabled, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_viewType(viewType)
{
    auto *column = tightColumn(this);
    // Outside the form view there is one label and no model; followOuterModel() then returns at
    // its first check.
    if (m_viewType != ViewType::form) {
        const QString json = m_value.toString();
        // Read at every drawing and language change, so it follows the locale.
        auto *label = new ZTLabel(
            [json] { return translationFromJsonString(FieldValue(json), QLocale().name()); },
            ViewType::form, {.disabled = disabled});
        column->addWidget(label);
        m_rows.append(label);
        return;
    }
    m_scope = new ZTProvider(this);
    m_model = m_scope->provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });
    // The widths are set before the rows are made, so the rows start with the narrowed ones.
    followOuterModel();
    QStringList keys;
    try {
        keys = m_value.keys();
    } catch (...) {
        keys.clear(); // not a map: no rows
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString code = keys.at(i);
        if (code != ZTLocaleNames::dutch && code != ZTLocaleNames::english) {
            // Outside the two languages: a row named by its key instead of a failure, noted
            // once per key.
            static QSet<QString> noted;
            // The set is static and so shared by all labels: a second label with the same unknown
            // key logs nothing.
            if (!noted.contains(code)) {
                noted.insert(code);
                logger().log(Level::WARNING, QStringLiteral("unhandled locale ") + code);
            }
        }
        const QString shown = textOf(m_value, code);
        auto *data = new ZTLabel([shown] { return shown; }, ViewType::form, {.disabled = disabled});
        // The last row draws no line but keeps the padding: with two keys, the first row has a
        // line below it and the second has none.
        auto *row = new ZTCorvaneFormField(
            {.label = [code] { return languageName(code); },
             .tooltip = [code] { return code; },
             .child = data,
             .disabled = disabled,
             .dividerLines = i + 1 == keys.size() ? ZTFormFieldDividerLines::noneWithPadding
                                                  : ZTFormFieldDividerLines::bottomOnly},
            this);
        column->addWidget(row);
        m_rows.append(row);
    }
}

ZTLocaleLabel::~ZTLocaleLabel() = default;

// Called through the row's label provider, so the name follows the current language. An unknown
// code is its own name.
QString ZTLocaleLabel::languageName(const QString &code)
{
    const WidgetsText &texts = WidgetsText::current();
    if (code == ZTLocaleNames::dutch)
        return texts.localeNameDutch();
    if (code == ZTLocaleNames::english)
        return texts.localeNameEnglish();
    return code;
}

// Splits the outer columns for the nested rows. With a label width of 200 and a data width of 500,
// the inner label gets 200 * 0.65 = 130 and the data 500 - 130 - 40 = 330.
std::pair<double, double> ZTLocaleLabel::innerWidths(double labelWidth, double dataWidth)
{
    const double inner = labelWidth * 0.65;
    return {inner, dataWidth - inner - 40};
}

// Finds the model above this label, copies its values with narrowed widths and listens for its
// changes. It runs at construction, when that model changes and when the label gets another
// parent.
void ZTLocaleLabel::followOuterModel()
{
    if (!m_model)
        return;
    // The search starts at the parent, because this label provides a model itself and must not
    // take its own widths as the outer ones.
    const ZTFormFieldModel *outer =
        parentWidget() ? ZTFormFieldModel::above(parentWidget()) : nullptr;
    // Each run connects again, so the old connection has to go first; otherwise they would pile
    // up, and a former parent's model would still be followed.
    QObject::disconnect(m_outerChanges);
    if (outer) {
        m_outerChanges =
            connect(outer, &ZTChangeNotifier::changed, this, [this] { followOuterModel(); });
    }
    ZTFormFieldValues values = outer ? outer->values() : ZTFormFieldValues{};
    const auto [label, data] = innerWidths(values.labelWidth, values.dataWidth);
    values.labelWidth = label;
    values.dataWidth = data;
    // Equal values are not set again, which spares the rows a needless update.
    if (values != m_model->values())
        m_model->setValues(values);
}

bool ZTLocaleLabel::event(QEvent *event)
{
    // A label made without a parent finds no outer model at construction; it picks one up here
    // once it is placed in a form.
    if (event->type() == QEvent::ParentChange)
        followOuterModel();
    return QWidget::event(event);
}

} // namespace zt
