#pragma once

#include <QString>

// One repeated query the realtime pipeline wants run. `type` and `index` form
// the stream's RealtimeKey; the link reads listenerId, type, index and text.
struct RealtimeRequirement
{
    qint64 listenerId = -1;
    quint16 index = 0;
    quint64 code = 0;    // filled by the pipeline, not read by the link
    quint16 channel = 0; // filled by the pipeline, not read by the link
    QString text;        // complete command text without line end
    quint32 type = 0;
};
