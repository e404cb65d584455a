/*
 * Builds the docks of the EMI receiver mode and ties the meters dock to its switch. The
 * constructor runs the whole set-up in order: panels made and registered by host, docks created,
 * panels attached, the signal connected, titles set and the layout arranged. After that the meters
 * dock alone follows a model; the four table docks are simply shown on a restore.
 */
#include "ui/modes/emiui.h"

#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimode.h"
#include "ui/panels/emi/emiantennaform.h"
#include "ui/panels/emi/emicisprlistform.h"
#include "ui/panels/emi/emilimitform.h"
#include "ui/panels/emi/emimeasurementsform.h"
#include "ui/panels/emi/emimetersform.h"
#include "ui/panels/emi/emisettingsform.h"
#include "ui/panels/emi/emisignallistform.h"
#include "ui/display/frames/emiwaveform.h"
#include "ui/display/plot/displayhub.h"
#include "ui/frame/docks/centerinnerwindow.h"

EMIUI::EMIUI(QObject *parent) : BaseUI(parent)
{
    createWidgets();
    centerInnerWindow()->setTabbedLayout(false);
    createDocks();
    // The dock is looked up by the display's object name, so this has to wait until the panels are
    // registered and createDocks has run.
    centerInnerWindow()->setLeadDock(dockByName(waveForm->objectName()));
    attachWidgets();
    connectShowSignals();
    retranslateDocks();
    arrangeDocks();
}

void EMIUI::createWidgets()
{
    settings = new EMISettingsForm;
    measurements = new EMIMeasurementsForm;
    antenna = new EMIAntennaForm;
    cisprList = new EMICISPRListForm;
    limit = new EMILimitForm;
    signalList = new EMISignalListForm;
    waveForm = new EMIWaveForm;
    meters = new EMIMetersForm;

    registerPanel(m_mainDocks, settings);
    registerPanel(m_mainDocks, measurements);
    for (QWidget *panel : std::initializer_list<QWidget *>{antenna, cisprList, limit, signalList})
        registerPanel(m_centerDocks, panel);
    registerPanel(m_innerDocks, waveForm);
    registerPanel(m_innerDocks, meters);
}

void EMIUI::attachWidgets()
{
    for (QWidget *panel : std::initializer_list<QWidget *>{
             settings, measurements, antenna, cisprList, limit, signalList, waveForm, meters})
        attachPanel(panel);
}

void EMIUI::restoreDockVisibility()
{
    for (const char *name :
         {"EMIAntennaForm", "EMICISPRListForm", "EMILimitForm", "EMISignalListForm"})
        showWidgetByName(QLatin1String(name));
}

// The display and the meters docks are given no title here; the other six panels are.
void EMIUI::retranslateDocks()
{
    setDockTitle(QStringLiteral("EMISettingsForm"), tr("EMI设置"));
    setDockTitle(QStringLiteral("EMIMeasurementsForm"), tr("EMI测量"));
    setDockTitle(QStringLiteral("EMIAntennaForm"), tr("天线配置"));
    setDockTitle(QStringLiteral("EMICISPRListForm"), tr("CISPR频段"));
    setDockTitle(QStringLiteral("EMILimitForm"), tr("Limit"));
    setDockTitle(QStringLiteral("EMISignalListForm"), tr("信号表"));
}

// The connection ends with this interface as well as with the meter
// configuration, which outlives the window at shutdown.
void EMIUI::connectShowSignals()
{
    // Each step to the meter configuration may be null. The method then returns without
    // connecting, and the meters dock stays as the layout left it.
    EMIMode *mode = DisplayHub::emiMode();
    if (!mode || !mode->emiMeasure() || !mode->emiMeasure()->meterConfig())
        return;
    connect(mode->emiMeasure()->meterConfig(), &EMIMeterConfig::showWidget, this,
            [this](bool isShow) { showOrCloseByName(QStringLiteral("EMIMetersForm"), isShow); });
}

// Null once the display has been destroyed, as the pointer is weak.
QWidget *EMIUI::currentWaveForm()
{
    return waveForm;
}
