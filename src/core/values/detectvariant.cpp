/*
 * Stores a trace detector as its number and translates between that number and a display name. The
 * same names table serves both directions, so a name is recognised in the language in which the
 * table is built at that moment.
 */
#include "core/values/detectvariant.h"

#include "core/values/enumnames.h"

DetectVariant::DetectVariant() : StringNumVariant() {}

DetectVariant::DetectVariant(int detector) : StringNumVariant(static_cast<double>(detector)) {}

DetectVariant::DetectVariant(DetectType detector) : StringNumVariant()
{
    setValue(static_cast<quint8>(detector));
}

DetectVariant::DetectVariant(const QString &name) : StringNumVariant()
{
    // An unknown or empty name leaves the value as the default base constructor made it.
    EnumNames::parseInto(*this, name, names());
}

QMap<int, QString> DetectVariant::names()
{
    return {
        {PositivePeak, QObject::tr("正峰")},
        {NegativePeak, QObject::tr("负峰")},
        {Sample, QObject::tr("采样")},
        {Normal, QObject::tr("常态")},
        {VoltageAverage, QObject::tr("电压平均")},
        {RmsAverage, QObject::tr("有效值平均")},
        {QuasiPeak, QObject::tr("准峰值")},
    };
}

QString DetectVariant::name() const
{
    return names().value(toInt());
}
