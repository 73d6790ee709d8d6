#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"

#include <QList>
#include <QListView>
#include <QString>

namespace zt {

// How a piece of an XML line is drawn: as plain text, as a tag (bold, red accent) or as a CDATA
// marker (bold, purple).
enum class ZTXmlSpanKind : quint8 { text, tag, cdata };

struct ZTXmlSpan
{
    QString text; // shown as it stands, never read as markup
    ZTXmlSpanKind kind = ZTXmlSpanKind::text;

    friend bool operator==(const ZTXmlSpan &, const ZTXmlSpan &) = default;
};

using ZTXmlLine = QList<ZTXmlSpan>;

// An XML text pretty-printed, one line per list entry: a start tag with its attributes shares
// its line with the element's text, the end tag follows the text and ends the line, an end tag
// after another end tag is indented two blanks per level, a comment is written XML-escaped,
// a CDATA section between its markers. The last entry is the (empty) line after the last line
// break. Malformed XML gives what was read up to the fault; entities expand within a limit.
QList<ZTXmlLine> parseXml(const QString &xml);

// A read-only XML text as a list of rows 16 high, each one pretty-printed line (parseXml). The
// text is parsed on a worker thread; only a finished parse of the latest text replaces the
// lines, and none arrives after the viewer is gone.
class ZTXmlViewer final : public QListView
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTXmlViewer")
    static constexpr int kRowHeight = 16;
    static constexpr QRgb kTagColor = 0xFFFF5252;   // red accent
    static constexpr QRgb kCdataColor = 0xFF9C27B0; // purple

    explicit ZTXmlViewer(QString xml = {}, QWidget *parent = nullptr);
    ~ZTXmlViewer() override;

    const QString &xml() const { return m_xml; }
    // Another text is parsed again.
    void setXml(QString xml);
    const QList<ZTXmlLine> &lines() const;

Q_SIGNALS:
    // The lines of the latest text are shown.
    void linesChanged();

private:
    QCoro::Task<> parse();

    QString m_xml;
    class Model;
    Model *m_model;
    // The lines of the latest text; an earlier text's are dropped.
    ZTLatestQuery<QList<ZTXmlLine>> m_parsed;
};

} // namespace zt
