#pragma once

#include <QList>
#include <QObject>

#include <memory>

class BaseUI;
class ModeUiFactory;

// Holds the user interface of each mode: built on the mode's first
// selection, kept for the rest of the run, one of them current.
class SpectrumUI : public QObject
{
    Q_OBJECT
public:
    explicit SpectrumUI(std::unique_ptr<ModeUiFactory> factory = nullptr);
    ~SpectrumUI() override;

    void setFactory(std::unique_ptr<ModeUiFactory> factory);
    // The factory of every holder that has none of its own. The mode
    // interfaces sit above the frame, so the application installs it once at
    // start-up, before the window exists; not owned, it must outlive the holders.
    static void setDefaultFactory(ModeUiFactory *factory);
    static ModeUiFactory *defaultFactory();

    // 0 analysis, 3 EMI, 2 demodulation; any other number changes nothing.
    void setMode(int mode);
    // Null before the first selection of 0, 2 or 3.
    BaseUI *currentUI() const { return m_current; }
    // Every interface built so far, the current one among them.
    QList<BaseUI *> builtUIs() const;

private:
    BaseUI *build(int mode);
    void restoreCurrentDockVisibility();

    std::unique_ptr<ModeUiFactory> m_factory;
    BaseUI *m_current = nullptr;
    BaseUI *m_analysis = nullptr;
    BaseUI *m_emi = nullptr;
    BaseUI *m_demodulation = nullptr;
};
