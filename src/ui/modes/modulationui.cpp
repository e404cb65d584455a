/*
 * Builds the two docks of the demodulation mode, settings and display, entirely in the
 * constructor; no signal is connected afterwards.
 */
#include "ui/modes/modulationui.h"

#include "ui/panels/demod/modulationform.h"
#include "ui/panels/demod/modulationsettingsform.h"
#include "ui/frame/docks/centerinnerwindow.h"

ModulationUI::ModulationUI(QObject *parent) : BaseUI(parent)
{
    createWidgets();
    centerInnerWindow()->setTabbedLayout(false);
    createDocks();
    attachWidgets();
    retranslateDocks();
    arrangeDocks();
}

void ModulationUI::createWidgets()
{
    settings = new ModulationSettingsForm;
    display = new ModulationForm;
    registerPanel(m_mainDocks, settings);
    registerPanel(m_innerDocks, display);
}

void ModulationUI::attachWidgets()
{
    attachPanel(settings);
    attachPanel(display);
}

// The display's dock is given no title.
void ModulationUI::retranslateDocks()
{
    setDockTitle(QStringLiteral("ModulationSettingsForm"), tr("调制测量"));
}

// Weakly held, so this gives null once the display has been destroyed.
QWidget *ModulationUI::currentWaveForm()
{
    return display;
}
