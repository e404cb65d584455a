#pragma once

#include "core/values/stringnumvariant.h"

#include <QMap>

// The application mode. The names are the words of the instrument's
// system-mode command and of its reply, compared with their letter case.
class SysModeVariant : public StringNumVariant
{
public:
    enum ModeType
    {
        Spectrum = 0,
        Demod = 1,
        Modulation = 2,
        EMI = 3,
        VKD = 4
    };

    SysModeVariant();
    SysModeVariant(unsigned mode);
    explicit SysModeVariant(const QString &name);

    int mode() const;
    QString name() const;
    bool fromString(const QString &name);

    // Fills the name table once; called by the application before the first mode switch.
    static void initNames();
    static const QMap<int, QString> &names();

private:
    static QMap<int, QString> &table();
};
