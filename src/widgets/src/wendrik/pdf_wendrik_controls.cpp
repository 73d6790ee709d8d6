/*
 * Draws the field tags and the drag and drop board with which data fields are assigned to the
 * blocks of a form. Both widgets read their content from a shared provider and write user actions
 * back to it; its change signal, or that of the busy model, queues a rebuild of their children. A
 * drag carries the board's token, the source column and the field name as JSON, and a column
 * accepts it when the token is its own board's. The optional edited callback runs after the
 * provider has been changed by a toggle or a drop.
 */
#include "widgets/wendrik/pdf_wendrik_controls.h"

#include "core/models/zt_busy_model.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/contrast.h"
#include "pkg_core/json_value.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_rounded_border_input.h"
#include "widgets/l10n/widgets_text.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zt {

namespace pdf_wendrik_controls {

constexpr int kChipRadius = 5;
constexpr int kGap = 10;
const QColor kBorder = QColor(0xBD, 0xBD, 0xBD);

// The token of a board: drags carry it, so a board takes only its own chips.
QString nextToken()
{
    // The count goes up for each board and is never reset, so two boards of one process get
    // different tokens, such as "board-1" and "board-2".
    static quint64 serial = 0;
    return QStringLiteral("board-") + QString::number(++serial);
}

void paintChip(QPainter &painter, const QRectF &rect, const QString &name, const QColor &fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, kChipRadius, kChipRadius);
    // A faded fill is translucent, so the text colour is chosen against the fill as it looks over
    // white, not against the raw colour.
    painter.setPen(ColorExtension::readableBlackOrWhite(
        ColorExtension::composedOver(fill, QColor(Qt::white))));
    const QRectF text = rect.adjusted(5, 0, -5, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, int(text.width())));
}

// These widgets carry no meta-object of their own, so findChildren<T> would match every
// QWidget below; the dynamic type decides.
template <typename T>
QList<T *> wendrikChildrenOf(const QObject *parent)
{
    QList<T *> found;
    // The search goes through all levels. It has to: a chip sits inside a ZTTooltip and is no
    // direct child of its column.
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (auto *typed = dynamic_cast<T *>(child))
            found.append(typed);
    }
    return found;
}

// One column of the board: a white box with its head, its chips or "Empty", and a drop target
// for this board's chips.
class PdfWendrikDropColumn final : public QWidget
{
public:
    PdfWendrikDropColumn(PdfWendrikSpreadsheetMappingBuilder *board, QString key)
        : m_board(board)
        , m_key(std::move(key))
    {
        setAcceptDrops(true);
        setObjectName(m_key);
        // One pixel on each side for the border; it matches the left and right margins of 1 that
        // rebuild() gives the column's layout.
        setFixedWidth(PdfWendrikDragAndDropElement::kWidth + 2);
    }
    const QString &key() const { return m_key; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_over ? QPen(QColor(0x21, 0x96, 0xF3), 2) : QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        // drawRect puts its right and bottom lines one pixel beyond the given size, so without the
        // adjustment both would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Decides by the token alone. Whether the board is busy is asked at the drop, since that
        // can change while the drag is under way.
        if (PdfWendrikDragAndDropElement::infoOf(event->mimeData(), m_board->token())) {
            m_over = true;
            update();
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }
    void dragLeaveEvent(QDragLeaveEvent *) override
    {
        m_over = false;
        update();
    }
    void dropEvent(QDropEvent *event) override
    {
        // Qt sends no leave event after a drop, so the highlight is taken back here too.
        m_over = false;
        update();
        // The provider's change only queues a rebuild, so this column still exists when the call
        // returns.
        if (m_board->dropOn(m_key, event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    // Not owned. Columns live below the board in the widget tree.
    PdfWendrikSpreadsheetMappingBuilder *m_board;
    QString m_key;
    bool m_over = false;
};

// One data field's tag: white, or on its colour once chosen; a press toggles it.
class PdfWendrikFieldTag final : public QWidget
{
public:
    // The callback is called without a check, so it must not be empty. A tag does not change its
    // own state: after a toggle the selector builds a new one.
    PdfWendrikFieldTag(QString name, bool chosen, bool busy, std::function<void()> press)
        : m_name(std::move(name))
        , m_chosen(chosen)
        , m_busy(busy)
        , m_press(std::move(press))
    {
        setObjectName(m_name);
        setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // Seven pixels of room on each side of the text, and likewise above and below.
        const int width = fontMetrics().horizontalAdvance(m_name) + 14;
        setFixedSize(width, fontMetrics().height() + 14);
    }
    bool isChosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill =
            m_chosen ? PdfWendrikColours::faded(PdfWendrikColours::ofField(m_name), m_busy)
                     : QColor(Qt::white);
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(fill);
        // Half a pixel inwards puts the one-pixel border on pixel centres; with antialiasing it
        // would otherwise blur over two rows.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(ColorExtension::readableBlackOrWhite(
            ColorExtension::composedOver(fill, QColor(Qt::white))));
        painter.drawText(rect(), Qt::AlignCenter, m_name);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release and only inside the tag, so moving off it before letting go cancels the
        // toggle.
        if (!m_busy && event->button() == Qt::LeftButton && rect().contains(event->pos()))
            m_press();
    }

private:
    QString m_name;
    bool m_chosen;
    bool m_busy;
    std::function<void()> m_press;
};

} // namespace pdf_wendrik_controls

