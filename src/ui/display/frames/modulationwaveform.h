#pragma once

#include <QWidget>

class DemodMode;
class ModulationPlotForm;
class QFrame;
class QLabel;
class QPushButton;

// The display frame of the demodulation mode: a strip above with the
// demodulation type and the carrier and IF bandwidth buttons, the waveform
// plot, and a strip below with the times at the plot's left and right edges.
// The texts follow the mode's refresh signals; each button opens a keypad on
// its own settings slots. A view only: it keeps no measurement data.
class ModulationWaveForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's demodulation mode, which must exist.
    explicit ModulationWaveForm(QWidget *parent = nullptr);
    ~ModulationWaveForm() override;

    ModulationPlotForm *plotForm() const { return plotWidget; }

private slots:
    void showModulation();
    void showTime();
    void on_CarrierBtn_pressed();
    void on_IFBWBtn_pressed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void retranslateUi();
    // A new keypad at the button's bottom-left corner, holding the button's
    // value and unit, its requests going to `group`'s slots.
    template <typename Group>
    void openKeypad(QPushButton *button, Group *group, void (Group::*input)(QString, signed char),
                    void (Group::*wheel)(int), void (Group::*step)(bool));

    DemodMode *m_mode;

    QFrame *frame = nullptr;
    QFrame *topFrame = nullptr;
    QLabel *NameLabel = nullptr;
    QPushButton *CarrierBtn = nullptr;
    QPushButton *IFBWBtn = nullptr;
    QLabel *MarkerLabel = nullptr;
    QFrame *centerFrame = nullptr;
    ModulationPlotForm *plotWidget = nullptr;
    QFrame *bottomFrame = nullptr;
    QLabel *timeStartLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *timeStopLabel = nullptr;
};
