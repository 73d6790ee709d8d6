/*
 * Builds the slideouts that add or remove users, user groups or metadata definitions on a batch of
 * records. Each concrete constructor calls startBatch(), which makes the mode buttons, hands the
 * form to start() and appends a progress page. change() turns the picked items and the mode into a
 * function applied to a record's current ids, runStarted() switches to the progress page, and
 * runEnded() shows the counts and closes if nothing failed. The concrete classes supply the items
 * on offer, their labels and the store to listen to. Registration at the end covers the batch
 * connectors and their counterparts for single use.
 */
#include "application/applications/file_system/zt_file_copy_to_parts.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/connectors/zt_connector_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zt {

namespace zt_batch_connector_slideouts {

using Member = ApplicationText::Member;

// Holds pointers to members of ApplicationText instead of strings, so the text is looked up in the
// current language when it is read.
struct ModeTexts
{
    Member add;
    Member remove;
};

// The metadata case leaves the switch and shares the final return, which also gives the function a
// result on every path. Without a default label, compilers that check enum switches can report a
// column added later.
ModeTexts modeTexts(ZTConnectorColumn column)
{
    switch (column) {
    case ZTConnectorColumn::users:
        return {&ApplicationText::connectAddUsers, &ApplicationText::connectRemoveUsers};
    case ZTConnectorColumn::userGroups:
        return {&ApplicationText::connectAddUserGroups, &ApplicationText::connectRemoveUserGroups};
    case ZTConnectorColumn::metadataDefinitions:
        break;
    }
    return {&ApplicationText::connectAddFields, &ApplicationText::connectRemoveFields};
}

// Works for stores whose find() yields records with an active flag. A missing store gives an empty
// list; null and inactive records are skipped, and the store's order is kept.
template <class Store>
ZTPickListModel::Items activeItemsOf(const Store *store)
{
    ZTPickListModel::Items items;
    if (!store)
        return items;
    for (const auto &record : store->find()) {
        if (record && record->active)
            items.append(record);
    }
    return items;
}

} // namespace zt_batch_connector_slideouts

ZTBatchConnectorSlideout::ZTBatchConnectorSlideout(const ZTComponentContext &context,
                                                   ZTConnectorColumn column,
                                                   std::optional<JsonMap> parameters,
                                                   QWidget *parent)
    : ZTConnectorSlideoutBase(context, column, true, std::move(parameters), parent)
{}

// Called from the concrete class's constructor, not from this class's own: while a base
// constructor runs, virtual calls do not reach the overrides of a derived class. m_ids and
// m_entityClass must be set by then, as both are read here.
void ZTBatchConnectorSlideout::startBatch(int heightOffset)
{
    const zt_batch_connector_slideouts::ModeTexts texts =
        zt_batch_connector_slideouts::modeTexts(column());
    auto *modes = new QWidget;
    auto *modeColumn = new QVBoxLayout(modes);
    modeColumn->setContentsMargins(0, 0, 0, 0);
    m_add = new QRadioButton(currentText(texts.add)());
    m_remove = new QRadioButton(currentText(texts.remove)());
    // Checked before the handlers are connected, so setMode() is not called for this and m_mode
    // keeps its initial value.
    m_add->setChecked(true);
    auto *group = new QButtonGroup(modes);
    group->addButton(m_add);
    group->addButton(m_remove);
    modeColumn->addWidget(m_add);
    modeColumn->addWidget(m_remove);
    // Switching modes makes both buttons emit toggled, one off and one on. Only the one turning on
    // sets the mode, so setMode() is not called for the button being left.
    connect(m_add, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(ZTConnectorMode::add);
    });
    connect(m_remove, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setMode(ZTConnectorMode::remove);
    });
    auto *form = new QWidget;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->addWidget(
        new ZTCorvaneFormField({.label = currentText(&ApplicationText::connectMode),
                                .child = modes,
                                .dividerLines = ZTFormFieldDividerLines::bottomOnly}));
    // Only the metadata connector asks: the others always rebuild a file's thumbnails.
    if (column() == ZTConnectorColumn::metadataDefinitions &&
        m_entityClass == EntityClass::CorvaneFile) {
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // Shown checked from the start; m_rebuildThumbnails is written only when the user changes
        // the box, so its initial value has to agree with this one.
        m_rebuild = new ZTCheckBox(
            {.value = true, .onChanged = [this](bool value) { m_rebuildThumbnails = value; }});
        rowLayout->addWidget(m_rebuild);
        auto *label = new QLabel(ApplicationText::current().connectRebuildThumbnails());
        label->setTextFormat(Qt::PlainText);
        rowLayout->addWidget(label);
        rowLayout->addStretch(1);
        formColumn->addWidget(row);
    }
    start(form, heightOffset);

    auto *progressPage = new QWidget;
    auto *progressColumn = new QVBoxLayout(progressPage);
    // The total is fixed here from the number of records, the same count that runStarted() writes
    // into "0 / n".
    m_progress = new ZTFileCopyProgressBlock(m_ids.size());
    progressColumn->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_summaryText = new QLabel;
    m_summaryText->setTextFormat(Qt::PlainText);
    progressColumn->addWidget(m_summaryText, 0, Qt::AlignHCenter);
    progressColumn->addStretch(1);
    // runStarted() selects this page by index 2, so it has to be added after start() and as the
    // third page. A page inserted before it would need that index changed.
    pages()->addWidget(progressPage);
}

