/*
 * Supplies the widgets that dress customer editions' sign-in pages and desktops, and registers a
 * constructor for each under its tag. Pictures take one path: prefetchLoginPictures puts futures
 * into a map keyed by file path and lets a worker fulfil them, and readPicture takes such a future
 * or decodes the file on the spot. The map has no lock, so prefetching and reading must stay on
 * the UI thread; the worker touches only its promises. Prefetching saves time only if it is called
 * before the sign-in widgets are shown.
 */
#include "application/customer/zt_edition_parts.h"

#include "application/customer/zt_customer_scaffold.h"
#include "application/l10n/application_text.h"
#include "application/login/zt_login_dialog.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// Runs on the UI thread and on the prefetch worker, so it deals in QImage and not in QPixmap,
// which belongs to the UI thread. An empty path and a failed read both give a null image, and
// nothing is logged here; readPicture tells the failure.
QImage decodePicture(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Told the format by the name, so that no image plugin is asked (and loaded) first: the
    // sign-in page's pictures are read before its first paint.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // The suffix alone decides: "Logo.JPEG" is lowered to "jpeg" and handed over as "jpg". With
    // detection switched off, a file whose content does not match its suffix is not rescued and
    // comes back null.
    QImageReader reader(path, format == "jpeg" ? QByteArray("jpg") : format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // In the pixmap's own format: the pixmap made from it then takes its pixels as they are,
    // and a picture with transparency is not converted on the UI thread.
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The pictures being read on a worker, by path; taken once. Never destroyed: a read still
// running at exit is not waited for.
QHash<QString, std::shared_future<QImage>> &prefetchedPictures()
{
    // A plain hash without a lock: insert, contains and take must all happen on one thread.
    static auto *pictures = new QHash<QString, std::shared_future<QImage>>;
    return *pictures;
}

// Waits in get() if the worker has not finished this path yet, which still costs no more than one
// decoding. Must run on the UI thread because it makes a pixmap.
QPixmap readPicture(const QString &path)
{
    QImage image;
    // take() removes the entry, so a second reader of the same path gets a default future, which
    // is not valid, and decodes the file itself. It also lets a later prefetch queue the path
    // again.
    if (const std::shared_future<QImage> prefetched = prefetchedPictures().take(path);
        prefetched.valid())
        image = prefetched.get();
    // Not read ahead, or the worker could not read it: read here, where a failure is told.
    if (image.isNull())
        image = decodePicture(path);
    // An empty path means that no picture is configured: it gives a null pixmap without the
    // warning below.
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap::fromImage(std::move(image));
    if (picture.isNull() && !path.isEmpty())
        ZTEditionLinkButton::logger().log(Level::WARNING,
                                          u"The edition's picture %1 cannot be read"_s.arg(path));
    return picture;
}

// Handed to the container as a function, not as text, so the tooltip comes from the texts current
// at the moment of the call.
QString closeTooltip()
{
    return ApplicationText::current().closeActiveApplicationTooltip();
}

// A full-size layer of the desktop that takes the pointer only where its child is: the link
// buttons stand at its bottom-right corner, this far from the right edge.
class ZTEditionCorner final : public QWidget
{
public:
    static constexpr int kMargin = 16;

    // Takes over the child: setParent makes this layer its owner, whatever parent it had before.
    ZTEditionCorner(QWidget *child, int rightOffset, QWidget *parent)
        : QWidget(parent)
        , m_child(child)
        , m_rightOffset(rightOffset)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        child->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // No layout manages the child, so its place is worked out again at each resize. With a
        // hint of 40 by 40, no offset and a layer of 1000 by 600, its corner lands at 1000 - 16 -
        // 40 = 944 and 600 - 16 - 40 = 544.
        const QSize size = m_child->sizeHint();
        m_child->setGeometry(width() - kMargin - m_rightOffset - size.width(),
                             height() - kMargin - size.height(), size.width(), size.height());
        // The mask is what lets the pointer through: outside it the layer gets no mouse events and
        // paints nothing. It must follow the geometry set above, or the button would be cut off
        // after a resize. The 4 pixels on each side leave a little room around the child.
        setMask(QRegion(m_child->geometry().adjusted(-4, -4, 4, 4)));
    }

private:
    QWidget *m_child;
    int m_rightOffset;
};

// Has the two-argument shape that the add helper of registerEditionComponents expects, so its
// address can be registered directly.
QWidget *container(const ZTComponentContext &context, QWidget *parent)
{
    return new ZTTabbedApplicationContainer(context, {.closeTooltip = &closeTooltip}, parent);
}

// Returns a reference and not a copy, because the login backgrounds keep its address in their
// registered constructors.
const EditionProfile &edition(const char *name)
{
    return EditionProfile::find(QString::fromLatin1(name));
}

} // namespace

