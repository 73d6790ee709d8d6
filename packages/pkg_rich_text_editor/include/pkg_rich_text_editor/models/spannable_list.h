#pragma once

#include "pkg_rich_text_editor/models/spannable_style.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zt {

// A run of equal styles: the style of its first position, where it starts and how many code
// units it covers.
struct SpannableStyleGroup
{
    std::optional<SpannableStyle> style; // none only for the run of an empty list
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const SpannableStyleGroup &) const = default;
    QString toString() const;
};

// One style per UTF-16 code unit of the text it belongs to; entry i styles code unit i (a
// character beyond the basic plane has two). Keeping its length equal to the text's is the
// owner's duty. The entries are indices into a table of the distinct styles the list has
// held, and both are implicitly shared: a copy (an undo snapshot) shares them until one side
// changes, and then copies four bytes per entry, never the styles. Replacing an entry of one
// list never shows in another.
class SpannableList
{
public:
    SpannableList() = default;

    // n entries of the default style.
    static SpannableList generate(qsizetype n);

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isNotEmpty() const { return !m_entries.isEmpty(); }
    const SpannableStyle &at(qsizetype i) const { return m_styles.at(m_entries.at(i)); }
    const SpannableStyle &operator[](qsizetype i) const { return at(i); }

    void append(const SpannableStyle &style, qsizetype count = 1);
    void insert(qsizetype i, const SpannableStyle &style, qsizetype count = 1);
    void set(qsizetype i, const SpannableStyle &style);
    void remove(qsizetype i, qsizetype count = 1);
    void clear();

    // A list whose entries are equal to this one's and share nothing with it that a change
    // could reach.
    SpannableList copy() const { return *this; }

    // The runs of equal styles (by value) in text order, covering every position once; no two
    // neighbours are equal. An empty list gives one run without a style, at 0, of length 0.
    QList<SpannableStyleGroup> runs() const;

    // The JSON array of every entry's toMap; `sparse` changes nothing.
    QString toJson(bool sparse = false) const;
    // "SpannableList(_list: [SpannableStyle(...), ...])", for log lines.
    QString toString() const;

    // Entry by entry, by value (so a NaN entry makes two lists unequal).
    bool operator==(const SpannableList &other) const;

    // How many distinct styles the table holds (tests and diagnostics).
    qsizetype tableSize() const { return m_styles.size(); }
    // The table index of entry i: equal indices hold the same record.
    quint32 indexAt(qsizetype i) const { return m_entries.at(i); }
    // The distinct styles the list has held, by index (some may no longer be used).
    const QList<SpannableStyle> &distinctStyles() const { return m_styles; }

private:
    quint32 intern(const SpannableStyle &style);

    QList<quint32> m_entries;
    QList<SpannableStyle> m_styles;
    QHash<SpannableStyle, quint32> m_lookup;
    quint32 m_last = 0; // the index interned last
};

} // namespace zt
