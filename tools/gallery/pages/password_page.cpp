/*
 * Builds one gallery page that shows the password strength widget once for each of five strength
 * values and once without a value. build() adds the samples to a GalleryLayout in display order
 * and calls finish() after the last one; the registration passes on only the address of build().
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/password/zt_password_strength.h"

using namespace zt;

namespace password_page {

// An empty optional is a case of its own, not the same as weak. The width matches the section
// title, so change both together.
QWidget *checker(std::optional<PasswordStrength> strength)
{
    auto *widget = new ZTPasswordStrengthChecker(strength);
    widget->setFixedWidth(300);
    return widget;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Password strength, 300 wide"), 2);
    page->addSample(QStringLiteral("already exposed"), checker(PasswordStrength::alreadyExposed));
    page->addSample(QStringLiteral("weak"), checker(PasswordStrength::weak));
    page->addSample(QStringLiteral("medium"), checker(PasswordStrength::medium));
    page->addSample(QStringLiteral("strong"), checker(PasswordStrength::strong));
    page->addSample(QStringLiteral("secure"), checker(PasswordStrength::secure));
    page->addSample(QStringLiteral("no strength (empty password): nothing"), checker(std::nullopt));

    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("password"),
                                              .title = QStringLiteral("Password strength"),
                                              .build = &build,
                                              .size = {800, 480}}};

} // namespace password_page
