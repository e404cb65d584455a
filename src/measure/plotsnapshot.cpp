#include "measure/plotsnapshot.h"

#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

PlotSnapshot::Values PlotSnapshot::read(const BaseSpectrumData *data)
{
    Values values;
    if (data && data->ampt) {
        data->ampt->getParams(values.params.ampt);
        values.dbPerDiv =
            (data->ampt->refLevel().toDouble() - data->ampt->bottomLevel().toDouble()) / 10.0;
    }
    if (data && data->frequency)
        data->frequency->getParams(values.params.freq);
    if (data && data->sweep)
        values.params.sweep = data->sweep->getParams();
    return values;
}

void PlotSnapshot::store(const Values &values)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_values = values;
    m_taken = true;
}

PlotSnapshot::Values PlotSnapshot::load() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_values;
}

bool PlotSnapshot::isTaken() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_taken;
}
