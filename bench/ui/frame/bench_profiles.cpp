// Reading the connection profiles of "Setting.ini" as the connect dialog and
// the start-up do, at 10, 101 and 1,010 stored profiles (past the 1,000 the
// list holds), beside the baseline of the same file read key by key through
// QSettings alone. The time per profile ("per item") staying flat from 10 to
// 1,010 shows the reading linear; the ratio to the baseline is printed last.

#include "../../core/ratioreport.h"
#include "ui/frame/connect/protocolmanager.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSettings>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// Files made once per profile count, kept for the run.
QString settingsFile(int profiles)
{
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    const auto found = made.find(profiles);
    if (found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("Setting_%1.ini").arg(profiles));
    QSettings settings(path, QSettings::IniFormat);
    ProtocolManager store;
    for (int i = 0; i < qMin(profiles, ProtocolManager::MaxProfiles); ++i) {
        ConnectionProfile profile;
        profile.deviceName = QStringLiteral("analyzer %1").arg(i);
        profile.comm.commType = profile.comm.lan.commType;
        profile.comm.lan.ip =
            QHostAddress(QStringLiteral("192.168.%1.%2").arg(i / 250).arg(i % 250 + 1));
        profile.comm.lan.port = 5025;
        store.appendProfile(profile);
    }
    store.saveProfiles(settings);
    // Those past the list's limit are stored groups all the same.
    settings.beginGroup(QStringLiteral("Protocols"));
    for (int i = ProtocolManager::MaxProfiles; i < profiles; ++i) {
        settings.beginGroup(QStringLiteral("Device_%1").arg(i));
        settings.setValue(QStringLiteral("deviceName"), QStringLiteral("analyzer %1").arg(i));
        settings.endGroup();
    }
    settings.setValue(QStringLiteral("count"), profiles);
    settings.endGroup();
    settings.sync();
    made[profiles] = path;
    return path;
}

void BM_LoadProfiles(benchmark::State &state)
{
    const int profiles = int(state.range(0));
    const QString path = settingsFile(profiles);
    for (auto _ : state) {
        QSettings settings(path, QSettings::IniFormat);
        ProtocolManager store;
        store.loadProfiles(settings);
        benchmark::DoNotOptimize(store.profiles().size());
    }
    state.SetItemsProcessed(state.iterations() * profiles);
}
BENCHMARK(BM_LoadProfiles)->Arg(10)->Arg(101)->Arg(1010)->Unit(benchmark::kMillisecond);

// Every key of the group, each value read once: what any reader must do.
void BM_LoadProfilesBaseline(benchmark::State &state)
{
    const int profiles = int(state.range(0));
    const QString path = settingsFile(profiles);
    for (auto _ : state) {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Protocols"));
        int values = 0;
        for (const QString &key : settings.allKeys())
            values += settings.value(key).isValid() ? 1 : 0;
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * profiles);
}
BENCHMARK(BM_LoadProfilesBaseline)->Arg(10)->Arg(101)->Arg(1010)->Unit(benchmark::kMillisecond);

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Beyond the list's limit the reader warns on every load.
    qInstallMessageHandler(quiet);
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_LoadProfiles/10", "BM_LoadProfilesBaseline/10"},
                                      {"BM_LoadProfiles/101", "BM_LoadProfilesBaseline/101"},
                                      {"BM_LoadProfiles/1010", "BM_LoadProfilesBaseline/1010"}});
}
