/*
 * Builds the campaign's week controls: action buttons, the delete and deadline buttons of a week
 * tile, the button that reopens the store's order and the ordered-items drop-down. The action and
 * order buttons follow the model's change signal, while the tile buttons read its busy flag once,
 * when built. Handlers that ask the user are coroutines: they take guarded pointers or copies
 * before the first wait and test them again afterwards, since the model or the button may be gone
 * by then.
 */
#include "widgets/campaign/zt_campaign_week_buttons.h"

#include "zt_campaign_question.h"

#include "core/campaign/zt_campaign_list_rules.h"
#include "core/campaign/zt_campaign_model.h"
#include "l10n/shared_text.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QColor kWeekGreen = QColor::fromRgba(0xFF198754);
const QColor kWeekRed = QColor::fromRgba(0xFFDC3545);
const QColor kExportAmber = QColor::fromRgba(0xFFFFC107);
constexpr double kTileIconSize = 20;

QColor exportInk()
{
    return QColor(0, 0, 0, 222); // black at 87 %
}

QColor pillBorder(const ThemeData &theme)
{
    // The primary colour on a light theme, white at about 70 % (178 of 255) on a dark one.
    return theme.isLight() ? theme.colorScheme.primary : QColor(255, 255, 255, 178);
}

// The tile buttons' hover: their colour at alpha 25 on the selected tile, 75 on the others.
QColor tileHover(const QColor &foreground, bool selected)
{
    return ColorExtension::withAlpha(foreground, selected ? 25 : 75);
}

// A missing folder gives an empty name, so a question can be worded without a year or week folder.
QString nameOf(const std::shared_ptr<const CorvaneFolder> &folder)
{
    return folder ? folder->name : QString();
}

} // namespace

// ---- the week actions of the button row

ZTCampaignActionButton::ZTCampaignActionButton(QPointer<ZTCampaignModel> model,
                                               ZTCampaignAction action, bool disabled,
                                               std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_action(action)
    , m_disabled(disabled)
    , m_press(std::move(onPress))
{
    using A = ZTCampaignAction;
    setObjectName(u"campaignAction%1"_s.arg(int(action)));
    auto *layout = tightRow(this);
    // Has to be read before the switch: isDisabledNow() uses it for the button built there.
    m_busy = m_model && m_model->isBusy();
    const QString label = campaignActionCaption(action, SharedText::current());
    // The inner buttons call press() and not the callback itself, so its checks hold for all of
    // them.
    const auto onPressed = [this] { press(); };
    const ThemeData &theme = ThemeQt::current();
    switch (action) {
    case A::createPackage: {
        // A filled button on the surface colour inside a bordered pill of the button height.
        const auto *buttons = theme.extension<ZTButtonThemeExtension>();
        // The theme's minimum height counts where it gives one, otherwise 40.
        const int height = int(buttons && buttons->minHeight ? *buttons->minHeight : 40);
        // The margins keep the inner button clear of the border that paintEvent draws on this
        // widget.
        layout->setContentsMargins(4, 2, 4, 2);
        m_button = new ZTFilledButton({.onPressed = onPressed,
                                       .icon = ZTControlIcons::plus,
                                       .label = [label] { return label; },
                                       .color = theme.colorScheme.surface,
                                       .iconColor = theme.colorScheme.primary,
                                       .labelColor = theme.colorScheme.primary,
                                       .disabled = isDisabledNow()},
                                      this);
        setMinimumHeight(height);
        break;
    }
    // The exports share one look and differ only in their caption.
    case A::exportProductionPackage:
    case A::exportManagerInfo:
    case A::exportToShop:
        m_button = new ZTFilledButton({.onPressed = onPressed,
                                       .icon = ZTFileIcons::export_,
                                       .label = [label] { return label; },
                                       .color = kExportAmber,
                                       .iconColor = exportInk(),
                                       .labelColor = exportInk(),
                                       .disabled = isDisabledNow()},
                                      this);
        break;
    default: {
        // Publishing and approving are green; whatever else ends up in this branch is red.
        const bool green = action == A::publish || action == A::approve;
        // Actions other than these four take their icon from campaignActionIcon.
        const ZTIcons icon = action == A::unpublish    ? ZTAppIcons::lockOpen
                             : action == A::publish    ? ZTAppIcons::lockClose
                             : action == A::approve    ? ZTControlIcons::ok
                             : action == A::disapprove ? ZTControlIcons::notOk
                                                       : campaignActionIcon(action);
        m_button = new ZTButton({.onPressed = onPressed,
                                 .label = [label] { return label; },
                                 .accentColor = green ? kWeekGreen : kWeekRed,
                                 .icon = icon,
                                 .disabled = isDisabledNow()},
                                this);
        break;
    }
    }
    layout->addWidget(m_button);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, &ZTCampaignActionButton::refresh);
}

