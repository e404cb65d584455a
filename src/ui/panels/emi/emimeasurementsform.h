#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class Button;
class EMIMeasure;
class EMIMeterConfig;
class EMIMode;
class EMIScanConfig;
class EMISearchConfig;
class EMISweep;

namespace Ui {
class EMIMeasurementsForm;
}

// The EMI mode's measurement panel: the measurement sequence with its start
// and pause, the current trace, the current marker with its searches, the
// peak search of the current scan segment, the final measurement's
// detectors and the meters. It keeps no value of its own: every control
// drives a slot of one of the mode's models, and each model's refresh
// signal makes the panel re-read one of its six sections. Until a model
// first refreshes, its section shows the form's design-time texts. Nothing
// is ever disabled; refusing a change is the models' business.
class EMIMeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's EMI mode and its models, taken once; without a mode the
    // panel only shows its form.
    explicit EMIMeasurementsForm(QWidget *parent = nullptr);
    ~EMIMeasurementsForm() override;

public slots:
    void showMeasure();
    void showTrace();
    void showMarker();
    void showSearchSetting();
    void showMeasureConfig();
    void showMeterConfig();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createHeaders();
    void fitWidthToValues();
    void fitSequenceList();
    void retranslateHeaders();
    void connectRefreshes();
    void connectMeasureControls();
    void connectTraceControls();
    void connectMarkerControls();
    void connectSearchControls();
    void connectMeterControls();
    void setUnitLists();
    // The key of the level unit the mode shows.
    int displayUnit() const;
    QString withDisplayUnit(const QString &text) const;

    // In section order: sequence, trace, marker, search, measurement, meters.
    Button *headers[6] = {};
    QPointer<EMIMode> mode;
    QPointer<EMIMeasure> measure;
    // The receivers of the scan, search and meter rows, as the mode gave them.
    EMIScanConfig *scanConfig = nullptr;
    EMISearchConfig *searchConfig = nullptr;
    EMIMeterConfig *meterConfig = nullptr;
    EMISweep *sweep = nullptr;
    // The trace detector types of the detector box's rows.
    QList<int> detectTypes;
    Ui::EMIMeasurementsForm *ui;
};
