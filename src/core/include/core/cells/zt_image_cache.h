#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>

namespace zt {

enum class ZTImageKind { thumbnail, preview };

// One decoded picture: the file shown, its version, the kind of image and the box it was
// scaled into (device pixels; a width of 0 is a free width, scaled to the height alone).
struct ZTImageKey
{
    qint64 fileId = 0;
    qint64 version = 0;
    ZTImageKind kind = ZTImageKind::thumbnail;
    QSize box;

    bool operator==(const ZTImageKey &) const = default;
};
size_t qHash(const ZTImageKey &key, size_t seed = 0);

struct ZTImageCacheOptions
{
    // The decoded pictures held, in bytes; the least recently used go first.
    qint64 maxBytes = 64 * 1024 * 1024;
    // What one decode may allocate, in megabytes, and the largest side a picture may have
    // before it is scaled: a bigger one is refused rather than decoded.
    int allocationLimitMb = 128;
    int maxSide = 12'000;
};

// The program's decoded thumbnails and previews, bounded in bytes. Pictures are decoded and
// scaled when their bytes arrive, never while painting: paint only looks one up. The bytes
// themselves are not kept.
class ZTImageCache final : public QObject
{
    Q_OBJECT
public:
    using Options = ZTImageCacheOptions;

    explicit ZTImageCache(Options options = {}, QObject *parent = nullptr);

    // The picture, or a null image; a hit counts as its latest use.
    QImage find(const ZTImageKey &key);
    bool contains(const ZTImageKey &key) const { return m_images.contains(key); }
    // Decodes the bytes scaled to fit inside the key's box, keeping their proportions, and
    // keeps the picture in place of an older one under the key. A null image (nothing kept)
    // for bytes that are no picture, a picture beyond the limits, or one larger than the cache.
    QImage insert(const ZTImageKey &key, const QByteArray &bytes);
    void clear() { m_images.clear(); }

    qint64 bytes() const { return m_images.totalCost(); }
    qint64 maxBytes() const { return m_images.maxCost(); }
    qsizetype count() const { return m_images.count(); }

    // The decoding itself: bytes to a picture that fits inside the box.
    static QImage decode(const QByteArray &bytes, QSize box, const Options &options);
    // Bytes to the picture at its own size, within the same limits.
    static QImage decodeNatural(const QByteArray &bytes, const Options &options);

private:
    Options m_options;
    QCache<ZTImageKey, QImage> m_images;
};

} // namespace zt
