/*
 * Points both bandwidth slots at one group, null included.
 */
#include "demod/modulationdata.h"

#include "demod/demodbw.h"

void ModulationData::setDemodBw(DemodBw *group)
{
    m_demodBw = group;
    bandwidth = group;
}
