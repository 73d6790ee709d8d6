/*
 * Keeps the list of open elements and writes text as they are pushed, popped or closed, so that
 * what is written stays properly nested. The base class owns the list and the two counters; its
 * subclasses choose the text, XML tags for the editor and save/restore option lists for PDFlib. An
 * element in the middle is ended by closing the later ones, then reopening them.
 */
#include "pkg_rich_text_editor/writers/tag_stack.h"

#include <algorithm>
#include <array>

namespace zt {

namespace {

// "</b>" and the like, by XmlTag.
const std::array<QString, 13> &closingTags()
{
    static const std::array<QString, 13> tags = [] {
        std::array<QString, 13> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = u"</"_qs % enumName(XmlTag(i)) % u'>';
        return t;
    }();
    return tags;
}

} // namespace

void ITagStack::opening(const Element &element)
{
    ++m_openings;
    writeOpening(element);
}

void ITagStack::closing(const Element &element)
{
    ++m_closings;
    writeClosing(element);
}

void ITagStack::push(XmlTag tag, const QString &opening, const std::optional<QString> &closing)
{
    // The element is stored first and written from the list; the parameter hides the method of the
    // same name, hence this->.
    m_open.append(Element{tag, opening, closing});
    this->opening(m_open.last());
}

void ITagStack::pop(XmlTag tag)
{
    qsizetype q = m_open.size() - 1;
    while (q >= 0 && m_open.at(q).tag != tag)
        --q;
    if (q < 0)
        return;
    // With ff, b, i open, popping b writes the ends of i and b, then the opening of i again.
    for (qsizetype i = m_open.size() - 1; i > q; --i)
        closing(m_open.at(i));
    closing(m_open.at(q));
    for (qsizetype i = q + 1; i < m_open.size(); ++i)
        opening(m_open.at(i));
    m_open.removeAt(q);
}

void ITagStack::close()
{
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        // Counted here because this path does not go through closing().
        ++m_closings;
        writeFinalClosing(m_open.at(i));
    }
    m_open.clear();
}

void ITagStack::clear()
{
    m_open.clear();
    m_openings = 0;
    m_closings = 0;
}

bool ITagStack::isOpen(XmlTag tag) const
{
    return std::any_of(m_open.cbegin(), m_open.cend(),
                       [tag](const Element &e) { return e.tag == tag; });
}

void TagStackEditor::writeOpening(const Element &element)
{
    out() += element.opening;
}

void TagStackEditor::writeClosing(const Element &element)
{
    out() += closingTags()[size_t(element.tag)];
}

TagStackPdflib::TagStackPdflib(QChar optionListCharacter)
    : m_c(optionListCharacter)
    , m_save(optionListCharacter % u"save "_qs)
    , m_restore(optionListCharacter % u"restore>"_qs)
{}

void TagStackPdflib::writeOpening(const Element &element)
{
    out() += m_save % element.opening % u'>';
}

void TagStackPdflib::writeClosing(const Element &element)
{
    // A closing given at push replaces the plain restore, but close() ignores it.
    if (element.closing)
        out() += *element.closing;
    else
        writeFinalClosing(element);
}

void TagStackPdflib::writeFinalClosing(const Element &)
{
    out() += m_restore;
}

} // namespace zt
