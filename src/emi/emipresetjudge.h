#pragma once

#include <QString>

// Judges the EMI mode's region of a user preset block before any of it is
// restored. A "*.user" file with a valid CRC may still be hand-made or
// written by another program: a number that is none or lies outside its
// setting's range, an index past its list, a count past its records or a
// scan segment that ends before it starts refuses the whole file. A switch
// byte needs no judging: its reader takes any byte but 0 as on.
class EMIPresetJudge
{
public:
    // region: the EMI region (from UserParamLayout::EmiRegion to the CRC);
    // not owned. The name of the first faulty field, empty when the region
    // may be restored.
    static QString faultyField(const char *region);
};
