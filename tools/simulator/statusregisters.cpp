/*
 * Each error goes both into a bounded queue and, as a class bit, into the event register. The
 * status byte is worked out from those two and the enable masks whenever it is asked for.
 */
#include "statusregisters.h"

#include "scpierrors.h"

void StatusRegisters::pushError(int code)
{
    events |= ScpiErrors::eventStatusBit(code);
    if (errors.size() >= errorQueueCapacity) {
        // A 33rd error overwrites the newest entry, so the 31 oldest survive.
        errors.last() = ScpiErrors::entry(ScpiErrors::queueOverflow);
        events |= ScpiErrors::eventStatusBit(ScpiErrors::queueOverflow);
        return;
    }
    errors << ScpiErrors::entry(code);
}

QString StatusRegisters::popError()
{
    return errors.isEmpty() ? ScpiErrors::entry(ScpiErrors::noError) : errors.takeFirst();
}

QStringList StatusRegisters::takeErrors()
{
    QStringList all;
    all.swap(errors);
    return all;
}

int StatusRegisters::takeEventStatus()
{
    const int value = events;
    events = 0;
    return value;
}

int StatusRegisters::statusByte() const
{
    int status = 0;
    if (!errors.isEmpty())
        status |= ErrorQueueNotEmpty;
    if (events & eventEnable)
        status |= EventStatusSummary;
    // Tested last because it needs the bits gathered above: 0x04 enabled by 0x04 gives 0x44.
    if (status & serviceEnable)
        status |= MasterSummary;
    return status;
}

void StatusRegisters::clear()
{
    errors.clear();
    events = 0;
}
