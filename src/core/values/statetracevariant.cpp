/*
 * Keeps a trace state as a number and finds its translated name in a map built on each call; a
 * name is parsed against the same map.
 */
#include "core/values/statetracevariant.h"

#include "core/values/enumnames.h"

StateTraceVariant::StateTraceVariant() : StringNumVariant() {}

StateTraceVariant::StateTraceVariant(int state) : StringNumVariant(static_cast<double>(state)) {}

StateTraceVariant::StateTraceVariant(unsigned state) : StringNumVariant(static_cast<double>(state))
{
}

StateTraceVariant::StateTraceVariant(const QString &name) : StringNumVariant()
{
    EnumNames::parseInto(*this, name, names());
}

QMap<int, QString> StateTraceVariant::names()
{
    return {
        {Refresh, QObject::tr("刷新")},     {MaxHold, QObject::tr("最大保持")},
        {MinHold, QObject::tr("最小保持")}, {Average, QObject::tr("平均")},
        {View, QObject::tr("查看")},        {Blank, QObject::tr("消隐")},
    };
}

int StateTraceVariant::type() const
{
    return toInt();
}

QString StateTraceVariant::name() const
{
    // A number without an entry, such as 9, gives a null string; an empty value reads as 0 and so
    // names Refresh.
    return names().value(toInt());
}
