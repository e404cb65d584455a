/*
 * Turns an SCPI error number into its standard text, its error queue entry and the event status
 * bit of its class. The entry is built from the text lookup, while the status bit comes from the
 * number's range alone, so adding a text to the table changes no bit. Nothing is kept between
 * calls except the constant table.
 */
#include "scpierrors.h"

#include "statusregisters.h"

#include <QHash>

// Looks for an exact entry first, then for the entry of the number's hundred, and falls back to
// the device-specific text for the rest, such as positive numbers or -1 to -99.
QString ScpiErrors::text(int code)
{
    // Built once, on the first call. The entries -100, -200, -300 and -400 must stay, because the
    // fallback below looks them up for numbers without a text of their own.
    static const QHash<int, QString> texts = {
        {0, QStringLiteral("No error")},
        {-100, QStringLiteral("Command error")},
        {-101, QStringLiteral("Invalid character")},
        {-102, QStringLiteral("Syntax error")},
        {-103, QStringLiteral("Invalid separator")},
        {-104, QStringLiteral("Data type error")},
        {-105, QStringLiteral("GET not allowed")},
        {-108, QStringLiteral("Parameter not allowed")},
        {-109, QStringLiteral("Missing parameter")},
        {-110, QStringLiteral("Command header error")},
        {-111, QStringLiteral("Header separator error")},
        {-112, QStringLiteral("Program mnemonic too long")},
        {-113, QStringLiteral("Undefined header")},
        {-114, QStringLiteral("Header suffix out of range")},
        {-115, QStringLiteral("Unexpected number of parameters")},
        {-120, QStringLiteral("Numeric data error")},
        {-121, QStringLiteral("Invalid character in number")},
        {-123, QStringLiteral("Exponent too large")},
        {-124, QStringLiteral("Too many digits")},
        {-128, QStringLiteral("Numeric data not allowed")},
        {-130, QStringLiteral("Suffix error")},
        {-131, QStringLiteral("Invalid suffix")},
        {-134, QStringLiteral("Suffix too long")},
        {-138, QStringLiteral("Suffix not allowed")},
        {-140, QStringLiteral("Character data error")},
        {-141, QStringLiteral("Invalid character data")},
        {-144, QStringLiteral("Character data too long")},
        {-148, QStringLiteral("Character data not allowed")},
        {-150, QStringLiteral("String data error")},
        {-151, QStringLiteral("Invalid string data")},
        {-158, QStringLiteral("String data not allowed")},
        {-160, QStringLiteral("Block data error")},
        {-161, QStringLiteral("Invalid block data")},
        {-168, QStringLiteral("Block data not allowed")},
        {-200, QStringLiteral("Execution error")},
        {-220, QStringLiteral("Parameter error")},
        {-221, QStringLiteral("Settings conflict")},
        {-222, QStringLiteral("Data out of range")},
        {-223, QStringLiteral("Too much data")},
        {-224, QStringLiteral("Illegal parameter value")},
        {-225, QStringLiteral("Out of memory")},
        {-230, QStringLiteral("Data corrupt or stale")},
        {-300, QStringLiteral("Device-specific error")},
        {-310, QStringLiteral("System error")},
        {-350, QStringLiteral("Queue overflow")},
        {-400, QStringLiteral("Query error")},
        {-410, QStringLiteral("Query INTERRUPTED")},
        {-420, QStringLiteral("Query UNTERMINATED")},
        {-430, QStringLiteral("Query DEADLOCKED")},
        {-440, QStringLiteral("Query UNTERMINATED after indefinite response")},
    };
    const auto found = texts.constFind(code);
    if (found != texts.constEnd())
        return found.value();
    // Integer division truncates toward zero, so -117 / 100 * 100 gives -100 and the answer is
    // "Command error".
    if (code <= -100 && code > -500)
        return texts.value(code / 100 * 100);
    return QStringLiteral("Device-specific error");
}

QString ScpiErrors::entry(int code)
{
    // The number goes in first and cannot contain a place marker, so the second arg() finds %2
    // untouched.
    return QStringLiteral("%1,\"%2\"").arg(code).arg(text(code));
}

int ScpiErrors::eventStatusBit(int code)
{
    // The ranges leave out their lower end, so -200 counts as an execution error and not as a
    // command error.
    if (code <= -100 && code > -200)
        return StatusRegisters::CommandError;
    if (code <= -200 && code > -300)
        return StatusRegisters::ExecutionError;
    if (code <= -400 && code > -500)
        return StatusRegisters::QueryError;
    // -300 to -399 and the instrument's own positive numbers.
    return code != 0 ? int(StatusRegisters::DeviceDependentError) : 0;
}
