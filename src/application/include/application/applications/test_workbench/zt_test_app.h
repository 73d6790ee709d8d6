#pragma once

#include "application/applications/test_workbench/zt_test_pages.h"
#include "application/applications/zt_tab_frame.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"

#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace zt {

class ZTFormFieldModel;

// "zt-test-app": the testers' workbench. A toolbar (the page list's drop-down, previous and
// next) over one page at a time, in a box of the tab's height less the toolbar's room. A page
// left goes with its models; the chosen page stays while other tabs are in front. A user who
// is no tester gets only a line that says so; the server refuses what the account may not.
class ZTTestApp final : public ZTTabFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTestApp")

    static constexpr int kReservedHeight = 192;
    static constexpr int kPageMargin = 10;
    // What the columns leave of the tab's width: the page's margins and the scroll bar.
    static constexpr int kPageRoom = 2 * kPageMargin + 20;

    // The registry's constructor: reads the services and the tester rule once.
    static ZTComponentConstructor create;

    ZTTestApp(const ZTComponentContext &context, std::optional<QString> key,
              std::optional<JsonMap> parameters, ZTTestAppServices services, bool allowed,
              QWidget *parent = nullptr);
    ~ZTTestApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    bool allowed() const { return m_allowed; }
    const QString &selected() const { return m_selected; }
    // Shows the entry's page ("--" for none); the entry shown already keeps its page.
    void select(const QString &entry);
    ZTDropdown *dropdown() const { return m_dropdown; }
    ZTIconButton *previousButton() const { return m_previous; }
    ZTIconButton *nextButton() const { return m_next; }
    // The page shown now, and the box it stands in.
    QWidget *page() const { return m_page; }
    QWidget *pageBox() const { return m_pageBox; }
    // The row model the pages read: two columns in the tab's width at its first layout.
    ZTFormFieldModel *columns() const { return m_columns.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *renderBody();
    void renderToolbar();
    void showPage();

    ZTTestAppServices m_services;
    bool m_allowed;
    QString m_selected;
    std::shared_ptr<ZTFormFieldModel> m_columns;
    bool m_columnsFixed = false;
    QWidget *m_toolbar = nullptr;
    QPointer<ZTDropdown> m_dropdown;
    QPointer<ZTIconButton> m_previous;
    QPointer<ZTIconButton> m_next;
    QWidget *m_pageBox = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    QPointer<QWidget> m_page;
};

} // namespace zt
