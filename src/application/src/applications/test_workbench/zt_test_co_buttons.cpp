/*
 * Shows a fixed table of buttons in three styles, each style as a column with labels beside a
 * column without, under a check box that disables them all. The table gives the order of the rows,
 * and makeItem turns one row into one widget. The style is not passed to the buttons: each style's
 * group carries a provider that offers it to everything below. Toggling the check box does not
 * update the buttons but throws the groups away and builds them again with the new flag.
 */
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "application/buttons/zt_dialog_buttons.h"
#include "application/buttons/zt_logout_button.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_workflow_executor_button.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace zt {

namespace {

// What stands in each row of a column: a one-purpose member by class name, or one of the
// buttons the page builds itself.
enum class ZTTestButtonItem {
    flat,
    purpose,
    browseUpload,
    expand,
    contract,
    fileDownload,
    icon,
    login,
    logout,
    rotating,
    userRecordEdit,
    workflow,
};

// makeItem reads className for purpose rows alone; the other rows leave it null.
struct ZTTestButtonRow
{
    ZTTestButtonItem item;
    const char *className = nullptr; // the one-purpose members
};

// The position in this table is the row in every column. The size comes from kItems: more rows
// than that do not compile, while fewer leave the remainder value-initialised, which means extra
// flat buttons, as flat is the enumerator with value 0. Change kItems together with the table.
constexpr std::array<ZTTestButtonRow, ZTTestCoButtons::kItems> kWorkbenchButtonRows = {{
    {ZTTestButtonItem::flat},
    {ZTTestButtonItem::purpose, "ZTApplyButton"},
    {ZTTestButtonItem::browseUpload},
    {ZTTestButtonItem::purpose, "ZTCancelButton"},
    {ZTTestButtonItem::purpose, "ZTClearButton"},
    {ZTTestButtonItem::purpose, "ZTCloseButton"},
    {ZTTestButtonItem::purpose, "ZTConfirmButton"},
    {ZTTestButtonItem::purpose, "ZTCopyButton"},
    {ZTTestButtonItem::purpose, "ZTCreateButton"},
    {ZTTestButtonItem::purpose, "ZTExecuteButton"},
    {ZTTestButtonItem::expand},
    {ZTTestButtonItem::contract},
    {ZTTestButtonItem::fileDownload},
    {ZTTestButtonItem::icon},
    {ZTTestButtonItem::purpose, "ZTImportButton"},
    {ZTTestButtonItem::purpose, "ZTLoadButton"},
    {ZTTestButtonItem::login},
    {ZTTestButtonItem::logout},
    {ZTTestButtonItem::purpose, "ZTMoveButton"},
    {ZTTestButtonItem::purpose, "ZTNoButton"},
    {ZTTestButtonItem::purpose, "ZTOverwriteButton"},
    {ZTTestButtonItem::purpose, "ZTPasteButton"},
    {ZTTestButtonItem::purpose, "ZTProcessButton"},
    {ZTTestButtonItem::purpose, "ZTRefreshButton"},
    {ZTTestButtonItem::purpose, "ZTRenameButton"},
    {ZTTestButtonItem::purpose, "ZTRestoreButton"},
    {ZTTestButtonItem::rotating},
    {ZTTestButtonItem::purpose, "ZTSaveButton"},
    {ZTTestButtonItem::purpose, "ZTSendButton"},
    {ZTTestButtonItem::purpose, "ZTSkipButton"},
    {ZTTestButtonItem::purpose, "ZTTestButton"},
    {ZTTestButtonItem::purpose, "ZTUndoButton"},
    {ZTTestButtonItem::userRecordEdit},
    {ZTTestButtonItem::purpose, "ZTValidateButton"},
    {ZTTestButtonItem::workflow},
    {ZTTestButtonItem::purpose, "ZTYesButton"},
    {ZTTestButtonItem::purpose, "ZTRestartButton"},
    {ZTTestButtonItem::purpose, "ZTUpdateScriptsButton"},
}};

// The record the workflow button runs for: an empty file named after the service provider.
std::shared_ptr<const IDatabaseObject> workbenchWorkflowFile()
{
    // A new record at each call, handed out as shared and const, so the columns do not share one
    // and a button cannot alter its own.
    auto file = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    file->name = QStringLiteral("ZelmoTarrowin");
    return file;
}

std::shared_ptr<const CorvaneMetadataDefinition> workbenchWorkflowDefinition()
{
    auto definition =
        std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    definition->name = QStringLiteral("workflow");
    definition->description = QStringLiteral("Workflow");
    // The label is written out in both languages here and does not come from the shared texts.
    definition->label = JsonBlob(JsonMap{{QStringLiteral("nl_NL"), QStringLiteral("Werkstroom")},
                                         {QStringLiteral("en_US"), QStringLiteral("Workflow")}});
    definition->inputType = QStringLiteral("TextInput");
    definition->valueType = QStringLiteral("String");
    return definition;
}

} // namespace

