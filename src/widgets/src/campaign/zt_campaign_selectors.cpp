/*
 * Lets the user choose the campaign's year and week, and shows the store's order status and the
 * switch for archived weeks. A choice is sent to the model as a detached task, and the model's
 * changed signal then leads each widget back to its refresh(). The year pill and the week strip
 * rebuild when a key made from the busy flag, the selected folder and the folder list differs from
 * the last one, or when forced. A week's tile fixes its texts, resting colours and buttons in its
 * constructor, so a new state means new tiles.
 */
#include "widgets/campaign/zt_campaign_selectors.h"

#include "core/campaign/zt_campaign_list_rules.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_switch.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "widgets/campaign/zt_campaign_status_look.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/storage/zt_storage_indicators.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

using FolderPtr = std::shared_ptr<const CorvaneFolder>;

// The pill's border and text: the primary colour in a light theme, white at 70 % in a dark one.
QColor pillColor(const ThemeData &theme)
{
    // An alpha of 178 out of 255 is about 0.7.
    return theme.isLight() ? theme.colorScheme.primary : QColor(255, 255, 255, 178);
}

double minimumButtonHeight(const ThemeData &theme)
{
    const auto *buttons = theme.extension<ZTButtonThemeExtension>();
    // Both the extension and its minHeight may be absent; either way the height is 40.
    return buttons && buttons->minHeight ? *buttons->minHeight : 40;
}

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Folder names are the server's words: never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool modelBusy(const QPointer<ZTCampaignModel> &model)
{
    // A destroyed model counts as not busy, so the pill is then painted at full opacity.
    return model && model->isBusy();
}

} // namespace

// ---- the year pill

ZTCampaignYearSelector::ZTCampaignYearSelector(QPointer<ZTCampaignModel> model, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(u"campaignYearSelector"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 8, 0);
    // A first, empty label gives the dropdown its child; refresh() puts a new one in its place.
    // Without a model this empty face stays.
    m_face = plainLabel(nullptr);
    m_dropdown =
        new ZTDropdown({.mode = ZTDropdownMode::label,
                        .tooltip = [] { return SharedText::current().campaignSelectYear(); },
                        .child = m_face});
    m_dim = new ZTDisabled(m_dropdown, false, this);
    layout->addWidget(m_dim);
    setFixedHeight(int(minimumButtonHeight(ThemeQt::current())));
    // Maximum keeps the pill from growing wider than its content needs.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    // Forced, so that the first draw does not depend on what m_key holds at the start.
    refresh(true);
}

QString ZTCampaignYearSelector::faceText() const
{
    return m_face->text();
}

// Rebuilds the options and the face from the model. The key leaves out the language, which is why
// changeEvent() has to force the rebuild.
void ZTCampaignYearSelector::refresh(bool force)
{
    if (!m_model)
        return;
    const bool busy = m_model->isBusy();
    const size_t key = campaignSelectorKey(busy, m_model->yearFolder(), m_model->yearFolders());
    if (!force && key == m_key)
        return;
    m_key = key;
    // Counts real rebuilds, not signals: a change that leaves the key as it was does not get here.
    ++m_draws;
    // The option callbacks hold the model through this QPointer and do not capture the widget, so
    // a choice made after the model is gone does nothing.
    QPointer<ZTCampaignModel> model = m_model;
    QList<ZTDropdownOption> options;
    for (const FolderPtr &year : m_model->yearFolders()) {
        // The value is the folder's id, or 0 without one. onSelect ignores it and selects the
        // captured folder, so a folder without an id can be chosen too.
        options.append({.value = QVariant::fromValue(year->id.value_or(0)),
                        .label = [name = year->name] { return name; },
                        .onSelect =
                            [model, year](const QVariant &) {
                                ZTTracerMixin::trace(logger(), year->name);
                                if (model)
                                    detach(model->setYearFolder(year), "selecting a campaign year");
                            }});
    }
    const ThemeData &theme = ThemeQt::current();
    // In a dark theme the face takes the border's white: the grey of the on-primary colour
    // can be as dark as the background.
    const QColor ink = pillColor(theme);
    // m_face has to be the label handed to the dropdown in this pass, because faceText() reads it.
    m_face = plainLabel(nullptr);
    m_face->setText(campaignYearFace(m_model->yearFolder(), SharedText::current()));
    // HexArgb puts the alpha first and so keeps the dark theme's transparency: white with alpha
    // 178 becomes #b2ffffff. The plain name() would drop it.
    m_face->setStyleSheet(u"QLabel { color: %1; }"_s.arg(ink.name(QColor::HexArgb)));
    m_dropdown->setOptions({.options = options,
                            .mode = ZTDropdownMode::label,
                            .tooltip = [] { return SharedText::current().campaignSelectYear(); },
                            .child = m_face,
                            .disabled = busy});
    m_dim->setDisabledFlag(busy);
    // The outline depends on the busy flag too, and it is painted by this widget, so it needs its
    // own repaint.
    update();
}

void ZTCampaignYearSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData &theme = ThemeQt::current();
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole outline inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Half the height gives round ends: a widget 40 high has a box of 38 and a radius of 19. The
    // limit of 60 matters only for a box higher than 120.
    const double radius = std::min(60.0, box.height() / 2);
    // m_dim wraps the dropdown alone, so the outline has to be dimmed here.
    painter.setOpacity(modelBusy(m_model) ? ZTDisabled::kOpacity : 1.0);
    painter.setPen(QPen(pillColor(theme), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);
}

void ZTCampaignYearSelector::changeEvent(QEvent *event)
{
    // The face text is a finished string in the label, so a new language needs a forced rebuild.
    if (event->type() == QEvent::LanguageChange)
        refresh(true);
    QWidget::changeEvent(event);
}

// ---- the week strip

ZTCampaignWeekSelectorV2::ZTCampaignWeekSelectorV2(const ZTComponentContext &context,
                                                   QPointer<ZTCampaignModel> model, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_model(std::move(model))
{
    setObjectName(u"campaignWeekSelector"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The strip lies on the screen's own background, also while it is dimmed.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: "
                          u"transparent; }"_s);
    scroll->viewport()->setAutoFillBackground(false);
    m_row = new QWidget;
    m_row->setAutoFillBackground(false);
    m_layout = new QHBoxLayout(m_row);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kGap);
    // The stretch stays the last item of the row and holds the tiles to the left; refresh()
    // inserts them in front of it.
    m_layout->addStretch(1);
    scroll->setWidget(m_row);
    m_dim = new ZTDisabled(scroll, false, this);
    column->addWidget(m_dim);
    // Room for the horizontal scroll bar is reserved from the start, so the bar does not cover the
    // tiles when it appears.
    setFixedHeight(int(std::ceil(kHeight)) + scroll->horizontalScrollBar()->sizeHint().height());
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    refresh(true);
}

// Finds a tile by its folder's id, or gives null. The pointer is good only until the next rebuild,
// which discards all tiles. An id of 0 matches the first folder that has none.
ZTCampaignWeekFolderV2 *ZTCampaignWeekSelectorV2::tile(qint64 weekId) const
{
    for (ZTCampaignWeekFolderV2 *t : m_tiles) {
        if (t->folder().id.value_or(0) == weekId)
            return t;
    }
    return nullptr;
}

void ZTCampaignWeekSelectorV2::refresh(bool force)
{
    if (!m_model)
        return;
    const bool busy = m_model->isBusy();
    const FolderPtr &week = m_model->weekFolder();
    const size_t key = campaignSelectorKey(busy, week, m_model->weekFolders());
    if (!force && key == m_key)
        return;
    m_key = key;
    ++m_draws;
    for (ZTCampaignWeekFolderV2 *old : std::as_const(m_tiles)) {
        // Taking the old tiles out of the layout leaves just the stretch, so the new ones can be
        // counted from index 0.
        m_layout->removeWidget(old);
        // Deletion is put off because tap() runs inside a tile's own mouse handler: if the model
        // signals at once, this loop meets the tile that is still handling its event.
        old->deleteLater();
    }
    m_tiles.clear();
    QPointer<ZTCampaignModel> model = m_model;
    // No selected week gives 0.
    const qint64 selectedId = week ? week->id.value_or(0) : 0;
    int at = 0;
    for (const FolderPtr &folder : campaignWeekStrip(m_model->weekFolders())) {
        auto *tile = new ZTCampaignWeekFolderV2(
            m_context, m_model,
            {.folder = folder,
             .selected = folder->id.value_or(0) == selectedId,
             .busy = busy,
             .onTap =
                 [model](FolderPtr chosen) {
                     // Has to come before the move below, which leaves chosen empty.
                     ZTTracerMixin::trace(logger(), chosen->name);
                     if (model)
                         detach(model->setWeekFolder(std::move(chosen)), "selecting a week");
                 }},
            m_row);
        // Three tiles go to indexes 0, 1 and 2 and push the stretch to 3, so the strip keeps the
        // order of the list.
        m_layout->insertWidget(at++, tile);
        m_tiles.append(tile);
    }
    // The strip is also disabled while no year is selected.
    m_dim->setDisabledFlag(busy || !m_model->yearFolder());
}

// ---- a week's tile

