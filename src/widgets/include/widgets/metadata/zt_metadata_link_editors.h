#pragma once

#include "widgets/metadata/zt_metadata_editors.h"

#include <QList>
#include <QPointer>

class QHBoxLayout;

namespace zt {

class ZTFileContentIcon;
struct ZTFixedFolderSelectOptions;

// The editors of the link fields: the path of the current link (its viewer, made anew for
// every link), Clear while there is a link, and Browse, which opens the selection dialog.
// Clear and a chosen record report a change; Cancel in the dialog changes nothing and reports
// nothing. Disabled (the parameter, an inactive record or definition), the buttons are too.
class ZTMetadataLinkEditorBase : public ZTMetadataEditorBase
{
public:
    ~ZTMetadataLinkEditorBase() override;

    // The viewer of the current link, on a copy of the record that holds it.
    QWidget *pathViewer() const { return m_viewer; }
    ZTIconButton *clearButton() const { return m_clear; }
    ZTIconButton *browseButton() const { return m_browse; }

    QCoro::Task<> ON_Browse();
    void ON_Clear();

protected:
    ZTMetadataLinkEditorBase(QString key, MetadataEditorParameters parameters);
    virtual const Logger &editorLogger() const = 0;
    // Whether the current value links a record.
    virtual bool hasLink() const = 0;
    // The current value as the record copy of the viewer holds it.
    virtual FieldValue linkValue() const = 0;
    // The viewer of the copy's field, made by tag from that parameter map.
    virtual QWidget *makeViewer(const JsonMap &parameters) const = 0;
    // The dialog's answer taken as the value; false when it was cancelled.
    virtual QCoro::Task<bool> browse() = 0;
    virtual void clearLink() = 0;
    // Between the path and Clear; none by default.
    virtual QWidget *makeExtra() { return nullptr; }
    // Made by the final class's constructor and after every change of the value.
    void showLink();
    // A value set by the host: shown, and stored while the editor shows no control.
    void takeSetValue(const FieldValue &value);

private:
    QHBoxLayout *m_row = nullptr;
    QPointer<QWidget> m_viewer;
    QPointer<QWidget> m_extra;
    ZTIconButton *m_clear = nullptr;
    ZTIconButton *m_browse = nullptr;
};

// A file, template or folder link: the linked id, -1 (the template: none) without a link. The
// file and template editors open the file selection dialog (the file link in its "folderLink"
// start folder) and show the content icon when the definition's own field
// "withFileContentViewer" is set; for a customer record the dialog lists that customer's
// folders and files. The folder editor opens the folder selection dialog.
class ZTMetadataRecordLinkEditor : public ZTMetadataLinkEditorBase
{
public:
    enum class Kind { file, pdflibBlocksTemplate, folder };

    FieldValue getValue() const override;
    // The value's text read as a whole number; -1 when it is none.
    void setValue(const FieldValue &value) override;

    Kind kind() const { return m_kind; }
    qint64 link() const { return m_link; }
    // The folder the file dialog starts in; -1 for none.
    qint64 firstFolder() const { return m_firstFolder; }
    // None without "withFileContentViewer" and for the folder link.
    ZTFileContentIcon *contentIcon() const;

    // The content icon's press: the linked file's stored content in its content viewer, or the
    // content of the file it belongs to; the error "Physical file '<name>' does not exist"
    // when there is none.
    QCoro::Task<> ON_FileContentClick();

protected:
    ZTMetadataRecordLinkEditor(Kind kind, QString key, MetadataEditorParameters parameters);
    bool hasLink() const override { return m_link > 0; }
    FieldValue linkValue() const override { return m_link; }
    QWidget *makeViewer(const JsonMap &parameters) const override;
    QCoro::Task<bool> browse() override;
    void clearLink() override { m_link = -1; }
    QWidget *makeExtra() override;

private:
    // The link the dialog preselects: the current one, else the "defaultValue" read as a whole
    // number (-1 when it is none).
    qint64 preselected() const;

