#include "filecommands.h"

#include "commandtable.h"

namespace DeviceFiles {

namespace {

// The running log: lines of ASCII, a line in the instrument's legacy
// Chinese code page (not UTF-8), a record with zero padding and a lone
// carriage return.
QByteArray currentLog()
{
    QByteArray bytes;
    bytes += "2026-12-14 18:00:01 [INFO] boot: firmware 1.0.0\r\n";
    bytes += "2026-12-14 18:00:02 [INFO] \xC8\xD5\xD6\xBE \xC6\xF4\xB6\xAF\r\n";
    bytes += QByteArray("2026-12-14 18:00:03 [DATA] ", 27);
    bytes += QByteArray::fromHex("00000001ff80c0fe0000");
    bytes += "\r\n2026-12-14 18:00:04 [WARN] fan speed low\r";
    bytes += QByteArray(3, '\0');
    bytes += "\xE4\xB8\n"; // a UTF-8 sequence cut short
    return bytes;
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    bytes.reserve(256 * 64);
    for (int round = 0; round < 64; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes += char((value + round) & 0xFF);
    }
    return bytes;
}

// Long enough to arrive in many reads.
QByteArray longLog()
{
    QByteArray bytes;
    quint32 seed = 12345;
    for (int line = 0; bytes.size() < 200 * 1024; ++line) {
        seed = seed * 1103515245u + 12345u;
        bytes += "2026-12-13 " + QByteArray::number(line) + " sweep level " +
                 QByteArray::number(int(seed >> 16) % 1000 - 500) + " dBm\n";
    }
    return bytes;
}

} // namespace

QStringList names()
{
    return {QStringLiteral("log/log"), QStringLiteral("log/log.0"), QStringLiteral("log/log.1"),
            QStringLiteral("log/log.2")};
}

QByteArray content(const QString &name)
{
    if (name == QLatin1String("log/log"))
        return currentLog();
    if (name == QLatin1String("log/log.0"))
        return everyByteValue();
    if (name == QLatin1String("log/log.1"))
        return longLog();
    return QByteArray();
}

} // namespace DeviceFiles

void CommandTable::addFileCommands()
{
    // The name may come quoted or bare.
    add(QStringLiteral(":FILE:GET:SINGle"), Syntax{true, false, 1, 1, 0}, [](Call &call) {
        QString name = call.parameter();
        if (name.size() >= 2 &&
            (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\''))) &&
            name.endsWith(name.at(0)))
            name = name.mid(1, name.size() - 2);
        call.outcome.reply = DeviceFiles::content(name);
        call.outcome.hasReply = !call.outcome.reply.isEmpty();
        call.outcome.raw = true;
    });
}
