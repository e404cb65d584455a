/*
 * Switches between mode interfaces, building each through a factory when its mode is first chosen.
 * setMode() picks the mode's slot, build() fills it if it is empty, and m_current then takes the
 * same pointer. When the main window of a built interface is shown, the current interface restores
 * its dock visibility.
 */
#include "ui/frame/docks/spectrumui.h"

#include "ui/frame/docks/baseui.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/modeuifactory.h"

#include <QLoggingCategory>

namespace {
constexpr int analysisMode = 0;
constexpr int demodulationMode = 2;
constexpr int emiMode = 3;

ModeUiFactory *&installedFactory()
{
    static ModeUiFactory *factory = nullptr;
    return factory;
}
} // namespace

SpectrumUI::SpectrumUI(std::unique_ptr<ModeUiFactory> factory) : m_factory(std::move(factory)) {}

SpectrumUI::~SpectrumUI() = default;

void SpectrumUI::setFactory(std::unique_ptr<ModeUiFactory> factory)
{
    m_factory = std::move(factory);
}

void SpectrumUI::setDefaultFactory(ModeUiFactory *factory)
{
    installedFactory() = factory;
}

ModeUiFactory *SpectrumUI::defaultFactory()
{
    return installedFactory();
}

void SpectrumUI::setMode(int mode)
{
    // Points at the member itself, so that a newly built interface is kept there for the next
    // selection.
    BaseUI **slot = nullptr;
    switch (mode) {
    case analysisMode:
        slot = &m_analysis;
        break;
    case demodulationMode:
        slot = &m_demodulation;
        break;
    case emiMode:
        slot = &m_emi;
        break;
    default:
        return;
    }
    if (!*slot)
        *slot = build(mode);
    // After a failed build the previous interface stays current and the slot stays null, so
    // selecting the mode again makes another attempt.
    if (*slot)
        m_current = *slot;
}

QList<BaseUI *> SpectrumUI::builtUIs() const
{
    QList<BaseUI *> built;
    for (BaseUI *ui : {m_analysis, m_demodulation, m_emi})
        if (ui)
            built << ui;
    return built;
}

BaseUI *SpectrumUI::build(int mode)
{
    // The holder's own factory goes before the installed default.
    ModeUiFactory *factory = m_factory ? m_factory.get() : defaultFactory();
    if (!factory) {
        qWarning("SpectrumUI: no interface factory for mode %d", mode);
        return nullptr;
    }
    BaseUI *ui = factory->create(mode, this);
    if (!ui) {
        qWarning("SpectrumUI: no interface for mode %d", mode);
        return nullptr;
    }
    // This has to come before the page is shown: at the initial mode -1 the hosts would restore
    // the layouts shared by all modes.
    ui->setLayoutMode(mode);
    // Only the current mode's page is ever shown, so whichever main host
    // reports being shown, the current interface re-applies its docks.
    connect(ui->mainWindow(), &MainWindow::shown, this, &SpectrumUI::restoreCurrentDockVisibility);
    return ui;
}

void SpectrumUI::restoreCurrentDockVisibility()
{
    if (m_current)
        m_current->restoreDockVisibility();
}
