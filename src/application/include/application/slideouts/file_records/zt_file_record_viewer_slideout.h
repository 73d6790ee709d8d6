#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;

#include <optional>

namespace zt {

class ZTCloseButton;
class ZTEventBus;
class ZTFileRecordTabs;
class ZTHistoryLegend;
class ZTHistoryNavigation;
class ZTHistoryNavigator;
class ZTMetadataContainer;
class ZTSlideout;

// "zt-file-record-viewer-slideout": one file record read-only, its fields as the form the
// metadata container makes of it (a store record as tabs, with the application's labels; its
// active flag, name and sort key always among them), the file's name as caption and Close. It
// shows the files store's copy of the launched file, and the launch's own record when the store
// holds none; a newer stored version replaces the one shown. A file that keeps its history has
// the navigator through its stored versions and the legend of what changed in the footer; the
// labels of the changed fields are coloured. The form is tabbed only for a file directly in a
// tab folder (a spinner and Close disabled while its root folder is looked up); the tabs' media
// are read-only when the launch's push value says {"readOnly": true}.
class ZTFileRecordViewerSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordViewerSlideout")

    static ZTComponentConstructor create;

    std::function<QString()> caption(QWidget *context) const override;

    const CorvaneFile &file() const { return m_file; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTSlideout *slideout() const { return m_slideout; }
    ZTCloseButton *closeButton() const { return m_close; }
    ZTHistoryNavigator *navigator() const { return m_navigator; }
    ZTHistoryLegend *legend() const { return m_legend; }
    const std::optional<JsonList> &historyReport() const { return m_report; }
    const ZTFileRecordTabs *tabs() const { return m_tabs; }
    bool isReadOnly() const { return m_readOnly; }
    void onCloseClick();

private:
    ZTFileRecordViewerSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               QWidget *parent);
    void readDependencies();
    void showFile();
    void showHistory();
    CorvaneFile withViewerFields(CorvaneFile file) const;
    void onStoreChanged();
    void onHistoryInfo(const CorvaneFile &record, const JsonList &report);
    void showLookup();

    ZTComponentContext m_context;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    CorvaneFile m_file;
    std::optional<JsonList> m_report;
    QPointer<ZTEventBus> m_bus;
    ZTSubscription m_listening;
    QWidget *m_historyRow = nullptr;
    ZTHistoryNavigation *m_navigation = nullptr;
    ZTHistoryNavigator *m_navigator = nullptr;
    ZTHistoryLegend *m_legend = nullptr;
    ZTMetadataContainer *m_container = nullptr;
    ZTSlideout *m_slideout = nullptr;
    ZTCloseButton *m_close = nullptr;
    ZTFileRecordTabs *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QScrollArea *m_frame = nullptr;
    bool m_readOnly = false;
};

} // namespace zt
