/*
 * Shows the current customer's logo, background image and title on the desktop, steered by
 * metadata fields of the customer record. ZTCustomerPart listens to the customer store, the
 * definition store and the user info model, and a change in one of them runs recompute() of the
 * concrete part. The image parts turn a field into a file id and hand it to CustomerImageService,
 * whose signals report first the link, then the bytes or a failure. Each image part decides in
 * place() how its ZTCustomerPicture is sized and shown, while the title only refreshes its heading
 * and switches it on or off.
 */
#include "widgets/desktop/zt_customer_header.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_server_utils/errors.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "protocol/records/entity_records.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>

#include <exception>

namespace zt {

// ---- the fields

namespace ZTCustomerFields {

// The checks run from the customer to the definition, so the first missing piece names the state.
// Both pointers are known to be non-null once the last test is reached.
State stateOf(const CorvaneCustomer *customer, const CorvaneMetadataDefinition *definition)
{
    if (!customer)
        return State::noCustomer;
    if (!definition)
        return State::noDefinition;
    if (!definition->active || !customer->hasMetadataDefinitionId(*definition))
        return State::notCounting;
    return State::counts;
}

// Gives an id only for a counting field that holds an integer. A field that is unset or of another
// type gives nullopt, which makes the image part clear itself instead of failing.
std::optional<qint64> fileIdOf(const CorvaneCustomer *customer,
                               const CorvaneMetadataDefinition *definition)
{
    if (stateOf(customer, definition) != State::counts)
        return std::nullopt;
    if (isNone(customer->getField(definition->name)))
        return std::nullopt;
    try {
        return customer->getInteger(definition->name);
    } catch (const TypeException &) {
        return std::nullopt;
    }
}

// Only a counting field that reads as false hides the title. A missing customer or definition, an
// inactive definition or a value of the wrong type all leave it visible.
bool showsTitle(const CorvaneCustomer *customer, const CorvaneMetadataDefinition *definition)
{
    if (stateOf(customer, definition) != State::counts)
        return true;
    try {
        return customer->getBoolean(definition->name, true);
    } catch (const TypeException &) {
        return true;
    }
}

// The impersonated customer comes before the user's own, and an empty name is passed over. If the
// impersonated one has no name and the own one is "North", the result is "North"; with neither it
// is "--".
QString titleText(const ZTUserInfoModel *model)
{
    if (model) {
        for (const RecordPtr<CorvaneCustomer> &customer :
             {model->impersonateFor(), model->customer()}) {
            if (customer && !customer->name.isEmpty())
                return customer->name;
        }
    }
    return QStringLiteral("--");
}

} // namespace ZTCustomerFields

// ---- the sources

ZTCustomerPart::ZTCustomerPart(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
{}

// Can run again with a changed context: a source is followed anew only if its pointer changed or
// its connection is gone, so an unchanged one isn't connected twice.
void ZTCustomerPart::contextAttached()
{
    m_downloads = context().services.downloads;
    CustomersStore *customers = context().stores.customers;
    MetadataDefinitionsStore *definitions = context().stores.definitions;
    ZTUserInfoModel *userInfo = context().userInfo;
    // Each source holds the listener once: an earlier one goes first.
    const auto follow = [this](QMetaObject::Connection &connection, ZTChangeNotifier *source) {
        disconnect(connection);
        // A null source leaves the connection empty, so the next attach enters this branch again.
        connection = {};
        if (source)
            connection = connect(source, &ZTChangeNotifier::changed, this, [this] { ON_Change(); });
    };
    if (customers != m_customers || !m_onCustomers) {
        m_customers = customers;
        follow(m_onCustomers, customers ? &customers->notifier() : nullptr);
    }
    if (definitions != m_definitions || !m_onDefinitions) {
        m_definitions = definitions;
        follow(m_onDefinitions, definitions ? &definitions->notifier() : nullptr);
    }
    if (userInfo != m_userInfo || !m_onUserInfo) {
        m_userInfo = userInfo;
        follow(m_onUserInfo, userInfo);
    }
    // The first computation is queued once, so that it doesn't run inside the attaching call,
    // where a constructor may still be at work. The part may be gone when the microtask runs,
    // hence the guarded pointer.
    if (!m_firstScheduled) {
        m_firstScheduled = true;
        QPointer<ZTCustomerPart> self(this);
        scheduleMicrotask([self] {
            if (self)
                self->ON_Change();
        });
    }
}

const ZTUserInfoModel *ZTCustomerPart::userInfo() const
{
    return m_userInfo;
}

RecordPtr<CorvaneCustomer> ZTCustomerPart::customer() const
{
    // Both sources are needed: the user info gives the id and the store gives the record. Callers
    // have to expect an empty result.
    if (!m_customers || !m_userInfo)
        return {};
    return m_customers->findById(m_userInfo->customerId());
}

RecordPtr<CorvaneMetadataDefinition> ZTCustomerPart::definition(const QString &name) const
{
    if (!m_definitions)
        return {};
    return m_definitions->findByName(name);
}

// Runs as a slot and as a microtask, and Qt doesn't support exceptions that leave a slot, so every
// exception ends here in the log. The meta object supplies the concrete part's class name for the
// message.
void ZTCustomerPart::ON_Change()
{
    try {
        recompute();
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QStringLiteral("%1 could not follow the customer: %2")
                                        .arg(QString::fromUtf8(metaObject()->className()),
                                             QString::fromUtf8(error.what())));
    } catch (...) {
        logger().log(Level::SEVERE, QStringLiteral("%1 could not follow the customer")
                                        .arg(QString::fromUtf8(metaObject()->className())));
    }
}

// ---- the picture

ZTCustomerPicture::ZTCustomerPicture(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

ZTCustomerPicture::~ZTCustomerPicture() = default;

// The old content goes first, so after a false result the picture is empty rather than stale.
// m_kind is set only once the matching member is filled; naturalSize() and paintEvent() rely on
// this when they use m_svg without a null check.
bool ZTCustomerPicture::setContent(const QByteArray &bytes, bool svg)
{
    clear();
    if (svg) {
        auto renderer = std::make_unique<QSvgRenderer>(bytes);
        // An SVG without a default size is refused, since the image parts derive their layout from
        // the natural size.
        if (!renderer->isValid() || renderer->defaultSize().isEmpty())
            return false;
        m_svg = std::move(renderer);
        m_kind = Kind::svg;
    } else {
        QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return false;
        m_image = std::move(image);
        m_kind = Kind::raster;
    }
    update();
    return true;
}

void ZTCustomerPicture::clear()
{
    m_kind = Kind::none;
    m_svg.reset();
    m_image = QImage();
    update();
}

QSize ZTCustomerPicture::naturalSize() const
{
    switch (m_kind) {
    case Kind::svg:
        return m_svg->defaultSize();
    case Kind::raster:
        return m_image.size();
    case Kind::none:
        break;
    }
    return {};
}

// Scales the width with the height: a 200 by 50 picture at height 40 becomes 160 by 40. The width
// is at least 1, so a very narrow picture doesn't round down to nothing. The check for an empty
// size also prevents a division by zero.
QSize ZTCustomerPicture::sizeForHeight(int height) const
{
    const QSize natural = naturalSize();
    if (natural.isEmpty())
        return {};
    return {qMax(1, qRound(double(natural.width()) * height / natural.height())), height};
}

void ZTCustomerPicture::setDrawSize(QSize size)
{
    m_drawSize = size;
    update();
}

void ZTCustomerPicture::paintEvent(QPaintEvent *)
{
    if (m_kind == Kind::none || m_drawSize.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture sits at the left edge and is centred vertically: drawn 40 high in a widget of
    // 48, it starts at y = 4. The draw size is separate from the widget's size, so the widget may
    // be wider than the picture.
    const QRectF target(0, (height() - m_drawSize.height()) / 2.0, m_drawSize.width(),
                        m_drawSize.height());
    if (m_kind == Kind::svg)
        m_svg->render(&painter, target);
    else
        painter.drawImage(target, m_image);
}

// ---- the image parts

ZTCustomerImagePart::ZTCustomerImagePart(const ZTComponentContext &context, QString fieldName,
                                         QString what, Options options, QWidget *parent)
    : ZTCustomerPart(context, parent)
    , m_fieldName(std::move(fieldName))
    , m_what(std::move(what))
    , m_images(new CustomerImageService(m_what, options, this))
    , m_picture(new ZTCustomerPicture)
{
    // The picture has no parent until a subclass puts it into its layout, and it stays hidden
    // until place(true).
    m_picture->hide();
    connect(m_images, &CustomerImageService::linked, this,
            [this](const std::optional<QString> &link) { ON_Linked(link); });
    connect(m_images, &CustomerImageService::loaded, this,
            [this](const QByteArray &bytes) { ON_Loaded(bytes); });
    connect(m_images, &CustomerImageService::failed, this,
            [this](const QString &why) { failLoad(why); });
}

// Has three outcomes: an unknown customer changes nothing, a customer without a usable file id or
// download service clears the image, and otherwise the service is asked for the file. What is
// shown changes later, when the service's signals arrive.
void ZTCustomerImagePart::recompute()
{
    const RecordPtr<CorvaneCustomer> customer = this->customer();
    if (!customer || !customer->id)
        return; // not cached: what is shown stays
    const RecordPtr<CorvaneMetadataDefinition> definition = this->definition(m_fieldName);
    const std::optional<qint64> fileId =
        ZTCustomerFields::fileIdOf(customer.get(), definition.get());
    IFileDownloadService *downloads = this->downloads();
    if (!fileId || !downloads) {
        clear();
        return;
    }
    m_images->resolve(downloads, *customer->id, *fileId);
}

void ZTCustomerImagePart::clear()
{
    // Cancelling comes first, so that a running request for the former file can't fill the picture
    // again after it was emptied.
    m_images->cancel(); // nothing still under way is shown
    m_link.reset();
    m_visible = false;
    m_picture->clear();
    place(false);
}

void ZTCustomerImagePart::ON_Linked(const std::optional<QString> &link)
{
    // The link is kept because ON_Loaded() reads the format from its ending: ".svg" in upper or
    // lower case means SVG, anything else, or no link, a raster image. The former picture
    // disappears now, before the new bytes are there.
    m_link = link;
    m_visible = true;
    m_picture->clear();
    place(false);
}

void ZTCustomerImagePart::ON_Loaded(const QByteArray &bytes)
{
    // Bytes that can't be decoded take the same path as a failed download, so loadFinished is
    // emitted once in either case.
    if (!m_picture->setContent(bytes, m_link && m_link->endsWith(u".svg", Qt::CaseInsensitive))) {
        failLoad(QStringLiteral("the file is no readable image"));
        return;
    }
    place(true);
    Q_EMIT loadFinished(true);
}

void ZTCustomerImagePart::failLoad(const QString &why)
{
    // Never the link: a storage link may carry a token in its query.
    logger().log(Level::WARNING, QStringLiteral("The %1 could not be shown: %2").arg(m_what, why));
    // Unlike clear(), which stays silent, a failure also emits loadFinished(false) after the
    // picture has been hidden.
    m_visible = false;
    m_picture->clear();
    place(false);
    Q_EMIT loadFinished(false);
}

// ---- the logo

QWidget *ZTSelectableCustomerLogo::create(const ZTComponentContext &context,
                                          const std::optional<QString> &,
                                          const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTSelectableCustomerLogo(context, parent);
}

ZTSelectableCustomerLogo::ZTSelectableCustomerLogo(const ZTComponentContext &context,
                                                   QWidget *parent, Options options)
    : ZTCustomerImagePart(context, ZTCustomerFields::logo, QStringLiteral("customer logo"), options,
                          parent)
{
    auto *row = tightRow(this);
    row->addWidget(picture(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Attaching comes last, because the updates it sets off end in place(), which expects the
    // picture to be in the layout.
    attachToContext();
}

void ZTSelectableCustomerLogo::place(bool shown)
{
    ZTCustomerPicture *p = picture();
    if (!shown) {
        p->hide();
        return;
    }
    // Both kinds are drawn at kHeight with their proportions kept. An SVG gets a box of fixed
    // width whatever its own width, while a raster image gets its scaled width plus kRasterSpace.
    const QSize drawn = p->sizeForHeight(kHeight);
    p->setDrawSize(drawn);
    if (p->kind() == ZTCustomerPicture::Kind::svg)
        p->setFixedSize(kSvgBoxWidth, kHeight);
    else
        p->setFixedSize(drawn.width() + kRasterSpace, kHeight);
    p->show();
}

// ---- the background image

QWidget *ZTSelectableDesktopBackground::create(const ZTComponentContext &context,
                                               const std::optional<QString> &,
                                               const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTSelectableDesktopBackground(context, parent);
}

ZTSelectableDesktopBackground::ZTSelectableDesktopBackground(const ZTComponentContext &context,
                                                             QWidget *parent, Options options)
    : ZTCustomerImagePart(context, ZTCustomerFields::background,
                          QStringLiteral("customer background"), options, parent)
    , m_box(new ZTDecoratedBox(ZTBorderDecoration::shadow(), picture()))
{
    auto *column = tightRow(this);
    column->addWidget(m_box, 0, Qt::AlignCenter);
    m_box->hide();
    // place() uses m_box as well as the picture, so both must exist and be laid out before the
    // part attaches.
    attachToContext();
}

void ZTSelectableDesktopBackground::place(bool shown)
{
    ZTCustomerPicture *p = picture();
    if (!shown) {
        p->hide();
        // The box is hidden along with the picture, or its shadow decoration could remain around
        // nothing.
        m_box->hide();
        return;
    }
    // The background is shown at its natural size without scaling, so the draw size and the widget
    // size are the same.
    const QSize natural = p->naturalSize();
    p->setDrawSize(natural);
    p->setFixedSize(natural);
    p->show();
    m_box->show();
}

// ---- the title

QWidget *ZTSelectableCustomerTitle::create(const ZTComponentContext &context,
                                           const std::optional<QString> &,
                                           const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTSelectableCustomerTitle(context, parent);
}

// The heading gets a function instead of a text and asks titleText() for the name. A changed
// customer therefore appears only after a refresh of the heading, which recompute() does.
ZTSelectableCustomerTitle::ZTSelectableCustomerTitle(const ZTComponentContext &context,
                                                     QWidget *parent)
    : ZTCustomerPart(context, parent)
    , m_heading(new ZTHeading([this] { return ZTCustomerFields::titleText(userInfo()); }))
{
    auto *row = tightRow(this);
    row->addWidget(m_heading, 0, Qt::AlignLeft | Qt::AlignVCenter);
    attachToContext();
}

void ZTSelectableCustomerTitle::recompute()
{
    const RecordPtr<CorvaneCustomer> customer = this->customer();
    const RecordPtr<CorvaneMetadataDefinition> definition =
        this->definition(ZTCustomerFields::displayTitle);
    // An uncached customer or no definition shows the title, as the field's default says.
    m_showTitle = ZTCustomerFields::showsTitle(customer.get(), definition.get());
    // The text is renewed even if the title is about to be hidden, so it is current when the
    // heading becomes visible again.
    m_heading->refresh();
    m_heading->setVisible(m_showTitle);
}

} // namespace zt
