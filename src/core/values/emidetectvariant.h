#pragma once

#include "core/values/detectvariant.h"

#include <QMap>
#include <QVariant>

class QRegularExpression;

namespace EMI_DETECT {
enum DetetctList
{
    Peak = 0,
    QPeak = 1,
    Avg = 2
};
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

private:
    bool parse(const QString &text, const QRegularExpression &pattern);

    bool valid = false;
};
