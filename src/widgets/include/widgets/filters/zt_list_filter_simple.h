#pragma once

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_list_filtering_model.h"
#endif
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "protocol/generic/i_database_object.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

class SimpleCaching;
class ZTDisabled;
class ZTIconButton;
class ZTTextInput;

// A text that a label provider adds to a record's searchable text (a definition's label).
using ZTRecordLabelProvider = std::function<QString(const IDatabaseObject &)>;

struct ZTListFilterSimpleParams
{
    bool disabled = false;
    // The text at Enter or a click on the magnifier, 300 ms later; none: searching does nothing.
    std::function<void(const QString &)> onSearch = {};
    ZTRecordLabelProvider labelProvider = {};
    std::chrono::milliseconds filterDelay{1000};
    std::chrono::milliseconds searchDelay{300};
    // The cache of the records' derived texts (the context's); none: only their own texts.
    SimpleCaching *caching = nullptr;
};

// The search box of a list's toolbar. It filters nothing itself: 1000 ms after the last edit it
// hands its owner a filter function that keeps the records whose searchable text (field
// values, label, name, plain columns, then the cache's derived text) holds the typed text,
// ignoring case and accents. The function reads the text the box holds when it is run, and
// stays valid after the box is gone. A record without a name is never filtered out.
class ZTListFilterSimpleCore : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterSimple")
    using Params = ZTListFilterSimpleParams;

    // What the filter functions read: shared with every function handed out.
    struct State
    {
        QString text;
        QPointer<SimpleCaching> caching;
        ZTRecordLabelProvider labelProvider;
        // Each record's searchable text, made once per stored object (a stored record never
        // changes: another version is another object). The object is held weakly, so that the
        // address of a freed one is never taken for the record made there next.
        struct Searched
        {
            std::weak_ptr<const IDatabaseObject> record;
            const IDatabaseObject *object = nullptr;
            QString text;
            // Made with the text, as they are the same for every keystroke: the record's key
            // among the cached derived texts, and whether the text holds the stand-in of a
            // missing name.
            QString derivedKey;
            bool holdsEmptyName = false;
            // The cache's derived text as last read, joined to the text (empty without one),
            // and the cache's change count then: read again only once the cache changed.
            QString withDerived;
            std::optional<quint64> derivedAt;
        };
        // The entries one after another in the order the records were first met: a list
        // filtered again at every keystroke meets them in that order, so the filter reads them
        // in a row, without a look-up per record. `at` finds an object's entry otherwise, and
        // `walk` is where the next record is looked for first.
        mutable std::vector<Searched> entries;
        mutable QHash<const IDatabaseObject *, std::size_t> at;
        mutable std::size_t walk = 0;
    };

    ~ZTListFilterSimpleCore() override;

    QString text() const { return m_state->text; }
    ZTTextInput *input() const { return m_input; }
    ZTIconButton *searchButton() const { return m_search; }
    ZTIconButton *clearButton() const { return m_clear; }
    bool isDisabledFilter() const { return m_params.disabled; }
    // Puts a text into the box as typing it does.
    void searchFor(const QString &text);
    // Works out the records' searchable texts a batch at a time while the window is idle, so
    // that the first letter typed only compares: the texts of thousands of records take longer
    // than a keystroke may. A record the filter meets before its turn gets its text then.
    void prepareTexts(const QList<std::shared_ptr<const IDatabaseObject>> &records);
    // Whether texts are still being worked out while idle.
    bool isPreparing() const { return !m_unprepared.isEmpty() || listedPending(); }
    void setDisabledFilter(bool disabled);

    // The record's searchable text: values, label, name ("--empty--" without one), plain
    // columns, each once, joined by ",", without accents, in lower case.
    static QString searchableText(const IDatabaseObject &record,
                                  const ZTRecordLabelProvider &labelProvider);
    static bool matches(const State &state, const IDatabaseObject &record);
    // The typed text as the searchable texts are written.
    static QString needleOf(const State &state);
    // Whether a record whose searchable text is given matches the needle.
    static bool matchesText(const State &state, const IDatabaseObject &record,
                            const QString &searchable, const QString &needle);
    // Whether a record, by its entry in the state's cache, matches the needle.
    static bool matchesSearched(const State &state, const State::Searched &searched,
                                const QString &needle);
    // The record's searchable text, from the state's cache.
    static const QString &searchableTextOf(const State &state,
                                           const std::shared_ptr<const IDatabaseObject> &record);
    // The record's entry in the state's cache, made when missing or of another object.
    static const State::Searched &searchedOf(const State &state,
                                             const std::shared_ptr<const IDatabaseObject> &record);
    // Drops the texts of records gone, once the cache holds many more than a run looked at.
    static void pruneTexts(const State &state, qsizetype looked);

