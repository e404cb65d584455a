/*
 * Keeps two fixed keyword lists and looks up entries by number; the position is the number, so
 * inserting or reordering entries changes what existing numbers yield.
 */
#include "model/trace/tracekeywords.h"

const QStringList &traceModeKeywords()
{
    // Built once, at the first call, so the returned reference stays valid afterwards.
    static const QStringList keywords = {QStringLiteral("WRITe"),   QStringLiteral("MAXHold"),
                                         QStringLiteral("MINHold"), QStringLiteral("AVERage"),
                                         QStringLiteral("VIEW"),    QStringLiteral("BLANk")};
    return keywords;
}

const QStringList &traceDetectorKeywords()
{
    static const QStringList keywords = {QStringLiteral("POSitive"), QStringLiteral("NEGative"),
                                         QStringLiteral("SAMPle"),   QStringLiteral("NORMal"),
                                         QStringLiteral("VAVerage"), QStringLiteral("RMS"),
                                         QStringLiteral("QPEak")};
    return keywords;
}

QString traceModeKeyword(int state)
{
    // value() accepts any index: 1 gives MAXHold, 6 or -1 an empty string.
    return traceModeKeywords().value(state);
}

QString traceDetectorKeyword(int detector)
{
    return traceDetectorKeywords().value(detector);
}
