#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_link_paths.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

namespace zt {

class SimpleCaching;

// The viewers of the link fields: the path of the linked record, resolved once per field text.
// Until it is known the field's text shows ("--" for none; a store-data link "--"); an answer
// that comes after the viewer went, or after its field text changed, is not shown, but the
// shared cache entry ("<class>_<id>" of the shown record) is still written.
class ZTMetadataLinkViewerBase : public ZTMetadataRenderedViewer
{
public:
    // The text shown now: the field's text, then the resolved path.
    const QString &shownValue() const { return m_value; }
    // The field's text as the viewer compares it.
    QString fieldText() const;

protected:
    ZTMetadataLinkViewerBase(QString key, MetadataViewerParameters parameters);
    bool event(QEvent *event) override;
    // A new field text (also the first): shown as it is; true when it changed.
    bool takeFieldText();
    // Starts the resolution of the current field text once the viewer is placed.
    void resolveWhenPlaced();
    // The resolution of one field text; the generation tells a later one apart.
    virtual QCoro::Task<> resolve(QString text, quint64 generation) = 0;
    // Takes a resolved path: into the shared cache, then shown when still current.
    void accept(const QString &path, quint64 generation, SimpleCaching *cache);
    quint64 generation() const { return m_generation; }
    void setShown(QString value) { m_value = std::move(value); }

private:
    void start();

    QString m_value;
    QString m_fieldText;
    quint64 m_generation = 0;
    bool m_placed = false;
    bool m_pending = false;
};

// A file, template or folder link: the path from the server's stack of the linked record (one
// call per field text), in the form with the download button when "downloadAllowed" is set;
// every other view type shows the path alone. Not shown in the shop.
class ZTMetadataLinkPathViewer : public ZTMetadataLinkViewerBase
{
public:
    static bool hasComponentForViewType(ViewType viewType) { return viewType != ViewType::shop; }
    ZTLinkKind kind() const { return m_kind; }

protected:
    ZTMetadataLinkPathViewer(QString key, MetadataViewerParameters parameters, ZTLinkKind kind);
    QWidget *render() override;
    QCoro::Task<> resolve(QString text, quint64 generation) override;

private:
    ZTLinkKind m_kind;
};

#define ZT_METADATA_LINK_VIEWER(Name)                                                              \
    class Name final : public ZTMetadataLinkPathViewer                                             \
    {                                                                                              \
    public:                                                                                        \
        ZT_METADATA_VIEWER_MEMBERS(Name)                                                           \
    };

ZT_METADATA_LINK_VIEWER(ZTMetadataViewerFileLink)
ZT_METADATA_LINK_VIEWER(ZTMetadataViewerPdflibBlocksTemplateLink)
ZT_METADATA_LINK_VIEWER(ZTMetadataViewerFolderLink)

#undef ZT_METADATA_LINK_VIEWER

// A store-data link: the linked file's path and branch name, from the files and folders
// caches when they hold the file and its folders, else from the server's stack (once per field
// text). Greyed when the cached linked file is inactive. A table item shows the file's name.
class ZTMetadataViewerDnaLink final : public ZTMetadataLinkViewerBase
{
public:
    ZTMetadataViewerDnaLink(QString key, MetadataViewerParameters parameters,
                            bool tableItem = false);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);
    bool tableItem() const { return m_tableItem; }
    bool linkedActive() const { return m_active; }

protected:
    QWidget *render() override;
    QCoro::Task<> resolve(QString text, quint64 generation) override;

private:
    bool m_tableItem;
    bool m_active = true;
};

// A store-data list: one store-data link viewer per linked item (in a row separated by ", " in
// the table, else a column); other items as their text; "--" for no list.
class ZTMetadataViewerDnaLinks final : public ZTMetadataRenderedViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerDnaLinks)

protected:
    QWidget *render() override;
};

} // namespace zt
