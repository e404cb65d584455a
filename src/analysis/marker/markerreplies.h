#pragma once

#include "hub/pollrequest.h"

#include <QString>
#include <QVector>

class Marker;

// The instrument's answers to the marker queries (mode, X, Y, delta X,
// continuous peak search), as every mode with markers reads them. Where a
// marker reads its trace is the mode's own business.
namespace MarkerReplies {

// The hub's marker poll marks its answers, so a polled level can be told
// from the instrument's answer to a marker query.
constexpr quint16 polledChannelFlag = PollRequest::markerChannelFlag;

// True for the instrument's answer to a marker level query.
bool isLevelReply(quint64 code);

// Applies the reply to the marker whose number (from 1) the channel gives;
// a reply that does not read, or a channel naming no marker, changes
// nothing. True when the code is one of these queries.
bool apply(quint64 code, const QString &reply, quint16 channel, const QVector<Marker *> &markers);

} // namespace MarkerReplies
