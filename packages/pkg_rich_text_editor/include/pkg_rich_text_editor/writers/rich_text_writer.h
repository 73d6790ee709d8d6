#pragma once

#include "pkg_rich_text_editor/models/spannable_list.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <stdexcept>

namespace zt {

// One laid-out line of a text, in the host's units: what the metrics instruction carries.
struct ZTLineMetrics
{
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double dx = 0; // the line's offset
    double dy = 0;
};

struct ZTRichTextWriteOptions
{
    bool forPdflib = false; // the PDF text flow; else the markup
    bool withMetrics =
        false; // the markup: a carriage return and the line's metrics at each line start
    // Where the laid-out lines start (code-unit positions) and, by the same index, their
    // metrics. The PDF flow writes a carriage return at each start after the first.
    QList<qsizetype> lineStarts = {};
    QList<ZTLineMetrics> lines = {};
    bool useSpotcolors = false;        // PDF colours by spot name, else as CMYK
    QSet<QString> availableFonts = {}; // font names that need no fake bold or slant
};

struct ZTRichTextWritten
{
    QString text;
    // The foreground and background colours of the text, in order of first appearance (by
    // their RRGGBB text, so an alpha of its own is not kept).
    QList<QColor> usedColors;
};

// The text and its style list differ in length: nothing is written.
class ZTStyleListOutOfStep final : public std::runtime_error
{
public:
    ZTStyleListOutOfStep(qsizetype textLength, qsizetype listLength);
    qsizetype textLength() const { return m_text; }
    qsizetype listLength() const { return m_list; }

private:
    qsizetype m_text;
    qsizetype m_list;
};

// The one walk of both forms: each position's style against a running state, elements opened
// and closed through a tag stack, so both forms open and close at the same places. Data is
// never markup: the markup writes & < > of the text as references (and " too in a family) and
// leaves out the controls XML cannot carry; the PDF flow writes & < > as character references
// and a blank as a no-break space. Nothing is interpolated here: the owner interpolates once,
// before reading. Throws ZTStyleListOutOfStep before writing anything.
ZTRichTextWritten writeRichText(const QString &text, const SpannableList &styles,
                                const ZTRichTextWriteOptions &options = {});

// The option-list character of a PDF flow: the highest code from 60 down to 1 that neither the
// text nor `alsoAvoid` holds; "<" when there is none (the flow writes every "<" of a text as a
// reference).
QChar optionListCharacter(QStringView text, QStringView alsoAvoid = {});

} // namespace zt
