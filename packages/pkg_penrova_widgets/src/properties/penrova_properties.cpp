#include "pkg_penrova_widgets/properties/penrova_properties.h"

#include "pkg_penrova/events/element_changed_event.h"
#include "pkg_penrova/events/element_selected_event.h"
#include "pkg_penrova/events/element_unselected_event.h"
#include "pkg_penrova/events/elements_removed_event.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zt::penrova {

namespace {

constexpr int kTitleHeight = 40;
constexpr double kCardRadius = 10;
constexpr QRgb kDividerGrey = 0x66BDBDBD; // a thin rule, 0.4 of the grey

// The card's title bar: the kind's name in white, centred on blue, the top corners rounded.
class PenrovaPanelTitle final : public QWidget
{
public:
    PenrovaPanelTitle(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setFixedHeight(kTitleHeight);
        setObjectName(QStringLiteral("penrova-properties-title"));
    }
    void setTitle(const QString &title)
    {
        if (title == m_title)
            return;
        m_title = title;
        setAccessibleName(title);
        update();
    }
    const QString &title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, 0);
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(box, kCardRadius, kCardRadius);
        path.addRect(box.adjusted(0, kCardRadius, 0, 0));
        painter.fillPath(path, QColor::fromRgba(PenrovaProperties::kTitleBlue));
        QFont font = this->font();
        font.setPixelSize(15);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, m_title);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap) {
            auto tap = m_onTap;
            tap();
        }
    }

private:
    std::function<void()> m_onTap;
    QString m_title;
};

// A thin rule between two rows.
QWidget *rowDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kDividerGrey));
    line->setPalette(palette);
    return line;
}

// Empties a section's column: rows leave at once and are deleted later, since the row whose
// own action changed the element may still be running it.
void clearColumn(QWidget *body)
{
    QLayout *column = body->layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

PenrovaProperties::PenrovaProperties(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_services{.bus = m_options.bus,
                 .chooseColor = m_options.chooseColor,
                 .dialogCloseDelay = m_options.dialogCloseDelay}
{
    setObjectName(QStringLiteral("penrova-properties"));
    // Drawn light in either mode: the children take the light palette from here.
    setPalette(ThemeQt::palette(ThemeData::standardLight()));
    // Icons and texts without a colour of their own read dark on the light card, whatever the
    // theme's own icon colour.
    setProperty(ZTIconPainter::kInheritedIconColor, QColor::fromRgba(kIconInk));
    setProperty(kInheritedTextColor, QColor::fromRgba(kTextInk));
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 1, int(kCardRadius / 2));
    column->setSpacing(0);

    auto *title = new PenrovaPanelTitle(
        [this] {
            if (m_options.onHeaderTap)
                m_options.onHeaderTap();
        },
        this);
    // The card moves between the corners: the cursor points the way it goes.
    title->setCursor(Qt::SizeHorCursor);
    m_title = title;
    column->addWidget(m_title);

    for (QWidget *&body : m_bodies) {
        body = new QWidget;
        auto *rows = new QVBoxLayout(body);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
    }
    m_sections = new ZTExpansionPanelList({.expansionCallback = [this](int index, bool) {
        // The list's flag is the card's own: the card keeps the open state.
        tapSection(index);
    }});
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_sections);
    // Sections and rows show after a pass of the event loop: the card follows its list's size.
    m_sections->installEventFilter(this);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The gaps around an open section show the card's grey.
    QPalette card = m_sections->palette();
    card.setColor(QPalette::Window, QColor::fromRgba(kCardGrey));
    m_sections->setPalette(card);
    m_sections->setAutoFillBackground(true);
    column->addWidget(m_scroll, 1);

    showPanels();
    subscribe();
    if (parent)
        parent->installEventFilter(this);
    hide();
}

PenrovaProperties::~PenrovaProperties()
{
    for (ZTSubscription &subscription : m_subscriptions)
        subscription.cancel();
    disconnect(m_changed);
    disconnect(m_destroyed);
}

