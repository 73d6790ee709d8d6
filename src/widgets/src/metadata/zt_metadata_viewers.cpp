#include "widgets/metadata/zt_metadata_viewers.h"

#include "zt_metadata_viewer_parts.h"

#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/l10n/widgets_text.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;
namespace ValueRules = ZTMetadataValueRules;

namespace {

constexpr int kTableCellHeight = 42;
constexpr int kCheckInset = 20;

QColor emailColor(bool valid)
{
    return QColor::fromRgba(valid ? 0xDE000000 : 0xFFDC3545);
}

bool isTableKind(ViewType viewType)
{
    return viewType == ViewType::list || viewType == ViewType::orderLine ||
           viewType == ViewType::table || viewType == ViewType::grid;
}

// The child in a row of the given height, spanning the width, at the centre left after inset.
QWidget *tableCell(QWidget *child, int inset)
{
    auto *cell = new QWidget;
    cell->setFixedHeight(kTableCellHeight);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(inset, 0, 0, 0);
    row->addWidget(child, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    return cell;
}

// The text input's shop layout: the label as wide as the data column of the form model around
// it, followed when that model changes.
class ZTMetadataShopColumn final : public QWidget
{
public:
    explicit ZTMetadataShopColumn(ZTLabel *label)
        : m_label(label)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addStretch();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            follow();
        return QWidget::event(event);
    }

private:
    void follow()
    {
        const ZTFormFieldModel *model = ZTFormFieldModel::above(this);
        if (model == m_model)
            return;
        QObject::disconnect(m_changes);
        m_model = model;
        if (!model)
            return;
        m_changes = connect(model, &ZTChangeNotifier::changed, this, [this] { applyWidth(); });
        applyWidth();
    }
    void applyWidth()
    {
        if (m_model && m_model->values().dataWidth > 0)
            m_label->setFixedWidth(static_cast<int>(m_model->values().dataWidth));
    }

    ZTLabel *m_label;
    QPointer<const ZTFormFieldModel> m_model;
    QMetaObject::Connection m_changes;
};

// A check box type's check mark: a table cell in the list-like views when asked, else bare.
QWidget *checkMark(bool checked, bool disabled, bool asTableCell)
{
    auto *mark = new ZTBooleanViewer(checked, disabled);
    return asTableCell ? tableCell(mark, kCheckInset) : mark;
}

bool checkBoxTableCell(ViewType viewType)
{
    return viewType != ViewType::form && viewType != ViewType::tile;
}

QString fieldName(const MetadataViewerParameters &parameters)
{
    return parameters.metadataDefinition().name;
}

// A face of a text without tooltip, greyed like its viewer.
ZTMetadataCell textFace(const MetadataViewerParameters &parameters, QString text)
{
    ZTMetadataCell face;
    face.text = std::move(text);
    face.greyed = metadataShownDisabled(parameters);
    return face;
}

ZTMetadataCell checkFace(const MetadataViewerParameters &parameters, bool checked)
{
    ZTMetadataCell face;
    face.checked = checked;
    face.greyed = metadataShownDisabled(parameters);
    return face;
}

} // namespace

ZTMetadataRenderedViewer::ZTMetadataRenderedViewer(QString key, MetadataViewerParameters parameters)
    : ZTMetadataViewerBase(std::move(key), std::move(parameters))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (const std::shared_ptr<ZTRecordEditSession> session = this->parameters().session()) {
        connect(session.get(), &ZTRecordEditSession::fieldValueChanged, this,
                [this](const QString &changed) {
                    if (changed == metadataDefinition().name)
                        rebuild();
                });
    }
}

void ZTMetadataRenderedViewer::rebuild()
{
    QWidget *made = nullptr;
    try {
        made = render();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("the viewer of %1 failed: %2")
                         .arg(metadataDefinition().name, QString::fromUtf8(error.what())));
    }
    if (!made)
        made = new ZTNothing;
    delete m_content;
    m_content = made;
    m_layout->addWidget(made);
    if (isVisible())
        made->show();
}

