/*
 * Links signal to signal with no slot in between; Qt drops the links when either object is
 * destroyed.
 */
#include "model/settings/commandrelay.h"

#include "model/settings/spectrumbase.h"

void relayCommands(SpectrumBase *from, SpectrumBase *to)
{
    QObject::connect(from, &SpectrumBase::send, to, &SpectrumBase::send);
    QObject::connect(from, &SpectrumBase::sendSync, to, &SpectrumBase::sendSync);
    QObject::connect(from, &SpectrumBase::query, to, &SpectrumBase::query);
}