    Kind m_kind;
    qint64 m_link = -1;
    qint64 m_firstFolder = -1;
    QPointer<QWidget> m_contentIcon; // a ZTFileContentIcon
};

// The shop's folder fields (a trunk's folder, a user item's folder): a folder link whose value
// is the folder's id, and none (never -1) without a folder.
class ZTMetadataShopFolderLinkEditor : public ZTMetadataRecordLinkEditor
{
public:
    FieldValue getValue() const override { return link() > 0 ? FieldValue(link()) : FieldValue(); }

protected:
    using ZTMetadataRecordLinkEditor::ZTMetadataRecordLinkEditor;
};

#define ZT_METADATA_RECORD_LINK_EDITOR(Name, Base, EditorKind)                                     \
    class Name final : public Base                                                                 \
    {                                                                                              \
    public:                                                                                        \
        ZT_DECLARE_LOGGER(#Name)                                                                   \
        Name(QString key, MetadataEditorParameters parameters)                                     \
            : Base(EditorKind, std::move(key), std::move(parameters))                              \
        {                                                                                          \
            showLink();                                                                            \
        }                                                                                          \
                                                                                                   \
    protected:                                                                                     \
        const Logger &editorLogger() const override { return logger(); }                           \
    };

ZT_METADATA_RECORD_LINK_EDITOR(ZTMetadataEditorFileLink, ZTMetadataRecordLinkEditor, Kind::file)
ZT_METADATA_RECORD_LINK_EDITOR(ZTMetadataEditorPdflibBlocksTemplateLink, ZTMetadataRecordLinkEditor,
                               Kind::pdflibBlocksTemplate)
ZT_METADATA_RECORD_LINK_EDITOR(ZTMetadataEditorFolderLink, ZTMetadataRecordLinkEditor, Kind::folder)
ZT_METADATA_RECORD_LINK_EDITOR(ZTMetadataEditorShopTrunkOrderButton, ZTMetadataShopFolderLinkEditor,
                               Kind::folder)
ZT_METADATA_RECORD_LINK_EDITOR(ZTMetadataEditorShopUserItemOrderButton,
                               ZTMetadataShopFolderLinkEditor, Kind::folder)

#undef ZT_METADATA_RECORD_LINK_EDITOR

// A store-data link or list: the linked ids (0 or the empty list: none), chosen in the
// customer's store-data folder ("name", the region, the branch name and the address shown). A
// user whose own record holds a region (not "--" or "n_v_t"), and who does not act for
// another customer, sees that region's records only. Browse creates nothing: without the
// folder it reports "No DNA folder found" and opens no dialog. With the parameter "disabled"
// the editor is the ids' text alone.
class ZTMetadataDnaLinkEditorBase : public ZTMetadataLinkEditorBase
{
public:
    // The region the dialog keeps to; empty: all records.
    const QString &fixedRegion() const { return m_region; }
    // The folder the last Browse found; none before.
    std::optional<qint64> dnaFolderId() const { return m_dnaFolderId; }
    // The text of the "disabled" form; none while the editor shows its row.
    ZTText *disabledText() const { return m_disabledText; }

protected:
    ZTMetadataDnaLinkEditorBase(QString key, MetadataEditorParameters parameters);
    bool event(QEvent *event) override;
    // The ids' text of the "disabled" form.
    virtual QString idsText() const = 0;
    // The dialog with the folder, the fields and the region filter.
    virtual QCoro::Task<bool> pick(ZTFixedFolderSelectOptions options) = 0;
    QCoro::Task<bool> browse() override;
    // The "disabled" form or the row.
    void showDnaLink();

private:
    void readRegion();

    QString m_region;
    std::optional<qint64> m_dnaFolderId;
    ZTText *m_disabledText = nullptr;
    bool m_regionRead = false;
};

class ZTMetadataEditorDnaLink final : public ZTMetadataDnaLinkEditorBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorDnaLink")
    ZTMetadataEditorDnaLink(QString key, MetadataEditorParameters parameters);

    // The id above 0, else none.
    FieldValue getValue() const override;
    // The value's text by the text-to-integer rule (0: none).
    void setValue(const FieldValue &value) override;
    qint64 link() const { return m_link; }

protected:
    const Logger &editorLogger() const override { return logger(); }
    bool hasLink() const override { return m_link > 0; }
    FieldValue linkValue() const override { return m_link; }
    QWidget *makeViewer(const JsonMap &parameters) const override;
    void clearLink() override { m_link = 0; }
    QString idsText() const override { return QString::number(m_link); }
    QCoro::Task<bool> pick(ZTFixedFolderSelectOptions options) override;

private:
    qint64 m_link = 0;
};

class ZTMetadataEditorDnaLinks final : public ZTMetadataDnaLinkEditorBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorDnaLinks")
    ZTMetadataEditorDnaLinks(QString key, MetadataEditorParameters parameters);

    // The ids, possibly none.
    FieldValue getValue() const override { return m_links; }
    // The integer items of a list (a JSON list text, a number: see ZTLinkPaths::dnaLinksValue).
    void setValue(const FieldValue &value) override;
    const QList<qint64> &links() const { return m_links; }

protected:
    const Logger &editorLogger() const override { return logger(); }
    bool hasLink() const override { return !m_links.isEmpty(); }
    FieldValue linkValue() const override { return m_links; }
    QWidget *makeViewer(const JsonMap &parameters) const override;
    void clearLink() override { m_links.clear(); }
    QString idsText() const override;
    QCoro::Task<bool> pick(ZTFixedFolderSelectOptions options) override;

private:
    QList<qint64> m_links;
};

} // namespace zt
