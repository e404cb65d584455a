#pragma once

#include <QString>
#include <QVariant>

// A duration in ms (recordings, playback). Units: 0 ms, 1 s, 2 m (minutes), 3 h, 4 d.
class DurationVariant : public QVariant
{
public:
    enum Unit
    {
        Ms = 0,
        S = 1,
        Min = 2,
        H = 3,
        D = 4
    };

    DurationVariant();
    DurationVariant(double value, int unit);
    // "5 m" is five minutes, "5 ms" five milliseconds; an unreadable text leaves the value invalid.
    DurationVariant(const QString &text, int defaultUnit);

    static QString unitName(int unit);
    static double toMs(double value, int unit);

    // A plain number only, taken in unit.
    bool fromNumber(const QString &text, int unit);
    double valueIn(int unit) const;
    QString toString(int decimals) const;
    // "01 天 01 小时 01 分钟 01 秒", the magnitude only; "--" for a value that
    // is no number or more seconds than a count can hold.
    QString timeSpanText() const;
    // "hh:mm:ss:zz".
    QString msecClockText() const;

    friend bool operator>(const DurationVariant &a, const DurationVariant &b);
    friend bool operator<(const DurationVariant &a, const DurationVariant &b);
};
