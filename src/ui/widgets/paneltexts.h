#pragma once

#include <QString>
#include <QVariant>

// The value texts every settings panel writes into its editors. One copy for
// all panel folders: the analysis, EMI and other panels show a value alike.

// The number of a value text; the unit stands in a label or a box beside it.
QString numberPart(const QString &text);

// A frequency in Hz (a number or a FreqVariant) with every decimal of its
// unit: 5 MHz shows as "5.000000 MHz". A value that is no number shows as an
// empty editor, never as a made-up 0 Hz.
QString frequencyText(const QVariant &hz);
