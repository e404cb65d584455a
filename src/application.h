#pragma once

#include <QApplication>

// The root object: builds, wires and tears down the long-lived objects.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    void init();
    void start();

public slots:
    void quitApp();
};
