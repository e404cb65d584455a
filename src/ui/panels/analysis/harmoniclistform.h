#pragma once

#include <QStringList>
#include <QWidget>

class Harmonic;
struct Ui_HarmonicListForm;

// The rows the harmonic measurement publishes, one per order with the
// fundamental first: order, frequency, level and level relative to the
// fundamental. The measurement prepares every text and decides when the
// table is cleared; the panel only places them.
class HarmonicListForm : public QWidget
{
    Q_OBJECT
public:
    // Shows the analysis mode's harmonic measurement.
    explicit HarmonicListForm(QWidget *parent = nullptr);
    // harmonic: not owned; null leaves the table unbound.
    explicit HarmonicListForm(Harmonic *harmonic, QWidget *parent = nullptr);
    ~HarmonicListForm() override;

    // Row num (1-based) from exactly four texts: a new row when it is the
    // next one, else the row in place.
    void addRow(uchar num, QStringList datas);
    void updateRow(uchar num, QStringList datas);
    void clearRows();

public slots:
    void operation(uchar num, QStringList datas);

protected:
    void changeEvent(QEvent *event) override;

private:
    void removeRow(int k);
    void setHeaderTexts();

    Harmonic *harmonic = nullptr;
    Ui_HarmonicListForm *ui;
};
