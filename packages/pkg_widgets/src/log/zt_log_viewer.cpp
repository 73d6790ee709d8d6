#include "pkg_widgets/log/zt_log_viewer.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/zt_severity_colors.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHash>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

namespace {

constexpr QRgb kTimeColor = 0xFFDC3545;
constexpr int kLineGap = 2;

// Lays a text out within a width, wrapping at word boundaries and inside words longer than the
// width; returns its height.
qreal layOut(QTextLayout &layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

// The lines shown: a copy of the store's newest `limit` lines, kept in step by removing from the
// top and appending at the bottom, so the view never lays out every line again for one more.
class ZTLogViewerModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_lines.at(index.row()).toString();
        return {};
    }
    const ZTLogInfo &line(int row) const { return m_lines.at(row); }
    const QList<ZTLogInfo> &lines() const { return m_lines; }

    void update(const QList<ZTLogInfo> &next)
    {
        // Where the new list's first line stands in the old one.
        qsizetype start = -1;
        if (!next.isEmpty()) {
            for (qsizetype i = 0; i < m_lines.size(); ++i) {
                if (m_lines.at(i).id() == next.first().id()) {
                    start = i;
                    break;
                }
            }
        }
        const qsizetype kept = start < 0 ? 0 : m_lines.size() - start;
        // The store only appends and clears, so matching ends mean the lists line up: a new
        // line costs no pass over all of them.
        const bool follows = start >= 0 && kept <= next.size() &&
                             (kept == 0 || m_lines.last().id() == next.at(kept - 1).id());
        if (!follows) {
            beginResetModel();
            m_lines = next;
            endResetModel();
            return;
        }
        if (start > 0) {
            beginRemoveRows({}, 0, static_cast<int>(start - 1));
            m_lines.remove(0, start);
            endRemoveRows();
        }
        if (next.size() > kept) {
            beginInsertRows({}, static_cast<int>(kept), static_cast<int>(next.size() - 1));
            m_lines.append(next.mid(kept));
            endInsertRows();
        }
    }

private:
    QList<ZTLogInfo> m_lines;
};

namespace {

// A text laid out at a width, kept for the paints after the measure that made it.
struct LaidText
{
    int width = 0;
    qreal height = 0;
    QTextLayout layout;
};

// Paints one line: the time (when shown) and the message in its severity's colour. Measuring a
// line lays its texts out; the newest layouts are kept, so a line painted after it was measured
// (each new line of a burst) is not laid out a second time. Lines of one burst mostly share
// their time, which is laid out once.
class LogLineDelegate final : public QStyledItemDelegate
{
public:
    static constexpr int kKeptMessages = 256;
    static constexpr int kKeptTimes = 64;

    LogLineDelegate(const ZTLogViewerModel *model, QListView *view, bool showTime)
        : QStyledItemDelegate(view)
        , m_model(model)
        , m_view(view)
        , m_showTime(showTime)
        , m_font(ZTLogViewer::lineFont(false))
        , m_boldFont(ZTLogViewer::lineFont(true))
        , m_messages(kKeptMessages)
        , m_times(kKeptTimes)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int width = m_view->viewport()->width();
        return {width, lineHeight(m_model->line(index.row()), width)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        try {
            const ZTLogInfo &line = m_model->line(index.row());
            const ZTLogLineColumns cols = ZTLogViewer::columns(option.rect.width(), m_showTime);
            painter->save();
            // Until the view has laid its rows out for a new width, a line stays in its own row.
            painter->setClipRect(option.rect);
            if (m_showTime) {
                painter->setPen(QColor::fromRgba(kTimeColor));
                timeOf(line, cols.timeWidth).layout.draw(painter, option.rect.topLeft());
            }
            painter->setPen(ZTLogViewer::colorOf(line.severity()));
            messageOf(line, cols.messageWidth)
                .layout.draw(painter, option.rect.topLeft() + QPoint(cols.messageLeft, 0));
            painter->restore();
        } catch (...) {
            // Paint never throws: a line that cannot be drawn stays empty.
        }
    }

    void forget()
    {
        m_heights.clear();
        m_messages.clear();
        m_times.clear();
    }

private:
    int lineHeight(const ZTLogInfo &line, int width) const
    {
        auto it = m_heights.constFind(line.id());
        if (it != m_heights.constEnd() && it->first == width)
            return it->second;
        const ZTLogLineColumns cols = ZTLogViewer::columns(width, m_showTime);
        qreal height = messageOf(line, cols.messageWidth).height;
        if (m_showTime)
            height = std::max(height, timeOf(line, cols.timeWidth).height);
        const int h = static_cast<int>(std::ceil(height)) + kLineGap;
        if (m_heights.size() > 4 * 2000)
            m_heights.clear();
        m_heights.insert(line.id(), {width, h});
        return h;
    }

