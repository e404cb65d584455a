#pragma once

#include <QPointer>
#include <QWidget>

class AnalyseMode;
class Button;
class Harmonic;
class Persistence;
class PhaseNoise;
class SemForm;

namespace Ui {
class MoreMeasurementsForm;
}

// The docked panel that switches and sets the harmonic distortion, the
// phase noise, the persistence display and, through the embedded SemForm,
// the spectrum emission mask. It keeps no value of its own: input goes to
// the measurements' slots, and their refresh signals make the panel re-read
// one page each.
class MoreMeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    explicit MoreMeasurementsForm(QWidget *parent = nullptr);
    ~MoreMeasurementsForm() override;

    // The harmonic, phase noise and emission mask on switches alone; a
    // running playback locks them.
    void setMeasureSwitchesEnabled(bool enabled);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showHarmonic();
    void showPhaseNoise();
    void showPersistence();

private:
    void createHeaders();
    void retranslateHeaders();
    void bindRefresh();
    void bindPersistence();
    void bindHarmonic();
    void bindPhaseNoise();
    void setUnitLists();
    void fitWidthToValues();
    void switchPersistence(bool on);

    Button *persistenceHeader = nullptr;
    Button *harmonicHeader = nullptr;
    Button *phaseNoiseHeader = nullptr;
    Button *semHeader = nullptr;
    SemForm *semForm = nullptr;
    QPointer<AnalyseMode> mode;
    QPointer<Persistence> persistence;
    QPointer<PhaseNoise> phaseNoise;
    QPointer<Harmonic> harmonic;
    Ui::MoreMeasurementsForm *ui;
};
