/*
 * Hands out random UUID texts, without braces, through one lazily created shared instance.
 */
#include "pkg_core/zt_uuid_factory.h"

#include <QUuid>

namespace zt {

ZTUuidFactory &ZTUuidFactory::instance()
{
    static ZTUuidFactory factory;
    return factory;
}

QString ZTUuidFactory::newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace zt