// m_disabled is fixed by the caller at construction, m_busy follows the model; either one is
// enough to disable.
bool ZTCampaignActionButton::isDisabledNow() const
{
    return m_disabled || m_busy;
}

// Tests the state again at the moment of the press. The callback is tested too, because calling an
// empty std::function throws.
void ZTCampaignActionButton::press()
{
    if (isDisabledNow() || !m_press)
        return;
    m_press();
}

// Acts only when the busy flag has flipped, so other changes of the model cost no repaint. A model
// that is gone counts as not busy.
void ZTCampaignActionButton::refresh()
{
    const bool busy = m_model && m_model->isBusy();
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (auto *button = qobject_cast<ZTButtonBase *>(m_button))
        button->setDisabledButton(isDisabledNow());
    // The pill's opacity depends on the disabled state, so this widget has to be painted again
    // along with its inner button.
    update();
}

void ZTCampaignActionButton::paintEvent(QPaintEvent *)
{
    // Only createPackage has the pill around it; the other actions leave the drawing to their
    // inner button.
    if (m_action != ZTCampaignAction::createPackage)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDisabledNow() ? 0.5 : 1.0);
    // Inset by half the pen's width of 2, so the border is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Half the height makes the ends round: a widget 40 high has a box of 38 and a radius of 19.
    // The limit of 60 counts only for boxes higher than 120.
    const double radius = std::min(60.0, box.height() / 2);
    const ThemeData &theme = ThemeQt::current();
    painter.setPen(QPen(pillBorder(theme), 2));
    painter.setBrush(theme.colorScheme.surface);
    painter.drawRoundedRect(box, radius, radius);
}

// ---- the tile's delete button

