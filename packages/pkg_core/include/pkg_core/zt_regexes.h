#pragma once

#include <QRegularExpression>

// The shared text patterns, each compiled once at first use.
namespace zt::ZTRegexes {

const QRegularExpression &reMultipleSpaces();
const QRegularExpression &reSingleCapitalAZ();
const QRegularExpression &reInteger();
const QRegularExpression &reDouble();
const QRegularExpression &hexColorRegexp();

} // namespace zt::ZTRegexes
