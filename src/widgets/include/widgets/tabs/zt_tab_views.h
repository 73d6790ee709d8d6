#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace zt {

class ZTEventBus;
class ZTLabel;
class ZTValidationColorFollower;
struct ZTTabPage;

// One page of the stack, keyed "page_" + the page's id: it shows a widget it may not own. An
// application's component belongs to the applications store, so the holder gives it back (no
// parent) when it shows another or goes; a plain page's content goes with the holder.
class ZTPageHolder final : public QWidget
{
public:
    explicit ZTPageHolder(const QString &id, QWidget *parent = nullptr);
    ~ZTPageHolder() override;

    void show(QWidget *content, bool owned);
    QWidget *content() const { return m_content; }

private:
    void release();

    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    bool m_owned = false;
};

// The tab of a plain page: a label 56 high, keyed "tab_" + id, coloured by the form's
// validation report and history diff of the page's section, built again when either changes.
class ZTPlainTab final : public QWidget
{
public:
    ZT_DECLARE_LOGGER("ZTPlainTab")

    explicit ZTPlainTab(const ZTTabPage &page, QWidget *parent = nullptr);
    ZTLabel *label() const { return m_label; }
    QColor labelColor() const;

protected:
    bool event(QEvent *event) override;

private:
    void rebuild();

    QString m_id;
    std::function<QString()> m_caption;
    std::optional<QString> m_tag;
    QVBoxLayout *m_column;
    ZTLabel *m_label = nullptr;
    ZTValidationColorFollower *m_colors;
};

// How each kind of page is drawn in a tab bar.
namespace ZTTabViews {
// An application's caption (centred, upper case) in the inverse text colours, else the
// plain page's label. The caption asks on bus (none: the bus above it once placed).
QWidget *makeTab(const ZTTabPage &page, const ZTComponentContext &context);
// What the page shows: the application's component, or the plain page's content.
QWidget *content(const ZTTabPage &page);
// Whether the tab bar owns that content (plain pages) or only shows it (applications).
bool owned(const ZTTabPage &page);
} // namespace ZTTabViews

} // namespace zt
