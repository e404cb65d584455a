#include "commandtable.h"
#include "instrumentstate.h"

#include <algorithm>

void CommandTable::addAdcOverflowCommands()
{
    // The ADC overloads while the strongest signal of the sweep lies above
    // the reference level: the level at the top of the screen is what the
    // front end is set up to take.
    addQuery(QStringLiteral(":CALCulate:ADC:OVERFLOW"), [this] {
        const QVector<double> sweep = currentSweep().peak();
        const bool over =
            !sweep.isEmpty() && *std::max_element(sweep.cbegin(), sweep.cend()) > state.refLevel();
        return over ? QStringLiteral("1") : QStringLiteral("0");
    });
}
