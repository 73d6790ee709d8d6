#include "widgets/buttons/zt_flat_button.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

ZTFlatButton::ZTFlatButton(Fields fields, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_disabled(m_fields.disabled)
    , m_ink(new ZTInkArea(nullptr))
{
    auto *layout = tightColumn(this);
    layout->addWidget(m_ink);
    m_ink->setMinimumSize(kMinimumSize);
    apply();
}

void ZTFlatButton::setFields(Fields fields)
{
    if (fields.disabled != m_fields.disabled)
        m_disabled = fields.disabled;
    m_fields = std::move(fields);
    apply();
}

void ZTFlatButton::setDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    apply();
}

void ZTFlatButton::apply()
{
    const ThemeData &theme = ThemeQt::current();
    m_ink->setAction(m_disabled ? std::function<void()>() : m_fields.onPressed);
    ZTInkArea::Look look;
    look.fill = theme.colorScheme.surface;
    const QColor overlay = theme.colorScheme.onSurface;
    look.hover = QColor(overlay.red(), overlay.green(), overlay.blue(), 20);
    look.pressed = QColor(overlay.red(), overlay.green(), overlay.blue(), 30);
    m_ink->setLook(look);
    const ZTEdgeInsets &p = m_fields.padding;
    m_ink->layout()->setContentsMargins(qRound(p.left), qRound(p.top), qRound(p.right),
                                        qRound(p.bottom));

    // The label takes its disabled look when made, so a flipped flag makes a new one.
    std::optional<ZTTextStyle> style;
    if (m_fields.fontSize)
        style = ZTTextStyle{.color = {}, .fontSize = m_fields.fontSize, .fontWeight = {}};
    auto *label = new ZTLabel(m_fields.label, ViewType::form,
                              {.tooltip = m_fields.tooltip,
                               .style = style,
                               .disabled = m_disabled,
                               .toUpperCase = m_fields.toUpperCase});
    if (m_label) {
        m_ink->layout()->removeWidget(m_label);
        m_label->hide();
        m_label->deleteLater();
    }
    m_label = label;
    m_ink->layout()->addWidget(label);
    applyFontStyle();
}

void ZTFlatButton::applyFontStyle()
{
    // Set on each text widget itself: under the theme's style sheet a text widget keeps the
    // font it was polished with rather than its parent's later one.
    const bool italic = m_fields.fontStyle == ZTFontStyle::italic;
    for (QWidget *w : m_label->findChildren<QWidget *>()) {
        if (w->font().italic() == italic)
            continue;
        QFont font = w->font();
        font.setItalic(italic);
        w->setFont(font);
    }
}

bool ZTFlatButton::event(QEvent *event)
{
    // The label makes its text anew on a language change; polishing may reset the font. Asked
    // before the event is handled: a deferred delete ends this button inside QWidget::event.
    const bool restyle = event->type() == QEvent::LanguageChange || event->type() == QEvent::Show;
    const bool handled = QWidget::event(event);
    if (restyle && m_label)
        applyFontStyle();
    return handled;
}

void ZTFlatButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        apply();
    QWidget::changeEvent(event);
}

} // namespace zt