void PenrovaProperties::subscribe()
{
    PenrovaEventBus *bus = m_options.bus;
    if (!bus)
        return;
    m_subscriptions[0] = bus->listen<ElementSelectedEvent>(
        [this](const ElementSelectedEvent &event) { setElement(event.model.get()); });
    m_subscriptions[1] = bus->listen<ElementUnselectedEvent>(
        [this](const ElementUnselectedEvent &) { setElement(nullptr); });
    m_subscriptions[2] = bus->listen<ElementChangedEvent>([this](const ElementChangedEvent &event) {
        // Changes of other elements are not this card's.
        ElementModel *shown = element();
        ElementModel *changed = event.model.get();
        if (!shown || !changed || changed->id() != shown->id())
            return;
        // The shown model's own notification has refreshed the rows already.
        if (changed != shown)
            setElement(changed);
    });
    m_subscriptions[3] = bus->listen<ElementsRemovedEvent>(
        [this](const ElementsRemovedEvent &) { setElement(nullptr); });
}

ElementModel *PenrovaProperties::element() const
{
    ElementModel *shown = m_element.data();
    return shown && shown->isCurrent() ? shown : nullptr;
}

void PenrovaProperties::setElement(ElementModel *element)
{
    if (element != m_element.data()) {
        disconnect(m_changed);
        disconnect(m_destroyed);
        m_element = element;
        if (element) {
            // The model's own notification: values follow each setter at once. A model that
            // goes with its load takes the card's rows out of sight.
            m_changed =
                connect(element, &ZTChangeNotifier::changed, this, [this] { showElement(); });
            m_destroyed = connect(element, &QObject::destroyed, this, [this] { showElement(); });
        }
    }
    showElement();
}

void PenrovaProperties::showElement()
{
    ElementModel *shown = element();
    if (!shown) {
        hide();
        return;
    }
    const PanelShape shape = PanelRules::shapeOf(PanelFacts::of(*shown));
    const bool rebuilt = !m_shape || shape != *m_shape;
    if (rebuilt) {
        const bool headers = !m_shape || m_shape->enabled != shape.enabled;
        m_shape = shape;
        ++m_rebuilds;
        if (headers)
            showPanels();
    }
    static_cast<PenrovaPanelTitle *>(m_title)->setTitle(
        translate(shown->type(), penrova_l10n::PenrovaText::of(this)));
    refreshRows(*shown);
    const bool appears = isHidden();
    if (appears)
        show();
    // A drag step changes values only: the height follows new rows (and the list's own
    // layout requests), not every step.
    if (rebuilt || appears)
        fitHeight();
}

void PenrovaProperties::buildSection(int s)
{
    // Only open sections have rows: a closed one makes its rows when it opens, so a selection
    // of another kind makes the rows that are seen.
    const auto section = PanelSection(s);
    const bool objects = section == PanelSection::objects;
    const QList<PanelEditor> editors = objects ? QList<PanelEditor>() : m_shape->shown(section);
    const int count = objects ? m_shape->objectRows : int(editors.size());
    if (objects ? m_builtObjects == count : m_builtEditors[size_t(s)] == editors)
        return;
    if (objects)
        m_builtObjects = count;
    else
        m_builtEditors[size_t(s)] = editors;
    QWidget *body = m_bodies[size_t(s)];
    clearColumn(body);
    QList<PenrovaPropertyEditor *> &rows = m_rows[size_t(s)];
    rows.clear();
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            column->addWidget(rowDivider(body));
        PenrovaPropertyEditor *row =
            objects ? new PenrovaLockRow(m_services, body)
                    : makePenrovaPropertyEditor(editors.at(i), m_services, body);
        column->addWidget(row);
        rows.append(row);
    }
}

void PenrovaProperties::refreshRows(ElementModel &element)
{
    // Rows of closed sections catch up when their section opens.
    for (int s = 0; s < kPanelSectionCount; ++s) {
        if (m_expanded[size_t(s)])
            refreshSection(s, element);
    }
}

