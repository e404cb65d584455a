#include "emi/emimeasure.h"

#include "emi/emilimit.h"
#include "emi/emimeterconfig.h"

EMIMeasure::EMIMeasure(BaseSpectrumData *bundle, BaseTraceData *traces, QObject *parent)
    : QObject(parent), m_limit(new EMILimit(bundle, traces, this)),
      m_meterConfig(new EMIMeterConfig(this))
{
    m_limit->init();
}
