/*
 * Makes the tab labels and page contents for two kinds of page, applications and plain pages,
 * which ZTTabViews tells apart by a cast to ZTTabbedApplication. ZTPageHolder shows one content
 * widget at a time and, on release, deletes it only if it was handed over as owned. ZTPlainTab
 * draws a plain page's label and builds it anew when validation colours or the application palette
 * change.
 */
#include "widgets/tabs/zt_tab_views.h"

#include "widgets/tabs/zt_application_caption.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include "core/apps/zt_tab_page.h"

#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

ZTPageHolder::ZTPageHolder(const QString &id, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("page_") + id);
    m_column->setContentsMargins(0, 0, 0, 0);
}

ZTPageHolder::~ZTPageHolder()
{
    release();
}

void ZTPageHolder::show(QWidget *content, bool owned)
{
    // Showing the same widget again must not reach release(), which would delete an owned one.
    if (content == m_content)
        return;
    // Comes before m_owned is overwritten, because the old content has to be released under its
    // own flag.
    release();
    m_content = content;
    m_owned = owned;
    // A plain page sits in a white box; an application draws its own background.
    setAutoFillBackground(owned);
    if (owned) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    if (!content)
        return;
    m_column->addWidget(content);
    content->show();
}

void ZTPageHolder::release()
{
    if (!m_content)
        return;
    m_column->removeWidget(m_content);
    if (m_owned) {
        m_content->deleteLater();
    } else if (m_content->parent() == this) {
        // A borrowed widget is unparented so that the holder's destruction does not delete it as a
        // child. One that has already moved to another parent is left alone.
        m_content->hide();
        m_content->setParent(nullptr);
    }
    m_content = nullptr;
}

ZTPlainTab::ZTPlainTab(const ZTTabPage &page, QWidget *parent)
    : QWidget(parent)
    , m_id(page.id)
    , m_caption(page.captionFunction)
    , m_tag(page.validationKey)
    , m_column(new QVBoxLayout(this))
    , m_colors(new ZTValidationColorFollower(this, [this] { rebuild(); }))
{
    setObjectName(QStringLiteral("tab_") + m_id);
    setFixedHeight(ZTTabStrip::kHeight);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rebuild();
}

QColor ZTPlainTab::labelColor() const
{
    return ZTTabbedPages::tabLabelColor(ThemeQt::current().isDark(), m_colors->report(),
                                        m_colors->diff(), m_tag);
}

// The label is replaced, not recoloured. Deleting the old one also takes it out of the column.
void ZTPlainTab::rebuild()
{
    delete m_label;
    ZTTextProvider caption = m_caption ? m_caption : fixedText(QString());
    ZTTextStyle style;
    style.color = labelColor();
    m_label = new ZTLabel(caption, ViewType::form, {.style = style, .toUpperCase = false});
    m_column->addWidget(m_label, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

bool ZTPlainTab::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        rebuild();
    return QWidget::event(event);
}

// An application's caption is requested over the bus by page id, while a plain page brings its own
// caption function.
QWidget *ZTTabViews::makeTab(const ZTTabPage &page, const ZTComponentContext &context)
{
    if (dynamic_cast<const ZTTabbedApplication *>(&page)) {
        auto *caption = new ZTApplicationCaption(
            context, {.componentId = page.id, .center = true, .upperCase = true});
        auto *tab = new ZTInverseIconTextColors(caption);
        tab->setObjectName(QStringLiteral("tab_") + page.id);
        return tab;
    }
    return new ZTPlainTab(page);
}

// For an application this is null until its component has been built, which ZTPageHolder::show()
// accepts as empty content.
QWidget *ZTTabViews::content(const ZTTabPage &page)
{
    if (const auto *app = dynamic_cast<const ZTTabbedApplication *>(&page))
        return app->info.componentRef;
    return page.page;
}

bool ZTTabViews::owned(const ZTTabPage &page)
{
    return !dynamic_cast<const ZTTabbedApplication *>(&page);
}

} // namespace zt
