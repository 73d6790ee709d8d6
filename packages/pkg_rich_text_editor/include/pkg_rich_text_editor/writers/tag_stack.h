#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace zt {

// The open elements of one walk of the writers, by write position. Popping an element that
// others were opened after closes those (latest first), then it, then opens the later ones
// again in their order, so the output stays well nested; the reopened ones keep their
// positions. The markup writes elements as tags, the PDF text flow as save and restore option
// lists.
class ITagStack
{
public:
    virtual ~ITagStack() = default;

    // Writes into this buffer from now on.
    void open(QString *buffer) { m_out = buffer; }
    void write(QStringView text);
    // Opens an element of that name with its opening text and, for the PDF flow, the text
    // that closes it (a plain restore when none).
    void push(const QString &name, const QString &opening,
              const std::optional<QString> &closing = std::nullopt);
    // Closes the latest open element of that name; nothing when none is open.
    void pop(const QString &name);
    // Closes every open element, latest first, and empties the stack.
    void close();
    // Empties the stack, writing nothing.
    void clear();

    bool isOpen(const QString &name) const { return m_byName.contains(name); }
    int openCount() const { return int(m_open.size()); }

protected:
    struct Element
    {
        QString name;
        QString opening;
        std::optional<QString> closing;
    };
    virtual void writeOpening(const Element &element) = 0;
    virtual void writeClosing(const Element &element) = 0;
    virtual void writeFinalClosing(const Element &element) = 0;

    QString &out() { return *m_out; }

private:
    QString *m_out = nullptr;
    int m_position = 0;
    std::map<int, Element> m_open;       // by write position
    QHash<QString, QList<int>> m_byName; // open positions of each name, in opening order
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
    explicit TagStackPdflib(QChar optionListCharacter)
        : m_c(optionListCharacter)
    {}
    QChar optionListCharacter() const { return m_c; }

protected:
    void writeOpening(const Element &element) override;
    void writeClosing(const Element &element) override;
    void writeFinalClosing(const Element &element) override;

private:
    QChar m_c;
};

} // namespace zt
