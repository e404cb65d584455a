#pragma once

#include "core/values/stringnumvariant.h"

#include <QMap>

// The detector of a trace, with display names in the current interface language.
class DetectVariant : public StringNumVariant
{
public:
    enum DetectType : quint8
    {
        PositivePeak = 0,
        NegativePeak = 1,
        Sample = 2,
        Normal = 3,
        VoltageAverage = 4,
        RmsAverage = 5,
        QuasiPeak = 6
    };

    DetectVariant();
    DetectVariant(int detector);
    DetectVariant(DetectType detector);
    explicit DetectVariant(const QString &name);

    // Empty for a number without name.
    QString name() const;

    // Translated afresh on every call, so the names follow a language switch.
    static QMap<int, QString> names();
};
