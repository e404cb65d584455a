#pragma once

#include <QStringList>
#include <QWidget>

class SEM;
struct Ui_SemListForm;

// The emission mask's results, one row per offset (1..5): its frequency
// range, its RBW, and for the lower and the upper side the peak's frequency
// and level with a pass or fail mark. The measurement prepares the texts;
// the verdicts are read from it as a row comes in.
class SemListForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = 5;
    static constexpr int ColumnCount = 8;

    // Shows the analysis mode's emission mask.
    explicit SemListForm(QWidget *parent = nullptr);
    // sem: not owned; null leaves the placeholder rows unbound.
    explicit SemListForm(SEM *sem, QWidget *parent = nullptr);
    ~SemListForm() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // Row num (1-based) from exactly seven texts, at construction.
    void addRow(uchar num, QStringList dats);
    // Rewrites row num from exactly seven texts, or empties it for no
    // texts; other lists and rows outside the table are ignored.
    void updateRow(uchar num, QStringList dats);
    // Empties every cell of the 0-based row but its offset number.
    void clearRow(int row);
    // The offsets' numbers in the mask's colours of the current style.
    void colourOffsetNumbers();
    void retranslateUi();

    SEM *sem = nullptr;
    Ui_SemListForm *ui;
};
