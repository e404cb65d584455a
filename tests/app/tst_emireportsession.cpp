#include "application.h"
#include "core/platform/settingsstore.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/answeringdialogs.h"
#include "support/applicationsession.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>

#include <QtTest>

#include <optional>

// The EMI project file and the test report in the running application,
// against the simulated receiver: a measurement of the example project
// (started from code), File > "生成EMI测试报告" through the dialog seam,
// which writes the PDF and says so; then the set-up saved as a project and
// loaded back. SPECAN_SHOTS_DIR=<folder> keeps the PDF and a picture.
namespace {
constexpr int ReportWaitMs = 120000;
constexpr int FileMenu = 1;

// Answers every file dialog with the prepared path.
// Page objects of a PDF ("/Type /Pages" is the page tree, not a page).
int pageCount(const QByteArray &pdf)
{
    const QByteArray page("/Type /Page");
    int count = 0;
    for (int at = pdf.indexOf(page); at >= 0; at = pdf.indexOf(page, at + page.size())) {
        const char next = at + page.size() < pdf.size() ? pdf.at(at + page.size()) : ' ';
        if (!QChar::isLetterOrNumber(uchar(next)))
            ++count;
    }
    return count;
}

void keepReportPicture(const QString &file)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        const QString copy = dir + QLatin1Char('/') + QFileInfo(file).fileName();
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
}

} // namespace

class TestEmiReportSession : public QObject
{
    Q_OBJECT

private slots:
    void reportAndProjectAfterAMeasurement();
};

void TestEmiReportSession::reportAndProjectAfterAMeasurement()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingMessageSink sink;
    AnsweringDialogs dialogs;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    limits.emplace();
    app.start();
    SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini")));
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    options.limits.emiScanTimeScale = 15.0;
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, ReportWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, ReportWaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    AppWindow *window = app.appWindow();
    window->resize(1600, 1000);

    // The example project through the load button's slot: loaded here, then
    // on the instrument by name.
    dialogs.answer = exampleProjectPath();
    measure->loadCISPRFileSlot();
    QVERIFY(mode->hasTestStandard());
    QVERIFY(window->modeStatusBar()->currentMessage().startsWith(QStringLiteral("加载成功")));
    QString loaded;
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
         loaded == QFileInfo(exampleProjectPath()).fileName()),
        ReportWaitMs);

    // Scan, search and final measurement, to its end.
    measure->sequenceInputSlot(2);
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), ReportWaitMs);
    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    QStringList told = sink.notes;
    for (const MessageRequest &request : qAsConst(sink.requests))
        told << request.text;
    told << window->modeStatusBar()->currentMessage();
    QVERIFY2(!list->isEmpty(), qPrintable(QStringLiteral("the run ended with no signal listed; "
                                                         "the user was told: ") +
                                          told.join(QStringLiteral(" | "))));
    // The plot paints once more with the final state, now: the report draws
    // its graph into the plot's place of the last paint.
    QCoreApplication::processEvents();
    window->repaint();

    // File > EMI test report.
    const QString pdf = dir.filePath(QStringLiteral("EMI_MEAS_Report.pdf"));
    dialogs.answer = pdf;
    sink.requests.clear();
    QAction *report =
        window->titleBar()->customMenu()->action(FileMenu, QStringLiteral("creatorMeasReport"));
    QVERIFY(report);
    report->trigger();
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.at(0).text, QStringLiteral("生成EMI测量报告成功: ") + pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    const int signalCount = list->size();
    const int pages = signalCount <= 30 ? 1 : 2 + (signalCount - 31) / 50;
    QCOMPARE(pageCount(bytes), pages);
    keepReportPicture(pdf);

    // The set-up saved as a project and loaded back.
    const QString project = dir.filePath(QStringLiteral("Saved.prj"));
    dialogs.answer = project;
    measure->saveCISPRFileSlot();
    QVERIFY(QFileInfo::exists(project));
    QVERIFY(window->modeStatusBar()->currentMessage().startsWith(QStringLiteral("保存成功")));
    const QVector<EMITestSEGParam> before = mode->standardProvider()->segments()->segments();
    dialogs.answer = project;
    measure->loadCISPRFileSlot();
    QVERIFY(mode->hasTestStandard());
    QCOMPARE(mode->standardProvider()->standard()->path(), project);
    const QVector<EMITestSEGParam> after = mode->standardProvider()->segments()->segments();
    QCOMPARE(after.size(), before.size());
    for (int s = 0; s < before.size(); ++s) {
        QCOMPARE(after.at(s).start.toDouble(), before.at(s).start.toDouble());
        QCOMPARE(after.at(s).stop.toDouble(), before.at(s).stop.toDouble());
        QCOMPARE(after.at(s).rbw.toDouble(), before.at(s).rbw.toDouble());
    }
    QCOMPARE(SettingsStore::read(QStringLiteral("CISPR"), QStringLiteral("absFilePath")).toString(),
             dir.path());

    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiReportSession)
#include "tst_emireportsession.moc"
