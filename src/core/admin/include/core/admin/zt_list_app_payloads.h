#pragma once

#include "core/admin/zt_list_app_profile.h"
#include "core/edit/zt_flow_question.h"
#include "l10n/shared_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;
class Logger;

// What a list application hands its children, each made on a copy: a record in a store is
// never changed.
struct ZTListAppPayloads
{
    // {"@class", "recordIds", "fields"}.
    static QString batchRecordEditor(const ZTListAppProfile &profile, const QList<qint64> &ids,
                                     const QStringList &fields);
    // The connectors of one record and of several, of metadata, users or user groups.
    enum class Connector { metadata, users, userGroups };
    // {"@class", "label", "@rid"}.
    static QString connector(Connector kind, const ZTListAppProfile &profile, const QString &label,
                             qint64 id);
    // {"@class", "ids"}.
    static QString batchConnector(Connector kind, const ZTListAppProfile &profile,
                                  const QList<qint64> &ids);
    static QString metadataConnector(const ZTListAppProfile &profile, const QString &label,
                                     qint64 id)
    {
        return connector(Connector::metadata, profile, label, id);
    }
    static QString batchMetadataConnector(const ZTListAppProfile &profile, const QList<qint64> &ids)
    {
        return batchConnector(Connector::metadata, profile, ids);
    }
    // The tags of those connectors.
    static QString connectorTag(Connector kind);
    static QString batchConnectorTag(Connector kind);

    // A copy of the record listing the profile's transform definitions (a name the lookup
    // lacks is logged on `log`, "<name> is absent"; the definition "active" lists no
    // "active" where the profile says); without a lookup a plain copy.
    static std::unique_ptr<IDatabaseObject>
    transformed(const ZTListAppProfile &profile, const IDatabaseObject &record,
                const IMetadataDefinitionLookup *definitions, Logger &log);
    // The transformed copy as a new record: the singular caption as its name, id 0, version 0
    // and, where the profile says, the source as copyOfId.
    static std::unique_ptr<IDatabaseObject>
    duplicateOf(const ZTListAppProfile &profile, const IDatabaseObject &source,
                const IMetadataDefinitionLookup *definitions, SharedText::Language language,
                Logger &log);

    struct NewRecord
    {
        qint64 customerId = 0;          // the working customer
        std::optional<qint64> userId{}; // the user settings' chosen user
        SharedText::Language language = SharedText::current().language();
    };
    // An empty record of the class named by the singular caption, of the customer where the
    // profile says, with an empty definition list; each add name with a definition is listed
    // and written back with its own value, so a field without a column gets its entry; the
    // customers' e-mail domain is the name in lower case and ".nl"; a metadata definition
    // then takes over the joker definition's values.
    static std::unique_ptr<IDatabaseObject> newRecord(const ZTListAppProfile &profile,
                                                      const NewRecord &values,
                                                      const IMetadataDefinitionLookup *definitions);

    // The user settings' Delete question: one by its name, several by their number.
    static ZTFlowQuestion deleteQuestion(const QString &firstName, qsizetype count,
                                         SharedText::Language language);
};

} // namespace zt
