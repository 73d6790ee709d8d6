/*
 * Builds and maintains the widgets that show or edit one record according to a settings object.
 * Settings determine the edit session, the session goes into the dependencies, and a renderer made
 * from both produces a layout that becomes form rows, tabs, cell texts or an order line. Rows
 * subscribe to the renderer's notifiers, so new findings or visibility reach them without a new
 * build, while new settings replace both renderer and content. Because rows point into the
 * renderer, the session and dependencies must be ready before it is made, and the content must be
 * deleted before it on destruction.
 */
#include "widgets/metadata/zt_metadata_container.h"

#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/metadata/zt_metadata_tabs.h"
#include "zt_metadata_box.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/users_store.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// The order line: one tappable row.
class ZTMetadataOrderLine final : public QWidget
{
public:
    explicit ZTMetadataOrderLine(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it. The rect test therefore lets a user cancel a tap by dragging off the line before
        // letting go. An empty callback makes the line inert.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(ZTFormFieldDividerLinesPainter::lineColor());
        // Drawn on the last pixel row: for a height of 60 that is y = 59. buildOrderLine keeps a
        // bottom margin of 1 so that the children do not cover it.
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// ---- row

ZTMetadataRow::Findings ZTMetadataRow::findingsOf(const ZTMetadataEntry &entry,
                                                  ZTMetadataRenderer *renderer)
{
    // A row shows the messages of its exact path only; an error below the field's path only
    // marks the label.
    Findings findings{.errors = entry.validationErrors};
    // Without validation awareness or a renderer, the entry's own errors are the whole answer and
    // the label stays unmarked.
    if (!entry.validationAware || !renderer)
        return findings;
    findings.errors = renderer->validationNotifier(entry.fieldName).value();
    const auto &result = renderer->settings().validationResult;
    // The notifier's errors take precedence. The report in the settings is consulted only while
    // the notifier has none, so messages from the two sources are not mixed.
    if (findings.errors->isEmpty() && result) {
        // For the field "size" the path is "/size". An error at exactly "/size" adds its message
        // to the row; one at another path that matchesPointer accepts for the field sets only the
        // mark. An error without an instance path is compared as an empty string and so adds no
        // message.
        const QString path = u'/' + entry.fieldName;
        for (const CorvaneValidationError &error : result->report) {
            const QString at = error.instancePath.value_or(QString());
            if (at == path)
                findings.errors->append(error);
            else if (ZTValidationErrorMessageMixin::matchesPointer(at, entry.fieldName))
                findings.marked = true;
        }
    }
    return findings;
}

ZTMetadataRow::Params ZTMetadataRow::paramsOf(const ZTMetadataEntry &entry,
                                              ZTMetadataRenderer *renderer)
{
    const bool aware = entry.validationAware && renderer;
    // A notifier that exists overrides the entry's own flag, in both directions. Asking
    // hasHiddenNotifier first lets the entry's flag apply to fields that have no notifier.
    const bool hidden = aware && renderer->hasHiddenNotifier(entry.fieldName)
                            ? renderer->hiddenNotifier(entry.fieldName).value()
                            : entry.hidden;
    // Copies for the text providers below, which are called later and must not refer to the entry
    // passed in here.
    const QString label = entry.label;
    const QString help = entry.help;
    return {.definition = entry.definition,
            .vertical = entry.vertical,
            .decoration = entry.decoration,
            .validationErrors = findingsOf(entry, renderer).errors,
            .label = [label] { return label; },
            .tooltip = help.isEmpty() ? ZTTextProvider() : ZTTextProvider([help] { return help; }),
            .child = entry.component,
            .disabled = entry.disabled,
            .hidden = hidden,
            .dividerLines = entry.dividerLines,
            .bus = renderer ? renderer->componentContext().bus : nullptr};
}

// The base class is initialised before the members, so paramsOf reads the entry before it is moved
// into m_entry. The parameter is empty afterwards; the body must use m_entry.
ZTMetadataRow::ZTMetadataRow(ZTMetadataEntry entry, ZTMetadataRenderer *renderer, QWidget *parent)
    : ZTCorvaneFormField(paramsOf(entry, renderer), parent)
    , m_entry(std::move(entry))
    , m_renderer(renderer)
{
    if (m_entry.validationAware && m_renderer) {
        // The notifier belongs to the renderer and the row keeps a plain pointer to it, so the
        // renderer has to outlive any use of the row. The connections end with the row, because it
        // is their context object.
        m_errors = &m_renderer->validationNotifier(m_entry.fieldName);
        connect(m_errors, &ZTChangeNotifier::changed, this, [this] { rebuild(); });
        // Decided once, at construction: a hidden notifier that appears later is not followed by
        // this row, which then keeps using the entry's flag.
        if (m_renderer->hasHiddenNotifier(m_entry.fieldName)) {
            m_hidden = &m_renderer->hiddenNotifier(m_entry.fieldName);
            connect(m_hidden, &ZTChangeNotifier::changed, this, [this] { rebuild(); });
        }
    }
    markLabel(findingsOf(m_entry, m_renderer).marked);
    ++m_builds;
}

// Only ever adds the colour. A label that already has one keeps it, and marked = false removes
// nothing.
void ZTMetadataRow::markLabel(bool marked)
{
    if (marked && !labelColor())
        setLabelColor(ZTCorvaneFormField::removedColor());
}

// The row's findings and visibility anew, in place: the component, the label and the focus stay.
void ZTMetadataRow::rebuild()
{
    const Findings findings = findingsOf(m_entry, m_renderer);
    setValidationErrors(findings.errors);
    // Must come before markLabel, which looks at the label colour in force at that moment and
    // skips a label that has one.
    recolour();
    markLabel(findings.marked);
    setRowHidden(m_hidden ? m_hidden->value() : m_entry.hidden);
    ++m_builds;
}

// ---- container

ZTMetadataContainer::ZTMetadataContainer(const ZTComponentContext &context,
                                         ZTMetadataSettingsPtr settings, Options options,
                                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_settings(settings ? std::move(settings) : std::make_shared<const ZTMetadataSettings>())
    , m_options(std::move(options))
    , m_scope(new ZTProvider(this))
    , m_layoutBox(new QVBoxLayout(this))
{
    m_layoutBox->setContentsMargins(0, 0, 0, 0);
    // disposeValue is false because the container's destructor disposes both models itself, once
    // the content and the renderer are gone.
    m_validationReport = m_scope->provide<ZTValidationReportModel>(
        [](const ZTProvider &) { return std::make_shared<ZTValidationReportModel>(); },
        {.disposeValue = false});
    m_historyDiff = m_scope->provide<ZTHistoryDiffModel>(
        [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); },
        {.disposeValue = false});
    setModels();
    // The order matters from here: the session is copied into the dependencies, the renderer is
    // made from those dependencies, and build asks the renderer for the layout.
    useSession();
    readDependencies();
    makeRenderer();
    build();
    // A container made before its window (a slideout built bottom-up) lays out again when it
    // joins a form of other widths.
    whenPlaced(this, [this] {
        const ZTFormFieldModel *model = ZTFormFieldModel::above(this);
        const ZTFormFieldValues values = model ? model->values() : ZTFormFieldValues{};
        // The constructor has already built once with the values it could find then. Equal values
        // need no work, and a build happens only when the change cannot be applied in place.
        if (values != m_formValues && !followFormValues(values))
            build();
    });
}

// Tries to apply new form widths to the existing content. Returns true when that was enough; on
// false nothing has been changed and the caller has to build, which reads the values again itself.
bool ZTMetadataContainer::followFormValues(const ZTFormFieldValues &values)
{
    // Each row follows the form's widths itself when placed; a form's layout reads them only for
    // the box's width and for whether its rows get a decoration at all (a data cell of its own).
    // Decorations also carry the colours of the place they were made in: those are made anew.
    const bool decorated =
        std::any_of(m_layout.entries.cbegin(), m_layout.entries.cend(),
                    [](const ZTMetadataEntry &entry) { return entry.decoration.has_value(); });
    // Going from a data width of 0 to 300 changes whether there is a data cell at all and needs a
    // build. Going from 300 to 420 does not, and only the maximum width of the box is adjusted.
    if (!m_content || m_layout.viewType != ViewType::form || m_layout.tabbed || decorated ||
        (values.dataWidth > 0) != (m_formValues.dataWidth > 0))
        return false;
    m_formValues = values;
    m_layout.width = ZTMetadataRenderer::formWidth(values);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so a width of 0 lifts an earlier maximum instead
    // of collapsing the box.
    m_content->setMaximumWidth(m_layout.width > 0 ? int(m_layout.width) : QWIDGETSIZE_MAX);
    return true;
}

// The content is deleted explicitly, since QObject would delete child widgets only after this
// class's members are gone, while rows still hold pointers into the renderer. The models go last.
ZTMetadataContainer::~ZTMetadataContainer()
{
    delete m_content;
    m_renderer.reset();
    m_validationReport->dispose();
    m_historyDiff->dispose();
}

bool ZTMetadataContainer::event(QEvent *event)
{
    // Qt queues a polish request for each widget it makes, and every layout request posted to
    // a widget whose polish request is still queued searches the whole queue of posted events.
    // A form's first show posts one for nearly every widget of its thousands that has a
    // layout. Polished, the form polishes all of its widgets anyway: the queued requests are
    // delivered first, in one pass (others' widgets only get theirs a little earlier).
    if (event->type() == QEvent::Polish)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    const bool handled = QWidget::event(event);
    // By the time of a resize event width() is already the new width, which build passes on in the
    // layout context. The comparison keeps a resize to the width already laid out from building
    // the line again.
    if (event->type() == QEvent::Resize && m_settings->viewType == ViewType::orderLine &&
        width() != int(m_layout.width)) {
        // The order line is laid out against the width it is given.
        build();
    }
    return handled;
}

// Dependencies given in the options replace the ones from the context as a whole; the two sets are
// not merged field by field. The exceptions are the instantiate callback and the session, which
// are set in either case, and the context, which is filled in when absent.
void ZTMetadataContainer::readDependencies()
{
    ZTMetadataRendererDependencies found;
    if (m_options.dependencies) {
        found = *m_options.dependencies;
    } else {
        found.configuration = m_context.customerConfiguration;
        found.callbacks = m_context.callbacks;
        found.factory = m_context.components;
        found.users = m_context.stores.users;
        if (ZTUserInfoModel *user = m_context.userInfo) {
            found.userInfo = user;
            // The function can be called after the user model is gone. The guarded pointer is then
            // null and the answer is false for any groups. Without a user model the function is
            // not set at all.
            QPointer<ZTUserInfoModel> guarded(user);
            found.isValidForUserGroups = [guarded](const QList<qint64> &ids) {
                if (!guarded)
                    return false;
                QList<ZTUserGroupRef> groups;
                for (const qint64 id : ids)
                    groups.append(ZTUserGroupRef(id));
                return guarded->isValidForUserGroups(groups);
            };
        }
    }
    found.onInstantiateComponent = m_options.onInstantiateComponent;
    found.session = m_session;
    if (!found.context)
        found.context = &m_context;
    m_dependencies = std::move(found);
}

// Chooses the session in order of precedence: one handed in by the settings, then one over the
// edited record in edit mode, else none. It also updates m_dependencies, so that setSettings can
// make a new renderer without reading the dependencies again.
void ZTMetadataContainer::useSession()
{
    const ZTMetadataSettings &s = *m_settings;
    if (s.session) {
        m_session = s.session;
        // Forgetting the source means that a later switch to an edited record starts a session of
        // its own instead of continuing the one handed in.
        m_sessionSource.reset();
    } else if (s.mode == ZTMetadataContainerMode::edit && s.editedEntity) {
        // New settings over the same record keep the edit; a copy, so that the host's record
        // may change without changing what the edit is measured against.
        if (!m_session || m_sessionSource != s.editedEntity) {
            m_session = std::make_shared<ZTRecordEditSession>(
                std::shared_ptr<const IDatabaseObject>(s.editedEntity->cloneObject()));
            m_sessionSource = s.editedEntity;
        }
    } else {
        // Leaving edit mode drops the container's hold on the edit; fetchData then answers with
        // the settings' record.
        m_session.reset();
        m_sessionSource.reset();
    }
    m_dependencies.session = m_session;
}

// Needs m_settings and m_dependencies to be current. It leaves the container without content, so a
// build has to follow.
void ZTMetadataContainer::makeRenderer()
{
    logger().log(Level::FINEST, QStringLiteral("makeRenderer"));
    // The old renderer's rows go with the old content; the new one starts its notifiers anew.
    if (m_content) {
        m_layoutBox->removeWidget(m_content);
        // deleteLater takes effect only when control returns to the event loop. Hiding at once
        // keeps the old content off the screen until then, and clearing m_content keeps build from
        // handling it a second time.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_renderer = std::make_unique<ZTMetadataRenderer>(m_settings, m_dependencies);
    m_renderer->doUpdateValidationReportTargets();
}

// Settings without a validation result set the report to nullopt, so that a report from earlier
// settings does not linger.
void ZTMetadataContainer::setModels()
{
    m_validationReport->setReport(
        m_settings->validationResult
            ? std::optional<JsonMap>(*m_settings->validationResult->toJson().toMap())
            : std::nullopt);
    m_historyDiff->setDiff(m_settings->historyDiff);
}

// Null stands for default settings, so m_settings is never null and the other methods can
// dereference it unchecked. Those defaults are a new object each time and therefore go through the
// full rebuild.
void ZTMetadataContainer::setSettings(ZTMetadataSettingsPtr settings)
{
    if (!settings)
        settings = std::make_shared<const ZTMetadataSettings>();
    // Compares the pointers, not the contents. Passing the same object refreshes the validation
    // targets and keeps all widgets; a changed setting has to arrive in a new object to be laid
    // out.
    if (settings == m_settings) {
        m_renderer->doUpdateValidationReportTargets();
        return;
    }
    m_settings = std::move(settings);
    useSession();
    makeRenderer();
    setModels();
    build();
}

// Hiding discards the content instead of just making it invisible. The renderer and the session
// stay, and showing again builds from them.
void ZTMetadataContainer::setContainerHidden(bool hidden)
{
    if (hidden == m_options.hidden)
        return;
    m_options.hidden = hidden;
    build();
}

// Replaces the content with a new one from the current renderer. Editor keys are cleared first
// because they belong to the editors being dropped. Widgets obtained before the call must not be
// used after it.
void ZTMetadataContainer::build()
{
    m_renderer->clearEditorKeys();
    if (m_content) {
        // Deleted later: the call may come from a component of the old content.
        m_layoutBox->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    ++m_builds;
    // Reset before the hidden check, so that a hidden container does not keep the layout of
    // content that no longer exists.
    m_layout = {};
    if (m_options.hidden)
        return;
    ZTMetadataLayoutContext context;
    const ZTFormFieldModel *model = ZTFormFieldModel::above(this);
    m_formValues = model ? model->values() : ZTFormFieldValues{};
    context.form = m_formValues;
    context.focusColor = palette().color(QPalette::Highlight);
    context.highlightColor = palette().color(QPalette::Link);
    context.width = width();
    m_layout = m_renderer->renderForViewtype(context);
    m_content = buildContent(m_layout);
    m_layoutBox->addWidget(m_content);
}

// Turns the layout into widgets and hands its components to them, so one layout can be used for
// one content only.
QWidget *ZTMetadataContainer::buildContent(ZTMetadataLayout &layout)
{
    if (layout.viewType == ViewType::orderLine)
        return buildOrderLine(layout);
    // Made inside the container first, so that each form row finds the container's models.
    auto *box = new ZTMetadataBox(layout.topBorder, layout.bottomBorder);
    box->setParent(this);
    if (layout.tabbed) {
        // buildTabs gives up before it touches any component. The entries are therefore still
        // unused when a record that is no file falls through to the plain column.
        if (QWidget *tabs = buildTabs(layout)) {
            box->column()->addWidget(tabs);
            return box;
        }
    }
    for (ZTMetadataEntry &entry : layout.entries) {
        if (entry.kind == ZTMetadataEntry::Kind::widget) {
            if (entry.component)
                box->column()->addWidget(entry.component);
        } else if (entry.kind == ZTMetadataEntry::Kind::row && entry.component) {
            box->column()->addWidget(new ZTMetadataRow(entry, m_renderer.get(), box));
        } else if (entry.cell) {
            // The record list paints these; a container given a cell layout shows the texts.
            const QString text =
                entry.cell->checked ? (*entry.cell->checked ? u"✓"_s : u"✗"_s) : entry.cell->text;
            box->column()->addWidget(new ZTLabel([text] { return text; }, layout.viewType,
                                                 {.disabled = entry.cell->greyed}));
        }
    }
    box->column()->addStretch();
    if (layout.viewType == ViewType::form && layout.width > 0)
        box->setMaximumWidth(int(layout.width));
    return box;
}

// Returns null when the record is not a CorvaneFile, which the caller takes as a request for the
// untabbed form.
QWidget *ZTMetadataContainer::buildTabs(ZTMetadataLayout &layout)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(&m_settings->record());
    if (!file)
        return nullptr;
    ZTMetadataTabs::Params params;
    params.record = *file;
    params.labels = std::make_shared<JsonMap>(m_settings->labels.value_or(JsonMap()));
    params.width = layout.width;
    params.readOnly = m_settings->readOnly;
    params.session = m_session;
    if (m_options.tabsFirstBuildDelay)
        params.firstBuildDelay = *m_options.tabsFirstBuildDelay;
    for (ZTMetadataEntry &entry : layout.entries) {
        QWidget *widget = nullptr;
        if (entry.kind == ZTMetadataEntry::Kind::widget)
            widget = entry.component;
        else if (entry.kind == ZTMetadataEntry::Kind::row && entry.component)
            widget = new ZTMetadataRow(entry, m_renderer.get());
        // Entries that yield no widget, such as cells or rows without a component, get no place in
        // the tabs.
        if (widget)
            params.entries.append({entry.key, widget});
    }
    return new ZTMetadataTabs(m_context, std::move(params));
}

QWidget *ZTMetadataContainer::buildOrderLine(const ZTMetadataLayout &layout)
{
    const ZTMetadataSettings &s = *m_settings;
    const qint64 id = s.record().id.value_or(0);
    // The callbacks are copied out of the settings, as are the texts out of the layout below. The
    // old line lives on until its deferred deletion, when m_settings and m_layout may already have
    // been replaced.
    const auto onTap = s.onTap;
    auto *line = new ZTMetadataOrderLine([onTap, id] {
        if (onTap)
            onTap(id);
    });
    line->setParent(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 1);
    // The ordered file's thumbnail, with the line's name as its plain-text tooltip.
    auto *thumbnail = new ZTFileThumbnail(m_context, layout.thumbnailFileId, 42);
    thumbnail->setObjectName(layout.thumbnailKey);
    const QString tip = layout.name;
    row->addWidget(new ZTTooltip([tip] { return tip; }, thumbnail));
    auto *column = new QVBoxLayout;
    const QString name = layout.name;
    auto *nameLabel = new ZTLabel([name] { return name; }, ViewType::form);
    nameLabel->setObjectName(u"name"_s);
    // The computed width can be negative when the line is narrow: -15 becomes 0, since Qt does not
    // accept a negative fixed width.
    nameLabel->setFixedWidth(std::max(0, int(layout.nameWidth)));
    column->addWidget(nameLabel);
    const qint64 amount = layout.amount;
    auto *quantity = new ZTLabel(
        [amount] { return WidgetsText::current().metadataQuantity(QString::number(amount)); },
        ViewType::form);
    quantity->setObjectName(u"quantity"_s);
    column->addWidget(quantity);
    row->addLayout(column);
    row->addStretch();
    if (layout.hasAmountInput) {
        // The record's amount with steppers; every change reports the amount read from the
        // text (1 for no integer).
        const auto onAmountChanged = s.onAmountChanged;
        auto *amountInput =
            new ZTIntegerInput({.text = QString::number(amount),
                                .label = [] { return u"label"_s; },
                                .hint = [] { return u"hint"_s; },
                                .onChanged =
                                    [onAmountChanged, id](const QString &text) {
                                        if (onAmountChanged)
                                            onAmountChanged(id, ZTMetadataRenderer::amountOf(text));
                                    },
                                .withSteppers = true,
                                .minimum = 1,
                                .maximum = 9999999});
        // The record's id is part of the name, so the input of record 17 can be found as
        // "amount_17" among several lines.
        amountInput->setObjectName(u"amount_"_s + QString::number(id));
        amountInput->setFixedWidth(120);
        row->addWidget(amountInput);
    }
    if (layout.hasDeleteButton) {
        const auto onDelete = s.onDelete;
        auto *remove = new ZTIconButton({.onPressed =
                                             [onDelete, id] {
                                                 if (onDelete)
                                                     onDelete(id);
                                             },
                                         .icon = ZTFileIcons::trash,
                                         .disabled = layout.deleteDisabled});
        remove->setObjectName(u"delete"_s);
        row->addWidget(remove);
    }
    return line;
}

// Without a session the result is a clone of the settings' record with nothing skipped. With one
// it is the edited copy plus a list of the values left out. Each call makes a new record and logs
// its warnings again.
ZTMetadataFetchResult ZTMetadataContainer::fetchData() const
{
    ZTMetadataFetchResult result;
    if (!m_session) {
        result.record = m_settings->record().cloneObject();
        return result;
    }
    result.record = m_session->editedCopy();
    for (const QString &name : m_session->keysWithFindings()) {
        for (const ZTFieldFinding &finding : m_session->findings(name)) {
            // Only invalid findings mean a skipped value; other kinds are passed over. A field
            // with two invalid findings is listed twice, once for each detail.
            if (finding.kind != ZTFieldFinding::Kind::invalid)
                continue;
            logger().log(Level::WARNING,
                         u"the value of "_s + name + u" was skipped: "_s + finding.detail);
            result.skipped.append({name, finding.detail});
        }
    }
    return result;
}

// Null when the editor found under the name does not implement IMetadataEditorState. The pointer
// is not owned by the caller and goes stale with the next build.
IMetadataEditorState *ZTMetadataContainer::getEditor(const QString &name) const
{
    return dynamic_cast<IMetadataEditorState *>(m_renderer->editorOf(name));
}

QStringList ZTMetadataContainer::getEditors() const
{
    QStringList names;
    for (const auto &entry : m_renderer->editorKeys())
        names.append(entry.first);
    return names;
}

// Rebuilds the entire content, not a single editor, while the renderer and the session are kept.
void ZTMetadataContainer::doUpdateEditor()
{
    m_renderer->forgetEditorKey(u"defaultValue"_s);
    build();
}

// Leaves m_settings and the widgets in place: the rows hear of the new result through the
// renderer's notifiers. Passing nullopt clears the report model.
void ZTMetadataContainer::doUpdateValidationReport(
    const std::optional<CorvaneValidationResult> &result)
{
    m_validationReport->setReport(result ? std::optional<JsonMap>(*result->toJson().toMap())
                                         : std::nullopt);
    m_renderer->doUpdateValidationReport(result);
}

void ZTMetadataContainer::doUpdateVisibilityTargets()
{
    // The named result owns the record and keeps it alive during the call. With a session this is
    // the edited copy, so visibility follows what the user has entered, not what was stored.
    const ZTMetadataFetchResult data = fetchData();
    m_renderer->doUpdateVisibilityTargets(*data.record);
}

} // namespace zt
