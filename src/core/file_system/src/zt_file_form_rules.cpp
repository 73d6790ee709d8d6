/*
 * Keeps the derived sort key of an open record form in step with edits to its name and region.
 * Each field change the session reports runs a name rule and then a region rule, which compare the
 * edited value with m_known and write a new sort key into the session when it differs. m_known
 * starts as the session's original and moves on when the session settles or the region changes. A
 * separate query asks the customer's callback whether a field affects visibility.
 */
#include "core/file_system/zt_file_form_rules.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_record_rules.h"
#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/stores/metadata_definitions_store.h"

namespace zt {

// The session must not be null, as it is read here at once. Afterwards it is reached through
// m_session.lock(), so these rules do not keep it alive.
ZTFileFormRules::ZTFileFormRules(std::shared_ptr<ZTRecordEditSession> session, Context context,
                                 QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_context(std::move(context))
    , m_known(session->original())
{
    connect(session.get(), &ZTRecordEditSession::fieldValueChanged, this,
            [this](const QString &key) { onEdit(key); });
    connect(session.get(), &ZTRecordEditSession::settled, this, [this] {
        if (const std::shared_ptr<ZTRecordEditSession> held = m_session.lock())
            m_known = std::shared_ptr<const IDatabaseObject>(held->editedCopy());
    });
}

QString ZTFileFormRules::regionField() const
{
    // A callback that is not set and one that answers with an empty string both lead to "regio".
    const QString field = m_context.regionField ? m_context.regionField() : QString();
    return field.isEmpty() ? QStringLiteral("regio") : field;
}

bool ZTFileFormRules::hasLabels() const
{
    return m_context.hasLabels && m_context.hasLabels();
}

void ZTFileFormRules::onEdit(const QString &key)
{
    try {
        // If the name rule throws, the region rule is not run for this edit, and applied is not
        // emitted.
        applyNameRule(key);
        applyRegionRule(key);
    } catch (const std::exception &error) {
        logger().log(Level::FINEST, QStringLiteral("a field rule of %1 failed: %2")
                                        .arg(key, QString::fromUtf8(error.what())));
        return;
    }
    Q_EMIT applied(key);
}

bool ZTFileFormRules::isVisibilitySource(const ZTCustomerCallbackProviders *callbacks,
                                         const IStoreUserInfo *user, const QString &key,
                                         const IDatabaseObject &record,
                                         const QString &rootFolderName)
{
    if (!callbacks || !callbacks->visibilityProvider || !user)
        return false;
    try {
        return callbacks->visibilityProvider->isVisibilitySource(key, record, rootFolderName, *user,
                                                                 ZTMetadataContainerMode::edit);
    } catch (const std::exception &error) {
        // The exception is logged and ends here, so a throwing callback counts as a no.
        logger().log(Level::FINEST, QStringLiteral("the visibility rule of %1 failed: %2")
                                        .arg(key, QString::fromUtf8(error.what())));
    }
    return false;
}

void ZTFileFormRules::applyNameRule(const QString &key)
{
    using ZTMetadataEditorRules::textOf;
    const std::shared_ptr<ZTRecordEditSession> session = m_session.lock();
    if (!session || key != u"name" || !hasLabels())
        return;
    const QString name = textOf(session->value(key));
    if (name == m_known->getString(key))
        return;
    const QString sortKey = QStringLiteral("sortKey");
    // Only a form that edits all three.
    const auto edits = [this](const QString &field) {
        return m_context.edits && m_context.edits(field);
    };
    const QString region = regionField();
    if (!edits(key) || !edits(region) || !edits(sortKey))
        return;
    // For the name "Poster.pdf" in the region "nord" the key becomes "POSTER.PDFnord".
    session->setValue(sortKey,
                      ZTFileRecordRules::sortKeyFromName(name, textOf(session->value(region))));
}

void ZTFileFormRules::applyRegionRule(const QString &key)
{
    using ZTMetadataEditorRules::textOf;
    const std::shared_ptr<ZTRecordEditSession> session = m_session.lock();
    const MetadataDefinitionsStore *definitions =
        m_context.definitions ? m_context.definitions() : nullptr;
    if (!session || key != regionField() || !hasLabels() || !definitions)
        return;
    const QString previous = textOf(m_known->getField(key));
    const QString next = textOf(session->value(key));
    const std::unique_ptr<IDatabaseObject> edited = session->editedCopy();
    const auto *file = dynamic_cast<const CorvaneFile *>(edited.get());
    // An unchanged region must stop here, since a swap would take out the region's definitions and
    // append them again in another order.
    if (next == previous || !file)
        return;
    auto swapped = std::make_shared<CorvaneFile>(ZTFileRecordRules::regionDefinitionSwap(
        *file, previous, next, definitions->findCached(definitions->findIds({}))));
    // The new ids are kept in m_regionIds, while only the sort key is set on the session. m_known
    // moves on before setValue, so a change reported from inside that call is already compared
    // with the new region.
    m_regionIds = swapped->metadataDefinitionIds;
    m_known = swapped;
    // The sort key's editor shows, and a save sends, the key of the new region.
    session->setValue(QStringLiteral("sortKey"), swapped->sortKey.value_or(QString()));
}

} // namespace zt
