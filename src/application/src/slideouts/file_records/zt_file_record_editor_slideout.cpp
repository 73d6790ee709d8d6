#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"

#include "application/l10n/application_text.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/editors/zt_record_editor_flow.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_record_calls.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QBoxLayout>
#include <QLabel>

namespace zt {

using namespace record_editor_rows;

const ZTRecordSlideoutTraits &ZTFileRecordEditorSlideout::fileTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneFile, FilesStore>(
        EntityClass::CorvaneFile, [](const SharedText &texts) { return texts.file(1); },
        ZTFileRecordEditorSlideout::logger(), ZTFileRecordEditorSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey")});
    return traits;
}

QWidget *ZTFileRecordEditorSlideout::create(const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return createWith(parameters, {}, parent);
}

ZTFileRecordEditorSlideout *
ZTFileRecordEditorSlideout::createWith(std::optional<JsonMap> parameters, ZTFileEditorFlags flags,
                                       QWidget *parent)
{
    auto *editor = new ZTFileRecordEditorSlideout(std::move(parameters), flags, parent);
    editor->start();
    return editor;
}

ZTFileRecordEditorSlideout::ZTFileRecordEditorSlideout(std::optional<JsonMap> parameters,
                                                       ZTFileEditorFlags flags, QWidget *parent)
    : ZTFileRecordEditorSlideout(
          std::move(parameters), flags, parent,
          Buttons{new ZTSaveAndNextButton(
                      {.onPressed = [this] { onSaveAndNextClick(); }, .withLabel = true}),
                  new ZTNextButton({.onPressed = [this] { onNextClick(); }, .withLabel = true})})
{}

ZTFileRecordEditorSlideout::ZTFileRecordEditorSlideout(std::optional<JsonMap> parameters,
                                                       ZTFileEditorFlags flags, QWidget *parent,
                                                       Buttons buttons)
    : ZTRecordEditorSlideout(
          fileTraits(), std::move(parameters), parent,
          {.afterValidate = {}, .afterSave = {buttons.saveAndNext, buttons.next}})
    , m_flags(flags)
    , m_original(IDatabaseObject::forClass(EntityClass::CorvaneFile))
    , m_parent(IDatabaseObject::forClass(EntityClass::CorvaneFolder))
    , m_saveAndNext(buttons.saveAndNext)
    , m_next(buttons.next)
{
    validateButton()->setVisible(m_flags.withValidateButton);
    cancelButton()->setVisible(m_flags.withCancelButton);
    connect(this, &ZTRecordEditorSlideout::settled, this, [this] { showEditNext(); });
    showEditNext();
}

bool ZTFileRecordEditorSlideout::waitsForRecord() const
{
    return !m_fetched;
}

void ZTFileRecordEditorSlideout::fetchLaunched()
{
    const QString payload = m_applicationInfo.payload;
    FilesStore *files = maybeOf<FilesStore>(this);
    // Not placed yet: the store is read once the editor is placed.
    if (m_fetched || m_fetching || !files)
        return;
    if (!isRecordId(payload) || files->findById(toRecordId(payload))) {
        // Nothing to fetch: the record is taken as the frame takes it.
        m_fetched = true;
        if (!session())
            reload();
        return;
    }
    const qint64 id = toRecordId(payload);
    m_fetching = true;
    updateBusy();
    auto fetch = [](QPointer<ZTFileRecordEditorSlideout> self, QPointer<FilesStore> files,
                    qint64 id) -> QCoro::Task<> {
        const RecordPtr<CorvaneFile> found = files ? co_await files->fetchById(id) : nullptr;
        if (!self)
            co_return;
        self->m_fetching = false;
        self->m_fetched = true;
        if (found)
            self->reload();
        else
            self->showNotFound();
    };
    detach(fetch(this, files, id), "fetching the file to edit");
}

void ZTFileRecordEditorSlideout::showNotFound()
{
    m_notFound = true;
    updateBusy();
    container()->hide();
    auto *message = new QLabel(ApplicationText::current().fileRecordNotFound());
    message->setTextFormat(Qt::PlainText);
    if (auto *column = qobject_cast<QBoxLayout *>(container()->parentWidget()->layout()))
        column->insertWidget(0, message);
    for (QWidget *button :
         {static_cast<QWidget *>(validateButton()), static_cast<QWidget *>(saveButton()),
          static_cast<QWidget *>(m_saveAndNext), static_cast<QWidget *>(m_next)})
        button->hide();
}

void ZTFileRecordEditorSlideout::dependenciesRead()
{
    fetchLaunched();
    // The record as launched, once; the parent as a copy carrying its context text.
    if (!m_watching && session()) {
        m_watching = true;
        if (session()->original())
            m_original = std::shared_ptr<IDatabaseObject>(session()->original()->cloneObject());
        connect(session(), &ZTRecordEditSession::fieldValueChanged, this, [this] {
            if (m_modified)
                return;
            m_modified = true;
            showEditNext();
            updateBusy();
        });
    }
    m_parent = parentWithContext(*m_record, m_folders);
    // Once made: a member's own answer to whether edit-next is offered counts from here.
    showEditNext();
}

void ZTFileRecordEditorSlideout::adjustSettings(ZTMetadataSettings &settings) const
{
    if (!m_flags.withActiveCheckbox)
        settings.hiddenFields << QStringLiteral("active") << QStringLiteral("sortKey");
    if (!m_flags.withFileTypeIndicator)
        settings.hiddenFields << QStringLiteral("fileType");
    settings.showFileType = m_flags.withFileTypeIndicator;
    // The file's own columns (name, sort key) are edited as fields.
    settings.showSystemFields = true;
}

QList<ZTMetadataItem> ZTFileRecordEditorSlideout::extraControls()
{
    QPointer<ZTFileRecordEditorSlideout> self(this);
    QList<ZTMetadataItem> rows = m_choices.rows(
        [self]() -> IDatabaseObject * { return self ? self->m_record.get() : nullptr; }, *m_parent,
        mayPick(m_userInfo));
    const bool shown[] = {m_flags.withContextIndicator, m_flags.withUserGroupsIndicator,
                          m_flags.withUsersIndicator};
    QList<ZTMetadataItem> kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i < qsizetype(std::size(shown)) && shown[i])
            kept.append(rows.at(i));
        else
            rows.at(i).widget->deleteLater();
    }
    return kept;
}

