/*
 * The unit is looked up on every call, so texts built later follow a unit change.
 */
#include "ui/panels/analysis/pagelevelunit.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"

int pageLevelUnit()
{
    AnalyseMode *mode = DisplayHub::analyseMode();
    return mode && mode->ampt() ? mode->ampt()->unitIndex() : int(AmptVariant::Dbm);
}

QString withPageLevelUnit(const QString &dbmTitle)
{
    const QString dbm = AmptVariant::unitName(AmptVariant::Dbm);
    // Works on a copy; a title without the dBm name comes back unchanged.
    return QString(dbmTitle).replace(dbm, AmptVariant::unitName(pageLevelUnit()));
}
