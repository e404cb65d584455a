/*
 * Keeps one set of instrument values in memory for the whole program and fills part of it from the
 * instrument's identity text. Everything stored goes through values(), so it does not matter how
 * many Setting objects exist; constructing one merely runs load() again. takeIdentityReply()
 * stores the bounded text first, then splits the reply and hands the parts to the setters, which
 * decide for themselves whether to accept one. The two parse functions touch no shared state and
 * turn a model or version text into a number.
 */
#include "core/device/setting.h"

#include "core/platform/settingkeys.h"
#include "core/values/sysmodevariant.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

struct Values
{
    QString identity;
    QString manufacturer;
    QString model;
    QString serialNumber;
    QString firmwareVersion;
    QString absFilePath;
    SysModeVariant currentMode;
};

Values &values()
{
    // Built on the first call, so it is ready even for a caller that runs before main().
    static Values v;
    return v;
}

constexpr int MaxSerialNumberLength = 20;

} // namespace

Setting::Setting(QObject *parent) : QObject(parent)
{
    load();
}

void Setting::load()
{
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/config/Setting.ini");
    // Without the file the folder in memory stays as it was; with the file but no such key it
    // becomes empty.
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << "[DeviceConfig] load fail:" << path;
        return;
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QString::fromLatin1(SettingKeys::CisprGroup));
    values().absFilePath =
        settings.value(QString::fromLatin1(SettingKeys::AbsFilePathKey), QString()).toString();
}

QString Setting::identity()
{
    return values().identity;
}

QString Setting::manufacturer()
{
    return values().manufacturer;
}

QString Setting::model()
{
    return values().model;
}

QString Setting::serialNumber()
{
    return values().serialNumber;
}

QString Setting::firmwareVersion()
{
    return values().firmwareVersion;
}

QString Setting::absFilePath()
{
    return values().absFilePath;
}

void Setting::setAbsFilePath(const QString &path)
{
    values().absFilePath = path;
}

SysModeVariant Setting::currentMode()
{
    return values().currentMode;
}

void Setting::setCurrentMode(const SysModeVariant &mode)
{
    values().currentMode = mode;
}

void Setting::setIdentity(const QString &text)
{
    values().identity = text;
}

void Setting::setManufacturer(const QString &text)
{
    if (!text.isEmpty())
        values().manufacturer = text;
}

void Setting::setModel(const QString &text)
{
    if (!text.isEmpty())
        values().model = text;
}

void Setting::setFirmwareVersion(const QString &text)
{
    if (!text.isEmpty())
        values().firmwareVersion = text;
}

bool Setting::setSerialNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxSerialNumberLength)
        return false;
    values().serialNumber = text;
    return true;
}

QString Setting::boundedIdentity(const QString &text)
{
    if (text.size() <= MaxIdentityLength)
        return text;
    return text.left(MaxIdentityLength) + QStringLiteral("...");
}

bool Setting::takeIdentityReply(const QString &reply)
{
    setIdentity(boundedIdentity(reply));
    if (reply.size() > MaxIdentityLength)
        return false;
    // Blank parts are kept so that each field holds its place: "A,,55,1.0" still has four, and
    // setModel() then ignores the blank one.
    const QStringList fields = reply.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() != 4)
        return false;
    setManufacturer(fields.at(0).trimmed());
    setModel(fields.at(1).trimmed());
    setSerialNumber(fields.at(2).trimmed());
    // The firmware field is kept as the instrument sent it.
    setFirmwareVersion(fields.at(3));
    return true;
}

quint64 Setting::parseModelNumber(const QString &model)
{
    QString text = model.trimmed();
    if (text.startsWith(QLatin1String("TRQ"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("VKD"), Qt::CaseInsensitive))
        text.remove(0, 3);
    int digits = 0;
    // The range test takes only 0 to 9, whereas QChar::isDigit() would let in digits of other
    // scripts. "TRQ3800A" stops at the A and gives 3800.
    while (digits < text.size() && text.at(digits) >= QLatin1Char('0') &&
           text.at(digits) <= QLatin1Char('9'))
        ++digits;
    if (digits == 0)
        return 0;
    bool ok = false;
    const quint64 number = text.left(digits).toULongLong(&ok, 10);
    return ok ? number : 0;
}

quint64 Setting::parseVersion(const QString &version)
{
    QString text = version.trimmed();
    if (text.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        text.remove(0, 1);
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const int n = parts.size();
    quint64 result = 0;
    // The last part lands in the lowest byte: "V1.0.1.0.16" uses shifts of 32, 24, 16, 8 and 0 and
    // gives 4295032848. A part that is not a number counts as 0 but keeps its byte. Results
    // compare sensibly only between versions with the same count of parts: "1.2" is 258, "1.2.0"
    // is 66048.
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        quint64 part = parts.at(i).toULongLong(&ok, 10);
        if (!ok)
            part = 0;
        // Parts beyond eight wrap round onto the high bytes again.
        const int shift = (8 * (n - 1 - i)) % 64;
        result |= part << shift;
    }
    return result;
}