void ZTFileRecordEditorSlideout::applyChoices(IDatabaseObject &record) const
{
    m_choices.apply(record);
}

ZTRecordPersister ZTFileRecordEditorSlideout::persister() const
{
    return ZTFileRecordCalls::persister(
        m_client, [] { return ApplicationText::current().fileNameShouldEndPdf(); });
}

bool ZTFileRecordEditorSlideout::saveAllowed() const
{
    return !m_notFound && m_modified && (!validationReport() || validationReport()->isValid());
}

bool ZTFileRecordEditorSlideout::offersEditNext() const
{
    return m_applicationInfo.requestEditNext;
}

void ZTFileRecordEditorSlideout::showEditNext()
{
    const bool listed = offersEditNext();
    m_saveAndNext->setVisible(listed && m_modified);
    m_next->setVisible(listed && !m_modified);
    const bool refused = isBusy() || (validationReport() && !validationReport()->isValid());
    m_saveAndNext->setDisabled(refused);
    m_next->setDisabled(refused);
}

void ZTFileRecordEditorSlideout::onSaveAndNextClick()
{
    ZTTracerMixin::trace(logger());
    m_editNextWish = true;
    onSaveClick();
    // A press that was not taken (busy, a field without a value) does not keep the wish.
    if (!isBusy())
        m_editNextWish = false;
}

void ZTFileRecordEditorSlideout::onNextClick()
{
    ZTTracerMixin::trace(logger());
    if (isBusy())
        return;
    close();
    requestEditNext(true, m_original->id.value_or(0));
}

void ZTFileRecordEditorSlideout::saved(const ZTRecordEditorOutcome &outcome)
{
    const bool editNext = std::exchange(m_editNextWish, false);
    const bool updated = isRecordId(m_record->id);
    const qint64 id = updated ? *m_record->id : outcome.savedId;
    if (!updated) {
        finishSave(editNext, id, false);
        return;
    }
    // The record is stored: the editor closes whether or not the server's derivation of its
    // fields went through, and a failure of that is reported.
    const auto *file = dynamic_cast<const CorvaneFile *>(m_record.get());
    const bool previews = file && file->fileType.value_or(QString()) == u"blocks";
    auto sync = [](QPointer<ZTFileRecordEditorSlideout> self, QPointer<Client> client,
                   QPointer<ZTEventBus> bus, qint64 customerId, qint64 id, bool previews,
                   bool editNext) -> QCoro::Task<> {
        const CallResult<void> result =
            co_await ZTFileRecordCalls::syncFields(client, customerId, id, previews);
        if (result.isFailed() && bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *result.failure());
        if (self)
            self->finishSave(editNext, id, true);
    };
    detach(sync(this, m_client, m_bus, m_record->customerId, id, previews, editNext),
           "syncing a saved file's fields");
}

void ZTFileRecordEditorSlideout::finishSave(bool editNext, qint64 id, bool)
{
    close();
    requestEditNext(editNext, id);
}

void ZTFileRecordEditorSlideout::requestEditNext(bool wish, qint64 id)
{
    if (!wish || !offersEditNext() || id <= 0 || !m_bus)
        return;
    const QString target = m_applicationInfo.parentId.value_or(QString()).isEmpty()
                               ? m_applicationInfo.componentId
                               : *m_applicationInfo.parentId;
    m_bus->fire(RequestEditNextEvent{target, id});
}

// ---- e-mail template

QWidget *ZTFileRecordEditorEmailSlideout::create(const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    auto *editor = new ZTFileRecordEditorEmailSlideout(parameters, ZTFileEditorFlags{}, parent);
    editor->start();
    return editor;
}

QList<CorvaneMetadataDefinition> ZTFileRecordEditorEmailSlideout::emailDefinitions()
{
    const auto make = [](const QString &name, const QString &sortKey,
                         ApplicationText::Member label) {
        CorvaneMetadataDefinition definition =
            ownDefinition(name, label, QStringLiteral("TextArea"));
        definition.sortKey = sortKey;
        return definition;
    };
    CorvaneMetadataDefinition body = make(QStringLiteral("_emailBody"), QStringLiteral("emailB"),
                                          &ApplicationText::fileEmailBody);
    body.settings.setField(QStringLiteral("maxLines"), JsonValue(qint64(50)));
    body.settings.setField(QStringLiteral("autoFocus"), JsonValue(true));
    return {make(QStringLiteral("_emailSubject"), QStringLiteral("emailA"),
                 &ApplicationText::fileEmailSubject),
            body};
}

bool ZTFileRecordEditorEmailSlideout::saveAllowed() const
{
    return !validationReport() || validationReport()->isValid();
}

} // namespace zt
