#include "application.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(true);
}

Application::~Application() = default;

void Application::init() {}

void Application::start() {}

void Application::quitApp()
{
    quit();
}
