/*
 * Builds both unit lists anew on each call from the names FreqVariant and TimeVariant give,
 * smallest unit first; the order written here is the key order.
 */
#include "ui/widgets/keypadunits.h"

#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"

QStringList KeypadUnits::frequency()
{
    return {FreqVariant::unitName(FreqVariant::Hz), FreqVariant::unitName(FreqVariant::KHz),
            FreqVariant::unitName(FreqVariant::MHz), FreqVariant::unitName(FreqVariant::GHz)};
}

QStringList KeypadUnits::time()
{
    return {TimeVariant::unitName(TimeVariant::Ns), TimeVariant::unitName(TimeVariant::Us),
            TimeVariant::unitName(TimeVariant::Ms), TimeVariant::unitName(TimeVariant::S)};
}