ZTCampaignWeekFolderV2::ZTCampaignWeekFolderV2(const ZTComponentContext &context,
                                               QPointer<ZTCampaignModel> model, Fields fields,
                                               QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
{
    setObjectName(u"campaignWeek%1"_s.arg(folder().id.value_or(0)));
    setAttribute(Qt::WA_Hover);
    const ThemeData &theme = ThemeQt::current();
    const ZTCampaignColors colors = ZTCampaignColors::fromTheme(theme);
    const ZTCampaignStatus status = fromFolder(folder());
    m_background = color(status, colors, m_fields.selected);
    m_foreground = onColor(status, colors, m_fields.selected);
    // m_background is the resting colour and m_painted the one on screen; the animation moves only
    // the latter, and paintEvent() draws it.
    m_painted = m_background;
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_painted = value.value<QColor>();
        update();
    });
    // The hand shows only where a tap is accepted; tap() refuses while busy.
    setCursor(m_fields.busy ? Qt::ArrowCursor : Qt::PointingHandCursor);

    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_foreground);
    setPalette(palette);
    // The theme's style sheet outranks a palette: every text of the card takes its foreground.
    setStyleSheet(u"QLabel { color: %1; }"_s.arg(m_foreground.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    // Without user information the viewer is not taken for a manager, and the icon falls back to
    // the check mark.
    const bool manager = context.userInfo && context.userInfo->isManager();
    const ZTIcons folderIcon =
        context.userInfo ? icon(status, *context.userInfo) : ZTControlIcons::check;
    row->addWidget(new ZTIcon(folderIcon, m_foreground, kIconSize, this));

    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    column->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *first = new QHBoxLayout;
    first->setSpacing(20);
    m_name = plainLabel(this);
    m_name->setObjectName(u"campaignWeekName"_s);
    m_name->setText(folder().name);
    QFont large = m_name->font();
    large.setPixelSize(18);
    large.setWeight(QFont::Bold);
    m_name->setFont(large);
    m_name->setPalette(palette);
    first->addWidget(m_name);
    first->addStretch(1);
    // The tile's buttons select its week first, except while the model is busy.
    std::function<void()> before;
    // While busy, before stays empty and the buttons get no selection step. Otherwise it goes
    // through tap(), so a button selects the week just as a click on the tile does.
    if (!m_fields.busy)
        before = [this] { tap(); };
    const ZTCampaignTileButtonFields buttonFields{.model = model,
                                                  .folder = m_fields.folder,
                                                  .before = before,
                                                  .selected = m_fields.selected,
                                                  .foreground = m_foreground};
    // The button exists only if the rule allows it for this folder and role; otherwise m_delete is
    // left unset. The deadline button below works the same way.
    if (campaignWeekDeleteButton(folder(), manager)) {
        m_delete = new ZTCampaignWeekDeleteButton(buttonFields, this);
        first->addWidget(m_delete);
    }
    // Without a definitions store the definition is null, and the rule below is still asked.
    const RecordPtr<CorvaneMetadataDefinition> deadline =
        context.stores.definitions
            ? context.stores.definitions->findByName(ZTCampaignDeadline::field.toString())
            : nullptr;
    if (campaignWeekDeadlineButton(folder(), manager, deadline.get())) {
        m_deadline = new ZTCampaignWeekDeadlineMailButton(buttonFields, this);
        first->addWidget(m_deadline);
    }
    column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(20);
    const qint64 id = folder().id.value_or(0);
    // The casts give both indicators one common pointer type; a braced list of two different types
    // could not be deduced for the loop.
    for (QWidget *indicator :
         {static_cast<QWidget *>(new ZTFolderFileCountIndicator(context, id, this)),
          static_cast<QWidget *>(new ZTFolderStorageUsedIndicator(context, id, this))}) {
        indicator->setPalette(palette);
        second->addWidget(indicator);
    }
    // The double negation means that the status word appears only while the user is impersonating
    // someone.
    if (context.userInfo && !context.userInfo->isNotImpersonating()) {
        m_status = plainLabel(this);
        m_status->setObjectName(u"campaignWeekStatus"_s);
        m_status->setText(campaignTileStatusWord(folder(), SharedText::current()));
        QFont small = m_status->font();
        small.setPixelSize(10);
        m_status->setFont(small);
        m_status->setPalette(palette);
        second->addWidget(m_status);
    }
    second->addStretch(1);
    column->addLayout(second);
    row->addLayout(column);
    // Rounds down while the strip rounds up, so a tile never exceeds its row: a kHeight of 72.5
    // would give 72 here and 73 there.
    setFixedHeight(int(ZTCampaignWeekSelectorV2::kHeight));
}

// Gives the colour the tile should come to rest in. A busy tile does not react to hovering.
QColor ZTCampaignWeekFolderV2::shownBackground() const
{
    return m_hovered && !m_fields.busy ? ColorExtension::lighten(m_background, kHoverLighten)
                                       : m_background;
}

// The common way in for clicks and for the tile's buttons, so the busy test here covers both.
void ZTCampaignWeekFolderV2::tap()
{
    if (m_fields.busy || !m_fields.onTap)
        return;
    m_fields.onTap(m_fields.folder);
}

// Starts from the colour now on screen, so a fade that is interrupted turns back without a jump:
// leaving after 100 of the 200 ms starts from the half-lightened colour and takes a new 200 ms.
void ZTCampaignWeekFolderV2::animateTo(const QColor &target)
{
    m_animation->stop();
    m_animation->setStartValue(m_painted);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ZTCampaignWeekFolderV2::paintEvent(QPaintEvent *)
{
    // Paint never throws: a failing tile draws an empty card.
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One opacity covers fill and border, so a busy tile's card fades as a whole.
        painter.setOpacity(m_fields.busy ? ZTDisabled::kOpacity : 1.0);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(m_foreground, 2));
        painter.setBrush(m_painted);
        painter.drawRoundedRect(box, kRadius, kRadius);
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, u"painting a week tile: %1"_s.arg(error.what()));
    }
}

