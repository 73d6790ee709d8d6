#pragma once

#include "core/composition/zt_component_context.h"
#include "core/services/customer_image_service.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/common/zt_placed_part.h"

#include <QByteArray>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace zt {

class IFileDownloadService;
class CorvaneCustomer;
class CorvaneMetadataDefinition;
class CustomersStore;
class MetadataDefinitionsStore;
class ZTDecoratedBox;
class ZTHeading;
class ZTUserInfoModel;

// The customer's own look, chosen in three user-defined fields of its record.
namespace ZTCustomerFields {
inline const QString logo = QStringLiteral("customer_logo");
inline const QString background = QStringLiteral("customer_background");
inline const QString displayTitle = QStringLiteral("customer_display_title");

// How a field stands for a customer.
enum class State {
    noCustomer,   // the customer worked for is not cached: what is shown stays
    noDefinition, // no definition of that name
    notCounting,  // the definition is inactive or not among the customer's definitions
    counts,
};
State stateOf(const CorvaneCustomer *customer, const CorvaneMetadataDefinition *definition);
// The file id an image field holds when it counts; none when it does not count, is absent or
// holds no integer.
std::optional<qint64> fileIdOf(const CorvaneCustomer *customer,
                               const CorvaneMetadataDefinition *definition);
// Whether the title shows: unless the field counts and holds false (absent reads true).
bool showsTitle(const CorvaneCustomer *customer, const CorvaneMetadataDefinition *definition);
// The impersonated customer's name, else the user's own customer's, else "--".
QString titleText(const ZTUserInfoModel *model);
} // namespace ZTCustomerFields

// A header or desktop part that follows the customer worked for: it reads the customers
// store, the metadata-definitions store and the user-info model from the provider tree once it
// is placed, listens to each of them once (a new set of sources replaces the old listeners),
// runs recompute() once as a deferred task after the first placement and again at every
// notification of any of them.
class ZTCustomerPart : public ZTPlacedPart
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerPart")

protected:
    ZTCustomerPart(const ZTComponentContext &context, QWidget *parent);

    void contextAttached() override;
    virtual void recompute() = 0;

    // The root scope's, outliving the part.
    IFileDownloadService *downloads() const { return m_downloads; }
    const ZTUserInfoModel *userInfo() const;
    // The customer worked for, when cached; and the definition of that name, when known.
    std::shared_ptr<const CorvaneCustomer> customer() const;
    std::shared_ptr<const CorvaneMetadataDefinition> definition(const QString &name) const;

private:
    void ON_Change();

    IFileDownloadService *m_downloads = nullptr;
    QPointer<CustomersStore> m_customers;
    QPointer<MetadataDefinitionsStore> m_definitions;
    QPointer<ZTUserInfoModel> m_userInfo;
    QMetaObject::Connection m_onCustomers;
    QMetaObject::Connection m_onDefinitions;
    QMetaObject::Connection m_onUserInfo;
    bool m_firstScheduled = false;
};

// A picture drawn from downloaded bytes: an SVG picture or a raster image, scaled into the
// draw size at the widget's left, centred vertically.
class ZTCustomerPicture final : public QWidget
{
public:
    enum class Kind { none, svg, raster };

    explicit ZTCustomerPicture(QWidget *parent = nullptr);
    ~ZTCustomerPicture() override;

    // False (and nothing shown) when the bytes are no picture of that kind.
    bool setContent(const QByteArray &bytes, bool svg);
    void clear();
    Kind kind() const { return m_kind; }
    // The picture's own size (an SVG picture's default size).
    QSize naturalSize() const;
    // The picture scaled to that height, keeping its proportions.
    QSize sizeForHeight(int height) const;
    void setDrawSize(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind = Kind::none;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_image;
    QSize m_drawSize;
};

// The shared part of the logo and the background: the image file named by a field of the
// customer record, shown as its CustomerImageService loads it (the latest resolution wins,
// nothing arrives after the part is gone, the Authorization header goes only to the server's
// own origin). No link and no key is ever logged.
class ZTCustomerImagePart : public ZTCustomerPart
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerImagePart")

    using Options = ZTCustomerImageOptions;

    const std::optional<QString> &link() const { return m_link; }
    // False after a failed load, until the next resolution.
    bool visibleFlag() const { return m_visible; }
    ZTCustomerPicture *picture() const { return m_picture; }

Q_SIGNALS:
    // A load of the current generation ended: shown, or failed and hidden.
    void loadFinished(bool shown);

protected:
    ZTCustomerImagePart(const ZTComponentContext &context, QString fieldName, QString what,
                        Options options, QWidget *parent);

    void recompute() override;
    // Lays the picture out after it took new content (nothing: hidden).
    virtual void place(bool shown) = 0;

private:
    void clear();
    void ON_Linked(const std::optional<QString> &link);
    void ON_Loaded(const QByteArray &bytes);
    void failLoad(const QString &why);

    QString m_fieldName;
    QString m_what;
    std::optional<QString> m_link;
    bool m_visible = true;
    CustomerImageService *m_images;
    ZTCustomerPicture *m_picture;
};

// The customer's logo at the left of the header, from the "customer_logo" field: an SVG link
// (".svg" in any case) 42 high at the centre left of a 126 by 42 box, any other image 42 high
// with 20 of space on its right.
class ZTSelectableCustomerLogo final : public ZTCustomerImagePart
{
    Q_OBJECT
public:
    static constexpr int kHeight = 42;
    static constexpr int kSvgBoxWidth = 126;
    static constexpr int kRasterSpace = 20;

    static ZTComponentConstructor create;

    explicit ZTSelectableCustomerLogo(const ZTComponentContext &context, QWidget *parent = nullptr,
                                      Options options = {});

protected:
    void place(bool shown) override;
};

// The customer's background image, from the "customer_background" field, at its natural size
// on a box with a shadow; the desktop centres it in its body.
class ZTSelectableDesktopBackground final : public ZTCustomerImagePart
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;

    explicit ZTSelectableDesktopBackground(const ZTComponentContext &context,
                                           QWidget *parent = nullptr, Options options = {});

    ZTDecoratedBox *box() const { return m_box; }

protected:
    void place(bool shown) override;

private:
    ZTDecoratedBox *m_box;
};

// The customer's name as a heading, unless its "customer_display_title" field says false.
class ZTSelectableCustomerTitle final : public ZTCustomerPart
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;

    explicit ZTSelectableCustomerTitle(const ZTComponentContext &context,
                                       QWidget *parent = nullptr);

    bool showTitle() const { return m_showTitle; }
    ZTHeading *heading() const { return m_heading; }

protected:
    void recompute() override;

private:
    bool m_showTitle = true;
    ZTHeading *m_heading;
};

} // namespace zt
