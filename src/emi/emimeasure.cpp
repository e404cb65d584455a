#include "emi/emimeasure.h"

#include "emi/emilimit.h"
#include "emi/emimeterconfig.h"

EMIMeasure::EMIMeasure(QObject *parent)
    : QObject(parent), m_limit(new EMILimit(this)), m_meterConfig(new EMIMeterConfig(this))
{
}
