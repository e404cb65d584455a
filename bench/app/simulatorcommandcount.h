#pragma once

#include "timebreakdown.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstring>

// Counts what the simulated instrument received: it logs each command it
// takes under "specan.sim". Installed as the message handler; the
// application's own warnings still reach the handler it replaced.
namespace simcount {

inline std::atomic<long> queries{0};
inline std::atomic<long> dataReads{0};
inline QtMessageHandler applicationHandler = nullptr;

inline void count(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!context.category || std::strcmp(context.category, "specan.sim") != 0) {
        if (applicationHandler && type >= QtWarningMsg)
            applicationHandler(type, context, text);
        return;
    }
    if (text.contains(QLatin1Char('?'))) {
        ++queries;
        appbench::QueryTally::instance().note(text);
    }
    if (text.contains(QLatin1String(":DATA?")))
        ++dataReads;
}

inline void install()
{
    applicationHandler = qInstallMessageHandler(count);
}

} // namespace simcount
