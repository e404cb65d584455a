#pragma once

#include <QString>

// The error numbers and texts that SCPI instruments put into their error
// queue, and the event status bit each class of error sets.
class ScpiErrors
{
public:
    static constexpr int noError = 0;
    static constexpr int syntaxError = -102;
    static constexpr int dataTypeError = -104;
    static constexpr int parameterNotAllowed = -108;
    static constexpr int missingParameter = -109;
    static constexpr int undefinedHeader = -113;
    static constexpr int headerSuffixOutOfRange = -114;
    static constexpr int dataOutOfRange = -222;
    static constexpr int illegalParameterValue = -224;
    static constexpr int queueOverflow = -350;

    // The standard text of `code`; the class's general text ("Command error",
    // "Execution error", ...) for a number without one of its own.
    static QString text(int code);
    // The queue entry as ":SYSTem:ERRor?" answers it: -113,"Undefined header".
    static QString entry(int code);
    // Command errors (-100 to -199) make the parser discard the rest of the
    // program message; the other classes do not.
    static bool isCommandError(int code) { return code <= -100 && code > -200; }
    // The event status register bit of the error's class, 0 for none.
    static int eventStatusBit(int code);
};
