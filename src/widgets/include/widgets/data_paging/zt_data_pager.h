#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace zt {

class ZTFlatButton;
class ZTIconButton;
class ZTPagingModel;

// The row of page buttons of a list's toolbar: first, previous, the page numbers the paging
// model offers, next, last. It follows the paging model provided above it (or the one given)
// at every notification; it keeps no page of its own. Previous and next need at least three
// pages, first and last two.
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
    // The page buttons, in order; each is named "page_<n>_<current>".
    QList<ZTFlatButton *> pageButtons() const;
    ZTPagingModel *model() const { return m_model; }

private:
    void follow(ZTPagingModel *model);
    void refresh();
    void go(void (ZTPagingModel::*step)());

    bool m_given = false;
    QPointer<ZTPagingModel> m_model;
    QMetaObject::Connection m_connection;
    QHBoxLayout *m_row = nullptr;
    QHBoxLayout *m_pages = nullptr;
    ZTIconButton *m_first = nullptr;
    ZTIconButton *m_previous = nullptr;
    ZTIconButton *m_next = nullptr;
    ZTIconButton *m_last = nullptr;
    QList<QPointer<ZTFlatButton>> m_pageButtons;
    // What the page buttons were made for.
    struct Shown
    {
        QList<int> numbers;
        int current = 0;
        bool emptyPage = true;
    };
    std::optional<Shown> m_shown;
};

} // namespace zt
