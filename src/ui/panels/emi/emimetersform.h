#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class EMIMeterForm;
class EMIMode;
class QPushButton;

// The meters of the EMI receiver beside the display: one bar per meter of
// the mode, fixed at construction, and below them a button showing the
// meter frequency that opens the keypad to change it. The button follows
// the frequency group's refreshes; the bars read their meters themselves.
class EMIMetersForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's EMI mode, taken once; without one the panel stays empty.
    explicit EMIMetersForm(QWidget *parent = nullptr);

    QList<EMIMeterForm *> bars() const { return meterBars; }

public slots:
    void showMeter();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void meterBtnSlot();

private:
    QPointer<EMIMode> mode;
    QList<EMIMeterForm *> meterBars;
    QPushButton *meterButton;
};
