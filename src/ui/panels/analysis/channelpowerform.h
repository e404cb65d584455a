#pragma once

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

class LineEdit;
class Measure;
class QComboBox;
struct ResultTableUi;

// The adjacent channel table of the channel power measurement: one row per
// offset of the measurement hub, with its switch, its distance and width as
// editors, and its lower and upper band's power relative to the main channel
// (dBc) and absolute (dBm). The hub applies every edit to its selected
// offset; pressing any control of a row selects that row's offset first.
class ChannelPowerForm : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelPowerForm(QWidget *parent = nullptr);
    ~ChannelPowerForm() override;

public slots:
    // The settings of every offset, and the table greyed while the channel
    // power log runs.
    void showAcprPower();
    // The results of the offsets that are on; an offset that is off keeps
    // what its row shows.
    void updateTable();
    // The settings of every offset and no results.
    void resetTable();

protected:
    void changeEvent(QEvent *event) override;

private:
    // texts: offset, bandwidth, then the four result cells.
    void appendOffsetRow(quint8 state, QStringList texts);
    void bindRow(int row);
    // index: the offset's number, 1-based.
    void setResultCells(quint8 index, QStringList texts);
    void showOffsetSettings();
    void setHeaderTexts();

    QStringList stateTexts;
    QStringList rowTemplate;
    QStringList emptyResults;
    QVector<QComboBox *> stateBoxes;
    QVector<LineEdit *> offsetEdits;
    QVector<LineEdit *> bandwidthEdits;
    QPointer<Measure> measure;
    ResultTableUi *ui;
};
