#pragma once

#include <QStringList>

// The IEEE 488.2 status reporting of the simulated analyzer: the error queue,
// the standard event status register with its enable register, and the status
// byte with the service request enable register.
class StatusRegisters
{
public:
    // Standard event status register bits (*ESR?, *ESE).
    enum EventBit
    {
        OperationComplete = 0x01,
        QueryError = 0x04,
        DeviceDependentError = 0x08,
        ExecutionError = 0x10,
        CommandError = 0x20,
    };
    // Status byte bits (*STB?, *SRE).
    enum StatusBit
    {
        ErrorQueueNotEmpty = 0x04,
        EventStatusSummary = 0x20,
        MasterSummary = 0x40,
    };
    // An instrument's error queue is bounded; the last entry then reports the overflow.
    static constexpr int errorQueueCapacity = 32;

    // Queues the standard entry of `code` and sets the event bit of its class.
    void pushError(int code);
    // The oldest entry, or 0,"No error".
    QString popError();
    // Every entry, oldest first; the queue is empty afterwards.
    QStringList takeErrors();
    int errorCount() const { return int(errors.size()); }

    // *OPC: the simulated analyzer has no overlapped operations, so every
    // pending operation is complete when the command is read.
    void setOperationComplete() { events |= OperationComplete; }
    // *ESR?: reading the register clears it.
    int takeEventStatus();
    int eventStatus() const { return events; }
    void setEventStatusEnable(int mask) { eventEnable = mask & 0xff; }
    int eventStatusEnable() const { return eventEnable; }
    // Bit 6 of the service request enable register cannot be set.
    void setServiceRequestEnable(int mask) { serviceEnable = mask & 0xbf; }
    int serviceRequestEnable() const { return serviceEnable; }
    // Enables of the SCPI operation and questionable status registers; the
    // registers themselves never have a bit set, so they add nothing to the
    // status byte.
    int operationEnable() const { return operationMask; }
    void setOperationEnable(int mask) { operationMask = mask & 0x7fff; }
    int questionableEnable() const { return questionableMask; }
    void setQuestionableEnable(int mask) { questionableMask = mask & 0x7fff; }
    // :STATus:PRESet.
    void presetEnables() { operationMask = questionableMask = 0; }
    // *STB?: reading does not clear it; bit 6 is the master summary.
    int statusByte() const;
    // *CLS: clears the event register and the error queue, not the enable registers.
    void clear();

private:
    QStringList errors;
    int events = 0;
    int eventEnable = 0;
    int serviceEnable = 0;
    int operationMask = 0;
    int questionableMask = 0;
};
