#pragma once

#include "ui/frame/docks/windowbase.h"

class QHBoxLayout;
class QLabel;
class QStatusBar;

// Outermost dock host: the page the top-level window shows for a mode. It
// paints a background rounded only at the bottom, carries the status bar with
// the connection labels, keeps its docks on the left and right and holds the
// CenterWindow in its central area.
class MainWindow : public WindowBase
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    void setCenterWindow(QWidget *window);
    QWidget *centerWindow() const { return m_centerWindow; }

    // Styled through its object name "protocolIcon"; the program sets no text on it.
    QLabel *protocolIcon() const { return m_protocolIcon; }
    QLabel *connectStateLabel() const { return m_connectStateLabel; }
    QLabel *deviceInfoLabel() const { return m_deviceInfoLabel; }

    void createDocks(DockMap &names) override;
    // Shows every dock after restoring, whatever the saved state hid.
    void restoreDocks(const QString &name) override;
    void arrangeDocks() override;
    void defaultLayout() override;

    static constexpr int cornerRadius = 13;

signals:
    // After the saved layout was restored on showing; the mode holder then
    // lets the current interface re-apply its docks' visibility.
    void shown();
    // The connection text must be written again in the new language.
    void languageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildStatusBar();

    QStatusBar *m_statusBar = nullptr;
    QLabel *m_protocolIcon = nullptr;
    QLabel *m_connectStateLabel = nullptr;
    QLabel *m_deviceInfoLabel = nullptr;
    QWidget *m_centralWidget = nullptr;
    QHBoxLayout *m_centralLayout = nullptr;
    QWidget *m_centerWindow = nullptr;
};