using namespace pdf_wendrik_controls;

// Without a busy model the board counts as idle.
bool PdfWendrikBoard::isBusy() const
{
    return busy && !busy->isNotBusy();
}

// Tags, chips and the drag picture all take their colour from here, so a field looks the same in
// each place. Blanks behind a closing colon do not matter for the second argument: "Name: " counts
// as ending with one.
QColor PdfWendrikColours::ofField(const QString &name)
{
    return ColorExtension::fromText(name, name.trimmed().endsWith(u':'));
}

QColor PdfWendrikColours::ofKind(pdflib::BlockSubType kind)
{
    switch (kind) {
    case pdflib::BlockSubType::Text:
        return QColor(0x4C, 0xAF, 0x50); // green
    case pdflib::BlockSubType::Image:
        return QColor(0x03, 0xA9, 0xF4); // light blue
    case pdflib::BlockSubType::PDF:
        return QColor(0x00, 0xBC, 0xD4); // cyan
    // Falls to the red accent below, which is also the head colour of the source column, since
    // rebuild() passes undefined for it.
    case pdflib::BlockSubType::undefined:
        break;
    }
    return QColor(0xFF, 0x52, 0x52); // red accent
}

// An alpha of 100 out of 255, the same value that a disabled chip uses in its own paintEvent.
QColor PdfWendrikColours::faded(const QColor &colour, bool busy)
{
    return busy ? ColorExtension::withAlpha(colour, 100) : colour;
}

// ---- feedback and chip

PdfWendrikDragAndDropFeedback::PdfWendrikDragAndDropFeedback(QString fieldName, QWidget *parent)
    : QWidget(parent)
    , m_fieldName(std::move(fieldName))
{
    // The widget is grabbed as a picture without ever being put in a layout, so it has to take its
    // size itself.
    resize(sizeHint());
}

QSize PdfWendrikDragAndDropFeedback::sizeHint() const
{
    return {PdfWendrikDragAndDropElement::kWidth + 10, PdfWendrikDragAndDropElement::kHeight + 10};
}

void PdfWendrikDragAndDropFeedback::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The raised surface: a soft shadow under the chip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // The height works out as kHeight, so the chip ends at the widget's lower edge. The offset of
    // 5 and 10 is repeated in the hot spot in mouseMoveEvent; change both together.
    const QRectF chip(5, 10, PdfWendrikDragAndDropElement::kWidth,
                      PdfWendrikDragAndDropElement::kHeight - 10 + 10);
    painter.drawRoundedRect(chip.translated(1, 2), kChipRadius, kChipRadius);
    paintChip(painter, chip, m_fieldName, PdfWendrikColours::ofField(m_fieldName));
}

const QString PdfWendrikDragAndDropElement::mimeType =
    QStringLiteral("application/x-zelmo-mapping-field");

