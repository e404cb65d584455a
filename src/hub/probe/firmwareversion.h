#pragma once

#include <QString>
#include <QStringList>

// A firmware version such as "V1.0.1.0.16", compared part by part as whole
// numbers of any size: "V1.0.2" is above "V1.0.1.0.16", "V1.256" above
// "V1.255", and a missing part counts as 0.
class FirmwareVersion
{
public:
    // Trimmed, a leading "V" dropped, split at "." with empty parts dropped;
    // a part counts by its leading digits (none: 0).
    explicit FirmwareVersion(const QString &text);

    // Negative, zero or positive as this version is below, equal to or above other.
    int compare(const FirmwareVersion &other) const;

    bool operator<(const FirmwareVersion &other) const { return compare(other) < 0; }
    bool operator>=(const FirmwareVersion &other) const { return compare(other) >= 0; }

private:
    // Each part's digits without leading zeros; "" stands for 0.
    QStringList parts;
};