protected:
    // How long one piece of the idle work may take, so that a key pressed meanwhile waits a few
    // milliseconds at most.
    static constexpr qint64 kPreparePieceNs = 3'000'000;

    ZTListFilterSimpleCore(Params params, QWidget *parent);
    const std::shared_ptr<State> &state() const { return m_state; }
    // Hands the owner a new filter function.
    virtual void handOver() = 0;
    // Whether records a list showed still wait for their texts.
    virtual bool listedPending() const { return false; }

private:
    void ON_Change(const QString &text);
    void ON_Search();
    void ON_Clear();

    void prepareBatch();

    Params m_params;
    std::shared_ptr<State> m_state;
    QList<std::weak_ptr<const IDatabaseObject>> m_unprepared;
    ZTKeyedDebounce m_debounce;
    ZTDisabled *m_disabled = nullptr;
    ZTTextInput *m_input = nullptr;
    ZTIconButton *m_clear = nullptr;
    ZTIconButton *m_search = nullptr;
};

// The search box over records of type T; its filter functions fit a ZTListFilteringModel<T>.
template <class T>
class ZTListFilterSimple final : public ZTListFilterSimpleCore
{
public:
    using Filter = ZTListFilter<T>;

    ZTListFilterSimple(Params params, std::function<void(Filter)> onFilter,
                       QWidget *parent = nullptr)
        : ZTListFilterSimpleCore(std::move(params), parent)
        , m_onFilter(std::move(onFilter))
    {
        m_listingQuiet.setSingleShot(true);
        m_listingQuiet.setInterval(kListingQuietMs);
        QObject::connect(&m_listingQuiet, &QTimer::timeout, this, [this] { prepareListed(); });
    }

    // Follows the lists that the model's list filters are run over: while no text is typed, the
    // listed records' searchable texts are worked out a piece at a time in later turns of the
    // event loop, each behind the paint the window has pending, so that the first letter typed
    // only compares, as every later one does. They start once the listing has been quiet for a
    // moment: a screen that opens lists its records and lays them out over several turns, and a
    // large folder streams in over many; worked out meanwhile, the texts took the turns its
    // first rows and the load's records needed. Once a text is typed, the filter makes what is
    // missing.
    void watchListed(ZTListFilteringModel<T> &model)
    {
        QPointer<ZTListFilterSimple> self(this);
        model.setRecordsWatcher([self](const QList<RecordPtr<T>> &records) {
            if (self)
                self->listed(records);
        });
    }

    // The records that match the text; the list itself while the text is empty.
    static QList<RecordPtr<T>> doApplyFilter(const State &state, const QList<RecordPtr<T>> &items)
    {
        if (state.text.isEmpty())
            return items;
        const QString needle = needleOf(state);
        QList<RecordPtr<T>> kept;
        for (const RecordPtr<T> &item : items) {
            if (item && matchesSearched(state, searchedOf(state, item), needle))
                kept.append(item);
        }
        pruneTexts(state, items.size());
        return kept;
    }
    Filter filterFunction() const
    {
        return [state = state()](const QList<RecordPtr<T>> &items) {
            return doApplyFilter(*state, items);
        };
    }

private:
    void handOver() override
    {
        if (m_onFilter)
            m_onFilter(filterFunction());
    }
    bool listedPending() const override { return !m_listed.isEmpty(); }

    // Longer than a growing folder's fetch takes between two reports of its progress, and than
    // a screen takes to show its first rows; shorter than a user takes to start typing.
    static constexpr int kListingQuietMs = 500;

    void listed(const QList<RecordPtr<T>> &records)
    {
        if (!text().isEmpty() || records.isEmpty())
            return;
        m_listed.append(records); // shared, not copied
        m_listingQuiet.start();   // restarted by every later list
    }

    void prepareListed()
    {
        // A typed text filters every listed record itself, making what is still missing.
        if (!text().isEmpty()) {
            m_listed.clear();
            m_listedAt = 0;
            return;
        }
        // The list grew again: the quiet timer goes on from here.
        if (m_listingQuiet.isActive())
            return;
        QElapsedTimer clock;
        clock.start();
        while (!m_listed.isEmpty()) {
            const QList<RecordPtr<T>> &records = m_listed.first();
            while (m_listedAt < records.size()) {
                if (const RecordPtr<T> &record = records[m_listedAt++])
                    searchableTextOf(*state(), record);
                if (m_listedAt % 64 == 0 && clock.nsecsElapsed() > kPreparePieceNs) {
                    scheduleAfterPaint(this, [this] { prepareListed(); });
                    return;
                }
            }
            m_listed.removeFirst();
            m_listedAt = 0;
        }
    }

    std::function<void(Filter)> m_onFilter;
    QList<QList<RecordPtr<T>>> m_listed;
    qsizetype m_listedAt = 0;
    QTimer m_listingQuiet;
};

} // namespace zt
