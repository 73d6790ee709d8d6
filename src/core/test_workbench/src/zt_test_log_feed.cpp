/*
 * Feeds a log store with random filler lines, one for each timer tick between start() and stop().
 * The constructor only prepares the timer.
 */
#include "core/test_workbench/zt_test_log_feed.h"

#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_lorem_ipsum.h"
#include "pkg_core/zt_uuid_factory.h"

#include <QDateTime>

namespace zt {

ZTTestLogFeed::ZTTestLogFeed(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_random(m_options.seed ? m_options.seed : QRandomGenerator::global()->generate())
    , m_store(m_options.capacity)
{
    m_timer.setInterval(m_options.period);
    connect(&m_timer, &QTimer::timeout, this, &ZTTestLogFeed::step);
}

void ZTTestLogFeed::start()
{
    m_timer.start();
}

void ZTTestLogFeed::stop()
{
    m_timer.stop();
}

ZTLogInfo ZTTestLogFeed::nextLine()
{
    // The upper bound of bounded() is exclusive, hence the + 1. The length is drawn before the
    // text seed, and swapping them would change the lines a fixed seed gives.
    const int words = int(m_random.bounded(kMaximumWords + 1));
    const qint64 now = m_options.now ? m_options.now() : QDateTime::currentMSecsSinceEpoch();
    return ZTLogInfo(ZTLoremIpsum(m_random.generate()).paragraph(words),
                     {.id = ZTUuidFactory::instance().newUuid(),
                      .time = ZTFormattersMixin::formatTimestamp(now)});
}

void ZTTestLogFeed::step()
{
    m_store.actions().add.call(nextLine());
}

} // namespace zt
