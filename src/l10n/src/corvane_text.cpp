#include "l10n/corvane_text.h"

#include <array>

namespace zt {

namespace {

enum RowId {
#define ZT_TEXT(member, en, nl) id_##member,
#define ZT_TEXT_ARGS(member, arity, en, nl) id_##member,
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne) id_##member,
#include "l10n/corvane_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT
    rowCount_
};

using Kind = CorvaneText::Kind;
constexpr CorvaneText::Row kRows[] = {
#define ZT_TEXT(member, en, nl) {#member, Kind::constant, 0, {en}, {nl}},
#define ZT_TEXT_ARGS(member, arity, en, nl) {#member, Kind::arguments, arity, {en}, {nl}},
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne)                                       \
    {#member, Kind::counted, arity, {ez, eo, ee}, {nz, no, ne}},
#include "l10n/corvane_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT
};
static_assert(std::size(kRows) == rowCount_);

} // namespace

CorvaneText::CorvaneText(Language language)
    : m_language(language)
{}

QString CorvaneText::localeName() const
{
    return isDutch() ? QStringLiteral("nl") : QStringLiteral("en");
}

std::span<const CorvaneText::Row> CorvaneText::rows()
{
    return kRows;
}

QString CorvaneText::text(int row, int form) const
{
    const Row &r = kRows[row];
    return QString::fromUtf8(isDutch() ? r.nl[form] : r.en[form]);
}

QString CorvaneText::fill(const QString &text, std::initializer_list<ZTTextArg> args)
{
    return ZTTextTable::fill(text, args);
}

const CorvaneText &CorvaneText::current()
{
    return lookupCorvaneText(QLocale().language() == QLocale::English ? QLocale(QLocale::English)
                                                                      : QLocale(QLocale::Dutch));
}

bool isSupportedCorvaneTextLocale(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

const CorvaneText &lookupCorvaneText(const QLocale &locale)
{
    static const CorvaneText en(CorvaneText::Language::en);
    static const CorvaneText nl(CorvaneText::Language::nl);
    switch (locale.language()) {
    case QLocale::English:
        return en;
    case QLocale::Dutch:
        return nl;
    default:
        throw ZTUnsupportedLocaleError("CorvaneText", locale.name());
    }
}

#define ZT_TEXT(member, en, nl)                                                                    \
    QString CorvaneText::member() const                                                            \
    {                                                                                              \
        return text(id_##member, 0);                                                               \
    }
#define ZT_TEXT_ARGS(member, arity, en, nl)                                                        \
    QString CorvaneText::member(ZT_TEXT_P##arity) const                                            \
    {                                                                                              \
        return fill(text(id_##member, 0), {ZT_TEXT_ARGS_FILL_##arity});                            \
    }
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne)                                       \
    QString CorvaneText::member(ZT_TEXT_C##arity) const                                            \
    {                                                                                              \
        return fill(text(id_##member, ZTTextTable::pluralForm(n)), {ZT_TEXT_COUNT_FILL_##arity});  \
    }
#include "l10n/corvane_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT

} // namespace zt
