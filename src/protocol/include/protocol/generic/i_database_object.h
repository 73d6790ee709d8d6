#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/entity_class.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/generic/record_declaration.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zt {

class CorvaneMetadataDefinition;

// The common columns of every stored record, declared here; each record's own column list
// places them among its columns in its wire order (X(id), ...), with the metadata list that
// EntityRecord declares.
#define ZT_COMMON_COLUMNS(C, X)                                                                    \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(std::optional<qint64>, parentId)                                                             \
    C(QString, name)                                                                               \
    C(bool, active, initially(true))                                                               \
    ZT_AUDIT_COLUMNS(C)                                                                            \
    C(std::optional<QString>, sortKey)                                                             \
    C(std::optional<qint64>, copyOfId)                                                             \
    C(std::optional<QList<qint64>>, metadataDefinitionIds)                                         \
    C(std::optional<QList<qint64>>, userIds)                                                       \
    C(std::optional<QList<qint64>>, userGroupIds)

// The base of every stored entity record: the common columns and the operations that work
// on records of any class alike (field access by name, merge, attach, the sort string).
// Records are values: a copy shares nothing with its source.
class IDatabaseObject : public ISerializable
{
public:
    ZT_DECLARE_LOGGER("IDatabaseObject")

    ZT_RECORD_FIELDS(ZT_COMMON_COLUMNS)

    ~IDatabaseObject() override = default;

    virtual EntityClass klass() const = 0;
    virtual QString className() const = 0;
    // A column's value or the typed value of the first metadata record with that key; the
    // default when there is none or it is absent. A stored text that cannot be read is logged
    // and gives the default.
    virtual FieldValue getField(const QString &name, const FieldValue &defaultValue = {}) const = 0;
    // Writes a column (TypeException for a value of another kind, nothing changed) and drops
    // the metadata records of that name; the id lists are left alone; any other name is
    // written as a metadata record.
    virtual void setField(const QString &name, const FieldValue &value,
                          const std::optional<QString> &type = std::nullopt) = 0;
    // Removes every metadata record with that key.
    virtual void removeField(const QString &name) = 0;
    // Every column name but "id", in code-unit order.
    virtual QStringList keys() const = 0;
    // Takes the columns and metadata values of a record of the same class.
    virtual void merge(const IDatabaseObject &other) = 0;
    // Writes the entries of a map (or JsonObjectV2) as metadata records; "active", "name" and
    // "sortKey" go to their columns.
    virtual void attach(const JsonValue &values) = 0;
    // The JSON object with each metadata value lifted to a key of its own.
    virtual JsonMapPtr toFlatJson() const = 0;
    virtual std::unique_ptr<IDatabaseObject> cloneObject() const = 0;
    // The blob of a blob column reached by name, or null (no such column, or no value).
    virtual JsonBlob *blobColumn(const QString &name) = 0;
    // How many metadata records the record holds, and one of them.
    virtual qsizetype metadataCount() const = 0;

    QString toString() const { return QString::fromUtf8(toJsonText()); }
    // The JSON object as a value.
    JsonValue toJson() const;
    // The JSON object reduced to plain JSON.
    JsonMapPtr toMap() const { return toJson().toMap(); }

    bool isEmpty() const { return !id || *id <= 0; }
    bool isNotEmpty() const { return !isEmpty(); }
    QString sortString() const;
    int compareTo(const IDatabaseObject &other) const;
    QString getSortCompareValue(const QString &name) const;
    QString getKey(const QString &type) const;
    QString getRecordKey(const QString &type) const;
    size_t uniqueHash() const;

    // TypeException when the value found is not an integer.
    qint64 getInteger(const QString &name, qint64 defaultValue = 0) const;
    QList<qint64> getIntegers(const QString &name) const;
    QString getString(const QString &name, const QString &defaultValue = QString()) const;
    bool getBoolean(const QString &name, bool defaultValue = false) const;
    QStringList getStrings(const QString &name) const;
    // The record's own blob of a blob column, so that an edit through it is seen by the
    // record; a new blob of a JSON object found; a new empty blob or the given default when
    // there is none.
    JsonBlob getJsonBlob(const QString &name,
                         const std::optional<JsonBlob> &defaultValue = std::nullopt);

    bool hasMetadataDefinitionId(const CorvaneMetadataDefinition &definition) const;
    bool notHasMetadataDefinitionId(const CorvaneMetadataDefinition &definition) const
    {
        return !hasMetadataDefinitionId(definition);
    }
    // TypeException for a definition without id that is not listed yet.
    void addMetadataDefinitionId(const CorvaneMetadataDefinition &definition);
    void removeMetadataDefinitionId(const CorvaneMetadataDefinition &definition);

    // The empty record of an entity class: unsaved, active, with an empty name.
    // NotImplementedException for the classes without one.
    static std::unique_ptr<IDatabaseObject> forClass(EntityClass entityClass);
    // The same as a given record class; TypeException when the class is another.
    template <class T>
    static T forClassAs(EntityClass entityClass)
    {
        const std::unique_ptr<IDatabaseObject> record = forClass(entityClass);
        const T *typed = dynamic_cast<const T *>(record.get());
        if (typed == nullptr)
            throwWrongClass(record->className());
        return *typed;
    }

protected:
    IDatabaseObject() = default;
    IDatabaseObject(const IDatabaseObject &) = default;
    IDatabaseObject &operator=(const IDatabaseObject &) = default;
    IDatabaseObject(IDatabaseObject &&) noexcept = default;
    IDatabaseObject &operator=(IDatabaseObject &&) noexcept = default;

    // The common values of every empty record.
    void initEmpty();

private:
    [[noreturn]] static void throwWrongClass(const QString &className);
};

} // namespace zt
