/*
 * Tests the component table with a single row whose constructor builds a QLabel and writes all it
 * was given into the label's properties. The tests read those properties back to see what arrived,
 * and capture the log to see which lookups write a record.
 */
#include "pkg_core_ui/zt_component_table.h"

#include "zt_captured_log.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

// The registry hands the client's context on without reading it; this program's own stands in.
struct zt::ZTComponentContext
{
    int id = 0;
};

using namespace zt;

namespace {

// The 7 has no meaning of its own; it only has to turn up again in the label's contextId property.
const ZTComponentContext kContext{7};

ZTComponentTable labelRegistry()
{
    return ZTComponentTable(
        {{QStringLiteral("zt-label"),
          [](const ZTComponentContext &context, const std::optional<QString> &key,
             const std::optional<JsonMap> &parameters, QWidget *parent) -> QWidget * {
              auto *label = new QLabel(parent);
              label->setProperty("contextId", context.id);
              // The placeholder texts make an absent key or absent parameters visible, so a test
              // can tell them from empty ones.
              label->setObjectName(key.value_or(QStringLiteral("<none>")));
              label->setText(parameters ? parameters->value(u"text").toString()
                                        : QStringLiteral("<no parameters>"));
              return label;
          }}});
}

} // namespace

TEST(ZTComponentTable, TagsAreMatchedExactlyAndOnlyUnknownNonEmptyTagsAreLogged)
{
    const ZTComponentTable registry = labelRegistry();
    // The table's records are looked for under this logger name, the same one the widget factory
    // declares.
    zt::testing::CapturedLog log(QStringLiteral("ZTWidgetFactory"));

    EXPECT_TRUE(registry.isRegistered(QStringLiteral("zt-label")));
    // A difference in case, or one trailing space in the next check, is enough to make a tag
    // unknown.
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("ZT-LABEL")));
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("zt-label ")));
    EXPECT_TRUE(registry.factory(QStringLiteral("zt-label")).has_value());
    EXPECT_TRUE(log.records.empty()) << "isRegistered and a known tag never log";

    EXPECT_FALSE(registry.factory(QString()).has_value());
    EXPECT_EQ(registry.create(QString(), kContext), nullptr);
    EXPECT_TRUE(log.records.empty()) << "the empty tag is absent without a record";

    EXPECT_FALSE(registry.factory(QStringLiteral("zt-nothing")).has_value());
    EXPECT_EQ(registry.create(QStringLiteral("zt-nothing"), kContext), nullptr);
    // Two equal records: one from factory and one from create, since both look the tag up through
    // find.
    EXPECT_EQ(log.messages(QStringLiteral("ZTWidgetFactory"), Level::SEVERE),
              (QStringList{QStringLiteral("No component for zt-nothing"),
                           QStringLiteral("No component for zt-nothing")}));
}

TEST(ZTComponentTable, CreateHandsContextKeyParametersAndParentToTheConstructorUnchanged)
{
    const ZTComponentTable registry = labelRegistry();
    // Built without a parent, so the test owns the widget and the unique_ptr deletes it.
    std::unique_ptr<QWidget> bare(registry.create(QStringLiteral("zt-label"), kContext));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->property("contextId").toInt(), 7);
    EXPECT_EQ(bare->objectName(), u"<none>");
    EXPECT_EQ(static_cast<QLabel *>(bare.get())->text(), u"<no parameters>");

    JsonMap parameters;
    parameters.set(QStringLiteral("text"), JsonValue(QStringLiteral("hello")));
    std::unique_ptr<QWidget> built(registry.create(QStringLiteral("zt-label"), kContext,
                                                   QStringLiteral("instance-1"), parameters));
    EXPECT_EQ(built->objectName(), u"instance-1");
    EXPECT_EQ(static_cast<QLabel *>(built.get())->text(), u"hello");

    // The component is built inside the place it is built for.
    QWidget place;
    // A plain pointer, because the parent owns this label and deletes it when it goes out of
    // scope; a unique_ptr would delete it too.
    QWidget *placed =
        registry.create(QStringLiteral("zt-label"), kContext, std::nullopt, std::nullopt, &place);
    EXPECT_EQ(placed->parentWidget(), &place);

    // What factory gives is the same constructor, called by the caller.
    const auto constructor = registry.factory(QStringLiteral("zt-label"));
    // The constructor takes all four arguments explicitly here, as the default arguments belong to
    // create.
    std::unique_ptr<QWidget> again(
        (*constructor)(kContext, QStringLiteral("instance-2"), std::nullopt, nullptr));
    EXPECT_EQ(again->objectName(), u"instance-2");
}