// The order matters at the end: rebuild needs the style models and m_groupsHolder, so it comes
// last.
ZTTestCoButtons::ZTTestCoButtons(const ZTTestAppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("workbench-co-buttons"));
    // The search starts at the parent when there is one. Without a model above, the page keeps a
    // free width.
    const ZTFormFieldModel *columns = ZTFormFieldModel::above(parent ? parent : this);
    // Three row widths, one for each style, with the fraction cut off: a row width of 410.5 gives
    // 1231.5 and so 1231.
    if (columns)
        setFixedWidth(int(3 * columns->rowWidth()));
    // The page keeps these models for as long as it lives. The providers get raw pointers to them,
    // and the same models serve again after each rebuild. Their order here also sets the order of
    // the groups and the numbering in m_columns.
    for (const ZTButtonStyle style :
         {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon})
        m_styles.append(std::make_shared<ZTButtonStyleModel>(ZTButtonStyleModelInit{style, true}));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toggle = new QWidget;
    auto *toggleRow = new QHBoxLayout(toggle);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    const QPointer<ZTTestCoButtons> self(this);
    // A tick means disabled: the box shows m_disabled, and its new value becomes the new
    // m_disabled.
    m_checkBox = new ZTCheckBox({.value = m_disabled, .onChanged = [self](bool value) {
                                     if (self)
                                         self->ON_Enabled(value);
                                 }});
    toggleRow->addWidget(m_checkBox);
    auto *text = new QLabel(QStringLiteral("enable/disable"));
    text->setTextFormat(Qt::PlainText);
    toggleRow->addWidget(text);
    toggleRow->addStretch(1);
    column->addWidget(toggle);
    column->addSpacing(20);
    // A layout of its own between the spacing and the stretch, so rebuild can add new groups in
    // the same place without touching the rest of the page.
    m_groupsHolder = new QVBoxLayout;
    m_groupsHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_groupsHolder);
    column->addStretch(1);
    rebuild();
}

ZTTestCoButtons::~ZTTestCoButtons() = default;

// Columns are numbered by style and then by label: index 0 is filled with labels, 1 filled
// without, and 3 is 3 / 2 = 1, outlined, with remainder 1, without labels. An index out of range
// gives an empty list. The widgets belong to the page and are replaced by the next rebuild, so
// they should not be kept across a toggle.
QList<QWidget *> ZTTestCoButtons::column(int index) const
{
    QList<QWidget *> items;
    const QWidget *holder = m_columns.value(index);
    if (!holder)
        return items;
    for (int i = 0; i < holder->layout()->count(); ++i) {
        if (QWidget *item = holder->layout()->itemAt(i)->widget())
            items.append(item);
    }
    return items;
}

// Despite the name, true disables the buttons. No value, or the value already held, changes
// nothing.
void ZTTestCoButtons::ON_Enabled(std::optional<bool> value)
{
    if (!value || *value == m_disabled)
        return;
    // Stored before the check box is set, so if the box reports the new value back, the test above
    // ends it there.
    m_disabled = *value;
    m_checkBox->setValue(m_disabled);
    rebuild();
}

