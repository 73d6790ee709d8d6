#pragma once

#include "core/composition/zt_component_context.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace zt {

class FoldersStore;
class MetadataDefinitionsStore;
class ZTCustomerConfiguration;
class ZTUserInfoModel;

// What the workbench and its pages read, once, from the context it is made with. The pages'
// components are built with the context itself.
struct ZTTestAppServices
{
    ZTComponentContext context = {};
    const ZTUserInfoModel *userInfo = nullptr;
    const FoldersStore *folders = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    // The type-ahead names and the workflow rows' definition ids.
    const MetadataDefinitionsStore *definitions = nullptr;
    // The text area's placeholder text; 0: drawn anew at each opening (the gallery fixes it).
    quint32 placeholderSeed = 0;

    static ZTTestAppServices of(const ZTComponentContext &context);
};

// The one maker of the workbench's pages, for the workbench and the gallery alike: a metadata
// page for its entry, the red box that says an entry is not implemented yet for any other.
namespace ZTTestPages {

QWidget *make(const QString &entry, const ZTTestAppServices &services, QWidget *parent = nullptr);
// The red 400 by 100 box with the entry's text in yellow.
QWidget *notImplemented(const QString &entry, QWidget *parent = nullptr);

} // namespace ZTTestPages

} // namespace zt
