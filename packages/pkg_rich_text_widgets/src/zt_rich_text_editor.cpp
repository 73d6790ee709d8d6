/*
 * Shows one controller's rich text through one of two child widgets: a ZTRichTextField while the
 * controller is editing, a ZTRichTextStatic otherwise. A change of the controller swaps the face
 * only if its editing state no longer fits; a requested redraw also makes the field reread. The
 * editor's width divided by the display scale becomes the controller's layout width, and the
 * face's height feeds the size hint.
 */
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_widgets/zt_rich_text_field.h"
#include "pkg_rich_text_widgets/zt_rich_text_static.h"
#include "zt_contained.h"

#include <QEvent>

#include <cmath>

namespace zt {

ZTRichTextEditor::ZTRichTextEditor(ZTRichTextController *controller, Options options,
                                   QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_options(options)
{
    setObjectName(QStringLiteral("zt-rich-text-editor"));
    if (m_controller) {
        // The controller may outlive the editor: the request finds it gone and does nothing.
        m_controller->setOnRedrawRequested([guard = QPointer<ZTRichTextEditor>(this)] {
            if (guard)
                guard->ON_RedrawRequested();
        });
        connect(m_controller, &ZTChangeNotifier::changed, this, [this] {
            rich_text_detail::contained(ZTRichTextField::logger(), "switching the editor's face",
                                        [this] { onControllerChanged(); });
        });
    }
    showFace();
}

ZTRichTextEditor::~ZTRichTextEditor() = default;

// In host units, without the scale, which the static face applies itself.
double ZTRichTextEditor::staticHeight() const
{
    if (!m_controller || m_controller->lineOffsets().isEmpty())
        return kUnmeasuredHeight;
    return m_controller->lineOffsets().last().y();
}

// One face at a time: the old one is deleted before the new one is made, and a face that already
// fits is kept. A null controller gets the static face.
void ZTRichTextEditor::showFace()
{
    const bool editing = m_controller && m_controller->editing();
    if (editing && !m_field) {
        delete m_static;
        m_static = nullptr;
        m_field = new ZTRichTextField(
            m_controller, {.editable = m_options.editable, .displayScale = m_options.displayScale},
            this);
        m_field->installEventFilter(this);
        m_field->show();
    } else if (!editing && !m_static) {
        delete m_field;
        m_field = nullptr;
        m_static = new ZTRichTextStatic(m_controller, this);
        m_static->setDisplayScale(m_options.displayScale);
        m_static->installEventFilter(this);
        m_static->show();
    }
    placeFace();
}

void ZTRichTextEditor::placeFace()
{
    const double scale = m_options.displayScale;
    if (m_field) {
        // The padding is in host units: 8 at scale 1.5 puts the field 12 pixels down.
        const int top = m_controller ? int(std::lround(m_controller->paddingTop() * scale)) : 0;
        m_field->setGeometry(0, std::max(0, top), width(), m_field->height());
    }
    if (m_static) {
        // A width of 600 at scale 1.5 is a box 400 wide. Without a width the height is 0 too,
        // which gives the empty face.
        m_static->setBox(width() / scale, width() > 0 ? staticHeight() : 0);
        m_static->move(0, 0);
    }
    updateGeometry();
}

void ZTRichTextEditor::onControllerChanged()
{
    if (!m_controller)
        return;
    if (m_controller->editing() != (m_field != nullptr))
        showFace();
}

void ZTRichTextEditor::ON_RedrawRequested()
{
    ++m_redraws;
    if (!m_controller)
        return;
    showFace();
    if (m_field)
        m_field->reread();
    // showFace() placed the field before it reread its text, so it is placed once more.
    placeFace();
}

void ZTRichTextEditor::setDisplayScale(double scale)
{
    // Written as a negation so that NaN is refused too, along with zero and negative scales;
    // widths are divided by this value.
    if (!(scale > 0) || scale == m_options.displayScale)
        return;
    m_options.displayScale = scale;
    if (m_field)
        m_field->setDisplayScale(scale);
    if (m_static)
        m_static->setDisplayScale(scale);
    if (m_controller)
        m_controller->setLayoutWidth(width() / scale);
    placeFace();
}

void ZTRichTextEditor::setEditable(bool editable)
{
    m_options.editable = editable;
    if (m_field)
        m_field->setEditable(editable);
}

QSize ZTRichTextEditor::sizeHint() const
{
    const double scale = m_options.displayScale;
    if (m_field) {
        const double insets =
            m_controller ? (m_controller->paddingTop() + m_controller->paddingBottom()) * scale : 0;
        // Rounded up so that the paddings fit: 4 and 5 at scale 1.5 make 13.5, counted as 14.
        return {m_field->sizeHint().width(), m_field->height() + int(std::ceil(insets))};
    }
    return m_static ? m_static->size()
                    : QSize(ZTRichTextStatic::kEmptySide, ZTRichTextStatic::kEmptySide);
}

QSize ZTRichTextEditor::minimumSizeHint() const
{
    // The zero lets a layout narrow the editor freely, while its height keeps to the content.
    return {0, sizeHint().height()};
}

void ZTRichTextEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before anything is laid out at the new width.
    if (m_controller)
        m_controller->setLayoutWidth(width() / m_options.displayScale);
    placeFace();
}

bool ZTRichTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A face can change its height by itself; this passes the news to the surrounding layout
    // without consuming the event.
    if (event->type() == QEvent::Resize && (watched == m_field || watched == m_static))
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

} // namespace zt