// The enabled flag is the chip's own and leaves QWidget's enabled state alone: it controls the
// cursor, the fading and whether a press can start a drag.
PdfWendrikDragAndDropElement::PdfWendrikDragAndDropElement(QString boardToken,
                                                           PdfWendrikDragInfo info, bool enabled,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_board(std::move(boardToken))
    , m_info(std::move(info))
    , m_enabled(enabled)
{
    setObjectName(m_info.fieldName);
    setFixedSize(kWidth, kHeight);
    setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// The caller takes over the returned object; mouseMoveEvent hands it on to the drag. The keys
// written here are the ones that infoOf reads.
QMimeData *PdfWendrikDragAndDropElement::dragData() const
{
    auto *data = new QMimeData;
    const JsonMapPtr payload = makeJsonMap();
    payload->append(QStringLiteral("board"), JsonValue(m_board));
    payload->append(QStringLiteral("sourceKey"), JsonValue(m_info.sourceKey));
    payload->append(QStringLiteral("fieldName"), JsonValue(m_info.fieldName));
    data->setData(mimeType, writeJson(JsonValue(payload)));
    return data;
}

// Gives nothing for missing data, another format, JSON that cannot be parsed or the token of
// another board. Callers can therefore pass on whatever is dragged over them.
std::optional<PdfWendrikDragInfo> PdfWendrikDragAndDropElement::infoOf(const QMimeData *data,
                                                                       const QString &boardToken)
{
    if (!data || !data->hasFormat(mimeType))
        return std::nullopt;
    JsonMapPtr payload;
    try {
        payload = parseJson(QByteArrayView(data->data(mimeType))).toMap();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!payload || payload->value(u"board").toString() != boardToken)
        return std::nullopt;
    return PdfWendrikDragInfo{payload->value(u"sourceKey").toString(),
                              payload->value(u"fieldName").toString()};
}

void PdfWendrikDragAndDropElement::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = PdfWendrikColours::ofField(m_info.fieldName);
    paintChip(painter, QRectF(rect()), m_info.fieldName,
              m_enabled ? colour : ColorExtension::withAlpha(colour, 100));
}

void PdfWendrikDragAndDropElement::mousePressEvent(QMouseEvent *event)
{
    // Only remembers the place. Without a stored place, mouseMoveEvent does nothing, so a disabled
    // chip or another button never starts a drag.
    if (m_enabled && event->button() == Qt::LeftButton)
        m_pressedAt = event->pos();
}

void PdfWendrikDragAndDropElement::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 3 is
    // still a click, while 6 and 4 starts the drag.
    if (!m_enabled || !m_pressedAt ||
        (event->pos() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    const QPoint grabbed = *m_pressedAt;
    // Forgotten before the drag runs, so further moves cannot start a second one from the same
    // press. The copy above is still needed for the hot spot.
    m_pressedAt.reset();
    PdfWendrikDragAndDropFeedback face(m_info.fieldName);
    // Qt disposes of the drag object after the drag, so it is made with new and not deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    drag->setPixmap(face.grab());
    // Keeps the chip under the pointer where it was grabbed: the picture has the chip at 5, 10, so
    // a grab at 20, 8 becomes 25, 18.
    drag->setHotSpot(grabbed + QPoint(5, 10));
    // The platform's drag runs until the drop; the board rebuilds after it, never during it.
    drag->exec(Qt::MoveAction);
}

// ---- header

PdfWendrikDragAndDropHeader::PdfWendrikDragAndDropHeader(QString text, pdflib::BlockSubType kind,
                                                         bool busy, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_kind(kind)
    , m_busy(busy)
{
    setFixedSize(PdfWendrikDragAndDropElement::kWidth, PdfWendrikDragAndDropElement::kHeight);
    // The painted text may be cut off, so the tooltip carries it in full.
    setToolTip(m_text);
}

QColor PdfWendrikDragAndDropHeader::colour() const
{
    return PdfWendrikColours::faded(PdfWendrikColours::ofKind(m_kind), m_busy);
}

void PdfWendrikDragAndDropHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = colour();
    painter.fillRect(rect(), fill);
    painter.setPen(ColorExtension::readableBlackOrWhite(
        ColorExtension::composedOver(fill, QColor(Qt::white))));
    const QRect text = rect().adjusted(5, 0, -5, 0);
    painter.drawText(text, Qt::AlignCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, text.width()));
}

// ---- fields

PdfWendrikSpreadsheetFieldsSelector::PdfWendrikSpreadsheetFieldsSelector(PdfWendrikBoard board,
                                                                         QWidget *parent)
    : QWidget(parent)
    , m_board(std::move(board))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kGap, 0, 0);
    m_box = new QWidget;
    m_flow = new ZTFlowLayout(m_box, kGap);
    m_flow->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZTBorderContainer(WidgetsText::current().wendrikFields(), m_box));
    // Provider and busy model are both optional. Without a provider the box stays empty.
    if (m_board.provider)
        connect(m_board.provider, &ZTChangeNotifier::changed, this,
                &PdfWendrikSpreadsheetFieldsSelector::scheduleRebuild);
    if (m_board.busy)
        connect(m_board.busy, &ZTChangeNotifier::changed, this,
                &PdfWendrikSpreadsheetFieldsSelector::scheduleRebuild);
    rebuild();
}

