#pragma once

#include "protocol/serialization/serialization_manager.h"

#include <QStringList>

namespace zt {

class SerializableModelHelper;

// Bind the client's records into the managers that decode them (one line per record).
void bindRecordTypes(SerializationManager &manager);
void bindEntityBuilders(SerializableModelHelper &helper);

// The serialisation manager of the authentication module: its own records (bound by the
// authentication module), then the plain values.
class AuthModuleProtocol final : public SerializationManager
{
public:
    AuthModuleProtocol();
    static AuthModuleProtocol &instance();
    std::optional<QString> classNameOf(const std::any &value) const override;
};

// The serialisation manager of the production-management module (src/kalvara): its records,
// the relation-info query, and the list forms and the optional map that they travel in; every
// other type goes to the plain values. Class names here carry no module prefix.
class KalvaraModuleProtocol final : public SerializationManager
{
public:
    KalvaraModuleProtocol();
    static KalvaraModuleProtocol &instance();
    // The plain names first, then the module's own.
    std::optional<QString> classNameOf(const std::any &value) const override;

protected:
    bool serves(const QString &typeName) const override;
};

// The client's serialisation manager. It serves exactly its fixed tables: the record and
// enumeration types of the wire (and their nullable forms) and the collections and value
// wrappers; everything else goes to the authentication module's manager, then to the
// production-management module's, then to the plain values. A table type whose reader is not
// bound yet is not found. Module records cross the wire under their module's prefix.
class Protocol final : public SerializationManager
{
public:
    struct Options
    {
        QString authModulePrefix;                 // empty: ProtocolNames::authModulePrefix()
        QString kalvaraModulePrefix;              // empty: ProtocolNames::kalvaraModulePrefix()
        AuthModuleProtocol *auth = nullptr;       // null: the single instance
        KalvaraModuleProtocol *kalvara = nullptr; // null: the single instance
    };

    Protocol();
    explicit Protocol(Options options);
    // The program's one instance, made on first use.
    static Protocol &instance();

    // The wire class names of the record and enumeration types, in table order.
    static const QStringList &recordClassNames();
    // The requested types of collections and value wrappers ("List<String>", "JsonBlob?",
    // "Map<int,int>", ...).
    static const QStringList &collectionTypeNames();

    const QString &authModulePrefix() const { return m_authPrefix; }
    const QString &kalvaraModulePrefix() const { return m_kalvaraPrefix; }
    AuthModuleProtocol &auth() const { return *m_auth; }
    KalvaraModuleProtocol &kalvara() const { return *m_kalvara; }

    std::any deserializeByClassName(JsonMap &wrapped) const override;
    std::optional<std::any>
    deserializeRecordObject(const QString &className,
                            simdjson::ondemand::object &data) const override;
    std::optional<std::any> deserializeRecordText(const QByteArray &text,
                                                  const QString &typeName) const override;
    std::optional<QString> classNameOf(const std::any &value) const override;

protected:
    bool serves(const QString &typeName) const override;
    std::any deserializeFallback(const JsonValue &data, const QString &typeName) const override;
    std::optional<JsonValue> encodeFallback(const std::any &value) const override;

private:
    QString m_authPrefix;
    QString m_kalvaraPrefix;
    AuthModuleProtocol *m_auth = nullptr;
    KalvaraModuleProtocol *m_kalvara = nullptr;
};

} // namespace zt
