#pragma once

#include "widgets/metadata/zt_metadata_frames.h"

#include "pkg_core_ui/zt_interfaces.h"

#include <QList>
#include <QString>

namespace zt {

class FilesStore;
class FoldersStore;
class IMetadataDefinitionLookup;
class UsersStore;
class ZTComponentRegistrar;
class ZTRecordCellStates;
class ZTMetadataTypeRegistrations;

// What a cell face reads besides its parameters: the users store's cache (none: no user is
// known), the table that asked, for the faces of the components a face stands for, the
// definitions the renderer's settings name (none: no definition is known), the files and folders
// caches and the list's cell states (the link paths it asked; none: what the caches hold is all
// a link path shows).
struct ZTMetadataCellContext
{
    const UsersStore *users = nullptr;
    const ZTMetadataTypeRegistrations *registrations = nullptr;
    const IMetadataDefinitionLookup *definitions = nullptr;
    const FilesStore *files = nullptr;
    const FoldersStore *folders = nullptr;
    const ZTRecordCellStates *states = nullptr;
};
using ZTMetadataCellFace =
    std::function<ZTMetadataCell(const MetadataViewerParameters &, const ZTMetadataCellContext &)>;

// How one metadata type plugs in: its viewer and editor constructors and its cell face, once.
// A row names its input type (the tags then come from InputTypes or SystemTypes), or, for the
// components no descriptor names, its tags itself. An empty constructor is pending: the tag
// then has no component and the renderer shows the placeholder.
struct ZTMetadataTypeRegistration
{
    QString inputType = {};
    IWidgetFactory::Constructor viewer = {};
    IWidgetFactory::Constructor editor = {};
    ZTMetadataCellFace cell = {};
    QString viewerTag = {}; // by-tag rows only
    QString editorTag = {}; // by-tag rows only
};

// The table of the metadata types' registrations. The client's one (instance()) has a row for
// each of the 40 types and the four components by tag; tests make their own.
class ZTMetadataTypeRegistrations final
{
public:
    static const ZTMetadataTypeRegistrations &instance();
    explicit ZTMetadataTypeRegistrations(QList<ZTMetadataTypeRegistration> rows);

    // The viewer and editor tags of a row, from its descriptor or its own.
    static QString viewerTagOf(const ZTMetadataTypeRegistration &row);
    static QString editorTagOf(const ZTMetadataTypeRegistration &row);

    // Adds every tag that has a constructor; a tag two rows share is added once, by the first.
    void registerComponents(ZTComponentRegistrar &registrar) const;
    // What a list's cell shows for a field of that viewer tag: the row's cell face, else the
    // plain value. The face is handed this table.
    ZTMetadataCell cell(const QString &viewerTag, const MetadataViewerParameters &parameters,
                        ZTMetadataCellContext context = {}) const;
    bool hasCell(const QString &viewerTag) const;
    const QList<ZTMetadataTypeRegistration> &rows() const { return m_rows; }
    // Whether the client has an editor for values of that input type.
    bool hasEditor(const QString &inputType) const;

private:
    const ZTMetadataTypeRegistration *faceRow(const QString &viewerTag) const;

    QList<ZTMetadataTypeRegistration> m_rows;
};

// The metadata viewers and editors of the client, for the component registry.
void registerMetadataComponents(ZTComponentRegistrar &registrar);

} // namespace zt
