#include "measure/channelpowerlog.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace {

// The six significant digits of a text stream's default formatting; a
// value not measured is an empty cell.
QString number(double value)
{
    return std::isfinite(value) ? QString::number(value, 'g', 6) : QString();
}

} // namespace

QString ChannelPowerLog::fileNameFor(const QString &folder, const QDateTime &start)
{
    return folder + QStringLiteral("/ChannelPower_%1.csv")
                        .arg(start.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

bool ChannelPowerLog::start(const QString &folder, const QDateTime &now, double centreHz,
                            double bandwidthHz, const QVector<Offset> &offsets)
{
    stop();
    // Two recordings in one second get the second's name with a count.
    const QString first = fileNameFor(folder, now);
    QString name = first;
    for (int copy = 2; QFileInfo::exists(name) && copy < 1000; ++copy)
        name = first.left(first.size() - 4) + QStringLiteral("_%1.csv").arg(copy);
    m_file.setFileName(name);
    // Unbuffered: a row that fails half written leaves nothing behind in a
    // buffer, which would be written out again before the file is cut back
    // and make the cut fail.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;

    QStringList header{QStringLiteral("Main Channel,Center Freq,") + number(centreHz),
                       QStringLiteral("Main Channel,Bandwidth,") + number(bandwidthHz)};
    QString columns = QStringLiteral("Time,Main Channel (dBm)");
    for (const Offset &o : offsets) {
        const QString channel = QStringLiteral("Channel") + QString::number(o.index);
        header << channel + QStringLiteral(",Offset,") + number(o.offset)
               << channel + QStringLiteral(",Bandwidth,") + number(o.bandwidth);
        columns += QStringLiteral(",%1 Lover (dBm),%1 Upper (dBm)").arg(channel);
    }
    header << columns;
    for (const QString &line : header) {
        if (!writeLine(line)) {
            m_file.close();
            return false;
        }
    }
    return true;
}

bool ChannelPowerLog::append(const QDateTime &time, double channelDbm,
                             const QVector<BandPowers> &bands)
{
    QString row = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")) + QLatin1Char(',') +
                  number(channelDbm);
    for (const BandPowers &band : bands)
        row += QLatin1Char(',') + number(band.lower) + QLatin1Char(',') + number(band.upper);
    return writeLine(row);
}

void ChannelPowerLog::stop()
{
    if (m_file.isOpen())
        m_file.close();
}

// A row is written whole or not at all: a failed write is cut back to
// where the row began, so the file ends with the last complete row.
bool ChannelPowerLog::writeLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    const qint64 rowStart = m_file.pos();
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return true;
    m_file.resize(rowStart);
    m_file.seek(rowStart);
    return false;
}
