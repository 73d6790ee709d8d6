/*
 * Supplies the interactive order cells of the campaign list: check boxes, amount steppers and the
 * original amount with its warning. The cell method returns closures for painting and for click
 * zones, and both compute the cell's face anew on each call, so pending values and running saves
 * show without rebuilding the cell. Clicks lead to toggle, step or editAmount, which write through
 * the model. The saving set, filled by step, feeds back into the face and blocks further steps on
 * the same item until the save is done.
 */
#include "application/applications/campaign/zt_campaign_item_cells.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_order_cells.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_brand_list_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "widgets/campaign/zt_campaign_amount_dialog.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QAbstractItemView>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

using Cell = ZTCampaignOrderCell;

// The places of a stepper's parts in a cell's box: minus, the number, plus.
struct StepperPlaces
{
    QRect minus, value, plus;
};
// QRect::right() is left plus width minus one, hence the corrections by one. If icons were 20 wide
// and the stepper 100, a box starting at 0 would get minus at 0 to 19, the number at 20 to 79 and
// plus at 80 to 99.
StepperPlaces stepperPlaces(const QRect &box)
{
    const int size = ZTCampaignItemCells::kIconSize;
    const int top = box.center().y() - size / 2;
    // In a box narrower than the stepper, plus moves left so that it still ends at the box's edge.
    const int width = std::min(ZTCampaignItemCells::kStepperWidth, box.width());
    const QRect minus(box.left(), top, size, size);
    const QRect plus(box.left() + width - size, top, size, size);
    return {minus, QRect(minus.right() + 1, top, plus.left() - minus.right() - 1, size), plus};
}
QRect checkPlace(const QRect &box)
{
    const int size = ZTCampaignItemCells::kIconSize;
    return {box.left(), box.center().y() - size / 2, size, size};
}

QColor inkOf(bool greyed)
{
    const QColor primary = ThemeQt::current().primaryColor;
    if (!greyed)
        return primary;
    // Lowering the alpha keeps the theme's hue and lets the row's background show through.
    QColor grey = primary;
    grey.setAlphaF(0.38f);
    return grey;
}

} // namespace

ZTCampaignItemCells::ZTCampaignItemCells(QPointer<ZTCampaignModel> model, QObject *parent)
    : QObject(parent)
    , m_model(std::move(model))
{
    // A repaint is enough here, because the cells read the pending values while they paint. With
    // this object as the context, the connection ends when it is destroyed.
    if (m_model)
        connect(m_model, &ZTCampaignModel::pendingChanged, this, [this] { repaint(); });
}

ZTCampaignItemCells::~ZTCampaignItemCells() = default;

// Both members must be set together: repaint tests m_list before it uses m_listWidget, and
// editAmount passes m_list to the dialog.
void ZTCampaignItemCells::setList(ZTRecordListWidget *list)
{
    m_list = list;
    m_listWidget = list;
}

void ZTCampaignItemCells::repaint() const
{
    if (m_list)
        if (QAbstractItemView *view = m_listWidget->view())
            view->viewport()->update();
}

