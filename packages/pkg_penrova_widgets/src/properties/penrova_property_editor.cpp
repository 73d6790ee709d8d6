/*
 * Common base of the property editors: bind remembers an element and its canvas and has the
 * subclass show the values through refresh. The lookups return only elements that are still
 * current, so callers must check for null at each use.
 */
#include "pkg_penrova_widgets/properties/penrova_property_editor.h"

#include "pkg_widgets/common/zt_text.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zt::penrova {

PenrovaPropertyEditor::PenrovaPropertyEditor(PenrovaPropertyServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(kInset, 0, kInset, 0);
    m_row->setSpacing(8);
}

void PenrovaPropertyEditor::bind(ElementModel &element)
{
    m_element = &element;
    m_canvas = &element.canvas();
    refresh(element.properties());
}

ElementModel *PenrovaPropertyEditor::element() const
{
    ElementModel *element = m_element.data();
    return element && element->isCurrent() ? element : nullptr;
}

ElementModel *PenrovaPropertyEditor::elementOf(const QString &id) const
{
    // Searches the canvas remembered by bind, so an id can be resolved even after the editor was
    // bound to another element.
    if (!m_canvas || id.isEmpty())
        return nullptr;
    ElementModel *found = m_canvas->elementById(id);
    return found && found->isCurrent() ? found : nullptr;
}

void PenrovaPropertyEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Labels are renewed even with nothing bound; values only when there is an element to
        // read.
        retranslate();
        if (ElementModel *bound = element())
            refresh(bound->properties());
    }
    QWidget::changeEvent(event);
}

ZTText *PenrovaPropertyEditor::addLabel()
{
    auto *label = new ZTText(QString(), {.overflow = ZTTextOverflow::ellipsis}, this);
    m_row->addWidget(label, 1);
    return label;
}

} // namespace zt::penrova
