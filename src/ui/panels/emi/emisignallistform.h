#pragma once

#include <QMap>
#include <QVector>
#include <QWidget>

namespace Ui {
class EMISignalListForm;
}

class EMIMode;
class EMIPeakSignal;
class EMISearchConfig;
class MyStyledDelegate;
class QTableWidget;
class QTableWidgetItem;

// The EMI signal list: one row per peak signal of the search configuration,
// with its trace, frequency and, for each detector whose column pair is
// shown, the level and the difference to limit line 1. The list belongs to
// the search configuration; the panel only writes each signal's row and
// fill flag. Every user action goes to a slot of the search configuration,
// whose signals say which rows to fill, insert or delete and which detector
// pairs to add or remove. GUI thread only.
class EMISignalListForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMISignalListForm(QWidget *parent = nullptr);
    ~EMISignalListForm() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void showSignal();
    void addTableColumn(int type);
    void removeTableColumn(int type);
    void cleanDetectColumn();
    void updateTable(bool refresh);
    void updateRow(int index);
    void deleteRow(int index);
    void clearTable();
    void refresh();
    void tableWidgetClickSlot(int row, int column);

private:
    void colourTick(int row);
    void applyTableSettings();
    void installDelegates();
    void keepHeaderItems();
    void connectSearchConfig();
    void connectControls();
    void retranslateHeaders();
    // Columns 0 to 2 at 4 % of the table's width, rows a seventh of its
    // height.
    void fitRows();

    // The first column of the pair of `type` as the shown pairs pack them,
    // and in `shownBefore` how many shown pairs precede it.
    int pairColumn(int type, int *shownBefore = nullptr) const;
    bool isDetector(int type) const { return detectorColumns.contains(type); }
    QTableWidgetItem *headerItem(QMap<int, QTableWidgetItem *> &items, int type, bool delta);

    // Writing the table; GUI thread only, as is the whole form.
    void createRow(EMIPeakSignal &signal);
    void fillRow(int row, EMIPeakSignal &signal);
    void writeTraceCell(QTableWidgetItem *item, const EMIPeakSignal &signal) const;
    QString frequencyText(const EMIPeakSignal &signal) const;
    void writeDetectorCells(int row, const EMIPeakSignal &signal);
    void selectSelectedRow(int row);

    QList<EMIPeakSignal> *signalList() const;

    Ui::EMISignalListForm *ui;
    EMIMode *mode = nullptr;
    EMISearchConfig *searchConfig = nullptr;
    QTableWidget *table = nullptr;
    QVector<int> shownDetectors;
    QMap<int, int> detectorColumns;
    QMap<int, QTableWidgetItem *> amptHeaderItems;
    QMap<int, QTableWidgetItem *> deltaHeaderItems;
    QVector<MyStyledDelegate *> delegates;
};
