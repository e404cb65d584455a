#include "model/settings/spectrumbase.h"

#include "core/util/numberhelpers.h"
#include "core/values/switchvariant.h"
#include "link/records/linkmetatypes.h"

#include <cmath>

namespace {

// Invalid values, unparsed text and NaN all step as 0, so that a setting
// that never received a value still moves to a sensible one.
double steppableNumber(const QVariant &value)
{
    bool ok = false;
    const double x = value.toDouble(&ok);
    return ok && !std::isnan(x) ? x : 0.0;
}

} // namespace

SpectrumBase::SpectrumBase(QObject *parent) : QObject(parent)
{
    // Queued connections and signal spies need both records by name.
    registerLinkMetaTypes();
    qRegisterMetaType<SyncScope>("SyncScope");
}

void SpectrumBase::onReceived(Content data)
{
    Q_UNUSED(data)
}

void stepVariant125(QVariant &value, bool up)
{
    const double x = steppableNumber(value);
    value = up ? niceStepUp(x, 2) : niceStepDown(x, 2);
}

void stepVariantBy(QVariant &value, bool up, double step)
{
    const double x = steppableNumber(value);
    value = up ? x + step : x - step;
}

void wheelVariantBy(QVariant &value, int count, double step)
{
    value = steppableNumber(value) + count * step;
}

void toggleSwitch(SwitchVariant &value)
{
    value.toggle();
}

void toggleFlag(bool &flag)
{
    flag = !flag;
}
