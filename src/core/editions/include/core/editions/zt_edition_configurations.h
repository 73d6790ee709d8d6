#pragma once

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "pkg_core/logging.h"

#include <QString>

namespace zt {

class IMetadataDefinitionLookup;

// The editions' configurations: each constructor starts from the base values and replaces the
// keys its edition changes. A list built from other keys is built from the values this
// constructor gives them, captured by value, so nothing of the edition object outlives
// importFrom.

class FandelCoConfiguration : public ZTCustomerConfiguration
{
public:
    FandelCoConfiguration();
};

class RqConfiguration : public ZTCustomerConfiguration
{
public:
    RqConfiguration();
};

class PorveltConfiguration : public ZTCustomerConfiguration
{
public:
    PorveltConfiguration();
};

// Replaces nothing: importing it sets every key back to its base value.
class TovaniConfiguration : public ZTCustomerConfiguration
{};

// Replaces nothing, as tovani's.
class ZelmoTarrowinConfiguration : public ZTCustomerConfiguration
{};

// The editions' hooks: each constructor starts from the default hooks and replaces at most one.

// The visibility hook: an RqVisibilityProvider over the given definitions (may be null: every
// switch then defaults to false).
class RqCallbackProviders : public ZTCustomerCallbackProviders
{
public:
    explicit RqCallbackProviders(const IMetadataDefinitionLookup *definitions);
};

// Uploads into "TOVANI/Orders/<order number>/<name>" are filed by their PDF's trim box.
class TovaniCallbackProviders : public ZTCustomerCallbackProviders
{
public:
    ZT_DECLARE_LOGGER("TovaniCallbackProviders")

    TovaniCallbackProviders();

    // The categorizeUploadByTrimbox hook: a path of exactly four parts split at "/", the first
    // "TOVANI" and the second "Orders" (case matters), the third reading as a number above 0,
    // and no extension but "pdf" (in any case) after the last "."; false otherwise.
    static bool onCategorizeUploadByTrimbox(const QString &path);
};

// Replaces nothing: importing it sets every hook back to its default.
class PorveltCallbackProviders : public ZTCustomerCallbackProviders
{};

// Replaces nothing, as porvelt's.
class ZelmoTarrowinCallbackProviders : public ZTCustomerCallbackProviders
{};

} // namespace zt
