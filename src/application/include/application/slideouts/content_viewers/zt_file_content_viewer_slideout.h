#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/services/content_viewer_service.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

class QLabel;
class QStackedLayout;

namespace zt {

class IContentViewerService;
class FilesStore;
class MetadataDefinitionsStore;
class ZTCloseButton;
class ZTEventBus;
class ZTExpandContractSlideoutButton;
class ZTApplicationCaption;
class ZTScaffoldModel;
class ZTSlideout;
class ZTUserInfoModel;

// What one member of the content viewer family is.
struct ZTContentViewerMember
{
    QString kind;             // "txt", "code", ...
    const Logger *logger;     // named after the member's class
    bool scroll = false;      // the slideout scrolls the body
    bool padding = false;     // the slideout pads the body
    bool expandButton = true; // offered unless the launch asks for full width
    // A layout template shows its own stored file before its linked thumbnail file.
    bool templateOwnFileFirst = false;
};

// The frame of the eleven content viewers: the launch parameters and the payload file, the
// resolution of the file to show (the file, its linked thumbnail file or the file it belongs
// to), the slideout with its caption "File '<name>'", expand/contract and close buttons, and the
// life cycle: a load is scheduled as a task of its own when the viewer is built; the latest
// load wins, and nothing lands after the viewer is gone. A member builds its
// body and loads its content in update(). A load that leaves nothing to show says so ("Could
// not load the file", or "File too large to show (over 10 MB)") in place of the body.
class ZTFileContentViewerSlideout : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ~ZTFileContentViewerSlideout() override;

    const ZTContentViewerMember &member() const { return m_member; }
    const std::optional<QString> &key() const { return m_key; }
    const std::optional<JsonMap> &parameters() const { return m_parameters; }
    const ZTApplicationInfo &applicationInfo() const { return m_applicationInfo; }

    // The file the launch names, as the files store holds it now.
    CorvaneFile getPayload() const;
    // "File '<name>'" of the payload file at the time it is asked.
    std::function<QString()> caption(QWidget *context) const override;

    ZTSlideout *slideout() const { return m_slideout; }
    ZTExpandContractSlideoutButton *expandButton() const { return m_expand; }
    ZTCloseButton *closeButton() const { return m_close; }
    // The notice shown in place of the body, empty when the body shows.
    QString notice() const;
    // The file the latest resolution chose, none before or when there is none.
    const std::optional<CorvaneFile> &shownFile() const { return m_shownFile; }
    // How many loads were started.
    quint64 loadCount() const { return m_load.generation(); }

    // The footer's buttons.
    void onCloseClick();
    void onExpandContractClick();

Q_SIGNALS:
    // A load ended: content, a notice or nothing new.
    void loadFinished();

protected:
    ZTFileContentViewerSlideout(const ZTComponentContext &context, ZTContentViewerMember member,
                                std::optional<QString> key, std::optional<JsonMap> parameters,
                                QWidget *parent);

    // Called once by the member's constructor with its body, and what the footer holds between
    // its expand and close buttons (centred), if anything.
    void setBody(QWidget *body, QWidget *footerCentre = nullptr);
    // A load's ticket: after each await a step goes on only while it is current (the viewer
    // lives and no later load began).
    using Ticket = ZTLatestLoad::Ticket;

    // Loads the content of the resolved file; runs within the load of `ticket`.
    virtual QCoro::Task<> update(CorvaneFile file, Ticket ticket) = 0;

    const ZTComponentContext &context() const { return m_context; }
    // The root scope's, outliving the viewer.
    IContentViewerService *viewerService() const { return m_context.services.contentViewers; }
    ZTEventBus *bus() const { return m_context.bus; }
    ZTUserInfoModel *userInfo() const { return m_context.userInfo; }
    std::optional<qint64> userCustomerId() const;
    // The file's content as text, or none (a notice is shown, and for a parent file the failure
    // reported).
    QCoro::Task<std::optional<QString>> loadText(CorvaneFile file, Ticket ticket);
    // Tells the outcome of a failed download in place of the body.
    void showFailure(const ZTViewerDownload &download);
    void showNotice(const QString &text);
    void showBody();
    // Whether content was ever shown: a later failure then keeps it.
    bool hasContent() const { return m_hasContent; }
    void finishLoad();
    const Logger &log() const { return *m_member.logger; }
    // The scaffold model above the viewer (the slideout area's copy), and its notifications.
    ZTScaffoldModel *scaffoldModel() const;
    virtual void onScaffoldChanged() {}

private:
    void readScaffold();
    void scheduleLoad();
    QCoro::Task<> doLoad(Ticket ticket);
    void followScaffold();

    ZTComponentContext m_context;
    ZTContentViewerMember m_member;
    std::optional<QString> m_key;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    QPointer<ZTScaffoldModel> m_scaffold;
    QMetaObject::Connection m_scaffoldConnection;
    ZTLatestLoad m_load{this, "content viewer load"};
    bool m_hasContent = false;
    bool m_reportsFailures = false;
    std::optional<CorvaneFile> m_shownFile;
    ZTSlideout *m_slideout = nullptr;
    ZTApplicationCaption *m_caption = nullptr;
    QWidget *m_bodyHost = nullptr;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_notice = nullptr;
    ZTExpandContractSlideoutButton *m_expand = nullptr;
    ZTCloseButton *m_close = nullptr;
};

} // namespace zt
