#pragma once

#include "core/values/stringnumvariant.h"

#include <QMap>

// The state of a trace (how new sweeps merge into it), with translated names.
class StateTraceVariant : public StringNumVariant
{
public:
    enum StateType
    {
        Refresh = 0,
        MaxHold = 1,
        MinHold = 2,
        Average = 3,
        View = 4,
        Blank = 5
    };

    StateTraceVariant();
    StateTraceVariant(int state);
    StateTraceVariant(unsigned state);
    explicit StateTraceVariant(const QString &name);

    int type() const;
    QString name() const;

    // Translated afresh on every call, so the names follow a language switch.
    static QMap<int, QString> names();
};
