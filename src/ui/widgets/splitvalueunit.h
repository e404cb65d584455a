#pragma once

#include <QPair>
#include <QString>

// Splits a shown value into its number and unit word: the last two
// blank-separated words ("Span 10 MHz" -> ("10", "MHz")), one word alone as the
// number ("20" -> ("20", "")), nothing as two empty texts.
QPair<QString, QString> splitValueUnit(const QString &text);