// ---- the login dialog

ZTEditionLoginDialog::ZTEditionLoginDialog(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_buttonStyle(std::make_shared<ZTButtonStyleModel>(
          ZTButtonStyleModelInit{.style = ZTButtonStyle::filled, .withAccentColor = false}))
{
    // The flat dialog, its labelled buttons without icon.
    setProperty(kFlatDialogLook, true);
    // Both properties and the provider below are set before the inner dialog exists, so a lookup
    // made while it is being constructed already finds them.
    setProperty(kLabelledButtonsWithoutIcon, true);
    // The one-purpose buttons inside read the nearest style; it lives as long as the dialog.
    (new ZTProvider(this))
        ->provide<ZTButtonStyleModel>(
            [style = m_buttonStyle](const ZTProvider &) { return style; });
    // This width is a first estimate from the parent's window, or from 0 without a parent;
    // follow() sets it again at each show, once the real window is known.
    m_dialog = new ZTLoginDialog(context,
                                 {.width = ZTEditionLook::loginDialogWidth(
                                      parent && parent->window() ? parent->window()->width() : 0),
                                  .showLocalePicker = false,
                                  .entryAnimation = false},
                                 this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kLeft, kTop, 0, 0);
    layout->addWidget(m_dialog, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ZTEditionLoginDialog::~ZTEditionLoginDialog() = default;

// The window can differ from the one at construction if the widget was put elsewhere in between,
// so it is looked up at each show. The filter moves along with it, so that the old window no
// longer drives the width.
void ZTEditionLoginDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    if (top != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        // A dialog that is its own window does not watch itself; its width is then set at show
        // only.
        if (top && top != this)
            top->installEventFilter(this);
    }
    follow();
}

// Only observes: the result is the base class's, so the window still handles its own resize.
bool ZTEditionLoginDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

// Falls back to its own width as long as no window has been recorded.
void ZTEditionLoginDialog::follow()
{
    const int windowWidth = m_window ? m_window->width() : width();
    m_dialog->setWidth(ZTEditionLook::loginDialogWidth(windowWidth));
}

// ---- pictures and backgrounds

ZTEditionPicture::ZTEditionPicture(const QString &path, Fit fit, double radius, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_fit(fit)
    , m_radius(radius)
{}

// Reads on first use and keeps the result, a null pixmap included, so a missing file is tried and
// logged once and not at every paint.
const QPixmap &ZTEditionPicture::picture() const
{
    if (!m_picture)
        m_picture = readPicture(m_path);
    return *m_picture;
}

// Fetches the picture at show, ahead of the first paint; this is also where a prefetched image is
// taken from the map.
void ZTEditionPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    picture();
}

void ZTEditionPicture::setCaptions(const QString &top, const QString &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void ZTEditionPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    const QPixmap &shown = picture();
    if (shown.isNull()) {
        painter.fillRect(rect(), QColor(0xFFBDBDBD));
    } else {
        // Cover takes the larger ratio and cuts the overhang, contain takes the smaller and leaves
        // room. For a picture of 800 by 300 in a widget of 400 by 300 the ratios are 0.5 and 1:
        // cover draws 800 by 300 from x = -200, contain draws 400 by 150 from y = 75.
        const QSizeF source = shown.size();
        const double scale = m_fit == Fit::cover
                                 ? std::max(width() / source.width(), height() / source.height())
                                 : std::min(width() / source.width(), height() / source.height());
        const QSizeF drawn = source * scale;
        // Contain is centred in height only and keeps to the left edge, which lines the logo up
        // with the dialog below it.
        const QRectF target(QPointF(m_fit == Fit::cover ? (width() - drawn.width()) / 2 : 0,
                                    (height() - drawn.height()) / 2),
                            drawn);
        painter.drawPixmap(target, shown, QRectF(QPointF(), source));
    }
    if (m_top.isEmpty() && m_bottom.isEmpty())
        return;
    painter.setPen(Qt::white);
    QFont font = this->font();
    font.setBold(true);
    // Text grows with the widget but has a floor: a height of 700 gives 50 pixels here and 70 for
    // the lower caption, while a height of 140 gives 16 and 20.
    font.setPixelSize(qMax(16, height() / 14));
    painter.setFont(font);
    const QRect inner = rect().adjusted(32, 32, -32, -32);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, m_top);
    font.setPixelSize(qMax(20, height() / 10));
    painter.setFont(font);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, m_bottom);
}

