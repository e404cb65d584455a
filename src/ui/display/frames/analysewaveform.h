#pragma once

#include "ui/display/frames/waveform.h"

#include <QVector>

class AnalyseMode;

// The display frame of the spectrum-analysis mode. The plain frame also
// shows the record/playback indicator and lists the buttons that a running
// playback locks; the measurement frames built on it do neither.
class AnalyseWaveForm : public WaveForm
{
    Q_OBJECT
public:
    // The plain analysis frame with its own plot and overlay, on the hub's
    // analysis mode.
    explicit AnalyseWaveForm(QWidget *parent = nullptr);
    // The plain analysis frame around the given plot and overlay.
    AnalyseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent = nullptr);

    AnalyseMode *analyseModeObject() const { return analyseMode; }
    // The buttons whose input is swallowed while a playback runs.
    QVector<QWidget *> *inputWidgets() { return &inputLockList; }

public slots:
    void showRecordPlayback();

protected:
    enum class Kind
    {
        Plain,
        Measurement
    };
    AnalyseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent, Kind kind);
    // The frequency, bandwidth and sweep-time buttons show values but take no clicks.
    void makeSweepButtonsTransparent();

    AnalyseMode *analyseMode;
    QVector<QWidget *> inputLockList;
};
