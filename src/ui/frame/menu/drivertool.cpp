/*
 * Finds the driver installer beside the application and starts it as a separate process, with the
 * instrument's USB identifier and the action as its two arguments.
 */
#include "ui/frame/menu/drivertool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

// Decided at compile time, by the platform built for.
bool DriverTool::isNeededOnThisSystem()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QString DriverTool::programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                    + QStringLiteral("/DriverInstaller.exe"));
}

// toUpper() also raises the prefix, which replace() then lowers again: 0xabc is padded to 0x0abc,
// becomes 0X0ABC and ends as 0x0ABC.
QString DriverTool::usbIdentifier()
{
    return QStringLiteral("0x%1:0x%2:00")
        .arg(InstrumentUsbId::VendorId, 4, 16, QLatin1Char('0'))
        .arg(InstrumentUsbId::ProductId, 4, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

bool DriverTool::start(const QString &action)
{
    const QString program = programPath();
    if (!QFileInfo::exists(program)) {
        qWarning() << "The program does not exist.:" << program;
        return false;
    }
    if (!QProcess::startDetached(program, {usbIdentifier(), action})) {
        qWarning() << "The driver tool could not be started:" << program;
        return false;
    }
    return true;
}
