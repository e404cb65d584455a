#pragma once

#include "core/values/detectvariant.h"

#include <QMap>
#include <QVariant>

class QRegularExpression;

// The EMI receiver's three detectors. The instrument fixes them and their
// order: each has its own limit line (three lines in a project and in a
// preset, in this order), its own trace and its own level and delta
// columns in the signal list, whose sort keys, saved in presets, are 0 the
// frequency, 1 to 3 the detectors' levels, 4 to 6 their deltas and 7 the
// dwell time. The numbers are the instrument's and the files' indices.
enum class EmiDetector
{
    Peak = 0,
    QPeak = 1,
    Average = 2
};
constexpr int emiDetectorCount = 3;
constexpr EmiDetector emiDetectors[emiDetectorCount] = {EmiDetector::Peak, EmiDetector::QPeak,
                                                        EmiDetector::Average};
constexpr int indexOf(EmiDetector detector)
{
    return int(detector);
}

// The detector of an EMI trace file or of an EMI reply: Peak, QPeak or Avg,
// with its trace detector.
class EMIDetectVariant : public QVariant
{
public:
    EMIDetectVariant();
    EMIDetectVariant(int index);

    int type() const { return toInt(); }
    bool isValidDetector() const { return valid; }

    // "EMI_PK.CSV" -> Peak, "emi_qp_trace.csv" -> QPeak, "trace_avg.csv" -> Avg.
    bool fromFileName(const QString &fileName);
    // "POSPEAK" -> Peak, "QP..." -> QPeak, "VAV" -> Avg.
    bool fromScpi(const QString &reply);

    static const QMap<int, QString> &names();
    // An index without entry gives an empty detector.
    static DetectVariant detectVariant(int index);
    // The first index mapped to that detector; 0 when none is.
    static int fromDetectVariant(const DetectVariant &detector);
    // The EMI detector a trace detector reads as: quasi-peak QPeak, RMS
    // average Average, any other Peak.
    static EmiDetector emiDetectorOf(const DetectVariant &detector)
    {
        return EmiDetector(fromDetectVariant(detector));
    }

private:
    bool parse(const QString &text, const QRegularExpression &pattern);

    bool valid = false;
};
