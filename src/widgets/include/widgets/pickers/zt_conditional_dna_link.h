#pragma once

#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

namespace zt {

class ZTProvider;

// Shows `child`, or `multipleLinksChild` while its model finds the signed-in campaign user acting
// for several branches. The model is made when the container is first placed, from what the
// tree provides, and is owned by the container's own scope, where its children find it. Both
// children are made anew on each change of the user's branch files (the revision).
class ZTConditionalDnaLinkContainer : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;
    ~ZTConditionalDnaLinkContainer() override;

    ZTConditionalDnaLinkModel *model() const { return m_model; }
    QWidget *shown() const { return m_shown; }
    bool showsMultipleLinksChild() const { return m_showsMultiple; }
    // Makes the shown child again (a new user record to show, say).
    void refresh();

protected:
    using MakeModel = std::function<ZTConditionalDnaLinkModel *(ZTProvider &scope)>;
    ZTConditionalDnaLinkContainer(Builder child, Builder multipleLinksChild, MakeModel make,
                                  QWidget *parent);

private:
    void follow();

    Builder m_child;
    Builder m_multiple;
    MakeModel m_make;
    ZTProvider *m_scope = nullptr;
    QPointer<ZTConditionalDnaLinkModel> m_model;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_shown;
    bool m_showsMultiple = false;
    int m_revision = -1;
};

// For campaign users who are no managers.
class ZTConditionalDnaLinkUser final : public ZTConditionalDnaLinkContainer
{
public:
    ZTConditionalDnaLinkUser(Builder child, Builder multipleLinksChild, QWidget *parent = nullptr);
    ZTConditionalDnaLinkUserModel *userModel() const;
};

// For campaign managers.
class ZTConditionalDnaLinkManager final : public ZTConditionalDnaLinkContainer
{
public:
    ZTConditionalDnaLinkManager(Builder child, Builder multipleLinksChild,
                                QWidget *parent = nullptr);
    ZTConditionalDnaLinkManagerModel *managerModel() const;
};

// The user's active branch, read-only, or a drop-down of his branches (the active one offered
// but disabled, "Select shop DNA"); the manager's adds a clear button. The branch list is asked
// once per selector, when first placed; nothing shows without a user record.
class ZTConditionalDnaLinkSelector : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTConditionalDnaLinkSelector")
    ~ZTConditionalDnaLinkSelector() override;

    ZTConditionalDnaLinkContainer *container() const { return m_container; }
    ZTDropdown *dropdown() const { return m_dropdown; }
    ZTIconButton *clearButton() const { return m_clear; }
    const std::optional<QList<qint64>> &ids() const { return m_ids; }

    virtual QCoro::Task<> ON_DnaLinkSelected(qint64 id) = 0;

protected:
    explicit ZTConditionalDnaLinkSelector(bool manager, QWidget *parent);
    ZTUserInfoModel *userInfo() const { return m_userInfo; }

private:
    QCoro::Task<> loadIds();
    void build();
    QWidget *activeViewer(std::optional<qint64> id) const;
    QWidget *choices();

    bool m_manager;
    QPointer<ZTUserInfoModel> m_userInfo;
    std::optional<QList<qint64>> m_ids;
    bool m_started = false;
    QVBoxLayout *m_layout = nullptr;
    ZTConditionalDnaLinkContainer *m_container = nullptr;
    QPointer<ZTDropdown> m_dropdown;
    QPointer<ZTIconButton> m_clear;
};

class ZTConditionalDnaLinkSelectorUser final : public ZTConditionalDnaLinkSelector
{
public:
    explicit ZTConditionalDnaLinkSelectorUser(QWidget *parent = nullptr);
    QCoro::Task<> ON_DnaLinkSelected(qint64 id) override;
};

class ZTConditionalDnaLinkSelectorManager final : public ZTConditionalDnaLinkSelector
{
public:
    explicit ZTConditionalDnaLinkSelectorManager(QWidget *parent = nullptr);
    QCoro::Task<> ON_DnaLinkSelected(qint64 id) override;
    QCoro::Task<> ON_ClearSelection();
};

} // namespace zt
