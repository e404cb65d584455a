#pragma once

#include "ui/frame/docks/windowbase.h"

class QHBoxLayout;

// Middle dock host: its docks sit in the bottom area, the CenterInnerWindow
// fills its central area.
class CenterWindow : public WindowBase
{
    Q_OBJECT
public:
    explicit CenterWindow(QWidget *parent = nullptr);

    void setInnerWindow(QWidget *window);
    QWidget *innerWindow() const { return m_innerWindow; }

    void arrangeDocks() override;
    void defaultLayout() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void toggleInnerDocksWidthLimit();

    // Flips on every float/dock change of any of our docks, whichever way it
    // went; the toolkit reports both directions through the same signal.
    bool m_floatingToggle = false;
    QWidget *m_centralWidget = nullptr;
    QHBoxLayout *m_centralLayout = nullptr;
    QWidget *m_innerWindow = nullptr;
};
