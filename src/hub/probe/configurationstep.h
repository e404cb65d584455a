#pragma once

#include "hub/probe/stepresult.h"
#include "link/records/message.h"

#include <QString>

#include <functional>

// One step of the connect-time probe, kept by value in the run's list.
struct ConfigurationStep
{
    // Used in the log and in the failure text.
    QString name;
    // Catalogue code put into the request.
    quint64 code = 0;
    // Built when the step is sent, so that it can use what earlier steps stored.
    std::function<QString()> buildCommand;
    // Judges the reply and stores what it learns; never called for a plain send.
    std::function<StepResult(const Message &)> handleReply;
    // False: sent without waiting for anything, the run moves on at once.
    bool expectsReply = true;
    // True: a time-out skips the step instead of failing the run.
    bool optional = false;
    // Set on a plain send that moves an instrument setting away from the
    // user's value; builds the command that puts it back. The run owes the
    // instrument that command until a later plain send with the same code
    // (the step that restores it) has gone out, and sends it itself when the
    // run fails before then.
    std::function<QString()> undoCommand;
};
