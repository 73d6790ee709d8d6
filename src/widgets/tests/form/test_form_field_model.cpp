#include "widgets/form/zt_form_field_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zt;

TEST(ZTFormFieldModel, DefaultsGiveTheSlideoutWidth)
{
    ZTFormFieldModel model;
    const ZTFormFieldValues &v = model.values();
    EXPECT_EQ(v.dataWidth, 450);
    EXPECT_EQ(v.labelWidth, 150);
    EXPECT_EQ(v.leftPadding, 0);
    EXPECT_EQ(v.betweenPadding, 20);
    EXPECT_EQ(v.rightPadding, 0);
    EXPECT_DOUBLE_EQ(v.topPadding, 6.666666666666667);
    EXPECT_DOUBLE_EQ(v.bottomPadding, 6.666666666666667);
    EXPECT_EQ(v.spacing, 0);
    EXPECT_FALSE(v.vertical.has_value());
    EXPECT_EQ(model.slideoutWidth(), 660);

    ZTFormFieldModel slideout(
        {.dataWidth = 400, .labelWidth = 200, .leftPadding = 20, .rightPadding = 20});
    EXPECT_EQ(slideout.slideoutWidth(), 700);
}

TEST(ZTFormFieldModel, CopyWithChangesOnlyWhatIsGiven)
{
    ZTFormFieldModel model({.dataWidth = 300,
                            .labelWidth = 120,
                            .leftPadding = 5,
                            .betweenPadding = 12,
                            .rightPadding = 7,
                            .topPadding = 3,
                            .bottomPadding = 4,
                            .spacing = 2,
                            .vertical = true});
    EXPECT_EQ(model.copyWith({})->values(), model.values());

    const auto changed = model.copyWith({.dataWidth = 10,
                                         .labelWidth = 11,
                                         .leftPadding = 12,
                                         .rightPadding = 13,
                                         .spacing = 14,
                                         .vertical = false});
    const ZTFormFieldValues expected{.dataWidth = 10,
                                     .labelWidth = 11,
                                     .leftPadding = 12,
                                     .betweenPadding = 12,
                                     .rightPadding = 13,
                                     .topPadding = 3,
                                     .bottomPadding = 4,
                                     .spacing = 14,
                                     .vertical = false};
    EXPECT_EQ(changed->values(), expected);
}

TEST(ZTFormFieldModel, CopyWithForColumnsSplitsTheWidth)
{
    EXPECT_EQ(ZTFormFieldModel().copyWithForColumns(1000)->values().dataWidth, 300);

    ZTFormFieldModel model({.dataWidth = 1,
                            .labelWidth = 100,
                            .leftPadding = 10,
                            .betweenPadding = 30,
                            .rightPadding = 20,
                            .topPadding = 3,
                            .bottomPadding = 4,
                            .spacing = 9,
                            .vertical = true});
    const ZTFormFieldValues v = model.copyWithForColumns(1000)->values();
    // (1000 - 60 - 2 * (10 + 100 + 30 + 20)) / 2
    EXPECT_EQ(v.dataWidth, 310);
    EXPECT_EQ(v.labelWidth, 100);
    EXPECT_EQ(v.leftPadding, 10);
    EXPECT_EQ(v.betweenPadding, 30);
    EXPECT_EQ(v.rightPadding, 20);
    EXPECT_EQ(v.topPadding, 3);
    EXPECT_EQ(v.bottomPadding, 4);
    EXPECT_EQ(v.spacing, 0);
    EXPECT_FALSE(v.vertical.has_value());
}

TEST(ZTFormFieldModel, SetValuesNotifies)
{
    ZTFormFieldModel model;
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setValues({.dataWidth = 200});
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.values().dataWidth, 200);
    EXPECT_EQ(model.slideoutWidth(), 410);
}
