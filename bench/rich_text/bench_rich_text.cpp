// The rich text's markup read and written in both forms against the bare XML stream classes
// doing the same reading and writing; typing into the middle of the same text in editing (the
// field, the controller with its undo step, the toolbar) against a plain QTextEdit of the same
// document; both goals at most 2x. Also the controller's relayout() of that text.
#include "../common/bench_summary.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_toolbar.h"
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"
#include "pkg_rich_text_widgets/zt_rich_text_field.h"
#include "pkg_widgets/theme/program_look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace zt;

constexpr int kLength = 10'000;
constexpr int kRuns = 500;
constexpr int kLines = 40;

struct Sample
{
    QString text;
    SpannableList styles;
    ZTRichTextWriteOptions metrics;
    ZTRichTextWriteOptions flow;
    QString markup; // as stored and read: the markup with metrics, without carriage returns
};

// Words in runs of bold, italic, colours, backgrounds, two sizes and superscripts, on 40 lines.
Sample makeSample()
{
    std::mt19937 random(20260515);
    const QString words[] = {u"vouwblad"_qs, u"A4"_qs, u"najaar"_qs,  u"prijs"_qs,
                             u"€ 12,50"_qs,  u"m²"_qs, u"<actie>"_qs, u"&"_qs};
    const QColor colours[] = {QColor(0, 0, 0), QColor(200, 30, 30), QColor(20, 90, 160)};
    Sample s;
    for (int run = 0; run < kRuns; ++run) {
        SpannableStyle style;
        style.bold = random() % 3 == 0;
        style.italic = random() % 4 == 0;
        style.superscript = random() % 10 == 0;
        style.fontSize = random() % 2 ? 5.0 : 3.5;
        style.foregroundColor = colours[random() % 3];
        if (random() % 8 == 0)
            style.backgroundColor = QColor(255, 240, 120);
        QString piece;
        while (piece.size() < kLength / kRuns)
            piece += words[random() % std::size(words)] + u' ';
        piece.truncate(kLength / kRuns);
        s.text += piece;
        s.styles.append(style, piece.size());
    }
    QList<qsizetype> starts;
    QList<ZTLineMetrics> lines;
    for (int j = 0; j < kLines; ++j) {
        starts.append(qsizetype(j) * kLength / kLines);
        lines.append({.width = 180.25, .ascent = 4.1, .descent = 1.2, .dx = 0, .dy = j * 6.5});
    }
    s.metrics = {.withMetrics = true, .lineStarts = starts, .lines = lines};
    s.flow = {.forPdflib = true, .lineStarts = starts, .useSpotcolors = true};
    s.markup = writeRichText(s.text, s.styles, s.metrics).text;
    s.markup.remove(u'\r');
    return s;
}

const Sample &sample()
{
    static const Sample s = makeSample();
    return s;
}

// Read from the markup, then written as markup with metrics and as the PDF flow.
void RichTextReadWrite(benchmark::State &state)
{
    const Sample &s = sample();
    // The metrics instructions are skipped with a log record each; nothing listens here.
    Logger::get(u"SpannableTextParserSync"_qs).setLevel(Level::OFF);
    for (auto _ : state) {
        const ZTMarkupRead read = SpannableTextParserSync::fromString(s.markup);
        const ZTRichTextWritten markup = writeRichText(read.text, read.styles, s.metrics);
        const ZTRichTextWritten flow = writeRichText(read.text, read.styles, s.flow);
        benchmark::DoNotOptimize(markup.text.size() + flow.text.size());
    }
}

// One XML event of the markup, as the bare writer writes it again.
struct XmlEvent
{
    QXmlStreamReader::TokenType type;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

QList<XmlEvent> eventsOf(const QString &markup)
{
    QList<XmlEvent> events;
    QXmlStreamReader xml(markup);
    while (!xml.atEnd()) {
        const auto type = xml.readNext();
        if (type == QXmlStreamReader::StartElement)
            events.append({type, xml.name().toString(), xml.attributes(), {}});
        else if (type == QXmlStreamReader::EndElement || type == QXmlStreamReader::Characters)
            events.append({type, {}, {}, xml.text().toString()});
    }
    return events;
}

// The same markup read by QXmlStreamReader (names, attributes and text taken), and its
// elements and text written by QXmlStreamWriter.
void BareXmlReadWrite(benchmark::State &state)
{
    const Sample &s = sample();
    const QList<XmlEvent> events = eventsOf(s.markup);
    for (auto _ : state) {
        QXmlStreamReader xml(s.markup);
        qsizetype units = 0;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                units += xml.name().size();
                for (const QXmlStreamAttribute &a : xml.attributes())
                    units += a.value().size();
                break;
            case QXmlStreamReader::Characters:
                units += xml.text().toString().size();
                break;
            default:
                break;
            }
        }
        QString out;
        QXmlStreamWriter writer(&out);
        for (const XmlEvent &e : events) {
            if (e.type == QXmlStreamReader::StartElement) {
                writer.writeStartElement(e.name);
                writer.writeAttributes(e.attributes);
            } else if (e.type == QXmlStreamReader::EndElement) {
                writer.writeEndElement();
            } else {
                writer.writeCharacters(e.text);
            }
        }
        benchmark::DoNotOptimize(units + out.size());
    }
}

