#pragma once

#include "measure/semmaskrow.h"

// The 3GPP emission masks: FDD and TDD, base station (BS) or user
// equipment (UE), by output power class and chip rate. Power classes are
// positions in SemOptionTexts' lists; chip rates 0 "1.28M", 1 "3.84M",
// 2 "7.68M". A lookup that names no row of the tables gives null.
class SemGppMasks
{
public:
    // IBW 3.84 MHz, channel span 5 MHz, for every FDD row.
    static const SemMaskRow::Channel &fddChannel();
    // A UE row serves every power class; BS classes are 0..3.
    static const SemMaskRow *fddRow(bool bs, int powerClass);
    // Offset 4 of BS class 3 by the additional output power (4..6); null
    // where offset 4 stays off.
    static const SemMaskRow::Segment *fddAdditionalSegment(int additionalPower);

    static const SemMaskRow::Channel *tddChannel(int chipRate, bool bs);
    // A UE row serves every power class; BS classes are 4..6 at chip rate
    // 0 and 0..3 at chip rates 1 and 2.
    static const SemMaskRow *tddRow(int chipRate, bool bs, int powerClass);
};
