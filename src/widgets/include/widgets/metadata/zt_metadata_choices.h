#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_options.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>
#include <QTimer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

// The shown label of the combo box's value: the option's label in the locale of the tree, a
// stored value that names no active option as its label or its text, greyed. One form label in
// every view type, never hidden or upper-cased.
class ZTMetadataViewerComboBox final : public ZTMetadataRenderedViewer
{
public:
    ZTMetadataViewerComboBox(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);

protected:
    QWidget *render() override;
};

// The labels of the multi combo box's values, joined with ", "; kept values greyed as in the
// combo box viewer.
class ZTMetadataViewerMultiComboBox final : public ZTMetadataRenderedViewer
{
public:
    ZTMetadataViewerMultiComboBox(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);

protected:
    QWidget *render() override;
};

// A file's type ("--" when none), greyed by the parameter "disabled" alone, with the
// definition's help as tooltip. For "blocks" a long press saves the file's blocks archive, offered
// to administrators and users acting for another customer while nothing keeps the tree busy.
class ZTMetadataViewerFileType final : public ZTMetadataRenderedViewer
{
public:
    ZTMetadataViewerFileType(QString key, MetadataViewerParameters parameters);
    static ZTComponentConstructor create;
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &context);
    // The field's value, else the record's "fileType", else "defaultValue"; "--" for none.
    static QString valueText(const MetadataViewerParameters &parameters);

    // Whether the archive is offered now, as the last rendering decided.
    bool archiveOffered() const { return m_offered; }
    QCoro::Task<> ON_DownloadBlocksArchive();

protected:
    QWidget *render() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_press;
    QMetaObject::Connection m_busyChanges;
    bool m_offered = false;
};

// What the three choice editors share: one drop-down in a row, its face as wide as the form's
// data column less 44 (followed when the form's model changes), the labels in the locale of the
// tree, and the options loaded in a task after the editor is made (an editor gone by then loads
// nothing). Until then the drop-down is empty and shows "--".
class ZTMetadataChoiceEditor : public ZTMetadataEditorBase
{
public:
    static constexpr double kFaceInset = 44;

    bool isLoaded() const { return m_loaded; }
    ZTDropdown *dropdown() const { return m_dropdown; }
    // The locale the labels are shown in: the tree's locale model's, else the default one.
    QString locale() const;

protected:
    ZTMetadataChoiceEditor(QString key, MetadataEditorParameters parameters, DisabledRule rule);
    virtual void load() = 0;
    virtual void render() = 0;
    void loaded();
    // New options and face of the drop-down; a kept face is greyed.
    void showChoices(QList<ZTDropdownOption> options, ZTDropdownMode mode,
                     const MetadataOptionLabel &face, bool disabled);
    // A theme change greys a kept face again from the new text colour.
    void changeEvent(QEvent *event) override;

private:
    void follow();

    ZTDropdown *m_dropdown = nullptr;
    QPointer<QObject> m_formModel;
    QPointer<QObject> m_localeModel;
    QMetaObject::Connection m_formChanges;
    QMetaObject::Connection m_localeChanges;
    bool m_loaded = false;
};

// The combo box editor: a drop-down of the active options (and the empty one with
// "emptyAllowed"), sorted, the chosen one marked; its face as wide as the form's data column less
// 44. The options load in a task after the editor is made. A stored value that names no active
// option is kept (shown greyed) until the user chooses.
class ZTMetadataEditorComboBox final : public ZTMetadataChoiceEditor
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorComboBox")
    ZTMetadataEditorComboBox(QString key, MetadataEditorParameters parameters);

    // The value trimmed (with "emptyAllowed", none for the empty text and "null"); before the
    // options loaded and while disabled, the held value.
    FieldValue getValue() const override;
    // A pasted text matched to an option (value or label, either language, any case), else
    // "defaultValue"; a value the session was given is taken as it is.
    void setValue(const FieldValue &value) override;
    // The user's choice of an option's value.
    void choose(const QString &value);

    const QList<DataObject> &options() const { return m_options; }
    const QString &value() const { return m_value; }
    // The face's text and whether it is greyed as a kept value.
    MetadataOptionLabel shownLabel() const;

protected:
    void load() override;
    void render() override;

private:
    QList<DataObject> m_options;
    QList<DataObject> m_entries; // every entry read, for the face of a kept value
    // The options' labels in the locale they were loaded in, made once with their order.
    QStringList m_labels;
    QString m_labelsLocale;
    QString m_value;
};

// The multi combo box editor: a drop-down of check boxes over the same options; ticking
// appends, unticking removes. A paste (a JSON list or a text split at ",", ";" and line breaks)
// matches each piece like the combo box; stored values that name no active option are kept.
class ZTMetadataEditorMultiComboBox final : public ZTMetadataChoiceEditor
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorMultiComboBox")
    ZTMetadataEditorMultiComboBox(QString key, MetadataEditorParameters parameters);

    // The selection; before the options loaded and while disabled, the held value.
    FieldValue getValue() const override;
    void setValue(const FieldValue &value) override;
    void tick(const QString &value, bool checked);

    const QList<DataObject> &options() const { return m_options; }
    const QStringList &selection() const { return m_selection; }
    // The labels of the selection ("" when empty, "--" before loading).
    QString selectedText() const;
    QList<MetadataOptionLabel> selectedLabels() const;

protected:
    void load() override;
    void render() override;

private:
    QList<DataObject> m_options;
    QList<DataObject> m_entries; // every entry read, for the faces of kept values
    QStringList m_selection;
};

// The file type of a file ("fileType"): a drop-down of the file types, sorted by label. Its value
// is none for "--"; disabled by the parameter or an inactive record only.
class ZTMetadataEditorFileType final : public ZTMetadataChoiceEditor
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorFileType")
    ZTMetadataEditorFileType(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override;
    // Matched like the combo box, else "defaultValue".
    void setValue(const FieldValue &value) override;
    void choose(const QString &value);

    const QList<DataObject> &options() const { return m_options; }
    const std::optional<QString> &selection() const { return m_selection; }
    bool isDropdownDisabled() const;

protected:
    void load() override;
    void render() override;

private:
    QList<DataObject> m_options;
    std::optional<QString> m_selection;
};

} // namespace zt
