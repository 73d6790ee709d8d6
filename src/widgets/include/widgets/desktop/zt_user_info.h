#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace zt {

class ZTLabel;
class ZTTooltip;
class ZTUserInfoModel;

// Who is signed in: the account's user name and, below it, the user groups he acts in (the
// first one with ", ..." when there are more, all of them in the tooltip). Follows the
// user-info model above it; without one it shows "--". The lines are built once and read
// their texts again whenever the model notifies. Under a bar that names its text colour
// (kInheritedTextColor) the texts take that colour.
class ZTUserInfo final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserInfo")

    static constexpr int kGroupsFontSize = 11;

    // The registry's constructor: the parameters are ignored.
    static ZTComponentConstructor create;

    explicit ZTUserInfo(const ZTComponentContext &context, QWidget *parent = nullptr);

    // The user name, "--" without one.
    static QString nameText(const ZTUserInfoModel *model);
    // Nothing, the one group, or the first group followed by ", ...".
    static QString groupsText(const QStringList &groups);
    // Every group joined by ", " when there are two or more, else nothing (no tooltip).
    static QString groupsTooltipText(const QStringList &groups);

    ZTLabel *nameLabel() const { return m_name; }
    ZTLabel *groupsLabel() const { return m_groups; }
    ZTTooltip *groupsTooltip() const { return m_tooltip; }

protected:
    bool event(QEvent *event) override;

private:
    void ON_UserInfoChanged();
    QStringList groups() const;
    void styleTexts();

    QPointer<ZTUserInfoModel> m_model;
    ZTLabel *m_name;
    ZTLabel *m_groups;
    ZTTooltip *m_tooltip;
};

} // namespace zt
