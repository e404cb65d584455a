#pragma once

#include <QString>

// Judges the fields of one region of a user preset block before anything of
// it is restored: a "*.user" file with a valid checksum may still be
// hand-made or written by another program. Each check names its field; the
// first field found out of its range is the fault, and the checks after it
// change nothing. A switch byte whose reader takes any byte but 0 as on needs
// no check; flag() is for one whose reader knows only 0 and 1.
class PresetFieldJudge
{
public:
    // region: the start of the region the offsets count from; not owned.
    explicit PresetFieldJudge(const char *region) : m_region(region) {}

    // A double, finite and within [low, high].
    void number(int at, double low, double high, const QString &name);
    // An int32 within [low, high].
    void integer(int at, qint64 low, qint64 high, const QString &name);
    // A byte within [low, high].
    void byte(int at, int low, int high, const QString &name);
    // A switch byte of 0 or 1.
    void flag(int at, const QString &name) { byte(at, 0, 1, name); }
    // A stored string: its size field as the writer sets it and a
    // terminating zero inside the buffer.
    void text(int at, const QString &name);
    // A condition the caller worked out itself.
    void require(bool holds, const QString &name);

    // Empty while every field checked so far lies within its range.
    QString fault() const { return m_fault; }

private:
    const char *m_region;
    QString m_fault;
};
