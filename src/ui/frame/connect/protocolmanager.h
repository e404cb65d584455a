#pragma once

#include "ui/frame/connect/connectionprofile.h"

#include <QList>
#include <QStringList>
#include <QObject>

class QSettings;

// The saved connection profiles, in memory and under "Protocols" of the
// settings file. Each operation takes a settings object its caller opened on
// the file; nothing is reported, missing keys read as their defaults.
class ProtocolManager : public QObject
{
public:
    // A hand-edited "count" must not make the loader build millions of
    // profiles; no one keeps more instruments than this.
    static constexpr int MaxProfiles = 1000;

    explicit ProtocolManager(QObject *parent = nullptr);

    // Replaces the list with the stored one: the Device_N groups present
    // with N below the stored count, in the order of N, the first
    // MaxProfiles of them. A missing group is no profile.
    void loadProfiles(QSettings &settings);
    // Replaces the whole stored group, renumbered from Device_0: the list,
    // then every stored profile the last load left out, as it was stored.
    void saveProfiles(QSettings &settings);
    // How many stored profiles the last load left out for the limit.
    int notLoadedCount() const { return m_notLoaded.size(); }

    const QList<ConnectionProfile> &profiles() const { return m_profiles; }
    // A default profile (kind 0) for a position outside the list.
    ConnectionProfile profileAt(int position) const;
    void appendProfile(const ConnectionProfile &profile);
    // Outside the list: no change.
    void replaceProfile(int position, const ConnectionProfile &profile);
    void removeProfile(int position);

    static ConnectionProfile readProfile(QSettings &settings, const QString &group);
    static void readProfileFields(QSettings &settings, CommConfig &config);
    static void saveProfile(int position, QSettings &settings, const ConnectionProfile &profile);
    static void writeProfileFields(QSettings &settings, const CommConfig &config);

private:
    QList<ConnectionProfile> m_profiles;
    // The groups, under "Protocols", of the stored profiles not loaded.
    QStringList m_notLoaded;
};
