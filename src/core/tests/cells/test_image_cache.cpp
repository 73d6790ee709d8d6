#include "core/cells/zt_image_cache.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace zt {
namespace image_cache_test {

QByteArray png(QSize size, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pictures are scaled to fit their box keeping their proportions (a free width follows the
// height); bytes that are no picture, and a picture beyond the largest side, give nothing.
TEST(ZTImageCache, DecodesIntoTheBoxKeepingProportions)
{
    const ZTImageCacheOptions options{.maxSide = 4'000};
    struct Row
    {
        const char *what;
        QByteArray bytes;
        QSize box;
        QSize expected; // 0 by 0: refused
    };
    const Row rows[] = {
        {"wide into a square", png({160, 120}), {64, 64}, {64, 48}},
        {"small scaled up", png({10, 20}), {40, 40}, {20, 40}},
        {"free width", png({160, 120}), {0, 60}, {80, 60}},
        {"no picture", QByteArrayLiteral("not an image"), {64, 64}, {0, 0}},
        {"empty", QByteArray(), {64, 64}, {0, 0}},
        {"beyond the largest side", png({4'001, 1}), {64, 64}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QImage image = ZTImageCache::decode(row.bytes, row.box, options);
        EXPECT_EQ(image.size(), row.expected);
    }
}

// The cache keeps its bound in bytes, dropping the least recently used picture first; a
// picture larger than the whole cache is not kept; a key given again holds the new picture.
TEST(ZTImageCache, KeepsItsBoundInBytes)
{
    // One 64 by 64 picture takes 16 KiB; the cache holds three.
    ZTImageCache cache({.maxBytes = 3 * 64 * 64 * 4});
    const auto key = [](qint64 fileId, QSize box = {64, 64}) {
        return ZTImageKey{fileId, 1, ZTImageKind::thumbnail, box};
    };
    for (qint64 id = 1; id <= 3; ++id)
        ASSERT_FALSE(cache.insert(key(id), png({64, 64})).isNull());
    EXPECT_FALSE(cache.find(key(1)).isNull()); // 1 is the latest used now
    ASSERT_FALSE(cache.insert(key(4), png({64, 64})).isNull());
    EXPECT_TRUE(cache.contains(key(1)));
    EXPECT_FALSE(cache.contains(key(2))) << "the least recently used went";
    EXPECT_LE(cache.bytes(), cache.maxBytes());
    EXPECT_TRUE(cache.insert(key(5, {512, 512}), png({512, 512})).isNull());
    EXPECT_FALSE(cache.contains(key(5, {512, 512})));

    ASSERT_FALSE(cache.insert(key(4), png({64, 64}, Qt::blue)).isNull());
    EXPECT_EQ(cache.find(key(4)).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cache.count(), 3);
}

} // namespace image_cache_test
} // namespace zt
