#pragma once

#include <QStringList>

// The texts by which the emission mask's panel names the options of the
// standard masks. The panel fills its choosers from these lists and sends
// the chosen text back; the mask finds the option by the text's position.
// The comparison signs are the full-width ＞, ＜ and ＝ between ASCII blanks.
class SemOptionTexts
{
public:
    // 0..3 the output power classes, 4..6 the additional output powers.
    static const QStringList &fddPowerClasses();
    // 0..3 at the chip rates "3.84M" and "7.68M", 4..6 at "1.28M".
    static const QStringList &tddPowerClasses();
    static const QStringList &chipRates();
    static const QStringList &ieee80211gModulations();
    static const QStringList &ieee80211nBandwidths();
    static const QStringList &ieee80216Bandwidths();
};