// The returned function captures the column by value and not the slideout, so it stays usable on
// its own. It reads the current texts on each call and thus follows a language change.
std::function<QString()> ZTBatchConnectorSlideout::caption(QWidget *) const
{
    const ZTConnectorColumn shown = column();
    return [shown] {
        const ApplicationText &texts = ApplicationText::current();
        switch (shown) {
        case ZTConnectorColumn::users:
            return texts.user(1);
        case ZTConnectorColumn::userGroups:
            return texts.userGroup(1);
        case ZTConnectorColumn::metadataDefinitions:
            break;
        }
        return texts.metadata(1);
    };
}

// Serves both code and the buttons. Checking a button emits toggled, which calls this again; the
// button is checked by then, so the second call ends there. A null button is skipped and only the
// mode is stored.
void ZTBatchConnectorSlideout::setMode(ZTConnectorMode mode)
{
    m_mode = mode;
    if (QRadioButton *button = modeButton(mode); button && !button->isChecked())
        button->setChecked(true);
}

QRadioButton *ZTBatchConnectorSlideout::modeButton(ZTConnectorMode mode) const
{
    return mode == ZTConnectorMode::add ? m_add : m_remove;
}

// Copies the picked ids and the mode into the function, so that a later change to the list or the
// buttons does not alter a run already under way. An item without an id is passed as 0. The
// current ids may be nullopt, which is handed on as it is for the rule to decide.
ZTConnectorRun::Change ZTBatchConnectorSlideout::change() const
{
    QList<qint64> picked;
    for (const ZTPickListModel::Item &item : picklist()->chosen())
        picked << item->id.value_or(0);
    const ZTConnectorMode mode = m_mode;
    return [picked, mode](const std::optional<QList<qint64>> &current) {
        return ZTConnectorRules::batchConnectorChange(current, picked, mode);
    };
}

// run() must already exist, because its progress signal is connected here. Page, summary and bar
// are reset first, so nothing from an earlier run remains in view.
void ZTBatchConnectorSlideout::runStarted()
{
    pages()->setCurrentIndex(2);
    m_summaryText->clear();
    m_progress->setProgress(0, QStringLiteral("0 / %1").arg(m_ids.size()));
    // m_progress is the context object, so the connection ends with it. After 3 of 12 records the
    // text reads "3 / 12".
    connect(run(), &ZTConnectorRun::progressChanged, m_progress, [this](int done, int total) {
        m_progress->setProgress(done, QStringLiteral("%1 / %2").arg(done).arg(total));
    });
}

// The text is set in either case, but stays readable only after a failure: 8 changed, 2 unchanged
// and 1 failed keep the slideout open, while 9, 2 and 0 close it.
void ZTBatchConnectorSlideout::runEnded(const ZTConnectorSummary &summary)
{
    m_summaryText->setText(ApplicationText::current().connectSummary(
        QString::number(summary.changed), QString::number(summary.unchanged),
        QString::number(summary.failed)));
    // Anything failed: the summary stays, Cancel closes; otherwise done (or cancelled) closes.
    if (summary.failed == 0)
        close();
}

// ---- metadata

QWidget *ZTBatchMetadataConnectorSlideout::create(const ZTComponentContext &context,
                                                  const std::optional<QString> &,
                                                  const std::optional<JsonMap> &parameters,
                                                  QWidget *parent)
{
    return new ZTBatchMetadataConnectorSlideout(context, parameters, parent);
}

