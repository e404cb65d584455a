#pragma once

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class AnalyseMode;
class Button;
class Measure;
class QAction;
class QMenu;

namespace Ui {
class MeasurementsForm;
}

// The docked panel of the everyday analysis controls: eight collapsible
// sections (trace, marker, peak list, channel power, occupied bandwidth,
// trace math, window measurement, other measurements) over a bar of a reset
// menu and a menu that collapses, expands and couples the sections. Like the
// sweep settings panel it keeps no value of its own: input goes to the
// slots of the analysis mode and of its measurement suite, and their
// refresh signals make the panel re-read them. Until a model first
// refreshes, the editors show the form's design-time texts.
class MeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    explicit MeasurementsForm(QWidget *parent = nullptr);
    ~MeasurementsForm() override;

    // The trace and marker controls a measurement that retunes the
    // instrument must not have changed under it. The last call decides.
    void setMarkerControlsEnabled(bool on);
    // The marker-to keys, whose input is swallowed while a recorded sweep
    // plays back.
    const QVector<QWidget *> &inputWidgets() const { return inputWidgetList; }

    QMenu *resetMenu() const { return resetMenuWidget; }
    QMenu *manageMenu() const { return manageMenuWidget; }
    // By the keys "resetAll" ... "resetOptMeas" and "managePackUp",
    // "manageUnfold", "AutoClose"; null for any other key.
    QAction *resetAction(const QString &key) const { return resetActions.value(key); }
    QAction *manageAction(const QString &key) const { return manageActions.value(key); }

public slots:
    void showTrace();
    void showMarker();
    void showPeakList();
    void showChannel();
    void showObw();
    void showMath();
    void showWindowMeasure();
    void showOptMeasure();
    void showChannelPower();

protected:
    void changeEvent(QEvent *event) override;
    // The right button opens the manage menu where no control takes the press.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createHeaders();
    void connectRefresh();
    void bindTrace();
    void bindMarker();
    void bindPeakList();
    void bindChannelAndObw();
    void bindMath();
    void bindWindow();
    void bindOptions();
    void setUnitLists();
    void createMenus();
    void setAutoClose(bool on);
    void retranslateHeaders();
    void retranslateResetMenu();
    void retranslateManageMenu();
    QVector<Button *> headers() const;

    bool autoClose = false;
    Button *traceHeader = nullptr;
    Button *markerHeader = nullptr;
    Button *obwHeader = nullptr;
    Button *traceMathHeader = nullptr;
    Button *peakListHeader = nullptr;
    Button *channelPowerHeader = nullptr;
    Button *otherMeasHeader = nullptr;
    Button *windowMeasHeader = nullptr;
    QMenu *resetMenuWidget = nullptr;
    QMenu *manageMenuWidget = nullptr;
    QMap<QString, QAction *> resetActions;
    QMap<QString, QAction *> manageActions;
    QPointer<AnalyseMode> mode;
    QPointer<Measure> measure;
    QVector<QWidget *> inputWidgetList;
    // The marker-to keys follow the lock as well as the marker.
    bool markerControlsOn = true;
    // The colour button's style sheet is set again only for a new colour:
    // the trace refresh runs with every sweep.
    QColor shownTraceColor;
    Ui::MeasurementsForm *ui;
};
