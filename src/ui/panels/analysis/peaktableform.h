#pragma once

#include <QList>
#include <QWidget>

class AnalyseMode;
class MarkerPoint;
class QTableWidget;

// The peak list of the mode's peak-list trace as a table: each peak's
// number, position and level, and its position and level relative to the
// first peak of the list. Every paint of a trace whose peak list is on asks
// for a refresh, so the rows are kept from one refresh to the next and a
// cell is written only when its text changed.
class PeakTableForm : public QWidget
{
    Q_OBJECT
public:
    // Shows the running analysis mode's peak list.
    explicit PeakTableForm(QWidget *parent = nullptr);
    // mode: not owned; null leaves the table empty.
    explicit PeakTableForm(AnalyseMode *mode, QWidget *parent = nullptr);
    ~PeakTableForm() override;

    QTableWidget *table() const { return m_table; }

    // One row per peak, in the list's order. zeroSpan: the positions are
    // times in ns.
    void showPeaks(const QList<MarkerPoint> &peaks, bool zeroSpan);

public slots:
    // Reads the peak list of the mode's peak-list trace.
    void updateTable();
    void clearTable();

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void retranslate();
    void keepRowsInSight();
    void writeRow(int row, const QStringList &texts);
    void removeRowsFrom(int first);

    AnalyseMode *mode;
    QTableWidget *m_table = nullptr;
};
