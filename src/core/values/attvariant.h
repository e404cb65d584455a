#pragma once

#include <QString>
#include <QVariant>

// An attenuation in whole dB. Held as a signed int so that a negative value
// (a gain, or a bad reply) never reads as a huge unsigned number.
class AttVariant : public QVariant
{
public:
    AttVariant();
    AttVariant(int value);
    explicit AttVariant(const QString &text);

    void setValue(int value);
    // "10", "10.6" (rounded, halves upward) or "10 dB".
    bool fromString(const QString &text);
    // "10 dB", "-10 dB".
    QString toString() const;
};