ZTLabel *ZTMetadataRenderedViewer::valueLabel(ZTTextProvider text, ZTTextProvider tooltip,
                                              std::optional<ZTTextStyle> style) const
{
    return new ZTLabel(std::move(text), viewtype(),
                       {.tooltip = std::move(tooltip),
                        .style = std::move(style),
                        .disabled = shownDisabled(),
                        .hidden = hidden()});
}

ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerTextInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerTextArea)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerEMailInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerIntegerInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerFloatInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerCurrencyInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerDateInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerDateTimeInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerCheckBox)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerLockedByApprovalCheckBox)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerIntegerCheckBox)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerLocaleTextInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerLocaleTextAreaInput)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerDummy)
ZT_METADATA_VIEWER_BASICS(ZTMetadataViewerUserLink)

// Text input.

QWidget *ZTMetadataViewerTextInput::render()
{
    const ViewType viewType = viewtype();
    const auto label = [this] {
        return valueLabel([this] {
            return ValueRules::textInputLabel(value(), viewtype(), metadataDefinition().name);
        });
    };
    if (viewType == ViewType::shop)
        return new ZTMetadataShopColumn(label());
    if (!isTableKind(viewType))
        return label();
    const QString shown = ValueRules::textInputValue(value(), viewType, metadataDefinition().name);
    if (isDnaLink(shown)) {
        // Built by tag with the viewer's context.
        const ZTComponentContext &context = parameters().context();
        const IWidgetFactory *factory = context.components;
        JsonMap map = parameters().map();
        map.set(u"withTableForm"_s, false);
        QWidget *link = nullptr;
        if (const std::optional<IWidgetFactory::Constructor> make =
                factory ? factory->factory(ZTComponentTags::metadataViewerDnaLink) : std::nullopt;
            make && *make)
            link = (*make)(context, key(), map, nullptr);
        return link ? link
                    : new ZTMetadataPlaceholder(ZTComponentTags::metadataViewerDnaLink, viewType);
    }
    if (isUserLink(shown))
        return new ZTMetadataViewerUserLink(key(), parameters());
    return tableCell(label(), 0);
}

ZTMetadataCell ZTMetadataViewerTextInput::cell(const MetadataViewerParameters &parameters,
                                               const ZTMetadataCellContext &context)
{
    const FieldValue value = metadataFieldValue(parameters);
    const ViewType viewType = parameters.viewtype();
    const QString name = fieldName(parameters);
    const QString shown = ValueRules::textInputValue(value, viewType, name);
    if (isTableKind(viewType) && isDnaLink(shown) && context.registrations &&
        context.registrations->hasCell(ZTComponentTags::metadataViewerDnaLink))
        return context.registrations->cell(ZTComponentTags::metadataViewerDnaLink, parameters,
                                           context);
    if (isTableKind(viewType) && isUserLink(shown))
        return ZTMetadataViewerUserLink::cell(parameters, context);
    return textFace(parameters, ValueRules::textInputLabel(value, viewType, name));
}

// Text area, e-mail, dummy.

QWidget *ZTMetadataViewerTextArea::render()
{
    return valueLabel([this] { return ValueRules::textAreaText(value()); });
}

ZTMetadataCell ZTMetadataViewerTextArea::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    return textFace(parameters, ValueRules::textAreaText(metadataFieldValue(parameters)));
}

QWidget *ZTMetadataViewerEMailInput::render()
{
    ZTTextStyle style;
    style.color = emailColor(ValueRules::isValidEmail(ValueRules::plainText(value())));
    return valueLabel([this] { return ValueRules::plainText(value()); }, {}, style);
}

ZTMetadataCell ZTMetadataViewerEMailInput::cell(const MetadataViewerParameters &parameters,
                                                const ZTMetadataCellContext &)
{
    ZTMetadataCell face =
        textFace(parameters, ValueRules::plainText(metadataFieldValue(parameters)));
    face.color = emailColor(ValueRules::isValidEmail(face.text));
    return face;
}

QWidget *ZTMetadataViewerDummy::render()
{
    return valueLabel([this] { return ValueRules::plainText(value()); });
}

