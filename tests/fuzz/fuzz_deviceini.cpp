// The instrument's limit files as a hand edit may leave them: the input up
// to its first NUL byte is "device.ini", the rest (when there is a NUL)
// "rbw.ini". Whatever they hold, the loaded limits keep their order.
#include "core/device/deviceconfig.h"
#include "core/device/devicelimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The readers log every value they refuse; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}


void writeFile(const QString &path, const char *bytes, size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes, qint64(size));
}

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "limit order broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_deviceini";
    static char *argv[] = {name, nullptr};
    static const QtMessageHandler previous = qInstallMessageHandler(silenceLog);
    Q_UNUSED(previous)
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const char *bytes = reinterpret_cast<const char *>(data);
    const char *nul = static_cast<const char *>(std::memchr(bytes, 0, size));
    const size_t deviceSize = nul ? size_t(nul - bytes) : size;
    writeFile(dir.filePath(QStringLiteral("device.ini")), bytes, deviceSize);
    if (nul)
        writeFile(dir.filePath(QStringLiteral("rbw.ini")), nul + 1, size - deviceSize - 1);
    else
        QFile::remove(dir.filePath(QStringLiteral("rbw.ini")));

    DeviceConfig config(dir.path());
    config.load();
    namespace D = DeviceLimits;
    require(D::MINFREQ < D::MAXFREQ, "MINFREQ < MAXFREQ");
    require(D::MIN_SWEEP_POINTS <= D::SWEEP_POINTS && D::SWEEP_POINTS <= D::MAX_SWEEP_POINTS,
            "sweep points");
    require(D::MIN_SWEEP_POINTS > 0 && D::MAX_SWEEP_POINTS <= 1000001, "sweep point bounds");
    require(D::MIN_SWEEP_TIME <= D::MAX_SWEEP_TIME, "sweep time");
    require(D::MIN_ATT <= D::MAX_ATT, "attenuation");
    require(D::TRACE_SIZE > 0 && D::MARKER_SIZE > 0, "trace and marker counts");
    require(D::logGridFrequencies.size() < 1000, "decade grid");
    D::restoreDefaults();
    return 0;
}