void ZTCampaignWeekFolderV2::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the tile does nothing, so a press can be taken back by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void ZTCampaignWeekFolderV2::enterEvent(QEnterEvent *event)
{
    // Must be set before shownBackground() is asked, since that reads the flag to choose the
    // target.
    m_hovered = true;
    animateTo(shownBackground());
    QWidget::enterEvent(event);
}

void ZTCampaignWeekFolderV2::leaveEvent(QEvent *event)
{
    m_hovered = false;
    animateTo(shownBackground());
    QWidget::leaveEvent(event);
}

// ---- the store's order status

ZTCampaignUserOrderStatus::ZTCampaignUserOrderStatus(QPointer<ZTCampaignModel> model,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(u"campaignUserOrderStatus"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = plainLabel(this);
    layout->addWidget(m_label);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, &ZTCampaignUserOrderStatus::refresh);
    refresh();
}

QString ZTCampaignUserOrderStatus::text() const
{
    return m_label->text();
}

void ZTCampaignUserOrderStatus::refresh()
{
    // The text is fetched again at each change of the model; without a model the label is empty.
    m_label->setText(m_model ? m_model->getUserOrderStatus(SharedText::current()) : QString());
}

void ZTCampaignUserOrderStatus::changeEvent(QEvent *event)
{
    // The label holds a finished string, so it has to be fetched again in the new language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

// ---- the archive switch

ZTCampaignShowArchivedWeekFoldersToggleSwitch::ZTCampaignShowArchivedWeekFoldersToggleSwitch(
    QPointer<ZTCampaignModel> model, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(u"campaignArchivedSwitch"_s);
    const ThemeData &theme = ThemeQt::current();
    const QColor primary = theme.colorScheme.primary;
    // The value is written as alpha, red, green, blue: FF is opaque, and 4C, AF, 50 are 76, 175
    // and 80.
    const QColor green = QColor::fromRgba(0xFF4CAF50);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(10);
    // The callback keeps the model through a QPointer, so flipping the switch after the model is
    // gone is traced but changes nothing.
    QPointer<ZTCampaignModel> target = m_model;
    m_switch = new ZTSwitch({.value = m_model && m_model->showArchivedWeekFolders(),
                             .onChanged =
                                 [target](bool show) {
                                     ZTTracerMixin::trace(logger(), QString::number(show));
                                     if (target)
                                         detach(target->setShowArchivedWeekFolders(show),
                                                "showing archived weeks");
                                 },
                             .activeThumb = Qt::white,
                             .activeTrack = green,
                             .inactiveThumb = primary,
                             .inactiveTrack = Qt::white},
                            this);
    row->addWidget(m_switch);
    m_label = plainLabel(this);
    QFont bold = m_label->font();
    bold.setPixelSize(16);
    bold.setWeight(QFont::Bold);
    m_label->setFont(bold);
    row->addWidget(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this,
                &ZTCampaignShowArchivedWeekFoldersToggleSwitch::refresh);
    refresh();
}

QString ZTCampaignShowArchivedWeekFoldersToggleSwitch::labelText() const
{
    return m_label->text();
}

void ZTCampaignShowArchivedWeekFoldersToggleSwitch::refresh()
{
    const bool shown = m_model && m_model->showArchivedWeekFolders();
    // The switch is set to what the model reports, not to what was last clicked, so after each
    // signal the two agree. No model shows as off.
    m_switch->setValue(shown);
    const SharedText &texts = SharedText::current();
    // The words name the present state and are chosen from the same value as the switch, so both
    // change together.
    m_label->setText(shown ? texts.campaignArchivedOn() : texts.campaignArchivedOff());
}

void ZTCampaignShowArchivedWeekFoldersToggleSwitch::changeEvent(QEvent *event)
{
    // The label's words were chosen at the last refresh, so a new language has to choose them
    // again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zt
