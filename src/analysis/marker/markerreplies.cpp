#include "analysis/marker/markerreplies.h"

#include "analysis/marker/marker.h"
#include "core/util/texthelpers.h"
#include "core/values/switchvariant.h"
#include "link/scpi/scpicodes.h"
#include "model/settings/devicereplyrange.h"

namespace {

constexpr quint64 markerModeQuery = ScpiCode::CalculateMarkerModeQuery;
constexpr quint64 markerXQuery = ScpiCode::CalculateMarkerXQuery;
constexpr quint64 markerYQuery = ScpiCode::CalculateMarkerYQuery;
constexpr quint64 markerDeltaXQuery = ScpiCode::CalculateMarkerDeltaXQuery;
constexpr quint64 continuousPeakQuery = ScpiCode::CalculateMarkerCpeakQuery;

Marker *markerAt(const QVector<Marker *> &markers, int number)
{
    return number >= 1 && number <= markers.size() ? markers.at(number - 1) : nullptr;
}

} // namespace

bool MarkerReplies::isLevelReply(quint64 code)
{
    return code == markerYQuery;
}

bool MarkerReplies::apply(quint64 code, const QString &reply, quint16 channel,
                          const QVector<Marker *> &markers)
{
    Marker *marker = markerAt(markers, channel);
    switch (code) {
    case markerModeQuery: {
        // The keyword list holds the long forms, then the short ones.
        const int position = stateKeywords().indexOf(reply);
        const int state = position % 3;
        if (position >= 0 && state != Marker::OFF && marker)
            marker->setState(state);
        return true;
    }
    case markerXQuery: {
        double x = 0;
        // A delta marker's X is its distance from the reference, either way.
        const quint64 range =
            marker && marker->state() == Marker::DELTa ? markerDeltaXQuery : markerXQuery;
        if (!marker || !DeviceReplyRange::read(range, reply, &x))
            return true;
        marker->setDeltaFreq(x);
        // A normal marker's X is where the instrument reads its level: the
        // marker is drawn and read there, not where the program last left it.
        if (marker->state() == Marker::NORMal) {
            marker->setFreq(x);
            marker->refreshDisplay();
        }
        return true;
    }
    case markerYQuery: {
        double y = 0;
        Marker *target = markerAt(markers, channel & ~polledChannelFlag);
        if (!target)
            return true;
        if (!DeviceReplyRange::read(code, reply, &y)) {
            // A number no instrument measures (SCPI's not-a-number 9.91E37
            // among them) says there is no level; a garbled reply says
            // nothing.
            bool number = false;
            reply.trimmed().toDouble(&number);
            if (number)
                target->setLevelUnreadable();
            return true;
        }
        if ((channel & polledChannelFlag) && target->state() != Marker::OFF)
            target->setReportedAmplitude(y);
        else
            target->setAmplitude(y);
        return true;
    }
    case markerDeltaXQuery: {
        double v = 0;
        if (!marker || !DeviceReplyRange::read(code, reply, &v) || marker->state() != Marker::DELTa)
            return true;
        marker->setReferenceFreq(v);
        marker->setFreq(marker->referencePoint()->frequency() + marker->deltaFreq());
        return true;
    }
    case continuousPeakQuery: {
        int on = 0;
        if (readReplyInt(reply, &on) && marker)
            marker->setPeakSearch(SwitchVariant(on != 0 ? 1 : 0));
        return true;
    }
    default:
        return false;
    }
}
