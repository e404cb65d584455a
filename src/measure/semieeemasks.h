#pragma once

#include "measure/semmaskrow.h"

// The 802.11b, 802.11g, 802.11n and 802.16 emission masks. Each row sets
// the reference channel (IBW, span and RBW) and relative limits only; every
// offset measures with 100 kHz. Options are positions in SemOptionTexts'
// two-entry lists; an option outside its list gives null.
class SemIeeeMasks
{
public:
    static const SemMaskRow &ieee80211b();
    static const SemMaskRow *ieee80211g(int modulation);
    static const SemMaskRow *ieee80211n(int bandwidth);
    static const SemMaskRow *ieee80216(int bandwidth);
};
