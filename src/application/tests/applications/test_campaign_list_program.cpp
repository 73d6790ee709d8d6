// The campaign tab's selectors, week buttons and item list in the program's own composition over
// the loopback server: rik picks Week 06 in the strip, sees its six PDFs under Rq's columns and
// publishes it; sem places his order, the status line and the list follow, and a changed item
// repaints its row.
#include "demo_program_fixture.h"

#include "core/enums/zt_campaign_status.h"

#include "application/applications/campaign/zt_campaign_app.h"
#include "application/applications/campaign/zt_campaign_item_cells.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/files_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "protocol/records/entity_records.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/campaign/zt_campaign_selectors.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_campaign_list_program {

constexpr qint64 kWeek06 = 2868;
constexpr qint64 kWeek08 = 2866;
constexpr qint64 kOrdered = 2893;

class CampaignListProgram : public testing::DemoProgramTest
{
protected:
    static ZTYesNoDialog *openQuestion()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *dialog = qobject_cast<ZTYesNoDialog *>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    ZTCampaignApp *openTab()
    {
        launch(QStringLiteral("campaign-1"), ZTComponentTags::campaignApp);
        ZTCampaignApp *app = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                app = shown<ZTCampaignApp>();
                return app && app->state().model()->weekFolder() &&
                       app->state().busy()->isNotBusy() && app->list();
            },
            kLimitMs));
        return app;
    }
    static QStringList columnsOf(const ZTCampaignApp &app)
    {
        QStringList names;
        for (const auto &column : app.list()->model()->columns()) {
            if (!column.fieldName.isEmpty()) // the thumbnail and action columns
                names << column.fieldName;
        }
        return names;
    }
    bool publishedOnServer(qint64 id) const
    {
        return CorvaneFolder::fromJson(
                   JsonValue(m_served->records.record(QStringLiteral("CorvaneFolder"), id)))
            .getBoolean(QStringLiteral("campaignWeekPublished"));
    }
};

TEST_F(CampaignListProgram, RikPicksWeek06InTheStripSeesItsPdfsAndPublishesIt)
{
    signIn(QStringLiteral("rik@rq.example"), QStringLiteral("demo-rik-111"));
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    // The year pill (two years), the strip latest first, Week 08 selected.
    EXPECT_TRUE(app->yearSelector()->isVisibleTo(app));
    // The pill follows the model's notification, which comes after its busy count settled.
    EXPECT_TRUE(waitUntil([&] { return app->yearSelector()->faceText() == QStringLiteral("2027"); },
                          kLimitMs));
    ZTCampaignWeekSelectorV2 *strip = app->weekSelector();
    ASSERT_TRUE(strip->isVisibleTo(app));
    // The strip is drawn anew when the model's loads end; a tile drawn while they run ignores
    // taps, as the user's pointer does.
    ASSERT_TRUE(waitUntil(
        [&] {
            const ZTCampaignWeekFolderV2 *tile = strip->tile(kWeek06);
            return tile && !tile->isBusy();
        },
        kLimitMs));
    EXPECT_TRUE(strip->tile(kWeek08)->isSelected());
    EXPECT_TRUE(strip->tile(kWeek08)->deadlineButton());

    strip->tile(kWeek06)->tap();
    ASSERT_TRUE(waitUntil(
        [&] {
            return app->list()->params().parentId == std::optional<qint64>(kWeek06) &&
                   app->state().busy()->isNotBusy() && app->list()->pageIds().size() == 6;
        },
        kLimitMs))
        << app->list()->pageIds().size() << " parent "
        << app->list()->params().parentId.value_or(-1) << " busy "
        << app->state().busy()->isNotBusy();
    // Six PDFs, not the spreadsheet; Rq's columns with a definition, no original amount
    // without an order.
    EXPECT_EQ(app->list()->filteredIds().size(), 6);
    EXPECT_EQ(app->list()->params().fields,
              (QStringList{u"name"_s, u"campaignItemDescription"_s, u"campaignItemKind"_s,
                           u"campaignProductionSize"_s, u"campaignItemOrderAmount"_s,
                           u"campaignItemOrder"_s, u"campaignItemOrderAmountFixed"_s}));
    EXPECT_EQ(columnsOf(*app).first(), QStringLiteral("name"));
    EXPECT_EQ(app->list()->params().thumbnailSize, 100);
    EXPECT_TRUE(app->list()->params().showDelete);
    EXPECT_EQ(app->filteredRecordIds().size(), 6);

    // "Publish package" from the row, Yes: the server holds it and the tile turns published.
    ZTCampaignActionButton *publish = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto *button : app->findChildren<ZTCampaignActionButton *>()) {
                if (button->action() == ZTCampaignAction::publish && !button->isDisabledNow())
                    publish = button;
            }
            return publish != nullptr;
        },
        kLimitMs));
    publish->press();
    ZTYesNoDialog *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = openQuestion()) != nullptr; }, kLimitMs));
    QTest::mouseClick(question->yesButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return publishedOnServer(kWeek06); }, kLimitMs));
    ASSERT_TRUE(waitUntil(
        [&] {
            const ZTCampaignWeekFolderV2 *tile = strip->tile(kWeek06);
            return tile && fromFolder(tile->folder()) == ZTCampaignStatus::published;
        },
        kLimitMs));
    // Published: no delete on its tile, the list's editing icons gone.
    EXPECT_FALSE(strip->tile(kWeek06)->deleteButton());
    EXPECT_TRUE(waitUntil([&] { return !app->list()->params().showDelete; }, kLimitMs));
}