// Returns nothing for a field and tag that have no order cell, or once the model is gone. Tooltip
// and greyed state are fixed at this call; only the paint and zones closures follow later changes.
std::optional<ZTMetadataCell> ZTCampaignItemCells::cell(const ZTMetadataSettings &settings,
                                                        const CorvaneFile &item,
                                                        const CorvaneMetadataDefinition &definition,
                                                        const QString &tag) const
{
    const Cell kind = ZTCampaignOrderCells::cellOf(definition.name, tag);
    if (kind == Cell::none || !m_model)
        return std::nullopt;
    // An item without an id is handled as id 0.
    const qint64 id = item.id.value_or(0);
    const QString field = definition.name;
    // The cast is unchecked, so settings.entity must hold a CorvaneFile. The shared pointer keeps
    // the record alive for as long as the closures exist.
    const auto record = std::static_pointer_cast<const CorvaneFile>(settings.entity);
    const bool cellDisabled = settings.disabled;
    // The method is const, yet the click handlers call members that change state, which is why the
    // constness is cast away.
    QPointer<ZTCampaignItemCells> self(const_cast<ZTCampaignItemCells *>(this));
    // The face of the moment: the saving set and the pending values change without a new cell.
    const auto faceNow = [self, record, field, kind, cellDisabled, id]() {
        ZTCampaignCellFace none;
        if (!self || !self->m_model || !record)
            return none;
        // The definitions are looked up again on each call, and the local pointers last until face
        // has used the raw pointers taken from them.
        const MetadataDefinitionsStore *definitions = self->m_model->services().definitions;
        const RecordPtr<CorvaneMetadataDefinition> own =
            definitions ? definitions->findByName(field) : nullptr;
        const RecordPtr<CorvaneMetadataDefinition> order = self->m_model->orderDefinition();
        const ZTCampaignCellInputs in{.item = record.get(),
                                      .definition = own.get(),
                                      .orderDefinition = order.get(),
                                      .cellDisabled = cellDisabled,
                                      .forStoreUser = self->m_flags.forStoreUser,
                                      .managerMayEdit = self->m_flags.managerMayEdit,
                                      .saving = self->m_saving.contains(id),
                                      .brandAmounts = self->m_flags.brandAmounts,
                                      .pending = self->m_model->pendingItemValues(id)};
        return ZTCampaignOrderCells::face(kind, in, SharedText::current());
    };
    // This must come before the first faceNow, which reads the flag. Only an amount cell refreshes
    // it; cells of other kinds use the value left by the last amount cell.
    if (kind == Cell::amount)
        const_cast<ZTCampaignItemCells *>(this)->m_flags.brandAmounts = bool(brandList());
    const ZTCampaignCellFace face = faceNow();
    ZTMetadataCell cell;
    cell.tooltip = face.tooltip;
    cell.greyed = face.disabled;
    cell.paint = [faceNow, kind](QPainter &painter, const QRect &box) {
        // An exception must not travel out into Qt's paint handling, so it is logged and the cell
        // stays as far as it was painted.
        try {
            const ZTCampaignCellFace now = faceNow();
            // The branches below change the font and pen, which would otherwise carry over to
            // whatever this painter draws next.
            painter.save();
            if (kind == Cell::order || kind == Cell::fixed) {
                ZTIconPainter::paint(painter, checkPlace(box),
                                     now.checked ? ZTControlIcons::checkboxChecked
                                                 : ZTControlIcons::checkboxUnchecked,
                                     inkOf(now.disabled), kIconSize);
            } else if (kind == Cell::originalAmount) {
                QRect text = box;
                if (now.warning)
                    ZTIconPainter::paint(painter, checkPlace(box.adjusted(10, 0, 0, 0)),
                                         ZTControlIcons::warning, inkOf(now.disabled), kIconSize);
                // Room for the icon is left even without a warning, so the numbers in a column
                // line up. With an icon of 20 the text starts 40 pixels into the box.
                text.setLeft(box.left() + 10 + kIconSize + 10);
                QFont font = painter.font();
                font.setPointSizeF(font.pointSizeF() * 1.4);
                font.setBold(now.warning);
                painter.setFont(font);
                painter.setPen(now.warning ? inkOf(now.disabled) : painter.pen().color());
                painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, now.value);
            } else {
                // The remaining kinds are the steppers. They grey out on readOnly, whereas the
                // check boxes above go by disabled.
                const StepperPlaces places = stepperPlaces(box);
                const QColor ink = inkOf(now.readOnly);
                ZTIconPainter::paint(painter, places.minus, ZTLayoutIcons::valueSubtractDiap, ink,
                                     kIconSize);
                ZTIconPainter::paint(painter, places.plus, ZTLayoutIcons::valueAddDiap, ink,
                                     kIconSize);
                painter.setPen(now.readOnly ? ink : painter.pen().color());
                painter.drawText(places.value, Qt::AlignCenter, now.value);
            }
            painter.restore();
        } catch (const std::exception &error) {
            ZTTracerMixin::warning(logger(), QString::fromUtf8(error.what()));
        }
    };
    // Without zones the original amount is for display only.
    if (kind == Cell::originalAmount)
        return cell;
    // The zones use the same place functions as the painting, so a change to one of those moves
    // the drawing and its click area together.
    cell.zones = [self, faceNow, kind, id, field](const QRect &box) {
        QList<ZTMetadataCell::Zone> zones;
        const ZTCampaignCellFace now = faceNow();
        if (kind == Cell::order || kind == Cell::fixed) {
            // The state is captured when the zones are made, so a click asks for the opposite of
            // that state and not of whatever holds when the click arrives.
            const bool checked = now.checked;
            zones.append({checkPlace(box),
                          [self, id, field, checked] {
                              if (self)
                                  self->toggle(id, field, !checked);
                          },
                          now.disabled});
            return zones;
        }
        const StepperPlaces places = stepperPlaces(box);
        bool ok = false;
        // A text that is not a whole number, such as an empty one, leaves ok false. That disables
        // minus and plus, while the number itself can still open the dialog.
        const qint64 value = now.value.toLongLong(&ok);
        const auto stepTo = [self, id, field](qint64 to) {
            return [self, id, field, to] {
                if (self)
                    self->step(id, field, to);
            };
        };
        // The last value disables the zone. At a minimum of 0 and a value of 0 the step would lead
        // to -1, so minus is off.
        zones.append(
            {places.minus, stepTo(value - 1), now.readOnly || !ok || value - 1 < now.minimum});
        zones.append({places.value,
                      [self, id, field] {
                          if (self)
                              detach(self->editAmount(id, field), "a campaign amount dialog");
                      },
                      now.readOnly});
        // With a maximum of 5, plus works at 4 and is off at 5.
        zones.append(
            {places.plus, stepTo(value + 1), now.readOnly || !ok || value + 1 > now.maximum});
        return zones;
    };
    return cell;
}

