#include "emi/emimeasure.h"

#include "emi/emilimit.h"

EMIMeasure::EMIMeasure(QObject *parent) : QObject(parent), m_limit(new EMILimit(this)) {}