ZTEditionLoginBackground::ZTEditionLoginBackground(const ZTEditionLook &look, QWidget *parent)
    : QWidget(parent)
    , m_logo(new ZTEditionPicture(look.logo, ZTEditionPicture::Fit::contain, 0, this))
    , m_illustration(
          new ZTEditionPicture(look.loginIllustration, ZTEditionPicture::Fit::cover, 24, this))
{
    // The two pictures are placed by hand in resizeEvent, since there is no layout here to size
    // them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_illustration->setCaptions(look.loginTitle, look.loginSubtitle);
}

void ZTEditionLoginBackground::resizeEvent(QResizeEvent *)
{
    const int half = width() / 2;
    // The logo at the top of the left half, above the dialog; the picture fills the right half.
    m_logo->setGeometry(ZTEditionLoginDialog::kLeft, ZTEditionLoginDialog::kLogoTop,
                        ZTEditionLoginDialog::kLogoSize, ZTEditionLoginDialog::kLogoSize);
    // Takes the rest of the width and not another half: at 1001 the left half is 500 and the
    // picture gets 501, so no column stays bare.
    m_illustration->setGeometry(half, 0, width() - half, height());
}

ZTEditionDesktopBackground::ZTEditionDesktopBackground(const ZTComponentContext &context,
                                                       const ZTEditionLook &look,
                                                       bool emptyWhileActing, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_picture(readPicture(look.desktopBackground))
    , m_emptyWhileActing(emptyWhileActing)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Pure decoration: clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a background that can become empty needs to repaint when the user changes; the repaint
    // asks isEmpty() again.
    if (emptyWhileActing && context.userInfo)
        connect(context.userInfo, &ZTChangeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Worked out afresh at each paint, so there is no stored flag to keep in step with the user model.
// Without a user model the background is never empty.
bool ZTEditionDesktopBackground::isEmpty() const
{
    return m_emptyWhileActing && m_context.userInfo && m_context.userInfo->impersonateFor();
}

void ZTEditionDesktopBackground::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture gets at most 80 percent of each side and keeps its proportions: in a widget of
    // 1000 by 500 the room is 800 by 400, so a picture of 1600 by 400 is drawn as 800 by 200 at
    // (100, 150). Without a picture the grey box fills the whole room.
    const QSizeF room = QSizeF(size()) * 0.8;
    QSizeF shown =
        m_picture.isNull() ? room : QSizeF(m_picture.size()).scaled(room, Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                        shown);
    // A soft shadow under it.
    for (int i = 6; i > 0; --i) {
        // Six nearly transparent rectangles are stacked from the largest to the smallest, so the
        // shade deepens towards the picture. Each is moved down by 3: the outermost reaches 6
        // pixels out at the sides, 3 at the top and 9 at the bottom.
        QColor shade(0, 0, 0, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(target.adjusted(-i, -i + 3, i, i + 3), 4 + i, 4 + i);
    }
    if (m_picture.isNull())
        painter.fillRect(target, QColor(0xFFBDBDBD));
    else
        painter.drawPixmap(target, m_picture, QRectF(QPointF(), QSizeF(m_picture.size())));
}

// ---- the link buttons

ZTEditionLinkButton::ZTEditionLinkButton(const ZTComponentContext &context, QString icon,
                                         QString setting, QString fallback, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_icon(readPicture(icon))
    , m_setting(std::move(setting))
    , m_fallback(std::move(fallback))
    , m_launcher([](const QString &address) { return QDesktopServices::openUrl(QUrl(address)); })
{
    // The height is fixed and the width follows the icon's proportions, so an icon of 200 by 100
    // gives a button twice as wide as high. A null icon gives a square, which also avoids dividing
    // by a height of zero.
    const int width =
        m_icon.isNull() ? kHeight : qRound(kHeight * double(m_icon.width()) / m_icon.height());
    setFixedSize(width, kHeight);
    setCursor(Qt::PointingHandCursor);
}

// Read from the settings at each call, so a changed address counts from the next click. The
// fallback applies only when the key is absent; a value stored as empty stays empty.
QString ZTEditionLinkButton::address() const
{
    return QSettings().value(m_setting, m_fallback).toString().trimmed();
}

// Returns whether the address was opened. An address that isLaunchable refuses, an absent launcher
// and a launcher that fails all end in the same message.
bool ZTEditionLinkButton::ON_Click()
{
    const QString target = address();
    const bool launched = ZTEditionLook::isLaunchable(target) && m_launcher && m_launcher(target);
    if (launched)
        return true;
    const QString message = ApplicationText::current().editionCouldNotLaunch(target);
    logger().log(Level::WARNING, message);
    // The log entry above is written in either case; the event for the user needs a bus.
    if (m_context.bus)
        m_context.bus->fire(SimpleWarningEvent{message});
    return false;
}

void ZTEditionLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60)); // the soft light shadow
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    if (m_icon.isNull())
        painter.fillRect(rect().adjusted(4, 4, -4, -4), QColor(0xFFBDBDBD));
    else
        painter.drawPixmap(QRectF(rect()).adjusted(2, 2, -2, -2), m_icon,
                           QRectF(QPointF(), QSizeF(m_icon.size())));
}