// The value is the new amount itself, not a difference. The saving mark goes by item id alone, so
// a running save on one field also holds back a step on the item's other field.
void ZTCampaignItemCells::step(qint64 id, const QString &field, qint64 value)
{
    if (!m_model || m_saving.contains(id))
        return;
    ZTTracerMixin::trace(logger(), u"%1 %2 %3"_s.arg(id).arg(field).arg(value));
    // The mark is set before the task is created, because a QCoro task runs at once up to its
    // first suspension and may already have removed the mark by the time detach is called.
    m_saving.insert(id);
    Q_EMIT savingChanged(id);
    repaint();
    QPointer<ZTCampaignItemCells> self(this);
    QPointer<ZTCampaignModel> model = m_model;
    const bool maximum = field == ZTCampaignFields::itemOrderAmountMaximum;
    // The lambda captures nothing and takes everything as parameters. The lambda object dies with
    // this statement, but the parameters are held in the coroutine's frame and last as long as the
    // save.
    detach(
        [](QPointer<ZTCampaignItemCells> self, QPointer<ZTCampaignModel> model, qint64 id,
           QString field, QString text, bool maximum) -> QCoro::Task<> {
            if (model) {
                if (maximum)
                    co_await model->doUserOrderChangeItemAmountMaximum(id, field, text);
                else
                    co_await model->doUserOrderChangeItemAmount(id, field, text);
            }
            // These cells may have been destroyed during the save, and then there is no mark left
            // to clear.
            if (!self)
                co_return;
            self->m_saving.remove(id);
            Q_EMIT self->savingChanged(id);
            self->repaint();
        }(self, model, id, field, QString::number(value), maximum),
        "saving a campaign item's amount");
}

