// The project file side of the EMI measurement: saving the loaded
// standard's set-up as a CISPR project and the load and save slots behind
// the segment panel's buttons.

#include "analysis/limit/limitmarker.h"
#include "core/device/setting.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/util/timetext.h"
#include "core/widgets/filedialogsink.h"
#include "emi/cisprprojectwriter.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasdetect.h"
#include "emi/emimeasure.h"
#include "emi/emisearchconfig.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int statusMessageMs = 8000;

QString projectFilter()
{
    return QStringLiteral("*.prj");
}

// The folder the project dialogs start in: the one remembered at start-up,
// or since then the folder of the last project loaded or saved.
QString rememberedProjectFolder()
{
    return Setting::absFilePath();
}

void rememberProjectFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    SettingsStore::write(QString::fromLatin1(SettingKeys::CisprGroup),
                         QString::fromLatin1(SettingKeys::AbsFilePathKey), folder);
    Setting::setAbsFilePath(folder);
}

} // namespace

bool EMIMeasure::writeCisprProject(const QString &path)
{
    const EMITestSEG *list = m_provider ? m_provider->segments() : nullptr;
    const bool segmentsFit =
        list && !list->segments().isEmpty() && EMITestSEG::checkSegments(list->segments()) &&
        EMIFreq::checkScanBands(list->segments().first().start.toDouble(),
                                list->segments().last().stop.toDouble(), list->segments());
    bool written = false;
    if (segmentsFit && m_data && m_data->ampt) {
        CisprProjectContent content;
        content.segments = list;
        content.refLevelDbm = m_data->ampt->refLevel().toDouble();
        content.bottomLevelDbm = m_data->ampt->bottomLevel().toDouble();
        content.amptUnit = m_data->ampt->unitIndex();
        for (const EMIMeasDetect &detector : m_searchConfig->measDetects())
            content.detectors.append(detector.setting());
        for (const LimitMarker *line : m_limit->lines())
            content.limitLines.append(line->points());
        written = CisprProjectWriter::writeFile(path, content);
    }
    if (!written) {
        qDebug() << "save CISPR config Failed\n";
        SettingNotice::show(tr("保存CISPR配置失败"));
        return false;
    }
    refreshCachedProject(path);
    SettingNotice::show(tr("保存CISPR配置到本地%1...").arg(path));
    return true;
}

void EMIMeasure::refreshCachedProject(const QString &path)
{
    EMITestStandard *stale = EMITestStandard::registered(path);
    if (!stale)
        return;
    // A later load of the path takes the project from the cache: it must
    // hold what the file now holds, as the instrument told to load the file
    // will. The fresh read takes the stale one's place and deletes it.
    const bool current = m_provider && m_provider->standard() == stale;
    auto *fresh = new EMITestStandard(m_data);
    if (!fresh->load(path)) {
        delete fresh;
        qWarning() << "EMIMeasure: the saved project" << path << "does not read back";
        return;
    }
    if (!current)
        return;
    // The mode already shows what was written; only the objects change.
    const int section = m_provider->currentSection();
    m_provider->setStandard(fresh);
    EMITestSEG *segments = fresh->segmentLists().value(0, nullptr);
    m_provider->setSegments(segments);
    m_provider->setCurrentSection(segments ? std::clamp(section, 0, std::max(0, int(segments->segments().size()) - 1)) : 0);
    emit standarChanged();
    emit updateTable(segments);
}

void EMIMeasure::loadCISPRFileSlot()
{
    QString folder = rememberedProjectFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/EMI");
    const QString path =
        FileDialogSink::current()->openFileName(tr("加载CISPR频段"), folder, projectFilter());
    if (path.isEmpty())
        return;
    setResume(true);
    if (!loadStandard(path))
        return;
    rememberProjectFolder(path);
    emit statusMessage(tr("加载成功 %1").arg(path), statusMessageMs);
    sendProjectName(QFileInfo(path).fileName());
}

void EMIMeasure::saveCISPRFileSlot()
{
    if (!m_provider || !m_provider->standard())
        return;
    QString folder = rememberedProjectFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存CISPR频段"), folder + QStringLiteral("/CISPR_") + currentTimeStamp(),
        projectFilter());
    if (path.isEmpty())
        return;
    if (!writeCisprProject(path))
        return;
    rememberProjectFolder(path);
    emit statusMessage(tr("保存成功 %1").arg(path), statusMessageMs);
}
