#pragma once

#include <QWidget>

class QCheckBox;

// Stand-in for the further-measurements panel: the harmonic and phase noise
// switches and the embedded emission mask panel, which a running playback
// locks. The full panel keeps this interface.
class MoreMeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    explicit MoreMeasurementsForm(QWidget *parent = nullptr);

    // "hOpenCheck", "pOpenCheck" and the emission mask panel.
    void setMeasureSwitchesEnabled(bool enabled);

private:
    QCheckBox *hOpenCheck;
    QCheckBox *pOpenCheck;
    QWidget *semPanel;
};
