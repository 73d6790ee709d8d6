/*
 * Shows XML as a list of coloured, indented lines. The text is parsed on a worker thread into
 * lines made of spans, each with a kind; the result is then put into the model on the viewer's
 * side, and linesChanged follows. The delegate paints straight from the model's list, to which it
 * holds a reference, so that list object must stay in place while its content changes. A new text
 * starts a new parse, and the old lines stay visible until its result arrives.
 */
#include "widgets/viewers/zt_xml_viewer.h"

#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_label.h"

#include <QAbstractListModel>
#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace zt {

namespace {

// Qt's reader reports an error when a single entity expands to more characters than this, so
// nested entity definitions cannot blow a short text up without bound.
constexpr int kEntityExpansionLimit = 1024;

// Writes spans into lines; a line break inside a text starts the next line.
class XmlLineWriter
{
public:
    // "a\n\nb" closes the line "a", closes an empty line and leaves "b" open, so blank lines
    // survive as rows and later spans continue behind "b".
    void write(QStringView text, ZTXmlSpanKind kind)
    {
        qsizetype start = 0;
        while (true) {
            const qsizetype end = text.indexOf(u'\n', start);
            append(text.mid(start, end < 0 ? -1 : end - start), kind);
            if (end < 0)
                return;
            breakLine();
            start = end + 1;
        }
    }
    // Two blanks a level; a negative depth counts as zero.
    void indent(int depth) { append(QString(2 * qMax(depth, 0), u' '), ZTXmlSpanKind::text); }
    void breakLine()
    {
        m_lines.append(m_line);
        m_line.clear();
    }
    // The open line is added even when it is empty, so the result has at least one line. The list
    // is moved out, which makes this the writer's last call.
    QList<ZTXmlLine> finish()
    {
        breakLine();
        return std::move(m_lines);
    }

private:
    void append(QStringView text, ZTXmlSpanKind kind)
    {
        if (text.isEmpty())
            return;
        // Neighbours of one kind become one span: "<a", ">" and "</a>" written in turn are drawn
        // as a single piece of text.
        if (!m_line.isEmpty() && m_line.last().kind == kind)
            m_line.last().text += text;
        else
            m_line.append(ZTXmlSpan{text.toString(), kind});
    }

    QList<ZTXmlLine> m_lines;
    ZTXmlLine m_line;
};

} // namespace

// "<a><b>x</b></a>" gives "<a>", "  <b>x</b>", "</a>" and a last empty line, because each end tag
// breaks the line behind it. Malformed XML raises no exception here: the reader stops at the error
// and the lines written so far are returned. An empty text gives one empty line.
QList<ZTXmlLine> parseXml(const QString &xml)
{
    QXmlStreamReader reader(xml);
    reader.setEntityExpansionLimit(kEntityExpansionLimit);
    XmlLineWriter out;
    bool pending = false; // a start tag is open, its ">" not written yet
    int depth = 0;
    QXmlStreamReader::TokenType previous = QXmlStreamReader::EndDocument;
    const auto closePending = [&out, &pending] {
        if (pending)
            out.write(u">", ZTXmlSpanKind::tag);
        pending = false;
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            // Still pending means that nothing stood between the parent's start tag and this one,
            // so the parent gets its ">" and the child a line of its own.
            if (pending) {
                closePending();
                out.breakLine();
            }
            out.indent(depth);
            // The tag stays without its ">" until the next token is known. The reader has resolved
            // entities already, so a value typed as "a&amp;b" is shown as "a&b".
            QString tag = u'<' + reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                tag += u' ' + attribute.qualifiedName().toString() + QStringLiteral("=\"") +
                       attribute.value().toString() + u'"';
            out.write(tag, ZTXmlSpanKind::tag);
            pending = true;
            ++depth;
            break;
        }
        case QXmlStreamReader::Characters:
            closePending();
            // The reader hands over the content without its markers, so they are written back
            // around it as spans of their own kind.
            if (reader.isCDATA()) {
                out.write(u"<![CDATA[", ZTXmlSpanKind::cdata);
                out.write(reader.text(), ZTXmlSpanKind::text);
                out.write(u"]]>", ZTXmlSpanKind::cdata);
            } else {
                out.write(reader.text(), ZTXmlSpanKind::text);
            }
            break;
        case QXmlStreamReader::EndElement:
            closePending();
            // Lowered before the indent, so the end tag lines up with its start tag, which was
            // indented before the depth was raised.
            --depth;
            // Right after another end tag this one begins a fresh line and needs the indent. After
            // text or its own start tag it continues that line, as in "<b>x</b>".
            if (previous == QXmlStreamReader::EndElement)
                out.indent(depth);
            out.write(QString(QStringLiteral("</") + reader.qualifiedName() + u'>'),
                      ZTXmlSpanKind::tag);
            out.breakLine();
            break;
        case QXmlStreamReader::Comment:
            closePending();
            // Spans are plain text, so the comment shows as it was typed.
            out.write(QString(QStringLiteral("<!-- ") + reader.text() + QStringLiteral(" -->")),
                      ZTXmlSpanKind::text);
            break;
        default:
            break; // the declaration, the document's start and end write nothing
        }
        if (token != QXmlStreamReader::Invalid)
            previous = token;
    }
    return out.finish();
}

