#pragma once

#include "core/composition/zt_component_context.h"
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
// for several branches. The model is made with the container, from its context (none without the
// services it needs), and is owned by the container's own scope. Both children are made anew on
// each change of the user's branch files (the revision).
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
    using MakeModel =
        std::function<ZTConditionalDnaLinkModel *(ZTProvider &scope, const ZTComponentContext &)>;
    ZTConditionalDnaLinkContainer(const ZTComponentContext &context, Builder child,
                                  Builder multipleLinksChild, const MakeModel &make,
                                  QWidget *parent);

private:
    void follow();

    Builder m_child;
    Builder m_multiple;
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
    ZTConditionalDnaLinkUser(const ZTComponentContext &context, Builder child,
                             Builder multipleLinksChild, QWidget *parent = nullptr);
    ZTConditionalDnaLinkUserModel *userModel() const;
};

// For campaign managers.
class ZTConditionalDnaLinkManager final : public ZTConditionalDnaLinkContainer
{
public:
    ZTConditionalDnaLinkManager(const ZTComponentContext &context, Builder child,
                                Builder multipleLinksChild, QWidget *parent = nullptr);
    ZTConditionalDnaLinkManagerModel *managerModel() const;
};

// The user's active branch, read-only, or a drop-down of his branches (the active one offered
// but disabled, "Select shop DNA"); the manager's adds a clear button. The branch list is asked
// once per selector, as it is made; nothing shows without a user record.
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
    ZTConditionalDnaLinkSelector(const ZTComponentContext &context, bool manager, QWidget *parent);
    ZTUserInfoModel *userInfo() const { return m_userInfo; }
    const ZTComponentContext &context() const { return m_context; }

private:
    QCoro::Task<> loadIds();
    void build();
    QWidget *activeViewer(std::optional<qint64> id) const;
    QWidget *choices();

    ZTComponentContext m_context;
    bool m_manager;
    QPointer<ZTUserInfoModel> m_userInfo;
    std::optional<QList<qint64>> m_ids;
    QVBoxLayout *m_layout = nullptr;
    ZTConditionalDnaLinkContainer *m_container = nullptr;
    QPointer<ZTDropdown> m_dropdown;
    QPointer<ZTIconButton> m_clear;
};

class ZTConditionalDnaLinkSelectorUser final : public ZTConditionalDnaLinkSelector
{
public:
    explicit ZTConditionalDnaLinkSelectorUser(const ZTComponentContext &context,
                                              QWidget *parent = nullptr);
    QCoro::Task<> ON_DnaLinkSelected(qint64 id) override;
};

class ZTConditionalDnaLinkSelectorManager final : public ZTConditionalDnaLinkSelector
{
public:
    explicit ZTConditionalDnaLinkSelectorManager(const ZTComponentContext &context,
                                                 QWidget *parent = nullptr);
    QCoro::Task<> ON_DnaLinkSelected(qint64 id) override;
    QCoro::Task<> ON_ClearSelection();
};

} // namespace zt
