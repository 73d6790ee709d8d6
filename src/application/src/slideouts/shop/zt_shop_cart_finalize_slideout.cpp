/*
 * Collects a reference, a shop and an address for a shop cart and places the order once the flow
 * allows it. The flow holds the state: inputs write into it, its changed signal runs redraw(), and
 * redraw() sets what is enabled and renews the shop editor if needed. The address also travels
 * back, through a signal of its own. The widgets and connections are made before the user's data
 * is loaded, so that what the load changes reaches them.
 */
#include "application/slideouts/shop/zt_shop_cart_finalize_slideout.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/metadata/metadata_parameters.h"
#include "core/services/content_viewer_service.h"
#include "core/shop/zt_shop_cart_finalize_flow.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_link_editors.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

QLabel *finalizeCaption(const ZTTextProvider &text)
{
    // The provider is called once, so the caption keeps the text of this moment.
    auto *label = new QLabel(text());
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

QWidget *ZTShopCartFinalizeSlideout::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return new ZTShopCartFinalizeSlideout(context, parameters, parent);
}

// The initialiser of m_flow reads m_applicationInfo.componentId. Members are initialised in the
// order of their declaration, so m_applicationInfo has to be declared ahead of m_flow.
ZTShopCartFinalizeSlideout::ZTShopCartFinalizeSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(parameters))
    , m_flow(std::make_unique<ZTShopCartFinalizeFlow>(
          ZTShopCartFinalizeServices{.client = context.client(),
                                     .bus = context.bus,
                                     .userInfo = context.userInfo,
                                     .configuration = context.customerConfiguration,
                                     .definitions = context.stores.definitionLookup()},
          m_applicationInfo.componentId))
{
    auto *layout = tightColumn(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    column->addWidget(finalizeCaption(currentText(&ApplicationText::shopFinalizeReference)));
    m_reference =
        new ZTTextInput({.onChanged = [this](const QString &text) { m_flow->setReference(text); }});
    m_reference->setObjectName(QStringLiteral("finalize-reference"));
    column->addWidget(m_reference);

    // The shop row exists only if the definition is present and has an id; otherwise
    // renderShopEditor() finds no row and returns.
    if (m_flow->dnaLinkDefinition() && m_flow->dnaLinkDefinition()->id) {
        column->addWidget(finalizeCaption([] { return SharedText::current().shop(1); }));
        m_shopRow = new QWidget;
        m_shopRow->setObjectName(QStringLiteral("finalize-shop"));
        tightColumn(m_shopRow);
        column->addWidget(m_shopRow);
    }

    column->addWidget(finalizeCaption(currentText(&ApplicationText::shopFinalizeAddress)));
    m_address =
        new ZTTextInput({.onChanged = [this](const QString &text) { m_flow->setAddress(text); },
                         .minLines = 5,
                         .maxLines = 5});
    m_address->setObjectName(QStringLiteral("finalize-address"));
    column->addWidget(m_address);
    column->addStretch();

    m_cancel = new ZTCancelButton({.onPressed = [this] { m_flow->cancel(); }, .withLabel = true});
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *confirmText = new QLabel(currentText(&ApplicationText::shopFinalizeConfirm)());
    confirmText->setTextFormat(Qt::PlainText);
    // The tick goes to the flow, and redraw() writes the flow's value back, so the box ends up
    // showing what the flow holds.
    m_confirm = new ZTCheckBox({.onChanged = [this](bool value) { m_flow->setConfirmed(value); }});
    m_confirm->setObjectName(QStringLiteral("finalize-confirm"));
    auto *spacer2 = new QWidget;
    spacer2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Starts disabled; redraw() turns it on when the flow reports that the order can be placed.
    m_placeOrder = new ZTPlaceOrderButton(
        {.onPressed = [this] { detach(m_flow->placeOrder(), "placing the order"); },
         .disabled = true,
         .withLabel = true});
    m_placeOrder->setObjectName(QStringLiteral("finalize-place-order"));
    layout->addWidget(launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = content,
         .buttons = {m_cancel, spacer, confirmText, m_confirm, spacer2, m_placeOrder},
         .scroll = true},
        this));

    connect(m_flow.get(), &ZTChangeNotifier::changed, this, [this] { redraw(); });
    // The address text is written back on this signal alone. If redraw() did it, each change of
    // the flow would set the text again while the user is typing.
    connect(m_flow.get(), &ZTShopCartFinalizeFlow::addressReplaced, this,
            [this] { m_address->setText(m_flow->address()); });
    // Brings the widgets in line with the flow's first state, as no changed signal has arrived
    // yet.
    redraw();
    detach(m_flow->loadFromUser(), "the shop of the order");
}

