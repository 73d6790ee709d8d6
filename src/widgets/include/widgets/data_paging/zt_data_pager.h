#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace zt {

class ZTIconButton;
class ZTPagingModel;

namespace data_pager {
class PageRow;
}

// The row of page buttons of a list's toolbar: first, previous, the page numbers the paging
// model offers, next, last. It follows the paging model provided above it (or the one given)
// at every notification; it keeps no page of its own. Previous and next need at least three
// pages, first and last two. The page numbers are one painted row that draws each as a flat
// text button would: a toolbar opens with a widget where it had four for each number.
class ZTDataPager final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDataPager")

    // Without a model it reads the one provided above it wherever it is placed.
    explicit ZTDataPager(QWidget *parent = nullptr, ZTPagingModel *model = nullptr);

    ZTIconButton *firstButton() const { return m_first; }
    ZTIconButton *previousButton() const { return m_previous; }
    ZTIconButton *nextButton() const { return m_next; }
    ZTIconButton *lastButton() const { return m_last; }
    // One page number as the row shows it.
    struct Page
    {
        int page = 0;
        QString label;
        bool current = false;
        bool enabled = false;
        bool operator==(const Page &) const = default;
    };
    QList<Page> pages() const;
    // Where the page at `index` of pages() lies in the pager, as a click would find it.
    QRect pageBox(int index) const;
    // How often the page numbers were laid out anew.
    int pageRowsMade() const { return m_pageRowsMade; }
    ZTPagingModel *model() const { return m_model; }

private:
    void follow(ZTPagingModel *model);
    void refresh();
    void go(void (ZTPagingModel::*step)());

    bool m_given = false;
    QPointer<ZTPagingModel> m_model;
    QMetaObject::Connection m_connection;
    QHBoxLayout *m_row = nullptr;
    ZTIconButton *m_first = nullptr;
    ZTIconButton *m_previous = nullptr;
    ZTIconButton *m_next = nullptr;
    ZTIconButton *m_last = nullptr;
    data_pager::PageRow *m_pages = nullptr;
    int m_pageRowsMade = 0;
    // What the page numbers were laid out for.
    struct Shown
    {
        QList<int> numbers;
        int current = 0;
        bool emptyPage = true;
    };
    std::optional<Shown> m_shown;
};

} // namespace zt
