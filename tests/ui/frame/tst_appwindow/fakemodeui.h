#pragma once

#include "ui/frame/docks/baseui.h"
#include "ui/frame/docks/modeuifactory.h"

#include <QColor>
#include <QWidget>

// A mode interface of three plain panels, one per host; its waveform panel
// is filled with one colour per mode, so a picture shows which mode it came from.
class FakeModeUI : public BaseUI
{
public:
    FakeModeUI(const QColor &colour, QObject *parent);

    void attachWidgets() override;
    void restoreDockVisibility() override { ++restoreVisibilityCalls; }
    void retranslateDocks() override { ++retranslateCalls; }
    void connectShowSignals() override {}
    QWidget *currentWaveForm() override { return m_waveForm; }

    QWidget *sidePanel() const { return m_side; }
    QWidget *bottomPanel() const { return m_bottom; }

    int restoreVisibilityCalls = 0;
    int retranslateCalls = 0;

private:
    QWidget *m_waveForm;
    QWidget *m_side;
    QWidget *m_bottom;
};

class FakeModeUiFactory : public ModeUiFactory
{
public:
    BaseUI *create(int mode, QObject *parent) override;
    static QColor colourOf(int mode);
};
