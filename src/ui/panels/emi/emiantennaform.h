#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace Ui {
class EMIAntennaForm;
}

class AntennaeInfo;
class EMIMode;
class LimitMarkerBase;
class QDateTime;
class QTableWidgetItem;
struct LimitPoint;

// The EMI antenna panel: the measurement way (near or far field) and the
// antenna factor table of the antenna model, a read-only list of
// (frequency, factor) points whose selected point the two editors edit.
// Only in far field can the table be edited, stored on the instrument as a
// named configuration or loaded from one. Every control goes to a slot of
// the antenna model or of the EMI mode and the panel follows only their
// signals; the model sends each change to the instrument itself.
// GUI thread only.
class EMIAntennaForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMIAntennaForm(QWidget *parent = nullptr);
    ~EMIAntennaForm() override;

    // "antGain_" and the local time as "yyyyMMdd_hhmmss".
    static QString configurationName(const QDateTime &localTime);
    // The clock the save button names its configuration by; tests fix it.
    void setClock(std::function<QDateTime()> clock);

public slots:
    void showAntenna();
    void itemClicked(QTableWidgetItem *item);
    void selectRow(int row);
    void updateRow(LimitMarkerBase *limitMarker);
    void updateTable(LimitMarkerBase *limitMarker);
    void clearTable(LimitMarkerBase *limitMarker);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setUpTable();
    void connectControls();
    void saveConfiguration();
    void loadConfiguration();
    void showFileList();
    void insertPointRow(int row, const LimitPoint &point);
    void writeRow(int row, double frequency, double factor);
    LimitMarkerBase *antennaLine() const;

    Ui::EMIAntennaForm *ui;
    QPointer<EMIMode> mode;
    QPointer<AntennaeInfo> antennae;
    std::function<QDateTime()> clock;
};