void ZTTestCoButtons::rebuild()
{
    // The old groups are still in the layout until the event loop deletes them. Hidden widgets
    // take no room in a box layout, so the new groups do not appear below a gap.
    if (m_groups) {
        m_groups->hide();
        m_groups->deleteLater();
    }
    // Cleared at once, so column() no longer hands out widgets that are waiting to be deleted.
    m_columns.clear();
    m_groups = new QWidget;
    auto *row = new QHBoxLayout(m_groups);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (const std::shared_ptr<ZTButtonStyleModel> &style : std::as_const(m_styles)) {
        auto *group = new QWidget;
        (new ZTProvider(group))->provideExternal<ZTButtonStyleModel>(style.get());
        auto *pair = new QHBoxLayout(group);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(kColumnSpacing);
        pair->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // Labels first; column() depends on this order for its numbering.
        for (const bool withLabel : {true, false}) {
            QWidget *made = makeColumn(withLabel);
            // makeColumn returns a widget without a parent, so the group's style provider stands
            // above the buttons only from here on, not yet while they are constructed.
            made->setParent(group);
            pair->addWidget(made, 0, Qt::AlignTop);
            m_columns.append(made);
        }
        row->addWidget(group, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    // Adding the groups to a layout that is installed on the page also makes the page their
    // parent, which then owns them.
    m_groupsHolder->addWidget(m_groups);
}

QWidget *ZTTestCoButtons::makeColumn(bool withLabel)
{
    auto *column = new QWidget;
    auto *items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(kColumnSpacing);
    items->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // One widget is added for each table row, so the position in the layout equals the row in the
    // table. The left alignment lets a button keep its own width instead of being stretched to
    // that of the column.
    for (int i = 0; i < kItems; ++i)
        items->addWidget(makeItem(m_services.context, i, withLabel, m_disabled), 0, Qt::AlignLeft);
    return column;
}

QWidget *ZTTestCoButtons::makeItem(const ZTComponentContext &context, int index, bool withLabel,
                                   bool disabled)
{
    // The index must lie from 0 up to kItems - 1, as the loop in makeColumn ensures; operator[]
    // does not check it.
    const ZTTestButtonRow &row = kWorkbenchButtonRows[size_t(index)];
    // The callbacks are empty because the page is about how the buttons look and react, with
    // nothing behind the press.
    const auto nothing = [] {};
    switch (row.item) {
    // This case does not use withLabel, and neither do icon, rotating and userRecordEdit, so those
    // rows are made the same way in both columns.
    case ZTTestButtonItem::flat:
        return new ZTFlatButton({.label = fixedText(QStringLiteral("flat button")),
                                 .onPressed = nothing,
                                 .toUpperCase = true,
                                 .disabled = disabled,
                                 .fontStyle = ZTFontStyle::normal});
    // The class name from the table chooses the button, so another one-purpose button needs a
    // table row and a larger kItems but no new case.
    case ZTTestButtonItem::purpose:
        return ZTPurposeButton::make(
            QLatin1StringView(row.className),
            {.onPressed = nothing, .withLabel = withLabel, .disabled = disabled});
    case ZTTestButtonItem::browseUpload:
        return new ZTBrowseFileAndUploadButton(
            context, {.callbacks = {.onFilename = [](const QString &) {},
                                    .onUpload = [](const UploadResponse &) {},
                                    .onBrowseStart = nothing,
                                    .onBrowseReady = nothing,
                                    .onProgress = [](int, int) {},
                                    .onFileProgress = {},
                                    .isCancelled = {}},
                      .onBrowseCancel = nothing,
                      .disabled = disabled,
                      .multiple = true,
                      .withLabel = withLabel,
                      .skipExisting = false,
                      .allowedExtensions = {},
                      .maximumContentLength = 100,
                      .storage = CorvaneFileStorageEnum::volatile_});
    case ZTTestButtonItem::expand:
    // Both rows use the same class, and the row's item decides which of its two states is shown.
    case ZTTestButtonItem::contract:
        return new ZTExpandContractSlideoutButton(
            {.onPressed = nothing,
             .disabled = disabled,
             .expanded = row.item == ZTTestButtonItem::contract,
             .withLabel = withLabel});
    case ZTTestButtonItem::fileDownload:
        return new ZTFileDownloadButton(
            context,
            {.onPressed = nothing, .disabled = disabled, .withLabel = withLabel, .fileId = 0});
    case ZTTestButtonItem::icon:
        return new ZTIconButton({.onPressed = nothing,
                                 .icon = ZTAppIcons::settings,
                                 .disabled = disabled,
                                 .toUpperCase = true});
    case ZTTestButtonItem::login:
        return new ZTLoginButton({.withLabel = withLabel, .disabled = disabled});
    case ZTTestButtonItem::logout:
        return new ZTLogoutButton(context, {.withLabel = withLabel, .disabled = disabled});
    case ZTTestButtonItem::rotating:
        return new ZTRotatingIconButton(
            {.onPressed = nothing, .icon = ZTAppIcons::settings, .disabled = disabled});
    case ZTTestButtonItem::userRecordEdit:
        return new ZTUserRecordEditButton(context, {.iconOnly = false, .disabled = disabled});
    case ZTTestButtonItem::workflow:
        return new ZTWorkflowExecutorButton({.text = QStringLiteral("test"),
                                             .record = workbenchWorkflowFile(),
                                             .definition = workbenchWorkflowDefinition(),
                                             .disabled = disabled,
                                             .withLabel = withLabel,
                                             .dialogs = context.dialogs});
    }
    // Each enumerator returns above, so this is reached only for a value outside them. The empty
    // widget keeps the row count right, and the missing default lets the compiler warn about an
    // enumerator without a case.
    return new QWidget;
}

} // namespace zt