// The sample as a layout's text holds it: a line feed at each of its 40 line starts.
QString typingMarkup()
{
    const Sample &s = sample();
    QString text = s.text;
    for (const qsizetype start : s.metrics.lineStarts) {
        if (start > 0)
            text[start - 1] = u'\n';
    }
    return writeRichText(text, s.styles).text;
}

// The rich text in editing with its toolbar (a canvas zoomed to 4 pixels per millimetre), and a
// plain QTextEdit of the same document and formats, the same size, each in a window of its own
// that holds it whole (a widget that overlaps another repaints it too).
struct TypingSides
{
    QWidget window;
    QWidget plainWindow;
    ZTRichTextController *controller = nullptr;
    ZTRichTextEditor *editor = nullptr;
    QTextEdit *plain = nullptr;
};

QCoro::Task<std::optional<QColor>> noColour(QColor)
{
    co_return std::nullopt;
}

TypingSides &typingSides()
{
    static TypingSides *sides = [] {
        auto *t = new TypingSides;
        auto *column = new QVBoxLayout(&t->window);
        t->controller = new ZTRichTextController({.text = typingMarkup()}, &t->window);
        column->addWidget(new ZTRichTextToolbar(
            t->controller, {.onColorSelection = &noColour,
                            .fontFamilies = [] { return QStringList{u"Roboto"_qs}; }}));
        t->editor = new ZTRichTextEditor(t->controller, {.displayScale = 4});
        t->editor->setFixedWidth(760);
        column->addWidget(t->editor);
        t->plain = new QTextEdit(&t->plainWindow);
        t->plain->setFrameShape(QFrame::NoFrame);
        t->plain->setUndoRedoEnabled(false);
        t->plain->setDocument(t->editor->field()->document()->clone(t->plain));
        t->plain->setLineWrapMode(QTextEdit::FixedPixelWidth);
        t->plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->window.show();
        QCoreApplication::processEvents();
        t->window.resize(t->window.sizeHint());
        QCoreApplication::processEvents();
        t->plain->setLineWrapColumnOrWidth(t->editor->field()->lineWrapColumnOrWidth());
        t->plain->setFixedSize(t->editor->field()->size());
        t->plainWindow.resize(t->plain->size());
        t->plainWindow.show();
        QCoreApplication::processEvents();
        return t;
    }();
    return *sides;
}

void sendKey(QWidget *to, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// One character typed into the middle and taken back, each until what it changed has been
// repainted.
template <class Edit>
void typeInTheMiddle(benchmark::State &state, Edit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(cursor);
    // The events that follow a key (the update request of what it changed, the deferred
    // work) run as the event loop would run them.
    const auto once = [edit] {
        sendKey(edit, Qt::Key_X, u"x"_qs);
        QCoreApplication::processEvents();
        sendKey(edit, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
    };
    once();
    for (auto _ : state)
        once();
}

void RichTextTyping(benchmark::State &state)
{
    TypingSides &t = typingSides();
    typeInTheMiddle(state, t.editor->field());
    if (t.controller->styleList().size() != t.controller->text().size())
        state.SkipWithError("the style list fell out of step");
}

void PlainTextEditTyping(benchmark::State &state)
{
    typeInTheMiddle(state, typingSides().plain);
}

// The metrics and the three stored texts of the same text outside editing, 180 wide.
void RichTextRelayout(benchmark::State &state)
{
    static ZTRichTextController *controller = [] {
        auto *c = new ZTRichTextController({.editing = false, .text = typingMarkup()});
        c->setLayoutWidth(180);
        return c;
    }();
    controller->relayout();
    for (auto _ : state) {
        controller->relayout();
        benchmark::DoNotOptimize(controller->pdflibBuffer().size());
    }
}

BENCHMARK(RichTextReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BareXmlReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RichTextTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTextEditTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(RichTextRelayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::bench::printCores();
    const Sample &s = sample();
    std::printf("input: %lld characters in %lld runs, markup %lld characters\n",
                static_cast<long long>(s.text.size()),
                static_cast<long long>(s.styles.runs().size()),
                static_cast<long long>(s.markup.size()));
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "rich text read and both writes / bare XML read and write",
                          "RichTextReadWrite", "BareXmlReadWrite", "goal at most 2");
    zt::bench::printRatio(summary, "typing in the rich text field / in a plain QTextEdit",
                          "RichTextTyping", "PlainTextEditTyping", "goal at most 2");
    if (const double *relayout = summary.seconds("RichTextRelayout"))
        std::printf("figure: %-52s %6.2f ms\n", "relayout() of the 10,000-character text",
                    *relayout * 1e3);
    return 0;
}
