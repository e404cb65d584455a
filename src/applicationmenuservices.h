/*
 * Implements the menus' ApplicationServices interface on top of the application object, so menu
 * code can depend on the interface alone.
 */
#pragma once

#include "ui/frame/menu/applicationservices.h"

class Application;

// The application object as the menus and the title bar reach it.
class ApplicationMenuServices : public ApplicationServices
{
public:
    explicit ApplicationMenuServices(Application *application);

    Spectrum *spectrum() override;
    bool isDeviceConnected() override;
    int currentSystemMode() override;
    void disconnectDevice() override;
    void switchMode(SysModeVariant::ModeType mode) override;
    void loadLanguage(int index) override;
    void showStatusMessage(StatusText text, int ms) override;
    bool createEmiReport(const QString &pdfPath) override;

private:
    // Not owned, and used without a null check: it must be valid for as long as requests come in.
    Application *m_application;
};
