/*
 * Checks which scaffold the home page gets for the customer in force, when that scaffold is
 * replaced, and how the login page divides its height. A home test registers scaffold makers
 * first, then signs in and opens the app, because the made widgets are read straight after
 * opening. The makers share one list, which shows both which tag was built and how often. Customer
 * changes go through the user-info model and need the microtasks drained before the page is read
 * again.
 */
#include "../app_window_fixture.h"

#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_widgets/common/zt_label.h"

#include <QLabel>

namespace zt {
namespace {

using app_test::AppWindowTest;

// The registry's scaffolds: a label named by its tag that keeps the key it was made with.
class PagesTest : public AppWindowTest
{
protected:
    void registerScaffold(const QString &tag)
    {
        // The maker captures the fixture, so it must not run after the fixture is gone. It leaves
        // the parent argument unused and returns a label without a parent; a missing key is
        // recorded as an empty string.
        m_registry.registerComponent(tag, [this, tag](const ZTComponentContext &,
                                                      const std::optional<QString> &key,
                                                      const std::optional<JsonMap> &, QWidget *) {
            m_made.append({tag, key.value_or(QString())});
            auto *label = new QLabel(tag);
            label->setObjectName(tag);
            return label;
        });
    }
    MyHomePage *home() const
    {
        // Null when the page on show is of another type, such as the login page.
        return qobject_cast<MyHomePage *>(m_app->navigator()->currentPage());
    }
    QList<QPair<QString, QString>> m_made; // tag, key
};

TEST_F(PagesTest, HomeShowsTheCustomersScaffoldElseTheDefaultUnderTheCustomersOwnTag)
{
    struct Case
    {
        const char *what;
        qint64 customer;
        QStringList registered;
        std::optional<QString> shown; // none: the plain page
    };
    const QString porvelt = u"zt-porvelt-scaffold"_qs;
    const QString noord = u"zt-noord-scaffold"_qs;
    const QString fallback = ZTComponentTags::defaultScaffold;
    const Case cases[] = {
        {"the edition's own", kPorvelt, {porvelt, fallback}, porvelt},
        {"no scaffold of its own", kNoord, {porvelt, fallback}, fallback},
        {"neither registered", kNoord, {porvelt}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the default scaffold registered by the second case would still be found in
        // the third, and the plain page would not show.
        m_registry.clear();
        m_made.clear();
        for (const QString &tag : c.registered)
            registerScaffold(tag);
        signIn(c.customer);
        openApp();
        ASSERT_NE(home(), nullptr);
        const QString key = c.customer == kPorvelt ? porvelt : noord;
        EXPECT_EQ(home()->scaffoldKey(), key);
        EXPECT_EQ(home()->scaffoldTag(), c.shown);
        EXPECT_EQ(home()->scaffold()->property(MyHomePage::kKeyProperty).toString(), key);
        if (c.shown) {
            EXPECT_EQ(home()->scaffold()->objectName(), *c.shown);
            // A single entry means it was built once. For Noord the pair is the default tag with
            // the key zt-noord-scaffold, so the fallback changes the tag but not the key.
            EXPECT_EQ(m_made, (QList<QPair<QString, QString>>{{*c.shown, key}}));
        } else {
            // The plain page names the user and the customer.
            QStringList texts;
            for (const ZTLabel *label :
                 home()->scaffold()->findChildren<ZTLabel *>(Qt::FindDirectChildrenOnly))
                texts.append(label->shownText());
            EXPECT_EQ(texts, (QStringList{u"ann"_qs, u"Noord"_qs}));
        }
        m_app.reset();
    }
}

TEST_F(PagesTest, AnotherCustomerGetsANewScaffoldEvenWhenBothAreTheDefault)
{
    registerScaffold(ZTComponentTags::defaultScaffold);
    signIn(kNoord);
    openApp();
    // The guarded pointer turns null when the widget is deleted, which tells a replaced scaffold
    // from a hidden one.
    QPointer<QWidget> first = home()->scaffold();
    m_model->notifyListeners();
    drainMicrotasks();
    EXPECT_EQ(home()->scaffold(), first.data()) << "the same customer keeps its scaffold";

    // Both customers resolve to the default tag here, so only the key and the deleted widget
    // reveal the change.
    m_model->setImpersonateFor(m_customers.findById(kPorvelt));
    drainMicrotasks();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(home()->scaffoldKey(), u"zt-porvelt-scaffold");
    EXPECT_EQ(home()->scaffoldTag(), ZTComponentTags::defaultScaffold);
    EXPECT_EQ(m_made.size(), 2);
}

TEST_F(PagesTest, LoginPageHasTheTitleBarOnlyWithoutACustomerOnTheCommandLine)
{
    for (bool titleBar : {true, false}) {
        SCOPED_TRACE(titleBar ? "no customer" : "-c Porvelt");
        QWidget host;
        auto *page = new MyLoginPage(ZTComponentContext{}, titleBar, &host);
        host.resize(1280, 768);
        page->resize(1280, 768);
        host.show();
        ASSERT_EQ(page->titleBar() != nullptr, titleBar);
        if (titleBar) {
            EXPECT_EQ(page->titleBar()->height(), 56);
            EXPECT_EQ(page->titleBar()->geometry().top(), 0);
            const auto *heading = page->titleBar()->findChild<ZTHeading *>();
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->shownText(), u"Zelmo Media Manager");
        }
        // The desktop fills the rest, down to the bottom.
        EXPECT_EQ(page->desktop()->height(), 768 - (titleBar ? 56 : 0));
        // With the bar the desktop is 712 high and starts at 56; without it, 768 high from 0. Both
        // end at 768.
        EXPECT_EQ(page->desktop()->mapTo(page, QPoint(0, page->desktop()->height())).y(), 768);
    }
}

} // namespace
} // namespace zt
