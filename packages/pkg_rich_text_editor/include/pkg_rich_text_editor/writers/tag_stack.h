#pragma once

#include "pkg_rich_text_editor/parsers/xml_tag.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace zt {

// The open elements of one walk of the writers, in the order they were opened. Popping an
// element that others were opened after closes those (latest first), then it, then opens the
// later ones again in their order, so the output stays well nested; the reopened ones keep
// their places. The markup writes elements as tags, the PDF text flow as save and restore
// option lists.
class ITagStack
{
public:
    virtual ~ITagStack() = default;

    // Writes into this buffer from now on.
    void open(QString *buffer) { m_out = buffer; }
    void write(QStringView text) { *m_out += text; }
    // Opens an element with its opening text and, for the PDF flow, the text that closes it
    // (a plain restore when none).
    void push(XmlTag tag, const QString &opening,
              const std::optional<QString> &closing = std::nullopt);
    // Closes the latest open element of that tag; nothing when none is open.
    void pop(XmlTag tag);
    // Closes every open element, latest first, and empties the stack.
    void close();
    // Empties the stack, writing nothing.
    void clear();

    bool isOpen(XmlTag tag) const;
    int openCount() const { return int(m_open.size()); }
    // How many openings and closings were written (reopenings and the closings before them
    // too): equal once the stack is closed.
    int openingsWritten() const { return m_openings; }
    int closingsWritten() const { return m_closings; }

protected:
    struct Element
    {
        XmlTag tag;
        QString opening;
        std::optional<QString> closing;
    };
    virtual void writeOpening(const Element &element) = 0;
    virtual void writeClosing(const Element &element) = 0;
    virtual void writeFinalClosing(const Element &element) = 0;

    QString &out() { return *m_out; }

private:
    void opening(const Element &element);
    void closing(const Element &element);

    QString *m_out = nullptr;
    // Rarely more than a dozen: a list searched from its end beats any map.
    QList<Element> m_open;
    int m_openings = 0;
    int m_closings = 0;
};

// The rich-text markup: "<ff value=...>" opened as given, closed by "</ff>".
class TagStackEditor final : public ITagStack
{
protected:
    void writeOpening(const Element &element) override;
    void writeClosing(const Element &element) override;
    void writeFinalClosing(const Element &element) override { writeClosing(element); }
};

// The PDF text flow: an element opens as "<c>save <opening>>" and closes with its own closing
// text or "<c>restore>", c being the flow's option-list character; at the end each open one
// is closed by a plain restore.
class TagStackPdflib final : public ITagStack
{
public:
    explicit TagStackPdflib(QChar optionListCharacter);
    QChar optionListCharacter() const { return m_c; }

protected:
    void writeOpening(const Element &element) override;
    void writeClosing(const Element &element) override;
    void writeFinalClosing(const Element &element) override;

private:
    QChar m_c;
    QString m_save;    // "<c>save "
    QString m_restore; // "<c>restore>"
};

} // namespace zt