// Reads the layout and not the children of the box: replaced tags remain children until their
// deferred deletion, but have left the layout already.
QList<QWidget *> PdfWendrikSpreadsheetFieldsSelector::tags() const
{
    QList<QWidget *> found;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (QWidget *tag = m_flow->itemAt(i)->widget())
            found.append(tag);
    }
    return found;
}

void PdfWendrikSpreadsheetFieldsSelector::toggle(const QString &name)
{
    // Asked again although busy tags ignore the mouse: work may have begun while the queued
    // rebuild has not yet replaced the old tags.
    if (!m_board.provider || m_board.isBusy())
        return;
    m_board.provider->doToggleField(name);
    if (m_board.edited)
        m_board.edited();
}

// Several changes in one turn of the event loop lead to one rebuild. The queued call is bound to
// this widget, so it is dropped if the widget is destroyed first.
void PdfWendrikSpreadsheetFieldsSelector::scheduleRebuild()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void PdfWendrikSpreadsheetFieldsSelector::rebuild()
{
    // Cleared at the start, so a change that arrives during the rebuild queues another one and is
    // not lost.
    m_scheduled = false;
    // Taking an item leaves both it and its widget to the caller. The item is deleted at once; the
    // tag goes later, as it may still be handling an event.
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        if (QWidget *tag = item->widget())
            tag->deleteLater();
        delete item;
    }
    if (!m_board.provider)
        return;
    const bool busy = m_board.isBusy();
    for (const QString &name : m_board.provider->fieldNames()) {
        // The name is captured by value, since the callback outlives the loop.
        auto *tag = new PdfWendrikFieldTag(name, m_board.provider->isSelectedField(name), busy,
                                           [this, name] { toggle(name); });
        m_flow->addWidget(tag);
    }
    // Tells the surrounding layout to ask for the size again, because the new tags may need a
    // different number of rows.
    m_box->updateGeometry();
}

// ---- board

PdfWendrikSpreadsheetMappingBuilder::PdfWendrikSpreadsheetMappingBuilder(PdfWendrikBoard board,
                                                                         QWidget *parent)
    : QWidget(parent)
    , m_board(std::move(board))
    , m_token(nextToken())
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, kGap, 0, 0);
    if (m_board.provider)
        connect(m_board.provider, &ZTChangeNotifier::changed, this,
                &PdfWendrikSpreadsheetMappingBuilder::scheduleRebuild);
    if (m_board.busy)
        connect(m_board.busy, &ZTChangeNotifier::changed, this,
                &PdfWendrikSpreadsheetMappingBuilder::scheduleRebuild);
    // Comes after the token is set, since the chips built here carry it.
    rebuild();
}

// Searches the current content and not the whole board, because replaced content stays a child of
// the board until it is deleted and holds columns with the same keys. An unknown key gives null.
QWidget *PdfWendrikSpreadsheetMappingBuilder::column(const QString &key) const
{
    if (!m_content)
        return nullptr;
    for (auto *column : wendrikChildrenOf<PdfWendrikDropColumn>(m_content)) {
        if (column->key() == key)
            return column;
    }
    return nullptr;
}

