#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// The reader and writer of every record (record_codec.h), declared without the parser and the
// column templates behind them. Every record's source instantiates them for that record once
// (ZT_RECORD_TABLE), so code that only calls them for a whole record includes this header.
namespace zt {

class JsonValue;

template <class R>
void writeRecordJson(const R &record, QByteArray &out);
template <class R>
QByteArray recordJsonText(const R &record);
template <class R>
qint64 recordPlainLength(const R &record);
template <class R>
R decodeRecordText(const QByteArray &text);
template <class R, class Container = std::vector<R>>
Container decodeRecordListText(const QByteArray &text);
template <class R>
R decodeRecordValue(const JsonValue &map);

} // namespace zt