ZTBatchMetadataConnectorSlideout::ZTBatchMetadataConnectorSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTBatchConnectorSlideout(context, ZTConnectorColumn::metadataDefinitions,
                               std::move(parameters), parent)
{
    startBatch(420);
}

// Names the same store that available() reads, so that listeners hear of changes to the items on
// offer. The two must be kept in step.
ZTChangeNotifier *ZTBatchMetadataConnectorSlideout::itemsNotifier() const
{
    return m_context.stores.definitions;
}

// Offers only active definitions that belong to the entity class of the batch. Without a store or
// an entity class the list is empty, as there is nothing to match the definitions against.
ZTPickListModel::Items ZTBatchMetadataConnectorSlideout::available() const
{
    ZTPickListModel::Items items;
    const MetadataDefinitionsStore *store = m_context.stores.definitions;
    if (!store || !m_entityClass)
        return items;
    for (const auto &definition : store->findAllForClass(entityClassName(*m_entityClass))) {
        if (definition && definition->active)
            items.append(definition);
    }
    return items;
}

// Uses the picker dialog's own label function, so that a definition reads the same here as there.
ZTPickLabelProvider ZTBatchMetadataConnectorSlideout::labels() const
{
    return &ZTMetadataDefinitionsPickerDialog::shownLabel;
}

// ---- users

QWidget *ZTBatchUserConnectorSlideout::create(const ZTComponentContext &context,
                                              const std::optional<QString> &,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTBatchUserConnectorSlideout(context, parameters, parent);
}

ZTBatchUserConnectorSlideout::ZTBatchUserConnectorSlideout(const ZTComponentContext &context,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : ZTBatchConnectorSlideout(context, ZTConnectorColumn::users, std::move(parameters), parent)
{
    startBatch(378);
}

// available() only reads what the users store already holds, so the users are requested here. The
// other two batch connectors have no such step.
void ZTBatchUserConnectorSlideout::dependenciesRead()
{
    fetchUsersOnce(m_context);
}

ZTChangeNotifier *ZTBatchUserConnectorSlideout::itemsNotifier() const
{
    return m_context.stores.users;
}

ZTPickListModel::Items ZTBatchUserConnectorSlideout::available() const
{
    return zt_batch_connector_slideouts::activeItemsOf(m_context.stores.users);
}

ZTPickLabelProvider ZTBatchUserConnectorSlideout::labels() const
{
    return [](const IDatabaseObject &user) { return user.name; };
}

// ---- user groups

QWidget *ZTBatchUserGroupConnectorSlideout::create(const ZTComponentContext &context,
                                                   const std::optional<QString> &,
                                                   const std::optional<JsonMap> &parameters,
                                                   QWidget *parent)
{
    return new ZTBatchUserGroupConnectorSlideout(context, parameters, parent);
}

ZTBatchUserGroupConnectorSlideout::ZTBatchUserGroupConnectorSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTBatchConnectorSlideout(context, ZTConnectorColumn::userGroups, std::move(parameters),
                               parent)
{
    startBatch(462);
}

ZTChangeNotifier *ZTBatchUserGroupConnectorSlideout::itemsNotifier() const
{
    return m_context.stores.userGroups;
}

ZTPickListModel::Items ZTBatchUserGroupConnectorSlideout::available() const
{
    return zt_batch_connector_slideouts::activeItemsOf(m_context.stores.userGroups);
}

ZTPickLabelProvider ZTBatchUserGroupConnectorSlideout::labels() const
{
    return &ZTUserGroupsPickerDialog::groupLabel;
}

// Components are looked up by tag, so each class gets one of its own, and the batch connectors do
// not share tags with the others. A new connector has to be added here to be found.
void registerConnectorSlideouts(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTMetadataConnectorSlideout>(Tags::metadataConnectorSlideout);
    registrar.add<ZTUserConnectorSlideout>(Tags::userConnectorSlideout);
    registrar.add<ZTUserGroupConnectorSlideout>(Tags::userGroupConnectorSlideout);
    registrar.add<ZTBatchMetadataConnectorSlideout>(Tags::batchMetadataConnectorSlideout);
    registrar.add<ZTBatchUserConnectorSlideout>(Tags::batchUserConnectorSlideout);
    registrar.add<ZTBatchUserGroupConnectorSlideout>(Tags::batchUserGroupConnectorSlideout);
}

} // namespace zt