    const LaidText &messageOf(const ZTLogInfo &line, int width) const
    {
        return laidOut(m_messages, line.id(), line.message(), line.bold() ? m_boldFont : m_font,
                       width);
    }
    const LaidText &timeOf(const ZTLogInfo &line, int width) const
    {
        return laidOut(m_times, line.time(), line.time(), m_font, width);
    }
    static const LaidText &laidOut(QCache<QString, LaidText> &kept, const QString &key,
                                   const QString &text, const QFont &font, int width)
    {
        if (const LaidText *found = kept.object(key); found && found->width == width)
            return *found;
        auto *laid = new LaidText;
        laid->width = width;
        laid->layout.setText(text);
        laid->layout.setFont(font);
        laid->height = layOut(laid->layout, width);
        // The newest entry is never the one dropped to make room.
        kept.insert(key, laid);
        return *laid;
    }

    const ZTLogViewerModel *m_model;
    QListView *m_view;
    bool m_showTime;
    QFont m_font;
    QFont m_boldFont;
    mutable QHash<QString, std::pair<int, int>> m_heights;
    mutable QCache<QString, LaidText> m_messages; // by line id
    mutable QCache<QString, LaidText> m_times;    // by the time's text
};

} // namespace

ZTLogViewer::ZTLogViewer(ZTLogViewerStore &store, Params params, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_params(params)
    , m_list(new QListView(this))
    , m_model(new ZTLogViewerModel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(m_params.padding);
    column->addWidget(m_list);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new LogLineDelegate(m_model, m_list, m_params.showTime));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    // Heights depend on the width: without this a narrower viewport (a scroll bar appearing, a
    // resize) keeps the heights of the old width and wrapped lines run into the next one.
    m_list->setWordWrap(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAutoFillBackground(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAttribute(Qt::WA_TranslucentBackground);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_params.scrollDebounce);
    m_scrollDelay.setSingleShot(true);
    m_scrollDelay.setInterval(m_params.scrollDelay);
    connect(&m_debounce, &QTimer::timeout, this, [this] { m_scrollDelay.start(); });
    connect(&m_scrollDelay, &QTimer::timeout, this, [this] {
        m_list->scrollToBottom();
        ++m_scrollCount;
        Q_EMIT scrolledToBottom();
    });

    m_model->update(m_store.fetchAll(m_params.limit));
    QPointer<ZTLogViewer> self(this);
    m_addSubscription = m_store.actions().add.listen([self](const ZTLogInfo &) {
        if (self)
            self->ON_AddItem();
    });
    m_clearSubscription = m_store.actions().clear.listen([self](const std::nullptr_t &) {
        if (self)
            self->ON_Clear();
    });
}

ZTLogViewer::~ZTLogViewer()
{
    m_debounce.stop();
    m_scrollDelay.stop();
    m_addSubscription.cancel();
    m_clearSubscription.cancel();
}

QList<ZTLogInfo> ZTLogViewer::shownLines() const
{
    return m_model->lines();
}

void ZTLogViewer::ON_AddItem()
{
    // No trace line per entry: a viewer of the program's own log would feed itself.
    // The lines of a burst land in one run of the deferred tasks: they are shown together, in a
    // task behind theirs, so the rows change once for the burst instead of once per line.
    if (m_showPending)
        return;
    m_showPending = true;
    QPointer<ZTLogViewer> self(this);
    scheduleMicrotask([self] {
        if (self)
            self->showNewLines();
    });
}

void ZTLogViewer::showNewLines()
{
    m_showPending = false;
    m_model->update(m_store.fetchAll(m_params.limit));
    if (!std::isinf(m_params.limit) && !std::isnan(m_params.limit))
        requestScroll();
}

void ZTLogViewer::ON_Clear()
{
    static_cast<LogLineDelegate *>(m_list->itemDelegate())->forget();
    m_model->update({});
}

void ZTLogViewer::requestScroll()
{
    m_scrollDelay.stop();
    m_debounce.start();
}

QColor ZTLogViewer::colorOf(ErrorSeverity severity)
{
    return severityColor(severity);
}

QFont ZTLogViewer::lineFont(bool bold)
{
    QFont font(ZTMonospaceFont::family());
    font.setPixelSize(kFontSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

ZTLogLineColumns ZTLogViewer::columns(int width, bool showTime)
{
    if (!showTime)
        return {0, 0, std::max(width, 1)};
    return {kTimeColumnWidth, kTimeColumnWidth, std::max(width - kMessageInset, 1)};
}

} // namespace zt
