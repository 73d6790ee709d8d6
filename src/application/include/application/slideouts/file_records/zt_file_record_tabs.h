#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QAbstractScrollArea;
class QBoxLayout;
class QWidget;

namespace zt {

class CorvaneFolder;
class FoldersStore;

// Whether a file's form shows in tabs, for the file editor and viewer: the root folder of the
// file's parent is looked up once (only when the application has label texts), its name goes
// to the form, and a file of a tab folder gets a form-field model of label and data widths of
// 299 in the host's scope and a full-width slideout. The lookup ends in every case (found, no
// folder, a failed call), and an answer after the host has gone does nothing.
class ZTFileRecordTabs final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordTabs")
    static constexpr double kTabbedWidth = 299.0;

    // directOnly: only a file directly in the tab folder is tabbed (the viewer).
    ZTFileRecordTabs(const ZTComponentContext &context, QWidget *host, bool directOnly);

    // Starts the lookup for a file in that parent folder, once, when the host is placed below a
    // folders store and an application with labels. False when no lookup started.
    bool start(std::optional<qint64> parentId);
    bool isLooking() const { return m_looking; }
    const QString &rootFolderName() const { return m_rootFolderName; }
    bool withTabs() const { return m_withTabs; }

    // The root folder above that folder; none when there is none or the call failed (logged).
    static QCoro::Task<std::shared_ptr<const CorvaneFolder>> rootOf(QPointer<FoldersStore> folders,
                                                                    qint64 parentId);

    // The tabs scroll their own pages: the frame around them stops scrolling and gives the form
    // the space below it.
    static void fitTabbedForm(QAbstractScrollArea *frame, QBoxLayout *column, QWidget *form);

Q_SIGNALS:
    // The lookup ended, whatever it found.
    void settled();

private:
    static QCoro::Task<> lookUp(QPointer<ZTFileRecordTabs> self, QPointer<FoldersStore> folders,
                                qint64 parentId);
    void finish(bool found, qint64 rootId, const QString &rootName);

    ZTComponentContext m_context;
    QWidget *m_host;
    bool m_directOnly;
    bool m_started = false;
    bool m_looking = false;
    std::optional<qint64> m_parentId;
    QString m_rootFolderName;
    bool m_withTabs = false;
};

} // namespace zt
