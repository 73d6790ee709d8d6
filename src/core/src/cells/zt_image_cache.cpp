#include "core/cells/zt_image_cache.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImageReader>

#include <optional>

namespace zt {

size_t qHash(const ZTImageKey &key, size_t seed)
{
    return qHashMulti(seed, key.fileId, key.version, int(key.kind), key.box.width(),
                      key.box.height());
}

ZTImageCache::ZTImageCache(Options options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_images(options.maxBytes)
{}

QImage ZTImageCache::find(const ZTImageKey &key)
{
    const QImage *image = m_images.object(key);
    return image ? *image : QImage();
}

QImage ZTImageCache::insert(const ZTImageKey &key, const QByteArray &bytes)
{
    QImage image = decode(bytes, key.box, m_options);
    if (image.isNull() || image.sizeInBytes() > m_images.maxCost())
        return {};
    // Out first: a replaced picture must not push another one out to make room for itself.
    m_images.remove(key);
    m_images.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

namespace {

// A reader of the bytes with the limits on, and the picture's own size when the limits take it
// (an invalid size when the reader cannot tell it); none beyond the largest side.
std::optional<QSize> openReader(QImageReader &reader, const ZTImageCacheOptions &options)
{
    reader.setAllocationLimit(options.allocationLimitMb);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (natural.isValid() &&
        (natural.width() > options.maxSide || natural.height() > options.maxSide))
        return std::nullopt;
    return natural;
}

} // namespace

QImage ZTImageCache::decode(const QByteArray &bytes, QSize box, const Options &options)
{
    if (bytes.isEmpty() || box.height() <= 0 || box.width() < 0)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const std::optional<QSize> natural = openReader(reader, options);
    if (!natural)
        return {};
    // A free width follows the height alone.
    const QSize bound = box.width() == 0 ? QSize(options.maxSide, box.height()) : box;
    const QSize target = natural->isValid() ? natural->scaled(bound, Qt::KeepAspectRatio) : QSize();
    if (target.isValid() && !target.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const QSize wanted = image.size().scaled(bound, Qt::KeepAspectRatio);
    if (wanted.isEmpty())
        return {};
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ZTImageCache::decodeNatural(const QByteArray &bytes, const Options &options)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!openReader(reader, options))
        return {};
    const QImage image = reader.read();
    if (image.isNull() || image.width() > options.maxSide || image.height() > options.maxSide)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace zt
