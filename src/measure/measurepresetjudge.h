#pragma once

#include <QString>

// Judges the measurement suite's part of a user preset block before any of
// it is restored. A "*.user" file with a valid CRC may still be hand-made
// or written by another program: a switch byte that is neither 0 nor 1, a
// number that is none or lies outside its setting's range, or an index
// past its list refuses the whole file. The window and limit records are
// judged with the rest of the analysis region.
class MeasurePresetJudge
{
public:
    // part: the suite's part (MeasureStateSize bytes); not owned. The name
    // of the first faulty field, empty when the part may be restored.
    static QString faultyField(const char *part);
};
