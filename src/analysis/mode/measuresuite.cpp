/*
 * Builds the window and the limit measurement as its children and passes each request on to both,
 * the window first. For presets it moves their records between the measurements and the raw bytes
 * of its part of the block.
 */
#include "analysis/mode/measuresuite.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/limit/limitmeasstate.h"
#include "analysis/window/windowmeas.h"
#include "analysis/window/windowmeasstate.h"

#include <cstring>
#include <memory>

MeasureSuite::MeasureSuite(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent)
{
    m_windowMeas = new WindowMeas(data, traces, this);
    m_limitMeas = new LimitMeas(data, traces, this);
    m_limitMeas->init();
}

// Null pointers stand for the missing settings and traces.
MeasureSuite::MeasureSuite(QObject *parent) : MeasureSuite(nullptr, nullptr, parent) {}

void MeasureSuite::preset()
{
    m_windowMeas->preset();
    m_limitMeas->preset();
}

void MeasureSuite::measureSweep()
{
    m_windowMeas->judgeSweep();
    m_limitMeas->judgeSweep();
}

void MeasureSuite::disableStaticMeasurements()
{
    m_windowMeas->setWinMeas(SwitchVariant(0));
    m_limitMeas->setLimitMeas(SwitchVariant(0));
    // Sent last, so that listeners find both measurements already off.
    emit staticMeasurementDisabled();
}

void MeasureSuite::saveState(char *part)
{
    // Read first: the line records keep the slots behind their points.
    WindowMeasState window;
    // Copied into a real struct instead of casting the pointer, since a char buffer promises no
    // alignment.
    std::memcpy(&window, part + windowMeasOffset, sizeof window);
    m_windowMeas->saveState(window);
    std::memcpy(part + windowMeasOffset, &window, sizeof window);

    auto limits = std::make_unique<LimitMeasState>();
    std::memcpy(limits.get(), part + limitMeasOffset, sizeof(LimitMeasState));
    m_limitMeas->saveState(*limits);
    std::memcpy(part + limitMeasOffset, limits.get(), sizeof(LimitMeasState));
}

void MeasureSuite::loadState(const char *part)
{
    // Here the record is only read, so nothing is copied back.
    WindowMeasState window;
    std::memcpy(&window, part + windowMeasOffset, sizeof window);
    m_windowMeas->restoreState(window);

    auto limits = std::make_unique<LimitMeasState>();
    std::memcpy(limits.get(), part + limitMeasOffset, sizeof(LimitMeasState));
    m_limitMeas->restoreState(*limits);
}

void MeasureSuite::limitMeasSwitchSlot(bool value)
{
    // Turns the plain bool into the SwitchVariant that LimitMeas takes.
    m_limitMeas->setLimitMeas(SwitchVariant(value ? 1 : 0));
}
