#pragma once

#include "pkg_core/logging.h"
#include "widgets/metadata/zt_metadata_frames.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class BrandListItems;
class CorvaneFile;
class CorvaneMetadataDefinition;
class ZTCampaignModel;
class ZTRecordListWidget;
struct ZTMetadataSettings;

// The store order's editing cells of the campaign item list, painted (no widget per cell):
// the order and fixed check boxes and the amount and maximum steppers act where they are
// drawn. A step saves at once and greys only its item's steppers until the save settles; a
// tap on a number opens its dialog. The items being saved are a set of ids, so saves of two
// items stand apart.
class ZTCampaignItemCells final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignApp")

    static constexpr int kStepperWidth = 100;
    static constexpr int kIconSize = 24;

    struct Flags
    {
        bool forStoreUser = false;
        bool managerMayEdit = false;
        bool brandAmounts = false;
    };
    // Opens the amount (or maximum) dialog of an item's field.

    ZTCampaignItemCells(QPointer<ZTCampaignModel> model, QObject *parent = nullptr);
    ~ZTCampaignItemCells() override;

    void setList(ZTRecordListWidget *list);
    void setFlags(Flags flags) { m_flags = flags; }
    const QSet<qint64> &saving() const { return m_saving; }

    // The editing cell of a field, or none (the list's own viewer).
    std::optional<ZTMetadataCell> cell(const ZTMetadataSettings &settings, const CorvaneFile &item,
                                       const CorvaneMetadataDefinition &definition,
                                       const QString &tag) const;

    // What a step or a tick does.
    void step(qint64 id, const QString &field, qint64 value);
    void toggle(qint64 id, const QString &field, bool value);
    // A tap on an amount (or maximum): its dialog, then the number saved; Cancel or any other
    // close saves nothing. The amount's dialog offers the store's brands.
    QCoro::Task<> editAmount(qint64 id, QString field);
    // The store's brand list, when its record carries one with brands.
    std::shared_ptr<const BrandListItems> brandList() const;
    // The brand filter typed last, kept for the screen's life.
    const QString &brandFilter() const { return m_brandFilter; }

Q_SIGNALS:
    void savingChanged(qint64 id);

private:
    void repaint() const;

    QPointer<ZTCampaignModel> m_model;
    QPointer<QWidget> m_list; // the list whose cells these are
    ZTRecordListWidget *m_listWidget = nullptr;
    QString m_brandFilter;
    Flags m_flags;
    QSet<qint64> m_saving;
};

} // namespace zt