// Acts on release and only inside the button, so a press can be called off by dragging away before
// letting go.
void ZTEditionLinkButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ON_Click();
}

// Call it on the UI thread, before the login background is shown. It returns at once; the pictures
// are collected later through readPicture.
void prefetchLoginPictures(const std::optional<QString> &customer)
{
    const ZTEditionLook look = ZTEditionLook::of(EditionProfile::find(customer));
    // Only the editions whose sign-in page shows the pictures.
    if (look.loginIllustration.isEmpty())
        return;
    std::vector<std::pair<QString, std::promise<QImage>>> reads;
    for (const QString &path : {look.logo, look.loginIllustration}) {
        // Skips a path that is already waiting, which also covers a logo and an illustration that
        // share one file.
        if (path.isEmpty() || prefetchedPictures().contains(path))
            continue;
        std::promise<QImage> read;
        // The future is in the map before the worker starts, so a page shown right away waits for
        // the read instead of doing it a second time.
        prefetchedPictures().insert(path, read.get_future().share());
        reads.emplace_back(path, std::move(read));
    }
    if (reads.empty())
        return;
    // One worker reads them one after the other: one thread beside the UI thread leaves it a
    // core of its own on two, where a worker each would take turns with it while it makes the
    // window. Not joined: a read still running at exit is not waited for.
    std::thread([reads = std::move(reads)]() mutable {
        // The worker owns the paths and promises moved into it and uses nothing else of this
        // function, which may long have returned.
        for (auto &[path, read] : reads) {
            QImage image;
            try {
                image = decodePicture(path);
            } catch (...) {
                // Left null: the page reads the picture itself, where a failure is told.
            }
            // Stands outside the try so that it is reached after a failed read too. A promise
            // destroyed without a value would make get() throw in readPicture; a null image makes
            // it read the file itself.
            read.set_value(std::move(image));
        }
    }).detach();
}