// An unknown key gives an empty list, the same as a column without chips.
QList<PdfWendrikDragAndDropElement *>
PdfWendrikSpreadsheetMappingBuilder::chips(const QString &key) const
{
    QWidget *target = column(key);
    return target ? wendrikChildrenOf<PdfWendrikDragAndDropElement>(target)
                  : QList<PdfWendrikDragAndDropElement *>{};
}

// Returns false, and the column refuses the drop, for foreign data, without a provider or while
// busy. Otherwise it returns true without asking what the provider made of the drop.
bool PdfWendrikSpreadsheetMappingBuilder::dropOn(const QString &key, const QMimeData *data)
{
    const std::optional<PdfWendrikDragInfo> info =
        PdfWendrikDragAndDropElement::infoOf(data, m_token);
    // A drag may have begun before the work did, so an enabled chip at its start proves nothing at
    // the drop.
    if (!info || !m_board.provider || m_board.isBusy())
        return false;
    m_board.provider->drop(key, *info);
    if (m_board.edited)
        m_board.edited();
    return true;
}

void PdfWendrikSpreadsheetMappingBuilder::scheduleRebuild()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // A drop reaches this from inside a column's own dropEvent. The queue lets that handler return
    // before the column is replaced.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void PdfWendrikSpreadsheetMappingBuilder::rebuild()
{
    m_scheduled = false;
    if (m_content) {
        // A drag's own chip may still be on the stack: it goes once the drag is over.
        m_content->hide();
        // Until then the old content stays in the layout beside the new one; being hidden, it
        // takes no room.
        m_content->deleteLater();
    }
    const PdfWendrikFormParametersProvider *provider = m_board.provider;
    // The board is hidden as long as no field is selected, though its content is still built
    // below.
    setVisible(provider && !provider->selectedFields().isEmpty());
    if (!provider)
        return;
    const bool busy = m_board.isBusy();
    const WidgetsText &texts = WidgetsText::current();
    auto *boardBody = new QWidget;
    auto *row = new QHBoxLayout(boardBody);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    auto *blocks = new QWidget;
    auto *flow = new ZTFlowLayout(blocks, kGap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &key : provider->keys()) {
        // The source column holds the data fields. It gets a translated heading instead of its key
        // and stands at the left, outside the flow in which the other columns wrap.
        const bool isSource = key == PdfWendrikFormParametersProvider::sourceKey;
        auto *column = new PdfWendrikDropColumn(this, key);
        auto *stack = new QVBoxLayout(column);
        // The pixel on the left, top and right keeps the header off the border that the column
        // paints itself.
        stack->setContentsMargins(1, 1, 1, 7);
        stack->setSpacing(2);
        stack->addWidget(new PdfWendrikDragAndDropHeader(
            isSource ? texts.wendrikDataFields() : key,
            isSource ? pdflib::BlockSubType::undefined : provider->subTypeOf(key), busy));
        const QStringList fields = provider->fieldsOf(key);
        if (fields.isEmpty()) {
            auto *empty = new QLabel(texts.wendrikEmpty());
            QFont italic = empty->font();
            italic.setItalic(true);
            empty->setFont(italic);
            empty->setStyleSheet(busy ? QStringLiteral("color:#BDBDBD")
                                      : QStringLiteral("color:#000000"));
            empty->setContentsMargins(4, 7, 0, 0);
            stack->addWidget(empty);
        }
        for (const QString &field : fields) {
            // The column's key travels with the chip as its origin, so the provider learns at the
            // drop where the field came from.
            auto *chip = new PdfWendrikDragAndDropElement(m_token, {key, field}, !busy);
            // The tooltip shows the full name, which the chip may have to cut. The field is
            // captured by value because the loop variable ends before the tooltip is used.
            stack->addWidget(new ZTTooltip([field] { return field; }, chip));
        }
        // Takes up spare height, so header and chips stay together at the top.
        stack->addStretch(1);
        if (isSource)
            row->addWidget(column, 0, Qt::AlignTop);
        else
            flow->addWidget(column);
    }
    // The stretch factor gives the wrapping columns the width that the source column leaves over.
    row->addWidget(blocks, 1);
    // From here on, column() and chips() look into the new content.
    m_content = new ZTBorderContainer(texts.wendrikFieldMapping(), boardBody);
    m_layout->addWidget(m_content);
}

} // namespace zt
