#pragma once

#include "emi/emitestsegparam.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

class EMIMeasure;
class EMIMode;
class EMIScanConfig;
class EMITestSEG;
class LineEdit;
class QComboBox;

namespace Ui {
class EMICISPRListForm;
}

// The EMI mode's table of the scan segments of the loaded CISPR standard,
// with a column of editors for the current segment and the button that
// loads a project. It holds no segment data: every value is read from the
// scan configuration, and every edit goes to the scan configuration's slots,
// which act on the current segment. An edit made in a row of the table
// first makes that row's segment current, so it changes the segment the row
// shows.
class EMICISPRListForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's EMI mode and its scan configuration, taken once; without a
    // mode the panel only shows its form.
    explicit EMICISPRListForm(QWidget *parent = nullptr);
    ~EMICISPRListForm() override;

    // The texts of the RBW and RBW-step items every new row's combos hold.
    QStringList rbwItems() const { return rbwTexts; }
    QStringList rbwStepItems() const { return rbwStepTexts; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void showCISPR();
    void addRow(EMITestSEGParam datas);
    void updateRow(int index);
    void deleteRow(int index);
    void clearTable();
    void updateTable(EMITestSEG *seg);
    // The thresholds are shown in the display unit, which has changed.
    void showThresholdsInDisplayUnit();

private:
    void connectRefreshes();
    void connectEditorColumn();
    void connectRow(const QVector<QWidget *> &cells);
    void fillRow(int row, const EMITestSEGParam &segment);
    // The row's segment becomes current, as the row's edits act on it.
    void selectRowOf(QObject *cell);
    void numberRows(int from);
    int displayUnit() const;
    QString withDisplayUnit(const QString &text) const;

    QPointer<EMIMode> mode;
    QPointer<EMIMeasure> measure;
    EMIScanConfig *scanConfig = nullptr;
    QStringList rbwTexts;
    QStringList rbwStepTexts;
    // Per table row, its eight cell widgets (columns 1 to 8).
    QVector<QVector<QWidget *>> rowWidgets;
    Ui::EMICISPRListForm *ui;
};