// Gives null for every case without usable brands: a missing service, no linked store, no matching
// definition, or an unreadable or empty list. Callers therefore need a single test.
std::shared_ptr<const BrandListItems> ZTCampaignItemCells::brandList() const
{
    if (!m_model)
        return nullptr;
    const ZTCampaignServices &services = m_model->services();
    if (!services.files || !services.definitions || !services.userInfo)
        return nullptr;
    // Only a positive id counts as a link; zero and below skip the lookup.
    const qint64 link = services.userInfo->getUserDnaLinkRecordId();
    const RecordPtr<CorvaneFile> store = link > 0 ? services.files->findById(link) : nullptr;
    const RecordPtr<CorvaneMetadataDefinition> definition = ZTCampaignOrderCells::brandListFor(
        store.get(), services.definitions->findAllByInputType(u"BrandList"_s));
    if (!definition)
        return nullptr;
    // The brands are read from the store's own record, not from the item being edited.
    const std::optional<BrandListItems> read =
        ZTBrandListRules::read(store->getField(definition->name));
    if (!read || read->items.isEmpty())
        return nullptr;
    return std::make_shared<const BrandListItems>(*read);
}

// The field is taken by value because the coroutine goes on using it after the caller's string may
// be gone.
QCoro::Task<> ZTCampaignItemCells::editAmount(qint64 id, QString field)
{
    ZTTracerMixin::trace(logger(), u"%1 %2"_s.arg(id).arg(field));
    QPointer<ZTCampaignItemCells> self(this);
    QPointer<ZTCampaignModel> model = m_model;
    if (!model || !m_list)
        co_return;
    const ZTCampaignServices &services = model->services();
    const RecordPtr<CorvaneFile> item = services.files ? services.files->findById(id) : nullptr;
    if (!item)
        co_return;
    const RecordPtr<CorvaneMetadataDefinition> definition =
        services.definitions ? services.definitions->findByName(field) : nullptr;
    const bool amount = field == ZTCampaignFields::itemOrderAmount;
    // The range for the order amount depends on the item as well, while the range for the maximum
    // comes from the definition alone.
    const auto [minimum, maximum] =
        amount ? ZTCampaignOrderCells::amountDialogRange(definition.get(), *item)
               : ZTCampaignOrderCells::maximumDialogRange(definition.get());
    const QString locale = SharedText::current().regionalLocaleName();
    // Without a definition the raw field name serves as the title and the hint stays empty. A
    // missing number starts the dialog at 0, and brands are offered only for the order amount.
    ZTCampaignAmountDialogModel::Options options{
        .title = definition ? translationFromJsonString(definition->label, locale) : field,
        .hint = definition ? translationFromJsonString(FieldValue(definition->description), locale)
                           : QString(),
        .value = QString::number(ZTCampaignOrderCells::integerOf(*item, field).value_or(0)),
        .minimum = minimum,
        .maximum = maximum,
        .brands = amount ? brandList() : nullptr,
        .filter = m_brandFilter,
        .validate = {}};
    // The callback keeps the brand filter in this object, so the next dialog opens with the filter
    // last used, even for another item.
    const std::optional<qint64> result = co_await ZTCampaignAmountDialog::ask(
        m_list, std::move(options), [self](const QString &filter) {
            if (self)
                self->m_brandFilter = filter;
        });
    // During the dialog the cells or the model may have gone, and an empty result means there is
    // no amount to save.
    if (!self || !model || !result)
        co_return;
    if (amount)
        co_await model->doUserOrderChangeItemAmount(id, field, QString::number(*result));
    else
        co_await model->doUserOrderChangeItemAmountMaximum(id, field, QString::number(*result));
}

// The value is the state wanted, already inverted by the click zone. Unlike step, this neither
// marks the item as saving nor repaints, so a redraw relies on the pendingChanged connection made
// in the constructor.
void ZTCampaignItemCells::toggle(qint64 id, const QString &field, bool value)
{
    if (!m_model)
        return;
    ZTTracerMixin::trace(logger(), u"%1 %2 %3"_s.arg(id).arg(field).arg(value));
    // Any field other than itemOrder is saved as the fixed flag, so callers must pass only those
    // two kinds.
    const bool order = field == ZTCampaignFields::itemOrder;
    QPointer<ZTCampaignModel> model = m_model;
    detach(order ? model->doUserOrderChangeItemOrder(id, field, value)
                 : model->doUserOrderChangeItemAmountFixed(id, field, value),
           "saving a campaign item's flag");
}

} // namespace zt