void PenrovaProperties::refreshSection(int section, ElementModel &element)
{
    if (!m_shape)
        return;
    buildSection(section);
    const QList<PenrovaPropertyEditor *> &rows = m_rows[size_t(section)];
    if (PanelSection(section) != PanelSection::objects) {
        for (PenrovaPropertyEditor *row : rows)
            row->bind(element);
        return;
    }
    ElementModel *page = element.getPage();
    const QList<ElementModel *> children = page ? page->children() : QList<ElementModel *>();
    for (qsizetype i = 0; i < rows.size() && i < children.size(); ++i) {
        auto *row = static_cast<PenrovaLockRow *>(rows.at(i));
        row->setHighlighted(children.at(i)->id() == element.id());
        row->bind(*children.at(i));
    }
}

void PenrovaProperties::showPanels()
{
    QList<ZTExpansionPanel> panels;
    const penrova_l10n::PenrovaText &texts = penrova_l10n::PenrovaText::of(this);
    for (int s = 0; s < kPanelSectionCount; ++s) {
        const QString title = PanelRules::title(PanelSection(s), texts);
        const bool enabled = m_shape && m_shape->enabled[size_t(s)];
        panels.append({.headerBuilder = [title, enabled](bool) -> QWidget * {
                           auto *header = new QWidget;
                           auto *row = new QHBoxLayout(header);
                           row->setContentsMargins(16, 0, 0, 0);
                           row->addWidget(
                               new ZTText(title, {.style = ZTTextStyle{.color = std::nullopt,
                                                                       .fontSize = std::nullopt,
                                                                       .fontWeight = 700},
                                                  .disabled = !enabled}));
                           header->setAccessibleName(title);
                           return header;
                       },
                       .body = m_bodies[size_t(s)],
                       .expanded = m_expanded[size_t(s)]});
    }
    m_sections->setPanels(std::move(panels));
    fitHeight();
}

void PenrovaProperties::tapSection(int index)
{
    if (index < 0 || index >= kPanelSectionCount)
        return;
    m_expanded = PanelRules::tapped(m_expanded, index, m_expanded[size_t(index)]);
    showPanels();
    if (ElementModel *shown = element())
        refreshSection(index, *shown);
}

const QList<PenrovaPropertyEditor *> &PenrovaProperties::rows(PanelSection section) const
{
    return m_rows[size_t(section)];
}

QList<PenrovaLockRow *> PenrovaProperties::objectRows() const
{
    QList<PenrovaLockRow *> out;
    for (PenrovaPropertyEditor *row : m_rows[size_t(PanelSection::objects)])
        out.append(static_cast<PenrovaLockRow *>(row));
    return out;
}

PenrovaPropertyEditor *PenrovaProperties::row(PanelEditor editor) const
{
    if (!m_shape)
        return nullptr;
    const auto section = PanelRules::sectionOf(editor);
    if (m_builtEditors[size_t(section)] != m_shape->shown(section))
        return nullptr;
    const qsizetype index = m_shape->shown(section).indexOf(editor);
    const QList<PenrovaPropertyEditor *> &rows = m_rows[size_t(section)];
    return index >= 0 && index < rows.size() ? rows.at(index) : nullptr;
}

QString PenrovaProperties::title() const
{
    return static_cast<PenrovaPanelTitle *>(m_title)->title();
}

QSize PenrovaProperties::sizeHint() const
{
    const int content = kTitleHeight + m_sections->sizeHint().height() + int(kCardRadius / 2);
    return QSize(kWidth, std::clamp(content, kMinHeight, std::max(kMinHeight, maximumHeight())));
}

void PenrovaProperties::fitHeight()
{
    if (const QWidget *host = parentWidget()) {
        const QWidget *window = host->window();
        setMaximumHeight(std::max(kMinHeight, int(window->height() * kMaxHeightShare)));
    }
    if (isVisible())
        resize(sizeHint());
}

bool PenrovaProperties::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == parentWidget() && event->type() == QEvent::Resize) ||
        (watched == m_sections && event->type() == QEvent::LayoutRequest))
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

void PenrovaProperties::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        showPanels();
        if (ElementModel *shown = element())
            static_cast<PenrovaPanelTitle *>(m_title)->setTitle(
                translate(shown->type(), penrova_l10n::PenrovaText::of(this)));
    }
    QWidget::changeEvent(event);
}

void PenrovaProperties::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor::fromRgba(kBorderGrey), 1));
    painter.setBrush(QColor::fromRgba(kCardGrey));
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);
}

} // namespace zt::penrova