// Defined here, where ZTShopCartFinalizeFlow is a complete type, which the unique_ptr needs in
// order to delete it.
ZTShopCartFinalizeSlideout::~ZTShopCartFinalizeSlideout() = default;

// Returns the provider itself, so the text is looked up whenever the caller asks for it.
std::function<QString()> ZTShopCartFinalizeSlideout::caption(QWidget *) const
{
    return currentText(&ApplicationText::shopFinalizeCaption);
}

void ZTShopCartFinalizeSlideout::redraw()
{
    // One flag locks the inputs, the confirm box, the cancel button and the shop editor together;
    // the order button has its own condition.
    const bool editable = m_flow->canCancel();
    m_reference->setDisabled(!editable);
    m_address->setDisabled(!editable);
    m_confirm->setDisabled(!editable);
    m_confirm->setValue(m_flow->isConfirmed());
    m_cancel->setDisabled(!editable);
    m_placeOrder->setDisabled(!m_flow->canPlaceOrder());
    renderShopEditor();
}

void ZTShopCartFinalizeSlideout::renderShopEditor()
{
    const RecordPtr<CorvaneMetadataDefinition> &definition = m_flow->dnaLinkDefinition();
    if (!m_shopRow || !definition)
        return;
    const bool disabled = !m_flow->canCancel();
    // The key names the state an editor was built for, such as 12:editable. Choosing file 15 gives
    // 15:editable, and losing canCancel() gives 12:disabled; either builds a new editor. Any other
    // change of the flow yields the same key and leaves the present editor alone, with whatever
    // the user is doing in it.
    const QString key =
        QString::number(m_flow->shopFileId()) + (disabled ? u":disabled"_s : u":editable"_s);
    if (m_shopEditor && key == m_shopEditorKey)
        return;
    m_shopEditorKey = key;
    if (m_shopEditor) {
        // The change that led here may have come from this editor's own callback, so it is hidden
        // now and deleted later from the event loop, not in the middle of its own call.
        m_shopEditor->hide();
        m_shopEditor->deleteLater();
    }
    // The editor writes into its own copy of the stand-in file; the flow keeps the choice.
    std::shared_ptr<IDatabaseObject> entity = m_flow->dnaLinkEntity()->cloneObject();
    // The flow can go before the editor does: as a member it is destroyed ahead of the QWidget
    // base, which deletes the child widgets. The callback therefore holds a guarded pointer, not a
    // plain one.
    QPointer<ZTShopCartFinalizeFlow> flow(m_flow.get());
    JsonMap parameters;
    parameters.set(u"id"_s, definition->name);
    parameters.set(u"key"_s, key);
    parameters.set(u"disabled"_s, disabled);
    parameters.set(u"entity"_s, MetadataEditorParameters::entityValue(entity));
    parameters.set(u"metadataDefinitionId"_s,
                   MetadataViewerParameters::definitionValue(*definition));
    parameters.set(u"valueChangedCallback"_s,
                   MetadataEditorParameters::callbackValue(
                       [flow](IMetadataEditorComponent &, IMetadataEditorState &state) {
                           if (flow)
                               detach(flow->chooseShopValue(state.getValue()),
                                      "the chosen shop of the order");
                       }));
    MetadataEditorParameters given = MetadataEditorParameters::fromMap(parameters);
    // The context does not travel in the map, so it is set here, before the parameters are moved
    // into the editor.
    given.setContext(m_context);
    m_shopEditor = new ZTMetadataEditorDnaLink(key, std::move(given));
    m_shopEditor->setParent(m_shopRow);
    m_shopRow->layout()->addWidget(m_shopEditor);
}

} // namespace zt
