#pragma once

#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/shop/zt_shop_order_records.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>

namespace zt {

class ZTExpandContractSlideoutButton;
class ZTExpansionPanelList;
class ZTScaffoldModel;

// The shop order editor: the cart's address, flags and fields on a copy rewritten for display
// (the name, the active flag, the production folder, the reference and the user shown, not
// editable). Save sends the stored cart, with its version, and the edited values only; there
// is no Validate. A refusal or a failure keeps the editor open with the message.
class ZTShopOrderRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrderRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &shopOrderTraits();
    static ZTComponentConstructor create;

    // The cart as launched, before the display's rewrite: what a save starts from.
    const CorvaneShopCart &storedCart() const { return m_stored; }

protected:
    bool validates() const override { return false; }
    void prepareRecord(IDatabaseObject &record) override;
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;
    void adjustSettings(ZTMetadataSettings &settings) const override;
    void shapeSend(IDatabaseObject &record, ZTSendStep step) const override;

private:
    ZTShopOrderRecordEditorSlideout(const ZTComponentContext &context,
                                    std::optional<JsonMap> parameters, QWidget *parent);

    CorvaneShopCart m_stored = CorvaneShopCart::empty();
};

// The shop order viewer: the cart read-only, never greyed, its processing logs below as
// panels (Markdown that loads nothing; only web links open), one open at a time, and the
// button that widens the slideout. It keeps the record it was opened with.
class ZTShopOrderRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrderRecordViewerSlideout")
    static ZTComponentConstructor create;

    const QList<ZTShopOrderLogs::Entry> &logs() const { return m_logs; }
    ZTExpansionPanelList *logPanels() const { return m_panels; }
    ZTExpandContractSlideoutButton *expandButton() const { return m_expand; }
    void onLogTapped(int index);
    void onExpandContractClick();
    static constexpr int kLogHeight = 120;

Q_SIGNALS:
    void logsShown();

protected:
    void prepareRecord(IDatabaseObject &record) override;
    bool greysInactive() const override { return false; }
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;

private:
    ZTShopOrderRecordViewerSlideout(const ZTComponentContext &context,
                                    std::optional<JsonMap> parameters, QWidget *parent,
                                    ZTExpandContractSlideoutButton *expand);
    void fetchLogs();
    void showLogs();
    void followScaffold();

    QList<ZTShopOrderLogs::Entry> m_logs;
    QList<QPointer<QWidget>> m_bodies;
    ZTExpansionPanelList *m_panels = nullptr;
    ZTExpandContractSlideoutButton *m_expand = nullptr;
    QPointer<ZTScaffoldModel> m_scaffold;
    QMetaObject::Connection m_scaffoldConnection;
};

} // namespace zt
