#include "widgets/metadata/zt_metadata_tab_section.h"

#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "zt_until.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

constexpr QRgb kFallback = 0xFF0061A4;

ZTMetadataTabSection::Params captioned(QList<QWidget *> items, std::optional<QString> footnote = {})
{
    return {.items = std::move(items),
            .width = 300,
            .caption = u"Address"_s,
            .footnote = std::move(footnote),
            .validationKey = u"address"_s,
            .fallbackColor = QColor::fromRgba(kFallback)};
}

TEST(ZTMetadataTabSection, CaptionedBoxHoldsBarEntriesAndFootnote)
{
    auto *first = new QLabel(u"first"_s);
    auto *second = new QLabel(u"second"_s);
    ZTMetadataTabSection section(captioned({first, second}, u"Kept for a year"_s));
    EXPECT_TRUE(section.hasCaption());
    EXPECT_EQ(section.entryCount(), 2);
    EXPECT_EQ(section.width(), 305);
    EXPECT_EQ(section.layout()->contentsMargins(), QMargins(0, 10, 0, 10));

    ASSERT_NE(section.captionBar(), nullptr);
    EXPECT_EQ(section.captionBar()->height(), 42);
    EXPECT_EQ(section.barColor().rgba(), kFallback);
    ZTTextLabel *caption = section.captionText()->label();
    EXPECT_EQ(caption->text(), u"ADDRESS"_s);
    EXPECT_EQ(caption->textFormat(), Qt::PlainText);
    EXPECT_EQ(caption->font().weight(), QFont::Bold);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText).rgba(), 0xB3FFFFFFu);

    // Bar, entries and footnote in one column, in that order.
    QWidget *column = section.captionBar()->parentWidget();
    EXPECT_EQ(first->parentWidget(), column);
    EXPECT_EQ(second->parentWidget(), column);
    QLayout *rows = column->layout();
    ASSERT_EQ(rows->count(), 4);
    EXPECT_EQ(rows->itemAt(0)->widget(), section.captionBar());
    EXPECT_EQ(rows->itemAt(1)->widget(), first);
    EXPECT_EQ(rows->itemAt(2)->widget(), second);
    ASSERT_NE(section.footnoteText(), nullptr);
    EXPECT_EQ(rows->itemAt(3)->widget(), section.footnoteText()->parentWidget());
    EXPECT_EQ(section.footnoteText()->parentWidget()->height(), 42);
    EXPECT_TRUE(section.footnoteText()->label()->font().italic());
    EXPECT_EQ(section.footnoteText()->label()->textFormat(), Qt::PlainText);

    // The one-pixel border lies around the column.
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    EXPECT_EQ(column->geometry().topLeft(), QPoint(1, 1));
    EXPECT_EQ(column->width(), 305 - 2);
}

TEST(ZTMetadataTabSection, PlainSectionIsAColumnOfItsEntries)
{
    auto *first = new QLabel(u"first"_s);
    auto *second = new QLabel(u"second"_s);
    ZTMetadataTabSection section({.items = {first, second}, .width = 200});
    EXPECT_FALSE(section.hasCaption());
    EXPECT_EQ(section.entryCount(), 2);
    EXPECT_EQ(section.captionBar(), nullptr);
    EXPECT_EQ(section.width(), 205);
    QLayout *column = section.layout();
    EXPECT_EQ(column->contentsMargins(), QMargins());
    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(0)->widget(), first);
    EXPECT_EQ(column->itemAt(1)->widget(), second);
}

struct BarCase
{
    const char *what;
    const char *report;
    const char *diff;
    std::optional<QString> key;
    QRgb colour;
};

// A form's two models in a scope, as the metadata container provides them.
class FormScope
{
public:
    FormScope()
        : m_scope(&host)
    {
        report = m_scope.provide<ZTValidationReportModel>(
            [](const ZTProvider &) { return std::make_shared<ZTValidationReportModel>(); });
        diff = m_scope.provide<ZTHistoryDiffModel>(
            [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
    }

    QWidget host;
    ZTValidationReportModel *report = nullptr;
    ZTHistoryDiffModel *diff = nullptr;

private:
    ZTProvider m_scope;
};

TEST(ZTMetadataTabSection, BarTakesItsColourFromTheFormModels)
{
    constexpr QRgb red = 0xFFDC3545, green = 0xFF198754, amber = 0xFFFFC107, blue = 0xFF2196F3;
    const QString address = u"address"_s;
    const BarCase cases[] = {
        {"nothing set", nullptr, nullptr, address, kFallback},
        {"the report names the key in a message, over an add", R"({"e": [{"m": "address?"}]})",
         R"([{"op": "add", "path": "/address"}])", address, red},
        {"replace then add: add", nullptr,
         R"([{"op": "replace", "path": "/address/a"}, {"op": "add", "path": "/address/b"}])",
         address, green},
        {"remove then replace: remove", nullptr,
         R"([{"op": "remove", "path": "/address/a"}, {"op": "replace", "path": "/address"}])",
         address, red},
        {"replace alone", nullptr, R"([{"op": "replace", "path": "/address"}])", address, amber},
        {"move alone", nullptr, R"([{"op": "move", "path": "/address/x", "from": "/y"}])", address,
         blue},
        {"operations on other paths", R"({"name": 1})", R"([{"op": "add", "path": "/name"}])",
         address, kFallback},
        {"no key", R"({"address": 1})", R"([{"op": "add", "path": "/address"}])", std::nullopt,
         kFallback},
        {"a path that is no text is skipped", nullptr,
         R"([{"op": "add", "path": 5}, {"op": "replace", "path": "/address"}])", address, amber},
    };
    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.what);
        FormScope form;
        auto params = captioned({new QLabel(u"entry"_s)});
        params.validationKey = c.key;
        auto *section = new ZTMetadataTabSection(params, &form.host);
        EXPECT_EQ(section->barColor().rgba(), kFallback);
        if (c.report)
            form.report->setReport(*parseJson(QByteArrayView(c.report)).toMap());
        if (c.diff)
            form.diff->setDiff(*parseJson(QByteArrayView(c.diff)).toList());
        EXPECT_EQ(section->barColor().rgba(), c.colour);
    }
}

