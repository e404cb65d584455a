/*
 * Turns panel edits of an axis into calls of the virtual setters, where the derived axis applies
 * its limits.
 */
#include "demod/demodaxis.h"

#include "demod/demodinput.h"

#include <QtGlobal>

DemodAxis::DemodAxis(QObject *parent) : SpectrumBase(parent) {}

void DemodAxis::divAutoSwitchSlot(bool value)
{
    setDivAuto(AutoVariant(value ? 1 : 0));
}

void DemodAxis::posStepSlot(bool up)
{
    setPos(up ? m_pos + 10 : m_pos - 10);
}

void DemodAxis::posWheelSlot(int count)
{
    setPos(m_pos + count);
}

void DemodAxis::posInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    qint16 pos = 0;
    DemodInput::firstWordShort(value, &pos);
    setPos(pos);
}

void DemodAxis::posInputSlot(QString value)
{
    posInputSlot(value, 0);
}

void DemodAxis::setManual()
{
    setDivAuto(AutoVariant(0));
}

qint16 DemodAxis::limitedPos(int pos)
{
    // Bounded before the cast, so 70000 becomes 99 instead of wrapping around in 16 bits.
    return qint16(qBound(0, pos, 99));
}

void DemodAxis::bandEdges(double ref, int pos, double div, double *top, double *bottom)
{
    // Reference 0, position 50 and scale 20 give centre 0 and edges 100 and -100; position 0 gives
    // 200 and 0.
    const double centre = 2.0 * ref - (2.0 * pos - 100.0);
    *top = centre + 5.0 * div;
    *bottom = centre - 5.0 * div;
}
