#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QVector>

class QAction;
class QDialog;
class QMenu;
class QTextEdit;

// Holds every menu of the application: the five pop-up menus that the title
// bar opens under its buttons (0 device, 1 file, 2 edit, 3 mode, 4 help), their
// actions, the language submenu and the about box. It is never shown itself.
//
// The entries reach the application object through ApplicationServices, the
// hub through it, file dialogs through FileDialogSink and boxes through
// MessageSink, so every entry runs headless in tests.
class CustomMenu : public QMainWindow
{
    Q_OBJECT
public:
    enum MenuIndex
    {
        DeviceMenu,
        FileMenu,
        EditMenu,
        ModeMenu,
        HelpMenu,
        MenuCount
    };

    // Longest path, in characters, that the log download and the preset save
    // accept.
    static constexpr int maxPathLength = 299;

    explicit CustomMenu(QWidget *parent = nullptr);
    ~CustomMenu() override;

    // Pops up menu `index` at `globalPos`; another index does nothing.
    void popupMenu(int index, const QPoint &globalPos);

    QMenu *menu(int index) const;
    // The action under `key` in the map of menu `index`; null when absent.
    QAction *action(int index, const QString &key) const;
    QStringList actionKeys(int index) const;
    QMenu *languageMenu() const { return m_languageMenu; }
    QDialog *aboutDialog() const { return m_aboutDialog; }
    QString aboutText() const;

signals:
    void saveImage(QString filePath, bool isWhite = false);
    void restoreDefaultLayout();
    void hidePannels();
    void showPannels();
    void manageDevices();

public slots:
    void saveDeviceLogSlot();
    void manageDevicesSlot();
    void disconnectDeviceSlot();
    void installDriversSlot();
    void uninstallDriversSlot();
    void loadUserPresetSlots();
    void saveUserPresetSlot();
    void saveAsImageSlot();
    void saveImageWhiteSlot();
    void quickSaveImageSlot();
    void creatorMeasReportSlot();
    void restoreDefaultLayoutSlot();
    void hideControlPanelsSlot();
    void showControlPanelsSlot();
    void chineseSlot();
    void englishSlot();
    void germanSlot();
    void italianSlot();
    void frenchSlot();
    void russianSlot();
    void japaneseSlot();
    void koreanSlot();
    void spanishSlot();
    void sweepSlot();
    void realTimeSlot();
    void zeroSpanSlot();
    void emiSlot();
    void modulationSlot();
    void demodulationSlot();
    void aboutSlot();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createActions();
    void createAboutDialog();
    void buildMenu(int index);
    void retranslate();
    void loadLanguage(int index);
    void switchModeIfOther(int mode);
    void runDriverTool(bool install);
    void saveImageAs(bool isWhite);

    QDialog *m_aboutDialog = nullptr;
    QTextEdit *m_aboutTextEdit = nullptr;
    QVector<QMenu *> m_menus;
    QVector<QMap<QString, QAction *>> m_actions;
    QMenu *m_languageMenu = nullptr;
};
