/*
 * Builds one gallery page that shows the e-mail input and the password input side by side in their
 * various states. Small factory functions create each input with its translated label and hint and
 * the same fixed width, and build() places the results in two sections of two columns. What a
 * sample shows comes from the options or the text it is given; no server or sign-in takes part.
 * The registration at the end hands build() to the gallery.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_text.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/inputs/zt_email_input.h"
#include "widgets/inputs/zt_password_input.h"

using namespace zt;

namespace login_inputs_page {

// Both factories use this width, and the section titles in build() state it in words, so they have
// to change together.
constexpr int kFieldWidth = 300;

using gallery::GalleryText;

// A sample text in the page's language.
ZTTextProvider sayLogin(GalleryText::Member text)
{
    return GalleryText::provider(text);
}

ZTTextProvider emailLabel()
{
    return sayLogin(&GalleryText::loginInputsEmail);
}

ZTTextProvider passwordLabel()
{
    return sayLogin(&GalleryText::loginInputsPassword);
}

QWidget *email(const QString &text, bool disabled = false)
{
    auto *input = new ZTEmailInput({.text = text,
                                    .label = emailLabel(),
                                    .hint = sayLogin(&GalleryText::loginInputsEmailHint),
                                    .disabled = disabled});
    input->setFixedWidth(kFieldWidth);
    return input;
}

// Label and hint are overwritten whatever the caller passed. The concrete type is returned, not
// QWidget, because build() calls setText() on one of the inputs.
ZTPasswordInput *password(ZTPasswordInput::Options options)
{
    options.label = passwordLabel();
    options.hint = sayLogin(&GalleryText::loginInputsPasswordHint);
    auto *input = new ZTPasswordInput(std::move(options));
    input->setFixedWidth(kFieldWidth);
    return input;
}

// Each call makes a new button, since a widget can sit in only one parent and two samples need
// one. Pressing it does nothing.
QWidget *keyButton()
{
    return new ZTIconButton({.onPressed = [] {},
                             .icon = ZTAppIcons::key,
                             .tooltip = sayLogin(&GalleryText::loginInputsGeneratePassword)});
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("E-mail address, 300 wide"), 2);
    page->addSample(QStringLiteral("empty: the label rests in the field"), email(QString()));
    page->addSample(QStringLiteral("valid"), email(QStringLiteral("anna.devries@example.nl")));
    // The part after the at sign has no dot and ending, which is all that separates this sample
    // from the valid one.
    page->addSample(QStringLiteral("invalid: red"), email(QStringLiteral("anna.devries@example")));
    page->addSample(QStringLiteral("disabled"),
                    email(QStringLiteral("anna.devries@example.nl"), true));

    page->addSection(QStringLiteral("Password, 300 wide"), 2);
    page->addSample(QStringLiteral("empty: no icons"), password({.text = QStringLiteral("???")}));
    page->addSample(QStringLiteral("hidden, with the eye"),
                    password({.text = QStringLiteral("Zomer-Fiets-42")}));
    // The text has four characters, two below the minimum.
    page->addSample(QStringLiteral("shorter than 6: red"),
                    password({.text = QStringLiteral("kort")}));
    // This input starts without text and receives it through setText() after construction, unlike
    // the samples that pass it in the options. That difference is what the sample shows.
    auto *generated = password({.copyAllowed = true});
    generated->setText(QStringLiteral("q7R!vK2m#Z"));
    page->addSample(QStringLiteral("set from outside: in clear, no eye"), generated);
    page->addSample(QStringLiteral("copy icon and a trailing key button"),
                    password({.text = QStringLiteral("Zomer-Fiets-42"),
                              .trailing = keyButton(),
                              .copyAllowed = true}));
    page->addSample(QStringLiteral("disabled"), password({.text = QStringLiteral("Zomer-Fiets-42"),
                                                          .trailing = keyButton(),
                                                          .disabled = true,
                                                          .copyAllowed = true}));
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("login-inputs"),
                                              .title = QStringLiteral("Sign-in inputs"),
                                              .build = &build,
                                              .size = {760, 560}}};

} // namespace login_inputs_page
