/*
 * Passes menu requests on to the application, fetching the hub and the device controller anew on
 * each call, so a state query made before they exist still gets an answer.
 */
#include "applicationmenuservices.h"

#include "application.h"
#include "emi/emimode.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"

#include <QDebug>

ApplicationMenuServices::ApplicationMenuServices(Application *application)
    : m_application(application)
{
}

Spectrum *ApplicationMenuServices::spectrum()
{
    return m_application->spectrum();
}

bool ApplicationMenuServices::isDeviceConnected()
{
    DeviceController *controller = m_application->deviceController();
    return controller && controller->isConnected();
}

int ApplicationMenuServices::currentSystemMode()
{
    Spectrum *hub = m_application->spectrum();
    // -1 says there is no hub; 0 could not, being a real mode.
    return hub ? hub->currentSystemMode() : -1;
}

void ApplicationMenuServices::disconnectDevice()
{
    m_application->disconnectDevice();
}

void ApplicationMenuServices::switchMode(SysModeVariant::ModeType mode)
{
    // Sends a request to the instrument, refused while no link is up; Application::switchMode is
    // only the local part.
    m_application->modeSwitchSlot(mode);
}

void ApplicationMenuServices::loadLanguage(int index)
{
    m_application->translator()->loadLanguage(index);
}

void ApplicationMenuServices::showStatusMessage(StatusText text, int ms)
{
    m_application->showStatusMessage(std::move(text), ms);
}

bool ApplicationMenuServices::createEmiReport(const QString &pdfPath)
{
    Spectrum *hub = m_application->spectrum();
    // Null for a missing hub, no current mode or another mode's class, so one test covers all
    // three.
    auto *emi = hub ? qobject_cast<EMIMode *>(hub->currentMode()) : nullptr;
    if (!emi) {
        qWarning() << "EMI report: the current mode is not the EMI receiver:" << pdfPath;
        return false;
    }
    return emi->creatorMeasReport(pdfPath);
}
