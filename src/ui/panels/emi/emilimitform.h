#pragma once

#include <QPointer>
#include <QWidget>

namespace Ui {
class EMILimitForm;
}

class EMILimit;
class EMIMode;
class LimitMarkerBase;
class LineEdit;
class QTableWidget;
struct LimitPoint;

// The EMI limit line editor: the three limit lines of the EMI receiver
// (Peak, QPeak, RMS average), one table each on its own page, of which the
// edited line's table is the current one. Each row shows a point as stored,
// without the offsets, in an editor for its frequency and one for its level;
// the editors carry their row in the "row" property. Every control goes to a
// slot of the limit model and the tables follow only the model's signals.
// GUI thread only.
class EMILimitForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMILimitForm(QWidget *parent = nullptr);
    ~EMILimitForm() override;

public slots:
    void showLimit();
    void updateRow(LimitMarkerBase *limitMarker);
    void updateTable(LimitMarkerBase *limitMarker);
    void clearTable(LimitMarkerBase *limitMarker);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setUpTables();
    void connectControls();
    // Makes the table of the model's edited line the current one; false when
    // the model names no line it has.
    bool selectEditedTable();
    void insertPointRow(int row, const LimitPoint &point);
    void writeRow(int row, double frequency, double level);
    // The level text in the mode's amplitude unit as it is now.
    QString levelText(double dbm) const;
    int displayUnit() const;

    Ui::EMILimitForm *ui;
    QPointer<EMIMode> mode;
    QPointer<EMILimit> limit;
    QTableWidget *currentTable = nullptr;
};
