/*
 * Spreads a record's metadata entries over tab pages according to a plan. Set-up looks up the root
 * folder and, where it applies, the media folder, while a spinner shows; showFound() then picks
 * the plain phase or build(). The entry widgets are made elsewhere and reused: they wait in a
 * hidden holder, move into the sections of a build, and return to the holder before the next one.
 * When the edit session changes the region or the active flag, the pages are planned and built
 * again.
 */
#include "widgets/metadata/zt_metadata_tabs.h"

#include "zt_metadata_box.h"

#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_tab_page.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/zt_metadata_media_folder.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/talkbacks/talkbacks.h"
#include "widgets/layout/zt_news_paper_layout.h"
#include "widgets/metadata/zt_metadata_tab_media.h"
#include "widgets/metadata/zt_metadata_tab_section.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

QString textOf(const FieldValue &value)
{
    // A value that cannot be written as text becomes an empty string, so regions can be compared
    // as plain strings.
    return ClientTypeHelper::instance().stringify(value).value_or(QString());
}

} // namespace

ZTMetadataTabs::ZTMetadataTabs(const ZTComponentContext &context, Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_holder(std::make_unique<QWidget>())
    , m_stack(new QStackedLayout(this))
{
    // The entries wait here, unseen, until a page takes them.
    for (const Entry &entry : std::as_const(m_params.entries)) {
        if (entry.widget)
            entry.widget->setParent(m_holder.get());
    }
    // The first widget added to a QStackedLayout becomes the current one, so the spinner shows
    // until other content is set.
    auto *spinnerBox = new QWidget;
    auto *centre = new QVBoxLayout(spinnerBox);
    centre->addStretch();
    m_spinner = new ZTCircularProgressIndicator({});
    centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    centre->addStretch();
    m_stack->addWidget(spinnerBox);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Connected before set-up ends; the handler itself ignores changes until the first build.
    followSession();
    if (m_context.stores.folders)
        detach(setUp(), "store record tabs set-up");
}

ZTMetadataTabs::~ZTMetadataTabs() = default;

QCoro::Task<> ZTMetadataTabs::setUp()
{
    // Set-up waits for the server up to twice, and the widget may be gone after each wait. self
    // has to be tested before m_generation, which is itself a member.
    QPointer<ZTMetadataTabs> self(this);
    // Each run takes a new number. A run that finds another number after a wait has been overtaken
    // and stops without writing its results.
    const quint64 generation = ++m_generation;
    // A copy in the coroutine's frame, so the second request below reads its services from there
    // and not from the widget.
    const ZTComponentContext s = m_context;
    const qint64 recordId = m_params.record.id.value_or(0);
    const RecordPtr<CorvaneFolder> root =
        co_await s.stores.folders->findRootForId(m_params.record.parentId.value_or(0));
    if (!self || generation != m_generation)
        co_return;
    // Kept local until both lookups are done; m_root and m_media are then filled together, just
    // before showFound().
    std::optional<CorvaneFolder> media;
    const QString dna = s.customerConfiguration ? s.customerConfiguration->folderDna() : u"DNA"_s;
    // The media folder is looked up only for a saved record whose root folder carries the
    // configured name. The comparison ignores case, so a root called "dna" matches "DNA".
    if (root && root->id.value_or(0) > 0 && recordId > 0 && s.userInfo && s.server &&
        root->name.compare(dna, Qt::CaseInsensitive) == 0) {
        media = co_await ZTMetadataMediaFolder::find(
            *s.client(), s.userInfo->customerId().value_or(0), root->name, recordId);
        if (!self || generation != m_generation)
            co_return;
    }
    // A root without a positive id counts as not found, and m_root stays empty.
    if (root && root->id.value_or(0) > 0)
        m_root = *root;
    m_media = std::move(media);
    showFound();
}

void ZTMetadataTabs::showFound()
{
    if (!m_root) {
        // Nothing to plan by: every entry, in order, as one plain section.
        m_phase = Phase::plain;
        ZTMetadataTabsSection all;
        for (const Entry &entry : std::as_const(m_params.entries))
            all.entryKeys.append(entry.key);
        m_content = new ZTScrollContainer(buildSection(all));
        m_stack->addWidget(m_content);
        m_stack->setCurrentWidget(m_content);
        Q_EMIT setUpFinished();
        return;
    }
    // Sent before the first build, so a listener cannot count on tabs() yet; built() is the signal
    // for that.
    Q_EMIT setUpFinished();
    // A delay of zero or less builds at once. Otherwise the timer has this widget as its context,
    // so Qt drops the call if the widget is deleted first.
    if (m_params.firstBuildDelay.count() <= 0) {
        build();
        return;
    }
    QPointer<ZTMetadataTabs> self(this);
    QTimer::singleShot(m_params.firstBuildDelay, this, [this] { build(); });
}

QString ZTMetadataTabs::region() const
{
    const QString field = m_context.customerConfiguration
                              ? m_context.customerConfiguration->metaDnaRegio()
                              : u"regio"_s;
    // With a session its value counts even when it is empty, so a region the user has cleared does
    // not fall back to the stored one.
    if (m_params.session)
        return textOf(m_params.session->value(field));
    return textOf(m_params.record.getField(field));
}

bool ZTMetadataTabs::active() const
{
    if (m_params.session) {
        const FieldValue value = m_params.session->value(u"active"_s);
        // A session value that is not a bool, such as an empty one, falls through to the record's
        // own flag.
        if (const bool *flag = std::get_if<bool>(&value))
            return *flag;
    }
    return m_params.record.active;
}

void ZTMetadataTabs::followSession()
{
    if (!m_params.session)
        return;
    connect(m_params.session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &) {
                // Before the first build there is no plan to compare with, and build() reads the
                // current values itself. In the plain phase nothing is planned by region.
                if (m_phase != Phase::tabs)
                    return;
                // Edits to other fields leave both values as they were and keep the pages, so the
                // open tab is not lost at every change.
                if (region() != m_plannedRegion || active() != m_plannedActive)
                    build();
            });
}