TEST_F(CampaignListProgram, SemPlacesHisOrderAndTheStatusLineAndListFollow)
{
    signIn(QStringLiteral("sem@rq.example"), QStringLiteral("demo-sem-113"));
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ASSERT_TRUE(
        waitUntil([&] { return app->state().model()->userOrderFolder() != nullptr; }, kLimitMs));
    ZTCampaignUserOrderStatus *status = app->orderStatus();
    ASSERT_TRUE(waitUntil(
        [&] {
            return status->text() == QStringLiteral("2 van de 3 kaarten geselecteerd om te "
                                                    "bestellen") ||
                   status->text() == QStringLiteral("2 out of 3 items selected to order");
        },
        kLimitMs))
        << status->text().toStdString();
    const QString before = status->text();
    ASSERT_TRUE(waitUntil([&] { return app->list()->pageIds().size() == 3; }, kLimitMs));
    // His order: the rows tinted by their flag.
    const RecordPtr<CorvaneFile> ordered = context().stores.files->findById(kOrdered);
    ASSERT_TRUE(ordered);
    ASSERT_TRUE(app->list()->params().display.rowColor);
    EXPECT_EQ(app->list()->params().display.rowColor(*ordered),
              std::optional<QColor>(QColor::fromRgba(0x0D198754)));

    auto *approve = app->findChild<ZTCampaignUserOrderApproveButton *>();
    ASSERT_TRUE(approve && approve->isVisibleTo(app));
    detach(approve->ON_Tap(), "placing the order");
    ZTYesNoDialog *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = openQuestion()) != nullptr; }, kLimitMs));
    QTest::mouseClick(question->yesButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return status->text() != before; }, kLimitMs));
    EXPECT_EQ(status->text(), SharedText::current().campaignOrderAlreadyPlaced());
    ASSERT_TRUE(waitUntil([&] { return app->adjustOrderButton()->isVisibleTo(app); }, kLimitMs));
    EXPECT_FALSE(approve->isVisibleTo(app));
    // Closed: read-only, small thumbnails and the order flag drawn as its icon.
    ASSERT_TRUE(waitUntil([&] { return app->list()->params().readOnly; }, kLimitMs));
    EXPECT_EQ(app->list()->params().thumbnailSize, 42);
    const auto cells = app->list()->cellsOf(*ordered, app->list()->params().viewType);
    ASSERT_TRUE(cells.contains(QStringLiteral("campaignItemOrder")));
    EXPECT_TRUE(cells.value(QStringLiteral("campaignItemOrder")).paint);
    EXPECT_EQ(cells.value(QStringLiteral("campaignItemOrder")).checked, std::optional<bool>(true));

    // Another client changes an item: its new version repaints its row with the new flag.
    const int row = int(app->list()->pageIds().indexOf(kOrdered));
    ASSERT_GE(row, 0);
    QSignalSpy repainted(app->list()->model(), &QAbstractItemModel::dataChanged);
    JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] :
         *m_served->records.record(QStringLiteral("CorvaneFile"), kOrdered))
        copy->append(key, value.deepCopy());
    CorvaneFile changed = CorvaneFile::fromJson(JsonValue(copy));
    changed.setField(QStringLiteral("campaignItemOrder"), false);
    m_served->records.write(QStringLiteral("CorvaneFile"), changed.toMap());
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneFile> now = context().stores.files->findById(kOrdered);
            return now && now->version > ordered->version && !repainted.isEmpty();
        },
        kLimitMs));
    const RecordPtr<CorvaneFile> now = context().stores.files->findById(kOrdered);
    EXPECT_EQ(app->list()
                  ->cellsOf(*now, app->list()->params().viewType)
                  .value(QStringLiteral("campaignItemOrder"))
                  .checked,
              std::optional<bool>(false));
}