ZTCampaignWeekDeleteButton::ZTCampaignWeekDeleteButton(ZTCampaignTileButtonFields fields,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
{
    setObjectName(u"campaignWeekDelete"_s);
    auto *layout = tightRow(this);
    const bool busy = m_fields.model && m_fields.model->isBusy();
    m_button =
        new ZTIconButton({.onPressed = [this] { detach(ON_Delete(), "deleting a week"); },
                          .icon = ZTFileIcons::trash,
                          .tooltip = [] { return SharedText::current().campaignDeleteWeek(); },
                          .hoverColor = tileHover(m_fields.foreground, m_fields.selected),
                          .color = m_fields.foreground,
                          .iconSize = kTileIconSize,
                          .disabled = busy},
                         this);
    layout->addWidget(m_button);
}

QCoro::Task<> ZTCampaignWeekDeleteButton::ON_Delete()
{
    ZTTracerMixin::trace(logger());
    // The two are held differently on purpose of lifetime: the guarded pointer turns null when the
    // model goes, while the shared pointer keeps the week's folder alive even if the strip lets go
    // of it.
    QPointer<ZTCampaignModel> model = m_fields.model;
    const std::shared_ptr<const CorvaneFolder> week = m_fields.folder;
    QPointer<QWidget> window = this->window();
    // Selecting the tile's week may rebuild the strip (and this button): what follows reads only
    // what it took here.
    if (m_fields.before)
        m_fields.before();
    // Tested after the selection callback, which may have changed what exists; the question needs
    // the window to open over and the model for the year's name.
    if (!model || !window)
        co_return;
    const ZTCampaignQuestion question =
        deleteWeekQuestion(nameOf(model->yearFolder()), nameOf(week), SharedText::current());
    const bool yes = co_await askCampaignQuestion(window, question, logger(), ZTFileIcons::trash);
    // A yes is not enough, as the model may have gone while the question was open.
    if (yes && model)
        co_await model->doDeleteWeek(week);
}

// ---- the tile's deadline button

ZTCampaignWeekDeadlineMailButton::Pickers ZTCampaignWeekDeadlineMailButton::dialogPickers()
{
    // ON_DateTime reaches the dialogs only through this pair of functions. Each gives back an
    // optional, and an empty one ends the flow there.
    return {.date = [](QWidget *opener, QDate initial,
                       QLocale locale) -> QCoro::Task<std::optional<QDate>> {
                co_return co_await ZTDatePickerDialog::pick(
                    opener, {.initial = initial, .locale = std::move(locale)});
            },
            .time = [](QWidget *opener, QTime initial) -> QCoro::Task<std::optional<QTime>> {
                co_return co_await ZTTimePickerDialog::pick(opener, {.initial = initial});
            }};
}

// The folder in the fields must not be null: isRed() dereferences it while the button is being
// built.
ZTCampaignWeekDeadlineMailButton::ZTCampaignWeekDeadlineMailButton(
    ZTCampaignTileButtonFields fields, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_pickers(dialogPickers())
{
    setObjectName(u"campaignWeekDeadline"_s);
    auto *layout = tightRow(this);
    const bool busy = m_fields.model && m_fields.model->isBusy();
    // The colour is judged against the clock once, here; the tooltip goes through a callback that
    // reads the stored deadline anew when it is called.
    m_button = new ZTIconButton(
        {.onPressed = [this] { detach(ON_DateTime(), "setting a week's deadline"); },
         .icon = ZTAppIcons::mail,
         .tooltip = [this] { return tooltip(); },
         .hoverColor = tileHover(m_fields.foreground, m_fields.selected),
         .color = isRed() ? kWeekRed : m_fields.foreground,
         .iconSize = kTileIconSize,
         .disabled = busy},
        this);
    layout->addWidget(m_button);
}

QString ZTCampaignWeekDeadlineMailButton::tooltip() const
{
    return ZTCampaignDeadline::tooltip(ZTCampaignDeadline::stored(*m_fields.folder),
                                       SharedText::current());
}

bool ZTCampaignWeekDeadlineMailButton::isRed() const
{
    return ZTCampaignDeadline::red(ZTCampaignDeadline::stored(*m_fields.folder),
                                   QDateTime::currentMSecsSinceEpoch());
}

// Asks for a date, then a time, and stores the deadline. The result is false when the user
// cancels, when a needed object is gone or when there is no change to save; otherwise it is what
// doSetWeekDeadline reports.
QCoro::Task<bool> ZTCampaignWeekDeadlineMailButton::ON_DateTime()
{
    ZTTracerMixin::info(logger(), u"ON_DateTime"_s);
    QPointer<ZTCampaignWeekDeadlineMailButton> self(this);
    QPointer<ZTCampaignModel> model = m_fields.model;
    const std::shared_ptr<const CorvaneFolder> week = m_fields.folder;
    // Copied, because the functions are still needed after a wait, when the button that holds the
    // originals may be gone.
    const Pickers pickers = m_pickers;
    QPointer<QWidget> window = this->window();
    if (m_fields.before)
        m_fields.before();
    // Taken once and used three times: it presets both pickers and is what the chosen moment is
    // compared with at the end.
    const QDateTime initial = ZTCampaignDeadline::initial(ZTCampaignDeadline::stored(*week),
                                                          QDateTime::currentDateTime());
    // The locale model keeps the process's default locale: the pickers take it.
    const QLocale locale;
    // The date over the button's window, then the time; a cancel stops.
    if (!window || !pickers.date || !pickers.time)
        co_return false;
    const std::optional<QDate> date = co_await pickers.date(window, initial.date(), locale);
    // The window is tested again because the time picker opens over it; after that picker it is no
    // longer needed, so only the time is looked at.
    if (!date || !window)
        co_return false;
    const std::optional<QTime> time = co_await pickers.time(window, initial.time());
    if (!time)
        co_return false;
    // A push may have rebuilt the strip meanwhile: a gone button or model saves nothing.
    if (!self || !model)
        co_return false;
    // The clock is read afresh, since the dialogs may have stood open for a while since the first
    // reading.
    const std::optional<ZTCampaignDeadline::Change> change =
        ZTCampaignDeadline::change(initial, *date, *time, QDateTime::currentDateTime());
    if (!change)
        co_return false;
    co_return co_await model->doSetWeekDeadline(week, change->moment);
}

// ---- adjust the store's order

ZTCampaignUserOrderDisapproveButton::ZTCampaignUserOrderDisapproveButton(
    QPointer<ZTCampaignModel> model, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(u"campaignAdjustOrder"_s);
    auto *layout = tightRow(this);
    m_button = new ZTFilledButton(
        {.onPressed = [this] { detach(ON_Tap(), "reopening the store's order"); },
         .icon = ZTControlIcons::notOk,
         .label = [] { return SharedText::current().campaignAdjustOrder(); },
         .color = kWeekRed,
         .iconSize = ZTFilledButton::kIconSize},
        this);
    layout->addWidget(m_button);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this,
                &ZTCampaignUserOrderDisapproveButton::refresh);
    // Drawn as the model says from the start.
    m_disabled = m_button->isDisabledButton();
    // m_disabled has just been read from the button, so this call touches the button only where
    // the model asks for another state.
    refresh();
}

void ZTCampaignUserOrderDisapproveButton::refresh()
{
    // As the approve button: disabled while busy or pushing, without an order folder and while
    // the week is not published.
    const bool disabled = !m_model || m_model->isBusy() || m_model->isPushing() ||
                          !m_model->userOrderFolder() || !m_model->isPublished();
    // The last state is remembered so that the button is set only on a real change, however often
    // the model signals.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    m_button->setDisabledButton(disabled);
}

QCoro::Task<> ZTCampaignUserOrderDisapproveButton::ON_Tap()
{
    ZTTracerMixin::trace(logger());
    // A local guarded pointer, so that the test after the question reads no member of a button
    // that may be gone.
    QPointer<ZTCampaignModel> model = m_model;
    if (!model)
        co_return;
    const ZTCampaignQuestion question = adjustOrderQuestion(
        nameOf(model->yearFolder()), nameOf(model->weekFolder()), SharedText::current());
    const bool yes = co_await askCampaignQuestion(this, question, logger());
    if (yes && model)
        co_await model->doDisapproveUserOrder();
}

// ---- the ordered-items drop-down

ZTCampaignViewOrderedItemsDropdown::ZTCampaignViewOrderedItemsDropdown(Fields fields,
                                                                       QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
{
    setObjectName(u"campaignOrderedItems"_s);
    // The choice lives behind a shared pointer: a caller that passes the same one to a new
    // drop-down keeps the choice. After this line the pointer is not null, which the other methods
    // rely on.
    if (!m_fields.inForce)
        m_fields.inForce = std::make_shared<std::optional<Value>>();
    // Installs the layout that build() adds the drop-down to, so it has to come first.
    tightRow(this);
    build();
}

QString ZTCampaignViewOrderedItemsDropdown::faceText() const
{
    return campaignOrderedItemsFace(*m_fields.inForce, SharedText::current()).label;
}

// Tells whether a choice has been made at all; Value::all counts as one, only the empty optional
// does not.
bool ZTCampaignViewOrderedItemsDropdown::isActive() const
{
    return m_fields.inForce->has_value();
}

// Stores the choice first, because build() reads it back for the new face. The filter captures the
// value and not this widget, so it can outlive the drop-down.
void ZTCampaignViewOrderedItemsDropdown::choose(Value value)
{
    *m_fields.inForce = value;
    if (m_fields.filtering)
        m_fields.filtering->setListFilterImpl4([value](const QList<RecordPtr<CorvaneFile>> &items) {
            return campaignOrderedItemsFilter(items, value);
        });
    build();
}

// Runs at construction and again after each choice: the first run creates the drop-down, later
// ones only give it new options and a new face.
void ZTCampaignViewOrderedItemsDropdown::build()
{
    const SharedText &texts = SharedText::current();
    QPointer<ZTCampaignViewOrderedItemsDropdown> self(this);
    QList<ZTDropdownOption> options;
    for (const Value value : {Value::all, Value::ordered, Value::notOrdered}) {
        options.append(
            {.value = int(value),
             .label = [value] { return campaignOrderedItemsLabel(value, SharedText::current()); },
             .onSelect =
                 [self, value](const QVariant &) {
                     if (self)
                         self->choose(value);
                 }});
    }
    const ZTCampaignFilterFace face = campaignOrderedItemsFace(*m_fields.inForce, texts);
    auto *child = new QWidget;
    auto *row = new QHBoxLayout(child);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *label = new QLabel(face.label, child);
    // Keeps characters such as < in a label from being read as markup.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    row->addWidget(
        new ZTIcon(face.active ? ZTControlIcons::listFilterActive : ZTControlIcons::listFilter,
                   std::nullopt, 24, child));
    ZTDropdown::Options dropdown{.options = options,
                                 .mode = ZTDropdownMode::label,
                                 .tooltip = [tooltip = m_fields.tooltip] { return tooltip; },
                                 .child = child,
                                 .disabled = m_fields.disabled};
    // The existing drop-down is kept and not replaced: a rebuild comes from one of its own
    // onSelect callbacks, and deleting it there would pull it away under the running call.
    if (m_dropdown) {
        m_dropdown->setOptions(std::move(dropdown));
        return;
    }
    m_dropdown = new ZTDropdown(std::move(dropdown), this);
    layout()->addWidget(m_dropdown);
}

} // namespace zt