ZTMetadataCell ZTMetadataViewerDummy::cell(const MetadataViewerParameters &parameters,
                                           const ZTMetadataCellContext &)
{
    return textFace(parameters, ValueRules::plainText(metadataFieldValue(parameters)));
}

// Numbers.

QWidget *ZTMetadataViewerIntegerInput::render()
{
    return valueLabel([this] { return ValueRules::integerText(value()); });
}

ZTMetadataCell ZTMetadataViewerIntegerInput::cell(const MetadataViewerParameters &parameters,
                                                  const ZTMetadataCellContext &)
{
    return textFace(parameters, ValueRules::integerText(metadataFieldValue(parameters)));
}

QWidget *ZTMetadataViewerFloatInput::render()
{
    return valueLabel([this] { return ValueRules::floatText(value()); });
}

ZTMetadataCell ZTMetadataViewerFloatInput::cell(const MetadataViewerParameters &parameters,
                                                const ZTMetadataCellContext &)
{
    return textFace(parameters, ValueRules::floatText(metadataFieldValue(parameters)));
}

QWidget *ZTMetadataViewerCurrencyInput::render()
{
    // The label reads the amount in the locale of the moment whenever it renders.
    return valueLabel([this] {
        const double amount = ValueRules::realValue(value());
        const ZTLocaleModel *locale = parameters().context().locale;
        return locale ? locale->formatCurrency(amount)
                      : ZTLocaleModel::formatCurrency(amount, QLocale());
    });
}

ZTMetadataCell ZTMetadataViewerCurrencyInput::cell(const MetadataViewerParameters &parameters,
                                                   const ZTMetadataCellContext &)
{
    // The locale model keeps its code as the default locale.
    return textFace(parameters,
                    ZTLocaleModel::formatCurrency(
                        ValueRules::realValue(metadataFieldValue(parameters)), QLocale()));
}

// Dates.

QWidget *ZTMetadataViewerDateInput::render()
{
    return valueLabel([this] { return ValueRules::dateText(value()); },
                      [] { return WidgetsText::current().metadataDateFormat(); });
}

ZTMetadataCell ZTMetadataViewerDateInput::cell(const MetadataViewerParameters &parameters,
                                               const ZTMetadataCellContext &)
{
    ZTMetadataCell face =
        textFace(parameters, ValueRules::dateText(metadataFieldValue(parameters)));
    face.tooltip = WidgetsText::current().metadataDateFormat();
    return face;
}

QWidget *ZTMetadataViewerDateTimeInput::render()
{
    return valueLabel([this] { return ValueRules::dateTimeText(value()); },
                      [] { return WidgetsText::current().metadataDateTimeFormat(); });
}

ZTMetadataCell ZTMetadataViewerDateTimeInput::cell(const MetadataViewerParameters &parameters,
                                                   const ZTMetadataCellContext &)
{
    ZTMetadataCell face =
        textFace(parameters, ValueRules::dateTimeText(metadataFieldValue(parameters)));
    face.tooltip = WidgetsText::current().metadataDateTimeFormat();
    return face;
}

// Check boxes.

QWidget *ZTMetadataViewerCheckBox::render()
{
    return checkMark(ValueRules::checkBoxChecked(value()), shownDisabled(),
                     checkBoxTableCell(viewtype()));
}

ZTMetadataCell ZTMetadataViewerCheckBox::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    return checkFace(parameters, ValueRules::checkBoxChecked(metadataFieldValue(parameters)));
}

QWidget *ZTMetadataViewerLockedByApprovalCheckBox::render()
{
    return checkMark(ValueRules::checkBoxChecked(value()), shownDisabled(),
                     checkBoxTableCell(viewtype()));
}

ZTMetadataCell
ZTMetadataViewerLockedByApprovalCheckBox::cell(const MetadataViewerParameters &parameters,
                                               const ZTMetadataCellContext &context)
{
    return ZTMetadataViewerCheckBox::cell(parameters, context);
}

QWidget *ZTMetadataViewerIntegerCheckBox::render()
{
    return checkMark(ValueRules::integerCheckBoxChecked(value()), shownDisabled(), false);
}