TEST(ZTMetadataTabSection, BarFindsTheModelsWhenPlacedAndFollowsThem)
{
    FormScope form;
    QWidget middle(&form.host);
    QWidget elsewhere;
    form.diff->setDiff(
        *parseJson(QByteArrayView(R"([{"op": "replace", "path": "/address"}])")).toList());
    ZTMetadataTabSection section(captioned({new QLabel(u"entry"_s)}));
    EXPECT_EQ(section.barColor().rgba(), kFallback);

    section.setParent(&middle);
    EXPECT_EQ(section.barColor().rgba(), 0xFFFFC107u);
    form.report->setReport(*parseJson(QByteArrayView(R"({"address": "required"})")).toMap());
    EXPECT_EQ(section.barColor().rgba(), 0xFFDC3545u);
    form.report->setReport(std::nullopt);
    form.diff->setDiff(std::nullopt);
    EXPECT_EQ(section.barColor().rgba(), kFallback);

    section.setParent(&elsewhere);
    form.diff->setDiff(
        *parseJson(QByteArrayView(R"([{"op": "add", "path": "/address"}])")).toList());
    EXPECT_EQ(section.barColor().rgba(), kFallback);
}

TEST(ZTMetadataTabSection, CaptionedSectionHidesWhileNoEntryShowsAndItHasNoFootnote)
{
    QWidget page;
    auto *empty = new ZTMetadataTabSection(captioned({}), &page);
    EXPECT_TRUE(empty->model().hidden());
    EXPECT_TRUE(empty->isHidden());

    auto *blankNote = new ZTMetadataTabSection(captioned({}, u"  "_s), &page);
    EXPECT_TRUE(blankNote->isHidden());

    auto *noted = new ZTMetadataTabSection(captioned({}, u"A note"_s), &page);
    EXPECT_FALSE(noted->model().hidden());

    auto *hiddenEntry = new QLabel(u"hidden"_s);
    hiddenEntry->hide();
    auto *plain = new ZTMetadataTabSection({.items = {hiddenEntry}, .width = 100}, &page);

    auto *entry = new QLabel(u"entry"_s);
    auto *other = new QLabel(u"other"_s);
    auto *section = new ZTMetadataTabSection(captioned({entry, other}), &page);
    EXPECT_FALSE(section->model().hidden());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(section->isVisible());
    EXPECT_TRUE(noted->isVisible());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(empty->isVisible());

    QSignalSpy notified(&section->model(), &ZTChangeNotifier::changed);
    entry->hide();
    EXPECT_TRUE(section->isVisible());
    other->hide();
    ASSERT_TRUE(waitUntil([&] { return !section->isVisible(); }));
    EXPECT_TRUE(section->model().hidden());
    other->show();
    ASSERT_TRUE(waitUntil([&] { return section->isVisible(); }));
    EXPECT_FALSE(section->model().hidden());
    EXPECT_EQ(notified.count(), 2);
}

TEST(ZTMetadataTabSection, HiddenSectionShowsOnceItHasAParent)
{
    auto *entry = new QLabel(u"entry"_s);
    entry->hide();
    auto *section = new ZTMetadataTabSection(captioned({entry}));
    EXPECT_TRUE(section->isHidden());
    entry->show();
    EXPECT_FALSE(section->model().hidden());
    EXPECT_FALSE(section->isWindow() && section->isVisible());

    QWidget page;
    section->setParent(&page);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(waitUntil([&] { return section->isVisible(); }));
}

TEST(ZTMetadataTabSectionModel, NotifiesOnlyOnAnotherValue)
{
    ZTMetadataTabSectionModel model;
    QSignalSpy notified(&model, &ZTChangeNotifier::changed);
    EXPECT_FALSE(model.hidden());
    model.setHidden(false);
    EXPECT_EQ(notified.count(), 0);
    model.setHidden(true);
    model.setHidden(true);
    EXPECT_TRUE(model.hidden());
    EXPECT_EQ(notified.count(), 1);
    model.setHidden(false);
    EXPECT_EQ(notified.count(), 2);
}

} // namespace
} // namespace zt
