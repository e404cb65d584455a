#include "emi/emimeterconfig.h"

EMIMeterConfig::EMIMeterConfig(QObject *parent) : QObject(parent) {}

void EMIMeterConfig::setShown(bool shown)
{
    m_shown = shown;
    emit showWidget(shown);
}
