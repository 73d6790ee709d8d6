#pragma once

#include "application/applications/admin/zt_list_app.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core_ui/zt_component_constructor.h"

namespace zt {

// The administration lists as tabs: each names its record class and store once and reads the
// services above the place it is made, once.

// "zt-user-groups-app": the working customer's user groups.
class ZTUserGroupsApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    using ZTListApp::ZTListApp;
};

// "zt-user-settings-app": one user's settings records, in a store of the tab's own.
class ZTUserSettingsApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    using ZTListApp::ZTListApp;
};

// "zt-customers-app": every customer the signed-in user may read (the store loads them at
// sign-in); the service provider's staff add and duplicate tenants.
class ZTCustomersApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    using ZTListApp::ZTListApp;
};

// "zt-metadata-definitions-app": the working customer's metadata definitions, connected to
// users and user groups, new ones made from the joker definition.
class ZTMetadataDefinitionsApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    using ZTListApp::ZTListApp;
};

// "zt-import-definitions-app": the working customer's import definitions.
class ZTImportDefinitionsApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    using ZTListApp::ZTListApp;
};

} // namespace zt