void ZTMetadataTabs::takeBackEntries()
{
    for (const Entry &entry : std::as_const(m_params.entries)) {
        // Entries still in the holder are left alone. The others are pulled out of the section
        // that held them last.
        if (entry.widget && entry.widget->parentWidget() != m_holder.get())
            entry.widget->setParent(m_holder.get());
    }
}

void ZTMetadataTabs::build()
{
    // Must come before the delete below: Qt deletes children with their parent, and the entries
    // sit inside the old pages.
    takeBackEntries();
    if (m_content) {
        m_stack->removeWidget(m_content);
        delete m_content;
    }
    // Stored for followSession(), which compares later edits with the values this build was made
    // from.
    m_plannedRegion = region();
    m_plannedActive = active();
    ZTMetadataTabsInput input;
    input.recordId = m_params.record.id.value_or(0);
    input.rootFolderName = m_root ? std::optional<QString>(m_root->name) : std::nullopt;
    if (m_context.customerConfiguration)
        input.folderDna = m_context.customerConfiguration->folderDna();
    input.region = m_plannedRegion;
    if (m_context.stores.definitions)
        input.definitionNames = m_context.stores.definitions->findNamesFromIds(
            m_params.record.metadataDefinitionIds.value_or(QList<qint64>{}));
    input.labels = m_params.labels;
    input.useFilteredItemsCache = featureUseFilteredItemsCache;
    // The plan works with keys alone; widgetsOf() turns them back into widgets when the sections
    // are built.
    for (const Entry &entry : std::as_const(m_params.entries))
        input.entryKeys.append(entry.key);
    m_plan = ZTMetadataTabsPlan::make(input);
    m_phase = Phase::tabs;

    // An empty plan still has to show the entries, so they all go in one section without tabs.
    // m_tabs is cleared, since the old pages have just been deleted.
    if (m_plan.tabs.isEmpty()) {
        ZTMetadataTabsSection all;
        all.entryKeys = input.entryKeys;
        m_content = new ZTScrollContainer(buildSection(all));
        m_tabs = nullptr;
    } else {
        QList<std::shared_ptr<ZTTabPage>> pages;
        for (const ZTMetadataTabsPage &page : std::as_const(m_plan.tabs)) {
            // Copied, because the page keeps the caption function and calls it after this loop has
            // moved on.
            const QString caption = page.caption;
            pages.append(std::make_shared<ZTTabPage>(
                page.id, [caption] { return caption; }, buildPage(page, page.id),
                page.validationKey.isEmpty() ? std::nullopt
                                             : std::optional<QString>(page.validationKey)));
        }
        // A single page shows no tab bar; from two pages on the bar appears.
        m_tabs = new ZTTabbedPages({.showTabs = pages.size() > 1, .pages = pages});
        m_content = m_tabs;
    }
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
    // Entries move into their sections only now, when the new content is in the stack. A section
    // that was deleted in the meantime is skipped.
    for (const QPointer<ZTMetadataTabSection> &section : std::as_const(m_unplaced)) {
        if (section)
            section->placeItems();
    }
    // Emptied so that the next build goes through its own sections only.
    m_unplaced.clear();
    Q_EMIT built();
}

