#pragma once

#include "core/plot/limitpoint.h"

#include <QVector>
#include <QWidget>

class AnalyseMode;
class LimitMarkerBase;
class LimitMeas;
class LineEdit;
class QTableWidget;

namespace Ui {
class LimitMeasForm;
}

// The editor of the limit measurement: the lines' switches, which line is
// edited, the two shifts, saving and loading a line, and one table of
// points per line, of which the edited line's is shown. Each point row has
// a frequency and a level editor; a press into either selects the point,
// and what is typed, stepped or wheeled there, or committed on leaving it,
// changes that point, also when the cell was reached by Tab.
//
// The cells show the points as the plot draws them, shifts included,
// because the model takes a typed value as shifted: leaving a cell, which
// submits its text again, then leaves the point where it is.
class LimitMeasForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NumberColumn = 0;
    static constexpr int PositionColumn = 1;
    static constexpr int LevelColumn = 2;

    // Edits the running analysis mode's limit lines.
    explicit LimitMeasForm(QWidget *parent = nullptr);
    // mode: not owned; null shows the bare panel.
    explicit LimitMeasForm(AnalyseMode *mode, QWidget *parent = nullptr);
    ~LimitMeasForm() override;

    QTableWidget *editedTable() const { return currentTable; }

public slots:
    void showLimit();
    void updateRow(LimitMarkerBase *limitMarker);
    void updateTable(LimitMarkerBase *limitMarker);
    void clearTable(LimitMarkerBase *limitMarker);

protected:
    void changeEvent(QEvent *event) override;

private:
    void bindSettings();
    void bindTables();
    bool selectCurrentTable();
    void appendPointRow(const LimitPoint &point);
    void bindCell(LineEdit *cell, void (LimitMeas::*input)(QString, signed char),
                  void (LimitMeas::*step)(bool), void (LimitMeas::*wheel)(int));
    void removeTableRow(int row);
    // Rewrites the cells of every table that still mirrors its line, so
    // that they follow the shifts, the amplitude unit and the axis domain.
    void showPointTexts();
    void showPoint(QTableWidget *table, int row, const LimitPoint &point);
    QString positionCellText(const LimitPoint &point) const;
    QString levelCellText(const LimitPoint &point) const;
    bool isZeroSpan() const;
    LimitMarkerBase *lineOf(const QTableWidget *table) const;
    QVector<LimitPoint> &shownPoints(const QTableWidget *table);

    AnalyseMode *mode;
    LimitMeas *limitMeas;
    QTableWidget *currentTable = nullptr;
    Ui::LimitMeasForm *ui;
    // The points each table's rows were last written from.
    QVector<LimitPoint> upperShown;
    QVector<LimitPoint> lowerShown;
};
