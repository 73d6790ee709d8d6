#include "widgets/filters/zt_list_filter_simple.h"

#include "core/stores/simple_caching.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const QString kEmpty = u"--empty--"_s;

// The white box with fully rounded ends around the text and its clear button.
class SearchBox final : public QWidget
{
public:
    static constexpr QSize kSize{200, 32};

    explicit SearchBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(kSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = box.height() / 2;
        painter.setPen(QPen(QColor::fromRgba(0xFF616161), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, radius, radius);
    }
};

void appendOnce(QStringList &texts, const QString &text)
{
    if (!texts.contains(text))
        texts.append(text);
}

} // namespace

ZTListFilterSimpleCore::ZTListFilterSimpleCore(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_state(std::make_shared<State>())
{
    m_state->labelProvider = m_params.labelProvider;
    auto *outer = tightRow(this);
    auto *row = new QWidget;
    auto *layout = tightRow(row, 4);

    auto *box = new SearchBox;
    auto *inBox = new QHBoxLayout(box);
    inBox->setContentsMargins(14, 0, 6, 0);
    inBox->setSpacing(2);
    // The box is white in both themes: dark text and hint on it.
    const ZTTextStyle hint{.color = QColor::fromRgba(0x99000000),
                           .fontSize = std::nullopt,
                           .fontWeight = std::nullopt};
    m_input =
        new ZTTextInput({.hint = currentText(&WidgetsText::listFilterSearchHint),
                         .decoration = ZTTextFieldDecoration{.hintStyle = hint, .border = false},
                         .onChanged = [this](const QString &text) { ON_Change(text); },
                         .onSubmit = [this] { ON_Search(); },
                         .border = false,
                         .disabled = m_params.disabled,
                         .fontSize = 14,
                         .textColor = QColor(Qt::black)});
    // The field shows the box through.
    if (QWidget *editor = m_input->editor())
        editor->setStyleSheet(u"background: transparent;"_s);
    inBox->addWidget(m_input, 1);
    m_clear = new ZTIconButton({.onPressed = [this] { ON_Clear(); },
                                .icon = ZTControlIcons::close,
                                .color = QColor::fromRgba(0xFF616161),
                                .iconSize = 16,
                                .disabled = m_params.disabled});
    inBox->addWidget(m_clear);
    layout->addWidget(box);
    m_search = new ZTIconButton({.onPressed = [this] { ON_Search(); },
                                 .icon = ZTControlIcons::search,
                                 .iconSize = 24,
                                 .disabled = m_params.disabled});
    layout->addWidget(m_search);
    m_disabled = new ZTDisabled(row, m_params.disabled);
    outer->addWidget(m_disabled);

    m_state->caching = m_params.caching;
}

ZTListFilterSimpleCore::~ZTListFilterSimpleCore()
{
    // A hand-over still pending dies with the box: its owner may be going too.
    m_debounce.cancelAll();
}

void ZTListFilterSimpleCore::setDisabledFilter(bool disabled)
{
    m_params.disabled = disabled;
    m_disabled->setDisabledFlag(disabled);
    m_input->setDisabled(disabled);
    m_clear->setDisabledButton(disabled);
    m_search->setDisabledButton(disabled);
}

void ZTListFilterSimpleCore::searchFor(const QString &text)
{
    m_input->setText(text);
    ON_Change(text);
}

void ZTListFilterSimpleCore::ON_Change(const QString &text)
{
    ZTTracerMixin::trace(logger(), text);
    m_state->text = text;
    m_debounce.run(this, m_params.filterDelay, [this] { handOver(); });
}

void ZTListFilterSimpleCore::ON_Search()
{
    ZTTracerMixin::trace(logger());
    if (!m_params.onSearch || m_params.disabled)
        return;
    m_debounce.run(&m_params.onSearch, m_params.searchDelay, [this] {
        if (m_params.onSearch)
            m_params.onSearch(m_state->text);
    });
}

void ZTListFilterSimpleCore::prepareTexts(
    const QList<std::shared_ptr<const IDatabaseObject>> &records)
{
    const bool running = !m_unprepared.isEmpty();
    for (const auto &record : records) {
        if (record)
            m_unprepared.append(record);
    }
    if (!running && !m_unprepared.isEmpty())
        scheduleAfterPaint(this, [this] { prepareBatch(); });
}

void ZTListFilterSimpleCore::prepareBatch()
{
    // Small enough that a key pressed meanwhile waits a few milliseconds at most.
    constexpr qsizetype kBatch = 200;
    const qsizetype count = std::min(kBatch, m_unprepared.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (const std::shared_ptr<const IDatabaseObject> record = m_unprepared[i].lock())
            searchableTextOf(*m_state, record);
    }
    m_unprepared.remove(0, count);
    if (!m_unprepared.isEmpty())
        scheduleAfterPaint(this, [this] { prepareBatch(); });
}

void ZTListFilterSimpleCore::ON_Clear()
{
    ZTTracerMixin::trace(logger());
    m_input->clear();
    ON_Change(QString());
}

QString ZTListFilterSimpleCore::searchableText(const IDatabaseObject &record,
                                               const ZTRecordLabelProvider &labelProvider)
{
    QStringList texts;
    const JsonValue json = record.toJson();
    const JsonMap *columns = json.mapIf();
    if (record.klass() != EntityClass::CorvaneMetadataDefinition && columns) {
        if (const JsonList *metadata = columns->value(u"metadata").listIf()) {
            for (const JsonValue &entry : *metadata) {
                const JsonMap *fields = entry.mapIf();
                const JsonValue value = fields ? fields->value(u"value") : JsonValue();
                appendOnce(texts, value.isNull() ? QString() : value.toDisplayString());
            }
        }
    }
    appendOnce(texts, labelProvider ? labelProvider(record).toLower() : QString());
    appendOnce(texts, record.name.isEmpty() ? kEmpty : record.name);
    if (columns) {
        for (const auto &[key, value] : *columns) {
            if (key == u"metadata" || key == u"metadataDefinitionIds" || value.isList() ||
                value.isMapLike())
                continue;
            appendOnce(texts, value.toDisplayString());
        }
    }
    return StringExtension::removeDiacritics(texts.join(u',')).toLower();
}

bool ZTListFilterSimpleCore::matches(const State &state, const IDatabaseObject &record)
{
    return matchesText(state, record, searchableText(record, state.labelProvider), needleOf(state));
}

QString ZTListFilterSimpleCore::needleOf(const State &state)
{
    return StringExtension::removeDiacritics(state.text).toLower();
}

namespace {

// The key of a record's derived text in the cache; empty without an id.
QString searchDerivedKeyOf(const IDatabaseObject &record)
{
    return record.id ? record.className() + u'_' + QString::number(*record.id) : QString();
}

// Whether the text holds the needle, as QString::contains does. Its rolling hash reads the
// text one character at a time; the needle's first character is found by the vectorised
// search of a character and the rest compared where it stands, which reads the thousands of
// searchable texts of a keystroke several times faster.
bool searchHolds(QStringView text, QStringView needle)
{
    const qsizetype length = needle.size();
    if (length == 0)
        return true;
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    const qsizetype last = text.size() - length; // the last place the needle can start
    for (qsizetype from = 0; from <= last;) {
        const qsizetype found = text.indexOf(first, from);
        if (found < 0 || found > last)
            return false;
        if (text.sliced(found + 1, length - 1) == rest)
            return true;
        from = found + 1;
    }
    return false;
}

// The searchable text with the record's derived text from the cache (under the key given);
// empty without a derived text.
QString searchWithDerived(const ZTListFilterSimpleCore::State &state, const QString &derivedKey,
                          const QString &searchable)
{
    if (!state.caching || derivedKey.isEmpty())
        return {};
    const QString cached = state.caching->value(derivedKey).toString().toLower();
    // Without a derived text the searchable one is compared as it is: it is without accents
    // and in lower case already, and making it so again for every record of every keystroke
    // took most of the filter's time.
    return cached.isEmpty() ? QString() : StringExtension::removeDiacritics(searchable + cached);
}

// Whether a record matches the needle by its searchable text, or by that text joined to its
// derived text when it has one.
bool searchMatchesWith(const QString &searchable, const QString &withDerived, bool holdsEmptyName,
                       const QString &needle)
{
    return searchHolds(withDerived.isEmpty() ? searchable : withDerived, needle) || holdsEmptyName;
}

bool searchSameObject(const std::weak_ptr<const IDatabaseObject> &kept,
                      const std::shared_ptr<const IDatabaseObject> &record)
{
    return !kept.owner_before(record) && !record.owner_before(kept);
}

} // namespace

bool ZTListFilterSimpleCore::matchesText(const State &state, const IDatabaseObject &record,
                                         const QString &searchable, const QString &needle)
{
    return searchMatchesWith(
        searchable,
        searchWithDerived(state, state.caching ? searchDerivedKeyOf(record) : QString(),
                          searchable),
        searchable.contains(kEmpty), needle);
}

bool ZTListFilterSimpleCore::matchesSearched(const State &state, const State::Searched &searched,
                                             const QString &needle)
{
    return searchMatchesWith(searched.text, state.caching ? searched.withDerived : QString(),
                             searched.holdsEmptyName, needle);
}

const QString &
ZTListFilterSimpleCore::searchableTextOf(const State &state,
                                         const std::shared_ptr<const IDatabaseObject> &record)
{
    return searchedOf(state, record).text;
}

const ZTListFilterSimpleCore::State::Searched &
ZTListFilterSimpleCore::searchedOf(const State &state,
                                   const std::shared_ptr<const IDatabaseObject> &record)
{
    const IDatabaseObject *object = record.get();
    std::size_t at = state.walk;
    if (at >= state.entries.size() || state.entries[at].object != object) {
        if (const auto found = state.at.constFind(object); found != state.at.cend()) {
            at = *found;
        } else {
            at = state.entries.size();
            state.entries.emplace_back().object = object;
            state.at.insert(object, at);
        }
    }
    state.walk = at + 1;
    State::Searched &entry = state.entries[at];
    // The same owner as the live record given: the kept object is that one, alive.
    if (!searchSameObject(entry.record, record)) {
        entry = {};
        entry.record = record;
        entry.object = object;
        entry.text = searchableText(*record, state.labelProvider);
        entry.derivedKey = searchDerivedKeyOf(*record);
        entry.holdsEmptyName = entry.text.contains(kEmpty);
    }
    if (state.caching && !entry.derivedKey.isEmpty()) {
        const quint64 changes = state.caching->changeCount();
        if (entry.derivedAt != changes) {
            entry.withDerived = searchWithDerived(state, entry.derivedKey, entry.text);
            entry.derivedAt = changes;
        }
    }
    return entry;
}

void ZTListFilterSimpleCore::pruneTexts(const State &state, qsizetype looked)
{
    if (qsizetype(state.entries.size()) <= 2 * looked + 1024)
        return;
    std::erase_if(state.entries,
                  [](const State::Searched &entry) { return entry.record.expired(); });
    state.at.clear();
    for (std::size_t i = 0; i < state.entries.size(); ++i)
        state.at.insert(state.entries[i].object, i);
    state.walk = 0;
}

} // namespace zt
