/*
 * Builds mode interfaces out of three flat coloured panels, so window tests can run the docking
 * and page logic without real mode contents.
 */
#include "fakemodeui.h"

#include "ui/frame/docks/centerinnerwindow.h"

namespace {
QWidget *panel(const char *name, const QColor &colour)
{
    auto *widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setMinimumSize(120, 80);
    return widget;
}
} // namespace

FakeModeUI::FakeModeUI(const QColor &colour, QObject *parent)
    : BaseUI(parent), m_waveForm(panel("WaveForm", colour)),
      m_side(panel("SideForm", QColor(90, 90, 90))), m_bottom(panel("BottomForm", QColor(60, 60, 60)))
{
    // Panels are registered with their hosts before createDocks(), and attached only after it.
    registerPanel(m_innerDocks, m_waveForm);
    registerPanel(m_mainDocks, m_side);
    registerPanel(m_centerDocks, m_bottom);
    centerInnerWindow()->setTabbedLayout(false);
    createDocks();
    attachWidgets();
    // This call is counted, so retranslateCalls is already 1 once the object is built; tests
    // compare differences.
    retranslateDocks();
    arrangeDocks();
}

void FakeModeUI::attachWidgets()
{
    attachPanel(m_waveForm);
    attachPanel(m_side);
    attachPanel(m_bottom);
}

BaseUI *FakeModeUiFactory::create(int mode, QObject *parent)
{
    return new FakeModeUI(colourOf(mode), parent);
}

QColor FakeModeUiFactory::colourOf(int mode)
{
    // Modes 0 and 2 have colours of their own; the rest, such as mode 3, share the green.
    switch (mode) {
    case 0:
        return QColor(20, 40, 60);
    case 2:
        return QColor(120, 30, 30);
    default:
        return QColor(30, 120, 30);
    }
}
