#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVector>

// The CSV log of channel-power results: one file per recording, named after
// the local time the recording started, with a header that names the
// channels and one row per result. A recording never replaces an existing
// file, and every line is flushed as it is written, so a crash keeps the
// rows written before it.
class ChannelPowerLog
{
public:
    // An ACPR offset that is on while recording: the log gets its columns.
    struct Offset
    {
        int index;        // 1-based
        double offset;    // Hz
        double bandwidth; // Hz
    };
    struct BandPowers
    {
        double lower; // dBm
        double upper; // dBm
    };

    // "/ChannelPower_<yyyyMMdd_hhmmss>.csv" after the folder text.
    static QString fileNameFor(const QString &folder, const QDateTime &start);

    // Creates a new file in folder and writes the header. False when no new
    // file could be written; fileName() then names the file that failed.
    bool start(const QString &folder, const QDateTime &now, double centreHz, double bandwidthHz,
               const QVector<Offset> &offsets);
    // False on a write error; the file stays open until stop().
    bool append(const QDateTime &time, double channelDbm, const QVector<BandPowers> &bands);
    void stop();

    bool isOpen() const { return m_file.isOpen(); }
    QString fileName() const { return m_file.fileName(); }

private:
    bool writeLine(const QString &line);

    QFile m_file;
};