// sem steps an amount in his order: the cell greys while its save runs and then shows the
// version the server pushed.
TEST_F(CampaignListProgram, SemStepsAnAmountAndTheCellShowsThePushedVersion)
{
    signIn(QStringLiteral("sem@rq.example"), QStringLiteral("demo-sem-113"));
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ASSERT_TRUE(waitUntil([&] { return app->list()->pageIds().size() == 3; }, kLimitMs));
    const RecordPtr<CorvaneFile> before = context().stores.files->findById(kOrdered);
    ASSERT_TRUE(before);
    // The edit icon on black at 87 %, the delete icon on red, both white.
    const auto &faces = app->list()->params().display.iconFace;
    ASSERT_TRUE(faces);
    const std::optional<ZTRecordListIconFace> edit = faces(ZTRecordListAction::edit, *before);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->box, QColor::fromRgba(0xDE000000));
    EXPECT_EQ(edit->icon, QColor(Qt::white));
    EXPECT_FALSE(edit->disabled); // his order is open
    const std::optional<ZTRecordListIconFace> remove = faces(ZTRecordListAction::remove, *before);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->box, QColor::fromRgba(0xFFDC3545));
    EXPECT_FALSE(faces(ZTRecordListAction::info, *before));
    // The thumbnail of the item not ordered is dimmed, the ordered one's not.
    const auto &dimmed = app->list()->params().display.thumbnailDimmed;
    ASSERT_TRUE(dimmed);
    EXPECT_FALSE(dimmed(*before));
    EXPECT_TRUE(dimmed(*context().stores.files->findById(2894)));
    const QString field = QStringLiteral("campaignItemOrderAmount");
    ZTMetadataCell cell;
    ASSERT_TRUE(waitUntil(
        [&] {
            cell = app->list()->cellsOf(*before, app->list()->params().viewType).value(field);
            return bool(cell.zones);
        },
        kLimitMs));
    const QRect box(0, 0, 120, 42);
    const QList<ZTMetadataCell::Zone> zones = cell.zones(box);
    ASSERT_EQ(zones.size(), 3); // minus, the number, plus
    EXPECT_FALSE(zones[2].disabled);
    zones[2].action(); // + on 5
    EXPECT_TRUE(app->itemCells()->saving().contains(kOrdered));
    EXPECT_TRUE(cell.zones(box)[2].disabled) << "greyed while its save runs";
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneFile> now = context().stores.files->findById(kOrdered);
            return now && now->version > before->version &&
                   !app->itemCells()->saving().contains(kOrdered);
        },
        kLimitMs));
    const RecordPtr<CorvaneFile> now = context().stores.files->findById(kOrdered);
    EXPECT_EQ(now->getInteger(field), 6);
    EXPECT_EQ(CorvaneFile::fromJson(
                  JsonValue(m_served->records.record(QStringLiteral("CorvaneFile"), kOrdered)))
                  .getInteger(field),
              6);
    const ZTMetadataCell shown =
        app->list()->cellsOf(*now, app->list()->params().viewType).value(field);
    ASSERT_TRUE(shown.zones);
    EXPECT_FALSE(shown.zones(box)[2].disabled);

    // A click where + is drawn in the list steps it again: the view hands the click to the zone.
    QAbstractItemView *view = app->list()->view();
    ASSERT_TRUE(view);
    int column = -1;
    const auto &columns = app->list()->model()->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName == field)
            column = i;
    const int row = int(app->list()->pageIds().indexOf(kOrdered));
    ASSERT_GE(column, 0);
    ASSERT_GE(row, 0);
    const QRect cellRect = view->visualRect(view->model()->index(row, column));
    const QRect plus = shown.zones(cellRect)[2].rect;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, plus.center());
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneFile> stepped = context().stores.files->findById(kOrdered);
            // Its save ended too: nothing of it is left waiting when the program goes.
            return stepped && stepped->getInteger(field) == 7 &&
                   !app->itemCells()->saving().contains(kOrdered);
        },
        kLimitMs));
}

} // namespace test_campaign_list_program
} // namespace zt