QWidget *ZTMetadataTabs::buildPage(const ZTMetadataTabsPage &page, const QString &k1)
{
    using Content = ZTMetadataTabsPage::Content;
    QWidget *content = nullptr;
    switch (page.content) {
    case Content::subTabs: {
        QList<std::shared_ptr<ZTTabPage>> pages;
        // Sub pages are built by this same method, so a sub tab can hold sections, media or
        // further tabs.
        for (const ZTMetadataTabsPage &sub : page.subTabs) {
            const QString caption = sub.caption;
            pages.append(std::make_shared<ZTTabPage>(
                sub.id, [caption] { return caption; }, buildPage(sub, k1),
                sub.validationKey.isEmpty() ? std::nullopt
                                            : std::optional<QString>(sub.validationKey)));
        }
        content = new ZTTabbedPages({.showTabs = pages.size() > 1, .pages = pages});
        break;
    }
    case Content::ownSection:
    case Content::common:
        content = new ZTScrollContainer(new ZTFocusGroup(buildSections(page.sections, false)));
        break;
    // Differs from the case above only in the layout: these sections are spread over columns, the
    // others stand in a single one.
    case Content::sections:
        content = new ZTScrollContainer(new ZTFocusGroup(buildSections(page.sections, true)));
        break;
    case Content::media:
        content = buildMedia();
        break;
    }
    // Common and media pages get a box whatever the plan says; the other kinds get one only when
    // the page asks for it.
    if (!page.boxed && page.content != Content::common && page.content != Content::media)
        return content;
    auto *box = new ZTMetadataBox(true, false);
    box->column()->addWidget(content);
    return box;
}

QList<QWidget *> ZTMetadataTabs::widgetsOf(const QStringList &keys) const
{
    QHash<QString, QWidget *> byKey;
    for (const Entry &entry : std::as_const(m_params.entries)) {
        // Inserting a key again replaces the earlier widget, so of two entries with the same key
        // the later one is used.
        if (entry.widget)
            byKey.insert(entry.key, entry.widget);
    }
    QList<QWidget *> widgets;
    for (const QString &key : keys) {
        // The order follows the keys, not the entries. A key without a widget is left out, so the
        // list can be shorter than the keys.
        if (QWidget *widget = byKey.value(key))
            widgets.append(widget);
    }
    return widgets;
}

