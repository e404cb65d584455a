#pragma once

#include "core/values/sysmodevariant.h"
#include "ui/frame/statustext.h"

#include <QString>

class Spectrum;

// What the menus and the title bar need of the application object, which
// sits above the frame. The application installs its own at start-up; tests
// install a fake. Without one installed the entries that need it do nothing.
class ApplicationServices
{
public:
    virtual ~ApplicationServices();

    // The instrument hub; null before start-up has made it.
    virtual Spectrum *spectrum() = 0;
    virtual bool isDeviceConnected() = 0;
    // The system mode in force (SysModeVariant::ModeType), -1 before the first.
    virtual int currentSystemMode() = 0;
    virtual void disconnectDevice() = 0;
    // Asks the instrument and the program to change to `mode`.
    virtual void switchMode(SysModeVariant::ModeType mode) = 0;
    // Language index 0 to 8, as the translator numbers them.
    virtual void loadLanguage(int index) = 0;
    virtual void showStatusMessage(StatusText text, int ms) = 0;
    // Writes the EMI receiver's measurement report as PDF; false when nothing
    // was written.
    virtual bool createEmiReport(const QString &pdfPath) = 0;

    static ApplicationServices *current();
    // Not owned; nullptr removes it.
    static void install(ApplicationServices *services);
};
