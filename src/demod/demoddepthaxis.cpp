/*
 * Keeps the reference and scale of the depth axis in range and derives the plot's edges from them.
 * Edits from the slots pass through setRef or setDiv, which update the edges before showSignal
 * goes out.
 */
#include "demod/demoddepthaxis.h"

#include "demod/demodinput.h"
#include "model/settings/settingnumbers.h"

#include <QtGlobal>

#include <cmath>

DemodDepthAxis::DemodDepthAxis(QObject *parent) : DemodVerticalAxis(parent)
{
    updateEdges();
}

void DemodDepthAxis::setDiv(double percent)
{
    if (!std::isfinite(percent))
        return;
    m_div = StringNumVariant(qBound(1.0, percent, 200.0));
    updateEdges();
    emit showSignal();
}

void DemodDepthAxis::setRef(double percent)
{
    if (!std::isfinite(percent))
        return;
    m_ref = qBound(0.0, percent, 200.0);
    // The scale stays the same; this call recomputes the edges for the new reference.
    setDiv(divNumber());
    emit showSignal();
}

void DemodDepthAxis::refStepSlot(bool up)
{
    setRef(up ? m_ref + 10 : m_ref - 10);
}

void DemodDepthAxis::refWheelSlot(int count)
{
    setRef(m_ref + count * 0.01);
}

void DemodDepthAxis::refInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    double percent = 0;
    DemodInput::firstWordNumber(value, &percent);
    setRef(percent);
}

void DemodDepthAxis::refInputSlot(QString value)
{
    refInputSlot(value, 0);
}

void DemodDepthAxis::divStepSlot(bool up)
{
    // Auto goes off first, since DemodAM::paint replaces the scale at each drawing while it is on.
    setManual();
    // Stepping down from 5 asks for -5, which setDiv raises to 1.
    setDiv(up ? divNumber() + 10 : divNumber() - 10);
}

void DemodDepthAxis::divWheelSlot(int count)
{
    setManual();
    setDiv(divNumber() + count);
}

void DemodDepthAxis::divInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    double percent = 0;
    // Checked before setManual, so a refused text leaves auto as it was; showSignal lets the
    // panels show the kept scale again.
    if (!DemodInput::firstWordNumber(value, &percent)) {
        emit showSignal();
        return;
    }
    setManual();
    setDiv(percent);
}

void DemodDepthAxis::divInputSlot(QString value)
{
    divInputSlot(value, 0);
}

double DemodDepthAxis::divNumber() const
{
    return settingNumberOrZero(m_div);
}

void DemodDepthAxis::updateEdges()
{
    bandEdges(m_ref, m_pos, divNumber(), &m_top, &m_bottom);
}