QWidget *ZTMetadataTabs::buildSection(const ZTMetadataTabsSection &section)
{
    auto *built =
        new ZTMetadataTabSection({.items = widgetsOf(section.entryKeys),
                                  .placeItemsLater = true,
                                  .width = m_params.width,
                                  .caption = section.caption,
                                  .footnote = section.footnote,
                                  .validationKey = section.validationKey,
                                  .fallbackColor = ThemeQt::current().colorScheme.primary});
    // Built with placeItemsLater, the section only knows its entries for now; build() goes through
    // this list to place them.
    m_unplaced.append(built);
    return built;
}

QWidget *ZTMetadataTabs::buildSections(const QList<ZTMetadataTabsSection> &sections, bool newspaper)
{
    auto *holder = new QWidget;
    if (!newspaper) {
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto *column = tightColumn(nullptr);
        for (const ZTMetadataTabsSection &section : sections)
            column->addWidget(buildSection(section));
        // The two stretches take the spare height and width, so the sections keep their size at
        // the top left.
        column->addStretch();
        row->addLayout(column);
        row->addStretch();
        return holder;
    }
    auto *columns = new ZTNewsPaperLayout(m_params.width, [](QWidget *block) {
        const auto *section = qobject_cast<ZTMetadataTabSection *>(block);
        // Gives the layout a measure of each block's length: a section with 5 entries and a
        // caption counts as 6, and a widget that is not a section counts as 0.
        return section ? section->entryCount() + (section->hasCaption() ? 1 : 0) : 0;
    });
    holder->setLayout(columns);
    for (const ZTMetadataTabsSection &section : sections)
        columns->addWidget(buildSection(section));
    return holder;
}

QWidget *ZTMetadataTabs::buildMedia()
{
    ZTMetadataTabMediaServices media;
    media.server = m_context.server;
    media.userInfo = m_context.userInfo;
    media.files = m_context.stores.files;
    media.bus = m_context.bus;
    media.fileIo = m_context.fileIo;
    media.uuids = m_context.uuids;
    if (const ZTApplicationsStore *applications = m_context.applications)
        media.applicationId = applications->activeId().value_or(QString());
    // The media tab keeps this function and may call it late, so it holds a guarded pointer. Once
    // this widget is gone the answer is no folder.
    QPointer<ZTMetadataTabs> self(this);
    media.ensureFolder = [self]() -> QCoro::Task<std::optional<CorvaneFolder>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await self->ensureMediaFolder();
    };
    // Passes the folder known so far, which may be none. After an upload has made one, a rebuild
    // passes that folder on.
    return new ZTMetadataTabMedia(m_context, std::move(media), m_media, m_params.readOnly);
}

// Only an upload makes the folder, just before its dialog; the server gives it its parent's
// groups.
QCoro::Task<std::optional<CorvaneFolder>> ZTMetadataTabs::ensureMediaFolder()
{
    const qint64 recordId = m_params.record.id.value_or(0);
    // A known folder is returned without asking the server. If something needed is missing,
    // m_media is empty and so is the answer.
    if (m_media || !m_root || recordId <= 0 || !m_context.userInfo || !m_context.server)
        co_return m_media;
    QPointer<ZTMetadataTabs> self(this);
    // Taken without raising it, because this is not a new set-up; it only detects whether one has
    // started during the wait.
    const quint64 generation = m_generation;
    std::optional<CorvaneFolder> folder = co_await ZTMetadataMediaFolder::ensure(
        *m_context.client(), m_context.userInfo->customerId().value_or(0), m_root->name, recordId);
    // Stored only if this widget still exists and no new set-up has begun. The caller gets the
    // folder in either case.
    if (self && generation == m_generation && folder)
        m_media = folder;
    co_return folder;
}

ZTTabbedPages *ZTMetadataTabs::tabs() const
{
    return m_tabs;
}

QWidget *ZTMetadataTabs::entry(const QString &key) const
{
    for (const Entry &entry : m_params.entries) {
        // Searches the entries themselves, so an entry is found whether it sits in the holder or
        // on a page. An unknown key gives null.
        if (entry.key == key)
            return entry.widget;
    }
    return nullptr;
}

} // namespace zt