ZTMetadataCell ZTMetadataViewerIntegerCheckBox::cell(const MetadataViewerParameters &parameters,
                                                     const ZTMetadataCellContext &)
{
    return checkFace(parameters,
                     ValueRules::integerCheckBoxChecked(metadataFieldValue(parameters)));
}

// Locale texts.

namespace {

QWidget *localeLabel(const ZTMetadataViewerBase &viewer)
{
    const QString json = ValueRules::localeTextValue(viewer.value(), viewer.viewtype(),
                                                     viewer.metadataDefinition().name);
    JsonObjectV2 object;
    try {
        object = JsonObjectV2::fromJsonString(json);
    } catch (const std::exception &) {
        object = getLabelObjectFromString(json);
    }
    return new ZTLocaleLabel(std::move(object), viewer.viewtype(), viewer.shownDisabled());
}

ZTMetadataCell localeFace(const MetadataViewerParameters &parameters)
{
    const QString json = ValueRules::localeTextValue(metadataFieldValue(parameters),
                                                     parameters.viewtype(), fieldName(parameters));
    return textFace(parameters, translationFromJsonString(FieldValue(json), QLocale().name()));
}

} // namespace

QWidget *ZTMetadataViewerLocaleTextInput::render()
{
    return localeLabel(*this);
}

ZTMetadataCell ZTMetadataViewerLocaleTextInput::cell(const MetadataViewerParameters &parameters,
                                                     const ZTMetadataCellContext &)
{
    return localeFace(parameters);
}

QWidget *ZTMetadataViewerLocaleTextAreaInput::render()
{
    return localeLabel(*this);
}

ZTMetadataCell ZTMetadataViewerLocaleTextAreaInput::cell(const MetadataViewerParameters &parameters,
                                                         const ZTMetadataCellContext &)
{
    return localeFace(parameters);
}

// User link.

std::optional<QString> ZTMetadataViewerUserLink::cachedName(const QString &text,
                                                            const UsersStore *users)
{
    const std::optional<qint64> id = ValueRules::linkedUserId(text);
    if (!id || !users)
        return std::nullopt;
    if (const RecordPtr<CorvaneUser> user = users->findById(*id))
        return user->name;
    return std::nullopt;
}

QString ZTMetadataViewerUserLink::fieldText() const
{
    return ValueRules::rawText(value(), ZTFormattersMixin::emptyMarker);
}

void ZTMetadataViewerUserLink::resolve()
{
    if (const std::optional<QString> name =
            cachedName(m_value, parameters().context().stores.users))
        m_value = *name;
}

QWidget *ZTMetadataViewerUserLink::render()
{
    const QString text = fieldText();
    if (text != m_fieldText) {
        // A new field text (also the first): shown as it is, looked up at once once placed.
        const bool first = m_fieldText.isNull();
        m_fieldText = text;
        m_value = text;
        if (!first)
            resolve();
    }
    if (ValueRules::linkedUserId(m_value))
        return new ZTText(ZTFormattersMixin::emptyMarker);
    const QString shown = m_value;
    return new ZTLabel([shown] { return shown; }, ViewType::form,
                       {.disabled = shownDisabled(), .fadeOverflow = true});
}

bool ZTMetadataViewerUserLink::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !m_scheduled) {
        m_scheduled = true;
        // A queued task of its own, after what the placing does.
        QTimer::singleShot(0, this, [this] {
            const QString before = m_value;
            resolve();
            if (m_value != before)
                rebuild();
        });
    }
    return ZTMetadataRenderedViewer::event(event);
}

ZTMetadataCell ZTMetadataViewerUserLink::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &context)
{
    const QString text =
        ValueRules::rawText(metadataFieldValue(parameters), ZTFormattersMixin::emptyMarker);
    if (const std::optional<QString> name = cachedName(text, context.users))
        return textFace(parameters, *name);
    if (ValueRules::linkedUserId(text)) {
        ZTMetadataCell face;
        face.text = ZTFormattersMixin::emptyMarker;
        return face;
    }
    return textFace(parameters, text);
}

} // namespace zt
