#pragma once

#include "core/composition/zt_component_context.h"
#include "core/history/zt_history_navigation.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace zt {

class ZTFlippedHorizontal;
class ZTIconButton;
class ZTTooltip;

// The row that steps through a file's stored versions: oldest, older, "Version:  v<n>,
// Current" (or when the version was stored, in local time), newer, newest, and the content icon
// that opens the version shown in the content viewer application once the server says its
// content exists. Shown only while the server counts versions. The navigation is the owner's.
class ZTHistoryNavigator final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTHistoryNavigator")

    ZTHistoryNavigator(const ZTComponentContext &context, ZTHistoryNavigation *navigation,
                       QString componentTag, QWidget *parent = nullptr);

    ZTHistoryNavigation *navigation() const { return m_navigation; }
    ZTIconButton *oldestButton() const { return m_oldest; }
    ZTFlippedHorizontal *olderButton() const { return m_older; }
    ZTIconButton *newerButton() const { return m_newer; }
    ZTIconButton *newestButton() const { return m_newest; }
    // "Version:  v<n>, Current".
    QString versionText() const;
    void onFileContentClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void launch(bool exists, const QString &payload);

    ZTComponentContext m_context;
    QPointer<ZTHistoryNavigation> m_navigation;
    QString m_componentTag;
    ZTIconButton *m_oldest = nullptr;
    ZTFlippedHorizontal *m_older = nullptr;
    ZTIconButton *m_newer = nullptr;
    ZTIconButton *m_newest = nullptr;
    QLabel *m_label = nullptr;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_content = nullptr;
    qint64 m_contentId = -1;
};

// Four badges counting a report's operations by kind (added, removed, changed, other), each with
// a tooltip naming the count and the fields with their values. No report, no badges.
class ZTHistoryLegend final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTHistoryLegend(const ZTComponentContext &context,
                             std::optional<JsonList> report = std::nullopt,
                             QWidget *parent = nullptr);

    void setReport(std::optional<JsonList> report);
    // The badges shown, in order, and their tooltips' texts.
    QList<ZTTooltip *> badges() const;
    QString badgeTooltip(int group) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    ZTComponentContext m_context;
    std::optional<JsonList> m_report;
    QHBoxLayout *m_row = nullptr;
    QList<ZTTooltip *> m_badges;
};

} // namespace zt
