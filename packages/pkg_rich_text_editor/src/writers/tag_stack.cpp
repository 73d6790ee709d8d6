#include "pkg_rich_text_editor/writers/tag_stack.h"

namespace zt {

void ITagStack::write(QStringView text)
{
    out() += text;
    ++m_position;
}

void ITagStack::push(const QString &name, const QString &opening,
                     const std::optional<QString> &closing)
{
    const int position = m_position++;
    const Element &element =
        m_open.emplace(position, Element{name, opening, closing}).first->second;
    m_byName[name].append(position);
    writeOpening(element);
}

void ITagStack::pop(const QString &name)
{
    const auto positions = m_byName.find(name);
    if (positions == m_byName.end() || positions->isEmpty())
        return;
    const int q = positions->last();
    const auto element = m_open.find(q);
    const auto later = std::next(element);
    for (auto it = m_open.end(); it != later;) {
        --it;
        writeClosing(it->second);
    }
    writeClosing(element->second);
    for (auto it = later; it != m_open.end(); ++it)
        writeOpening(it->second);
    m_open.erase(element);
    positions->removeLast();
    if (positions->isEmpty())
        m_byName.erase(positions);
}

void ITagStack::close()
{
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        writeFinalClosing(it->second);
    clear();
}

void ITagStack::clear()
{
    m_open.clear();
    m_byName.clear();
    m_position = 0;
}

void TagStackEditor::writeOpening(const Element &element)
{
    out() += element.opening;
}

void TagStackEditor::writeClosing(const Element &element)
{
    out() += QLatin1StringView("</") % element.name % u'>';
}

void TagStackPdflib::writeOpening(const Element &element)
{
    out() += m_c % QLatin1StringView("save ") % element.opening % u'>';
}

void TagStackPdflib::writeClosing(const Element &element)
{
    if (element.closing)
        out() += *element.closing;
    else
        writeFinalClosing(element);
}

void TagStackPdflib::writeFinalClosing(const Element &)
{
    out() += m_c % QLatin1StringView("restore>");
}

} // namespace zt