// ---- the registry

void registerEditionComponents(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    for (const EditionProfile &row : EditionProfile::editions())
        registrar.add(row.scaffoldTag(), ZTCustomerScaffold::constructorFor(row));
    // Adapts a maker of two arguments to the registrar's constructor, dropping the two optional
    // arguments in the middle. The maker is captured by value because it is called long after this
    // function has returned.
    const auto add = [&registrar](const QString &tag, auto make) {
        registrar.add(tag,
                      [make](const ZTComponentContext &context, const std::optional<QString> &,
                             const std::optional<JsonMap> &,
                             QWidget *parent) -> QWidget * { return make(context, parent); });
    };
    for (const QString &tag :
         {Tags::fandelCoTabbedApplicationContainer, Tags::rqTabbedApplicationContainer,
          Tags::porveltTabbedApplicationContainer, Tags::tovaniTabbedApplicationContainer,
          Tags::zelmoTarrowinTabbedApplicationContainer})
        add(tag, &container);
    const auto loginDialog = [](const ZTComponentContext &context, QWidget *parent) -> QWidget * {
        return new ZTEditionLoginDialog(context, parent);
    };
    for (const QString &tag :
         {Tags::fandelCoLoginDialog, Tags::rqLoginDialog, Tags::porveltLoginDialog})
        add(tag, loginDialog);
    const std::pair<QString, const char *> backgrounds[] = {
        {Tags::fandelCoLoginBackground, "fandel_co"},
        {Tags::rqLoginBackground, "rq"},
        {Tags::porveltLoginBackground, "porvelt"}};
    for (const auto &[tag, name] : backgrounds) {
        // The lambda keeps this pointer, so the profile must live as long as the registrar can
        // build the widget. The look is made when the widget is built, not at registration.
        const EditionProfile *row = &edition(name);
        add(tag, [row](const ZTComponentContext &, QWidget *parent) -> QWidget * {
            return new ZTEditionLoginBackground(ZTEditionLook::of(*row), parent);
        });
    }
    // With false, this background stays visible while the user acts for someone else; the one
    // registered next passes true and goes blank then.
    add(Tags::tovaniDesktopBackground, [](const ZTComponentContext &context, QWidget *parent) {
        return new ZTEditionDesktopBackground(context, ZTEditionLook::of(edition("tovani")), false,
                                              parent);
    });
    add(Tags::zelmoTarrowinDesktopBackground,
        [](const ZTComponentContext &context, QWidget *parent) {
            return new ZTEditionDesktopBackground(
                context, ZTEditionLook::of(edition("zelmo_tarrowin")), true, parent);
        });
    // The web site's button stands left of the company page's.
    add(Tags::zelmoTarrowinHomepage,
        [](const ZTComponentContext &context, QWidget *parent) -> QWidget * {
            // Made without a parent on purpose: the corner layer adopts it in its constructor.
            auto *button = new ZTEditionLinkButton(context, ZTEditionLook::kHomepageIcon,
                                                   ZTEditionLook::kHomepageSetting,
                                                   ZTEditionLook::kHomepageDefault);
            // Moves the button left by one button height plus a gap of 12. That clears a neighbour
            // whose icon is square; a wider company icon would call for a larger offset.
            return new ZTEditionCorner(button, ZTEditionLinkButton::kHeight + 12, parent);
        });
    add(Tags::zelmoTarrowinLinkedin,
        [](const ZTComponentContext &context, QWidget *parent) -> QWidget * {
            auto *button = new ZTEditionLinkButton(context, ZTEditionLook::kCompanyPageIcon,
                                                   ZTEditionLook::kCompanyPageSetting,
                                                   ZTEditionLook::kCompanyPageDefault);
            return new ZTEditionCorner(button, 0, parent);
        });
}

} // namespace zt
