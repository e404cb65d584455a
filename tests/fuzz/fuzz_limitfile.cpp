// A "*.limit" file as the user may pick any: the bytes go into a file that
// the ini reader opens, and every group of it is read as a limit line.
#include "analysis/limit/limitlinefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The readers log every value they refuse; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_limitfile";
    static char *argv[] = {name, nullptr};
    static const QtMessageHandler previous = qInstallMessageHandler(silenceLog);
    Q_UNUSED(previous)
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.limit"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QSettings settings(path, QSettings::IniFormat);
    QStringList groups = settings.childGroups();
    groups.prepend(QStringLiteral("Limit"));
    for (const QString &group : qAsConst(groups)) {
        for (bool stopsGroupDigits : {false, true}) {
            QVector<LimitPoint> points;
            const LimitLineFile::ReadResult result =
                LimitLineFile::read(settings, group, points, stopsGroupDigits);
            if (points.size() > LimitLineFile::maxPoints)
                std::abort();
            if (result != LimitLineFile::ReadResult::Read && !points.isEmpty())
                std::abort(); // a refused group hands over no point
            for (const LimitPoint &p : qAsConst(points)) {
                if (!std::isfinite(p.frequency) || !std::isfinite(p.level) ||
                    !LimitLineFile::frequencyInRange(p.frequency) ||
                    !LimitLineFile::levelInRange(p.level))
                    std::abort();
            }
            if (!settings.group().isEmpty())
                std::abort();
        }
    }
    return 0;
}
