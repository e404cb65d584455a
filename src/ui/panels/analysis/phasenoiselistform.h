#pragma once

#include <QWidget>

class PhaseNoise;
class QLabel;
class QTableWidget;

// The phase noise results: six rows, one per decade offset, each with the
// offset and the level of both curves in the curves' colours. The
// measurement decides which row holds what and writes it; a row keeps its
// last texts, "--" until its first result. Above them, while it runs, the
// offsets the sweeps under way measure: a cycle takes a minute and more, and
// a row fills only when its decade is done.
class PhaseNoiseListForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = 6;

    // Shows the running analysis mode's phase noise measurement.
    explicit PhaseNoiseListForm(QWidget *parent = nullptr);
    // measurement: not owned; null shows the six empty rows only.
    explicit PhaseNoiseListForm(PhaseNoise *measurement, QWidget *parent = nullptr);
    ~PhaseNoiseListForm() override;

    QTableWidget *table() const { return m_table; }
    QLabel *progressLabel() const { return m_progress; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void retranslate();
    void addRow(int number, const QStringList &texts);
    void updateRow(int number, const QStringList &texts);
    // The trace columns in the colours of the traces in the current style.
    void colourTraceColumns();
    void showMeasuring(double fromHz, double toHz);
    void showProgress();

    PhaseNoise *m_measurement;
    QTableWidget *m_table = nullptr;
    QLabel *m_progress = nullptr;
    // The offsets measured now; a negative start while nothing is measured.
    double m_fromHz = -1.0;
    double m_toHz = -1.0;
};
