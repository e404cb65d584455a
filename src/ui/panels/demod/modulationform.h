#pragma once

#include <QWidget>

class DemodMode;
class ModulationWaveForm;
class QFrame;
class QLabel;
class QTableWidget;

// The central panel of the demodulation mode: the waveform display above a
// 5 x 5 table of the current measurement's running statistics (current,
// maximum, minimum and average of the modulation rate, the depth, deviation
// or phase, the distortion and SINAD). It only displays: the table takes no
// input, and its values are rewritten whenever a measurement has a new result
// and when the statistics restart. Beneath it a line says why the rate reads
// "--" when the record was too short to hold its tone.
class ModulationForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's demodulation mode, which must exist.
    explicit ModulationForm(QWidget *parent = nullptr);
    ~ModulationForm() override;

    ModulationWaveForm *waveForm() const { return showWidget; }
    QTableWidget *table() const { return tableWidget; }
    // Empty and hidden while the rate reads, or reads "--" for no reason
    // the measurement knows.
    QLabel *rateNote() const { return rateNoteLabel; }

public slots:
    // The title of the type's row.
    void showTable();
    // The values of the current measurement.
    void updateTable();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void retranslateUi();
    void setRow(int row, const QStringList &texts);
    void showRateNote();

    DemodMode *m_mode;

    QWidget *widget = nullptr;
    QFrame *waveFrame = nullptr;
    ModulationWaveForm *showWidget = nullptr;
    QFrame *tableFrame = nullptr;
    QTableWidget *tableWidget = nullptr;
    QLabel *rateNoteLabel = nullptr;
};
