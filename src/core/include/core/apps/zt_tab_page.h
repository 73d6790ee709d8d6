#pragma once

#include "core/apps/zt_application_info.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

// One page of a tab bar. Pages are held by shared pointer: the store hands out the very tab it
// holds, and a tab the container has just removed stays valid while it reports it.
struct ZTTabPage
{
    ZTTabPage() = default;
    ZTTabPage(QString id, std::function<QString()> captionFunction, QPointer<QWidget> page = {},
              std::optional<QString> validationKey = {})
        : id(std::move(id))
        , captionFunction(std::move(captionFunction))
        , page(std::move(page))
        , validationKey(std::move(validationKey))
    {}
    ZTTabPage(const ZTTabPage &) = default;
    ZTTabPage &operator=(const ZTTabPage &) = default;
    virtual ~ZTTabPage() = default;

    QString id;
    std::function<QString()> captionFunction; // the tab's label, read when drawn
    QPointer<QWidget> page;                   // the content of a plain page
    std::optional<QString> validationKey;     // colours the label from a form's validation

    virtual QString toString() const;
};

// An application tab: its content is the info's componentRef, its label the application's
// caption (the caption function gives the empty text). The info is the store's copy, the one
// holding childApp and componentRef.
struct ZTTabbedApplication final : ZTTabPage
{
    ZTTabbedApplication(QString id, ZTApplicationInfo info);

    ZTApplicationInfo info;

    // "<ZTTabbedApplication id=<id>, info=<info's display text>>"
    QString toString() const override;
};

using ZTTabPagePtr = std::shared_ptr<ZTTabPage>;
using ZTTabbedApplicationPtr = std::shared_ptr<ZTTabbedApplication>;

} // namespace zt
