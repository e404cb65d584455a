/*
 * Copies the plot axis and the scale out of the settings and passes them between threads by value.
 * read takes no lock; store and load hold it just for the copy.
 */
#include "measure/plotsnapshot.h"

#include "model/mode/modeplotaxis.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"

PlotSnapshot::Values PlotSnapshot::read(const BaseSpectrumData *data)
{
    Values values;
    values.params = plotAxis(data);
    // Ten divisions between reference and bottom: 0 and -100 dBm give 10 dB. Without an amplitude
    // group it stays 0.
    if (data && data->ampt)
        values.dbPerDiv =
            (data->ampt->refLevel().toDouble() - data->ampt->bottomLevel().toDouble()) / 10.0;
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
