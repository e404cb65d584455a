// The connection profiles of "Setting.ini" as a hand edit or another
// program may leave them. The list holds at most MaxProfiles, made up of
// stored groups only, and a save followed by a load keeps every stored
// profile, loaded or not.
#include "ui/frame/connect/protocolmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The readers log every value they refuse; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}


void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "profiles: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_profiles";
    static char *argv[] = {name, nullptr};
    static const QtMessageHandler previous = qInstallMessageHandler(silenceLog);
    Q_UNUSED(previous)
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ProtocolManager store;
    {
        QSettings settings(path, QSettings::IniFormat);
        store.loadProfiles(settings);
        require(store.profiles().size() <= ProtocolManager::MaxProfiles, "list over the limit");
        settings.beginGroup(QStringLiteral("Protocols"));
        const int groups = settings.childGroups().size();
        settings.endGroup();
        require(store.profiles().size() + store.notLoadedCount() <= groups,
                "a profile without a stored group");
        store.saveProfiles(settings);
    }
    const int total = store.profiles().size() + store.notLoadedCount();
    QSettings settings(path, QSettings::IniFormat);
    ProtocolManager reloaded;
    reloaded.loadProfiles(settings);
    require(reloaded.profiles().size() + reloaded.notLoadedCount() == total,
            "a save lost or made up profiles");
    return 0;
}
