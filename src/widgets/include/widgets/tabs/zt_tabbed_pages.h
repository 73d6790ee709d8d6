#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;

namespace zt {

struct ZTComponentContext;

class ZTFocusGroup;
class ZTHistoryDiffModel;
class ZTValidationReportModel;
struct ZTTabPage;

// The colour a record form's validation report and history diff give the part `key` of the
// form (a tab of sections, a section): red when the report's JSON text contains the key
// anywhere, else the history colour of the operations on the paths beginning with "/key";
// none without a key or when neither names it.
std::optional<QColor> validationColor(const std::optional<JsonMap> &report,
                                      const std::optional<JsonList> &diff,
                                      const std::optional<QString> &key);

// The report and diff models above a widget of a record form, found again whenever the widget
// is placed; `changed` runs when other models are found (not while the follower is made: the
// owner draws itself after) and after each of their changes.
class ZTValidationColorFollower final : public QObject
{
public:
    ZTValidationColorFollower(QWidget *owner, std::function<void()> changed);

    // The models' values now; none without a model.
    const std::optional<JsonMap> &report() const;
    const std::optional<JsonList> &diff() const;
    // validationColor of those values.
    std::optional<QColor> color(const std::optional<QString> &key) const;

private:
    void follow(bool notify);

    QWidget *m_owner;
    std::function<void()> m_changed;
    QPointer<ZTValidationReportModel> m_report;
    QPointer<ZTHistoryDiffModel> m_diff;
    QMetaObject::Connection m_reportChanged;
    QMetaObject::Connection m_diffChanged;
};

// The row of tabs over the pages: one cell per tab, all of one width, the selected one
// underlined. A click on a cell selects it; selecting in code does not report.
class ZTTabStrip final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    static constexpr int kIndicatorHeight = 2;

    explicit ZTTabStrip(QWidget *parent = nullptr);

    // Puts these cells in this order; cells not listed any more are deleted by the caller.
    void setCells(const QList<QWidget *> &cells);
    QList<QWidget *> cells() const { return m_cells; }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);

Q_SIGNALS:
    // A cell was clicked.
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *m_row;
    QList<QWidget *> m_cells;
    int m_index = 0;
};

// A tab bar over a stack of pages. New settings update the shown tree in place: a page already
// shown (by id) keeps its widgets, new ones are added, gone ones removed; the tree is never
// built anew. The selected index is a small controller: with the page count unchanged a new
// initial index jumps to it and reports the change as a tap would; with another count the
// controller starts over at the initial index and reports nothing.
class ZTTabbedPages final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTabbedPages")

    struct Params
    {
        bool showTabs = true;
        QList<std::shared_ptr<ZTTabPage>> pages = {};
        int initialIndex = 0;
        std::function<void(int)> onChanged = {};
        // What the captions of application tabs follow (the container's context, which
        // outlives its pages); none: an empty one.
        const ZTComponentContext *context = nullptr;
    };

    explicit ZTTabbedPages(Params params, QWidget *parent = nullptr);
    ~ZTTabbedPages() override;

    void setParams(Params params);

    // The controller's index; the page the stack shows.
    int index() const { return m_index; }
    int count() const { return static_cast<int>(m_pages.size()); }
    // The tab strip's area: hidden with one page or with show tabs off.
    QWidget *tabBarArea() const;
    ZTTabStrip *tabStrip() const { return m_strip; }
    // The page holder and the tab of a page by its id, or nullptr.
    QWidget *pageView(const QString &id) const;
    QWidget *tabView(const QString &id) const;
    QWidget *currentPageView() const;

    // The title colour of a plain page's tab, from the form's validation report and history
    // diff of the section `tag`; the plain near-black or near-white when neither names it.
    static QColor tabLabelColor(bool darkTheme, const std::optional<JsonMap> &report,
                                const std::optional<JsonList> &diff,
                                const std::optional<QString> &tag);
    static QColor backgroundColor();

    // Selects as a tap on the tab would (moves and reports).
    void navigateTo(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Shown
    {
        std::shared_ptr<ZTTabPage> page;
        QPointer<QWidget> tab;
        QPointer<QWidget> holder;
    };

    void apply(const Params &params, bool first);
    void showIndex();
    void onTabChanged();
    void applyBackground();

    bool m_showTabs = true;
    std::function<void(int)> m_onChanged;
    QList<Shown> m_pages;
    int m_index = 0;
    QVBoxLayout *m_column = nullptr;
    ZTFocusGroup *m_barArea = nullptr;
    ZTTabStrip *m_strip = nullptr;
    QWidget *m_body = nullptr;
    QStackedLayout *m_stack = nullptr;
};

} // namespace zt