class ZTXmlViewer::Model final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent) const override
    {
        // The list is flat: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : int(lines.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines.size())
            return {};
        QString text;
        for (const ZTXmlSpan &span : lines[index.row()])
            text += span.text;
        return text;
    }
    void setLines(QList<ZTXmlLine> next)
    {
        // The assignment must lie between these two calls, so that the view drops its old row
        // numbers before it asks for new ones. The member itself stays where it is, which keeps
        // the delegate's reference valid.
        beginResetModel();
        lines = std::move(next);
        endResetModel();
    }

    QList<ZTXmlLine> lines{ZTXmlLine()}; // one empty line until the first parse has finished
};

namespace {

// Draws a row's spans one after the other: tags and CDATA markers bold in their colours.
class XmlLineDelegate final : public QStyledItemDelegate
{
public:
    XmlLineDelegate(const QList<ZTXmlLine> &lines, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_lines(lines)
    {}

    // Nothing is measured here: the height is the same for each row, which setUniformItemSizes in
    // the viewer relies on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {1, ZTXmlViewer::kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        try {
            if (index.row() >= m_lines.size())
                return;
            painter->save();
            QFont plain = option.font;
            QFont bold = plain;
            bold.setBold(true);
            const QColor textColor = option.palette.color(QPalette::Text);
            int x = option.rect.left();
            for (const ZTXmlSpan &span : m_lines[index.row()]) {
                const bool strong = span.kind != ZTXmlSpanKind::text;
                painter->setFont(strong ? bold : plain);
                painter->setPen(span.kind == ZTXmlSpanKind::tag ? QColor(ZTXmlViewer::kTagColor)
                                : span.kind == ZTXmlSpanKind::cdata
                                    ? QColor(ZTXmlViewer::kCdataColor)
                                    : textColor);
                const QFontMetrics metrics(painter->font());
                const int width = metrics.horizontalAdvance(span.text);
                // The rectangle is one pixel wider than the measured text, but x advances by the
                // plain width, so neighbouring spans join without a gap.
                painter->drawText(QRect(x, option.rect.top(), width + 1, option.rect.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, span.text);
                x += width;
                // The rest of a long line lies outside the row. Leaving the loop, not the method,
                // still reaches restore().
                if (x > option.rect.right())
                    break;
            }
            painter->restore();
        } catch (const std::exception &error) {
            ZTXmlViewer::logger().log(Level::SEVERE, QStringLiteral("a line could not be drawn: ") +
                                                         QString::fromUtf8(error.what()));
        }
    }

private:
    const QList<ZTXmlLine> &m_lines;
};

// Off the window's thread.
QCoro::Task<QList<ZTXmlLine>> parsedXmlLines(QString xml)
{
    // The text is moved into the worker's own closure and parseXml touches no widget, so the work
    // shares nothing with the view.
    co_return co_await QtConcurrent::run([xml = std::move(xml)] { return parseXml(xml); });
}

void logUnshownXml(std::exception_ptr error)
{
    try {
        // Rethrowing is how the type and message are reached; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        ZTXmlViewer::logger().log(Level::SEVERE, QStringLiteral("the XML could not be shown: ") +
                                                     QString::fromUtf8(e.what()));
    } catch (...) {
        ZTXmlViewer::logger().log(Level::SEVERE, QStringLiteral("the XML could not be shown"));
    }
}

} // namespace

ZTXmlViewer::ZTXmlViewer(QString xml, QWidget *parent)
    : QListView(parent)
    , m_xml(std::move(xml))
    , m_model(new Model(this))
    , m_parsed(this, "parsing the XML", logUnshownXml)
{
    setModel(m_model);
    // The delegate keeps a reference to the model's list, so the model has to exist first. Both
    // are children of the viewer.
    setItemDelegate(new XmlLineDelegate(m_model->lines, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font(ZTMonospaceFont::family());
    font.setPixelSize(12);
    setFont(font);
    detach(parse(), "parsing the XML");
}

ZTXmlViewer::~ZTXmlViewer() = default;

void ZTXmlViewer::setXml(QString xml)
{
    if (xml == m_xml)
        return;
    // Stored before parse() is called, since that reads the text from the member.
    m_xml = std::move(xml);
    detach(parse(), "parsing the XML");
}

// The reference is to the live list: its content is replaced when a later parse finishes.
const QList<ZTXmlLine> &ZTXmlViewer::lines() const
{
    return m_model->lines;
}

QCoro::Task<> ZTXmlViewer::parse()
{
    // The text is passed by value, so a setXml during the parse does not alter what the worker
    // reads.
    const std::optional<QList<ZTXmlLine>> lines = co_await m_parsed.ask(parsedXmlLines(m_xml));
    if (!lines)
        co_return; // a later text is being parsed, or the viewer went
    // The model is filled before the signal, so a listener that calls lines() sees the new ones.
    m_model->setLines(*lines);
    Q_EMIT linesChanged();
}

} // namespace zt
