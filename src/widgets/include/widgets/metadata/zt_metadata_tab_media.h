#pragma once

#include "core/composition/zt_component_context.h"
#include "core/file_system/zt_metadata_tab_media_state.h"
#include "core/lists/zt_list_filtering_model.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zt {

class ZTDropdown;
class ZTRecordListWidget;

// The media tab of a store record, drawn from its state: under a top border the menu (an
// icon dropdown of the state's options) and "Files", then the tiles of the media folder's
// files, or "No media folder yet" while the record has none. It is the state's port: the
// questions and the upload dialog open over its window.
class ZTMetadataTabMedia final : public QWidget, public IMetadataTabMediaPort
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataTabMedia")

    ZTMetadataTabMedia(const ZTComponentContext &context, ZTMetadataTabMediaServices services,
                       std::optional<CorvaneFolder> folder, bool readOnly,
                       QWidget *parent = nullptr);
    ~ZTMetadataTabMedia() override;

    ZTMetadataTabMediaState &state() { return *m_state; }
    ZTDropdown *menu() const { return m_menu; }
    // Null until there is a media folder.
    ZTRecordListWidget *list() const { return m_list; }
    QLabel *noFolderLabel() const { return m_noFolder; }
    bool showsList() const;

    QCoro::Task<bool> ask(ZTFlowQuestion question) override;
    QCoro::Task<std::optional<bool>> openUpload(qint64 folderId) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void showTexts();
    void showMenu();
    void showFolder();

    // The list reads its filter slots here, not those of a list around the tab.
    ZTListFilteringModel<CorvaneFile> m_filtering;
    ZTComponentContext m_context;
    ZTMetadataTabMediaState *m_state = nullptr;
    ZTDropdown *m_menu = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_listHolder = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_noFolder = nullptr;
};

} // namespace zt
