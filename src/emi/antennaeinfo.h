#pragma once

#include "core/plot/limitpoint.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "model/settings/spectrumbase.h"

#include <QString>
#include <QStringList>

class EMIData;
class LimitMarkerBase;

// The editing front end of the EMI mode's antenna line: points of
// (frequency, gain in dB) that the instrument uses to turn a received level
// into a field strength. Every edit goes to the instrument at once, point
// commands numbered by the selected row; whole tables are stored and loaded
// as named ".ant" files on the instrument, whose list it reads back.
// GUI thread only.
class AntennaeInfo : public SpectrumBase
{
    Q_OBJECT
public:
    // The instrument's table and the preset image hold at most this many.
    static constexpr int maxPoints = 100;

    // measureState: the measurement's state, read only; none is owned.
    AntennaeInfo(const int *measureState, EMIData *data, LimitMarkerBase *line,
                 QObject *parent = nullptr);
    ~AntennaeInfo() override;

    LimitMarkerBase *antennaeLine() const { return m_line; }
    QStringList antennaeFileList() const { return m_fileList; }
    QString fileName() const { return m_fileName; }
    bool isConfigShown() const { return m_configShown; }

    // Within the points: the row edits act on.
    void selectPoint(int row);
    // Empties the line; no command.
    void clearLine();

    // The two replies: the file list (".ant" names kept) and the gain
    // parameters ("#9", nine length digits, "freq gain" pairs by commas).
    // A gain reply that is not one whole block keeps the table, with a
    // message.
    void setFileList(const QString &reply);
    void applyGainParameters(const QString &reply);
    // Rebuilds the line from "freq gain" pairs separated by commas; false,
    // with a message and the line unchanged, for an empty text or any pair
    // that is not two finite numbers; a table of more than maxPoints points,
    // or with a point outside AntennaFactorRange, is refused whole with its
    // own message.
    bool loadAntennaeParamRemote(const QString &text);
    // The bytes of a "#9" block whose length digits match what follows
    // (a line end may trail); false for anything else.
    static bool blockPayload(const QString &reply, QString &payload);

    // Replies to the model's own queries (after a save or a load); those of
    // the connection's synchronisation reach it through the mode's
    // applyDeviceValue.
    void onReceived(Content data) override;

signals:
    void updateRow(LimitMarkerBase *line);
    void updateTable(LimitMarkerBase *line);
    void clearAll(LimitMarkerBase *line);
    void showWidget(bool isShow);

public slots:
    void lineAddLineSlot();
    void lineInsertLineSlot();
    void lineDeleteLineSlot();
    void lineClearLinesSlot();
    // Limited to 0 .. MAXFREQ; no command.
    void setAntennaeFreq(const FreqVariant &freq);
    void antennaeFreqStepSlot(bool up);
    void antennaeFreqWheelSlot(int count);
    void antennaeFreqInputSlot(QString value, signed char u);
    void antennaeFreqInputSlot(QString value);
    // Limited to AntennaFactorRange's gains; no command.
    void setAntennaeGain(const DecibelVariant &dB);
    void antennaeGainStepSlot(bool up);
    void antennaeGainWheelSlot(int count);
    void antennaeGainInputSlot(QString value, signed char u);
    void antennaeGainInputSlot(QString value);
    void configPressSlot();
    void loadAntennaeConfigSlot(QString fileName);
    void saveAntennacConfigSlot(QString fileName);
    void onReceiveData(Content data);

private:
    enum class TableFault
    {
        None,
        Unreadable,
        OutOfRange
    };
    static TableFault parseGainPairs(const QString &text, QVector<LimitPoint> &points);
    LimitPoint newPoint(bool insert) const;
    bool zeroSpan() const;
    double frequencyWidth() const;
    double sweepTime() const;
    double frequencyStep() const;
    void sendFrequency();
    void sendGain();
    // The point command of the selected row: "ANT" followed by its number.
    QString pointCommand(quint64 code, const QString &argument) const;
    // False, with a message, for a name that cannot go into a command.
    bool acceptFileName(const QString &name);

    QString m_fileName;
    QStringList m_fileList;
    bool m_configShown = false;
    // A save awaits its confirmation by the file list.
    bool m_savePending = false;
    // A load awaits the loaded table's points.
    bool m_loadPending = false;
    const int *m_measureState;
    EMIData *m_data;
    LimitMarkerBase *m_line;
};
