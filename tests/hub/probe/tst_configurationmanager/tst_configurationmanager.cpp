/*
 * Plays the instrument for a ConfigurationManager and checks the whole exchange. The scripted link
 * and the manager's signals append to one list of events, so requests, replies, progress and the
 * outcome can be compared in the order they happened. run() starts a mode and feeds it prepared
 * replies; when these run out, the open query stays on the link, where a test can inspect it, let
 * it time out or answer it late. The limits and the demodulation factor are global, so they are
 * reset around each test, and device.ini is a fresh copy for each.
 */
#include "core/device/devicelimits.h"
#include "hub/configurationmanager.h"
#include "hub/probe/demodratefactor.h"
#include "link/scpi/scpicatalogue.h"
#include "scriptedprobelink.h"
#include "support/shippedscpiprofile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The probe's conversation with an instrument the test plays: every request
// in order, the progress it reports, what it keeps and what it writes into
// device.ini, and how it ends.
namespace {
// run() compares each reply with this marker and lets the oldest query time out instead of
// answering it.
const QString Timeout = QStringLiteral("<timeout>");

// A valid "#9" block and a comma-separated trace.
const QString Block = QStringLiteral("#9000000013-10.00,-20.00");
// The same 13 characters that the block above announces: "#9" says nine digits follow, and
// 000000013 is the length of the data after them.
const QString Csv = QStringLiteral("-10.00,-20.00");
} // namespace

class TestConfigurationManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void conversation_data();
    void conversation();
    void maxRbwIsRoundedToWholeHz_data();
    void maxRbwIsRoundedToWholeHz();
    void implausibleMaxFrequencyFailsAndWritesNothing_data();
    void implausibleMaxFrequencyFailsAndWritesNothing();
    void movedSettingsGoBackBeforeTheFailureIsTold_data();
    void movedSettingsGoBackBeforeTheFailureIsTold();
    void failureIsToldAlsoWhenTheInstrumentStaysSilent();
    void lateAnswerToASkippedStepIsNotTakenForTheNext();
    void lateTimeoutDoesNotSkipTheNextStep();
    void segmentProbe_data();
    void segmentProbe();
    void versionSelectsTheDemodRateFactor_data();
    void versionSelectsTheDemodRateFactor();
    void modesWithoutAProbeStartNothing_data();
    void modesWithoutAProbeStartNothing();
    void repliesAfterTheEndChangeNothing();
    void restartPutsBackWhatTheAbandonedRunMoved();
    void aRunCutOffByTheLinkPutsNothingBackLater();

private:
    // Starts a run of mode, then answers the queries with replies in order
    // (Timeout lets one run out) until none is left or the run waits for
    // more than the script holds.
    void run(int mode, QStringList replies);
    // Gives an invalid QVariant when the key is absent, so comparing a value before and after a
    // run also works for a key that was not there.
    QVariant iniValue(const QString &key) const;

    // Shared by the link and the signal handlers set up in init(). It has to outlive the link,
    // which keeps a pointer to it.
    QStringList events;
    std::unique_ptr<QTemporaryDir> folder;
    // Not owned: it points into the link handed to the manager, so it may be used only between
    // init() and the reset in cleanup().
    ScriptedProbeLink *link = nullptr;
    std::unique_ptr<ConfigurationManager> manager;
};

void TestConfigurationManager::initTestCase()
{
    // Loaded once for the whole class, before init() makes the first manager. If the profile does
    // not load, QtTest skips the test functions instead of letting them fail one after another.
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
}

void TestConfigurationManager::init()
{
    // These values are global and a run changes them, so a test would otherwise start with the
    // maximum frequency or the factor that the one before it learned.
    DeviceLimits::restoreDefaults();
    demodRateFactor = 1.0;
    events.clear();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QFile::copy(QStringLiteral(TESTS_SOURCE_DIR "/../config/device.ini"),
                        folder->filePath(QStringLiteral("device.ini"))));
    // QFile::copy() carries the source's permissions over, so a read-only source would give a copy
    // the manager could not write.
    QFile::setPermissions(folder->filePath(QStringLiteral("device.ini")),
                          QFile::ReadOwner | QFile::WriteOwner);
    auto scripted = std::make_unique<ScriptedProbeLink>(&events);
    // Taken before the move below, which leaves the unique_ptr empty.
    link = scripted.get();
    manager = std::make_unique<ConfigurationManager>(std::move(scripted));
    manager->setConfigDir(folder->path());
    // Connected before any run starts, because start() already reports the first progress step.
    connect(manager.get(), &ConfigurationManager::progress, this, [this](int step, int total) {
        events.append(QStringLiteral("progress %1/%2").arg(step).arg(total));
    });
    connect(manager.get(), &ConfigurationManager::configSucceed, this,
            [this] { events.append(QStringLiteral("succeeded")); });
    connect(manager.get(), &ConfigurationManager::configurationFailed, this,
            [this](const QString &reason) { events.append(QStringLiteral("failed ") + reason); });
}

void TestConfigurationManager::cleanup()
{
    // The manager goes first, while the folder it was configured with still exists.
    manager.reset();
    folder.reset();
    DeviceLimits::restoreDefaults();
    demodRateFactor = 1.0;
}

void TestConfigurationManager::run(int mode, QStringList replies)
{
    manager->start(SysModeVariant(unsigned(mode)));
    // An answer makes the manager issue its next request within the same call, so the following
    // query is already pending when the condition is checked again. Replies the run does not ask
    // for are dropped, and a query without a reply stays pending for the test.
    while (link->hasPending() && !replies.isEmpty()) {
        const QString reply = replies.takeFirst();
        if (reply == Timeout)
            link->timeOut();
        else
            link->answer(reply);
    }
}

QVariant TestConfigurationManager::iniValue(const QString &key) const
{
    QSettings ini(folder->filePath(QStringLiteral("device.ini")), QSettings::IniFormat);
    return ini.value(key);
}

// Each row gives the replies and the complete list of events they must produce. A step whose
// command is left out still reports its progress, so the total stays at 14 when the auto state is
// unknown.
void TestConfigurationManager::conversation_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("expected");

    // To find a maximum, the probe reads the current setting, asks for a value far too high, reads
    // back what the instrument settled on and restores the first value. Here the RBW goes from
    // 30000 to 1e12, reads back as 3000000 and returns to 30000. The auto state is switched off
    // before the RBW is moved and put back after it.
    QTest::newRow("spectrum") << 0 << QStringList{"30000",      "1",   "3000000", "1500000000",
                                                  "3200000000", Block, Csv}
                              << QStringList{"progress 1/14",
                                             "query :SENSe:BANDwidth:RESolution?",
                                             "reply 30000",
                                             "progress 2/14",
                                             "query :SENSe:BWIDth:RESolution:AUTO?",
                                             "reply 1",
                                             "progress 3/14",
                                             "send :SENSe:BWIDth:RESolution:AUTO 0",
                                             "progress 4/14",
                                             "send :SENSe:BANDwidth:RESolution 1000000000000.0",
                                             "progress 5/14",
                                             "query :SENSe:BANDwidth:RESolution?",
                                             "reply 3000000",
                                             "progress 6/14",
                                             "send :SENSe:BANDwidth:RESolution 30000.0",
                                             "progress 7/14",
                                             "send :SENSe:BWIDth:RESolution:AUTO 1",
                                             "progress 8/14",
                                             "query :SENSe:FREQuency:STOP?",
                                             "reply 1500000000",
                                             "progress 9/14",
                                             "send :SENSe:FREQuency:STOP 100000000000.0",
                                             "progress 10/14",
                                             "query :SENSe:FREQuency:STOP?",
                                             "reply 3200000000",
                                             "progress 11/14",
                                             "send :SENSe:FREQuency:STOP 1500000000.0",
                                             "progress 12/14",
                                             "query :TRACe:DATA1?",
                                             "reply " + Block,
                                             "progress 13/14",
                                             "query :TRAC1:DATA?",
                                             "reply " + Csv,
                                             "progress 14/14",
                                             "send *CLS",
                                             "succeeded"};

    // An instrument that does not know the auto query: the probe neither
    // moves nor puts back the auto state.
    QTest::newRow("spectrum, RBW auto state unknown")
        << 0 << QStringList{"30000", Timeout, "3000000", "1500000000", "3200000000", Block, Csv}
        << QStringList{"progress 1/14",
                       "query :SENSe:BANDwidth:RESolution?",
                       "reply 30000",
                       "progress 2/14",
                       "query :SENSe:BWIDth:RESolution:AUTO?",
                       "timeout",
                       "progress 3/14",
                       "progress 4/14",
                       "send :SENSe:BANDwidth:RESolution 1000000000000.0",
                       "progress 5/14",
                       "query :SENSe:BANDwidth:RESolution?",
                       "reply 3000000",
                       "progress 6/14",
                       "send :SENSe:BANDwidth:RESolution 30000.0",
                       "progress 7/14",
                       "progress 8/14",
                       "query :SENSe:FREQuency:STOP?",
                       "reply 1500000000",
                       "progress 9/14",
                       "send :SENSe:FREQuency:STOP 100000000000.0",
                       "progress 10/14",
                       "query :SENSe:FREQuency:STOP?",
                       "reply 3200000000",
                       "progress 11/14",
                       "send :SENSe:FREQuency:STOP 1500000000.0",
                       "progress 12/14",
                       "query :TRACe:DATA1?",
                       "reply " + Block,
                       "progress 13/14",
                       "query :TRAC1:DATA?",
                       "reply " + Csv,
                       "progress 14/14",
                       "send *CLS",
                       "succeeded"};

    // EMI moves the RBW as well but does not read back its maximum; only the stop frequency is
    // measured. The auto state may come as a word: OFF is put back as 0. The time-out on the
    // legacy trace query skips that step, and the newer query then accepts a block. Segments are
    // asked for one by one under the same progress step until a reply is not a number, here at the
    // fourth.
    QTest::newRow("EMI, legacy trace format skipped")
        << 3 << QStringList{"1000000000", "120000", "OFF",    "3200000000", Timeout,
                            Block,        "9000",   "150000", "30000000",   "NONE"}
        << QStringList{"progress 1/14",
                       "query :SENSe:FREQuency:STOP?",
                       "reply 1000000000",
                       "progress 2/14",
                       "query :SENSe:BANDwidth:RESolution?",
                       "reply 120000",
                       "progress 3/14",
                       "query :SENSe:BWIDth:RESolution:AUTO?",
                       "reply OFF",
                       "progress 4/14",
                       "send :SENSe:BWIDth:RESolution:AUTO 0",
                       "progress 5/14",
                       "send :SENSe:BANDwidth:RESolution 1000000000000.0",
                       "progress 6/14",
                       "send :SENSe:FREQuency:STOP 100000000000.0",
                       "progress 7/14",
                       "query :SENSe:FREQuency:STOP?",
                       "reply 3200000000",
                       "progress 8/14",
                       "send :SENSe:FREQuency:STOP 1000000000.0",
                       "progress 9/14",
                       "send :SENSe:BANDwidth:RESolution 120000.0",
                       "progress 10/14",
                       "send :SENSe:BWIDth:RESolution:AUTO 0",
                       "progress 11/14",
                       "query :TRACe:DATA1?",
                       "timeout",
                       "progress 12/14",
                       "query :TRAC1:DATA?",
                       "reply " + Block,
                       "progress 13/14",
                       "query :SENSe:EMI:SCAN:SEGMent1:FREQuency:STARt?",
                       "reply 9000",
                       "progress 13/14",
                       "query :SENSe:EMI:SCAN:SEGMent2:FREQuency:STARt?",
                       "reply 150000",
                       "progress 13/14",
                       "query :SENSe:EMI:SCAN:SEGMent3:FREQuency:STARt?",
                       "reply 30000000",
                       "progress 13/14",
                       "query :SENSe:EMI:SCAN:SEGMent4:FREQuency:STARt?",
                       "reply NONE",
                       "progress 14/14",
                       "send *CLS",
                       "succeeded"};

    // Replies here carry a unit while commands are sent in plain Hz: "100 MHz" goes back as
    // 100000000.0, and "3.2 GHz" becomes the maximum of 3.2e9. The carrier is restored before the
    // identity query, so a refused identity has nothing left to put back.
    QTest::newRow("modulation")
        << 2 << QStringList{"100 MHz", "3.2 GHz", "ACME,TRQ3100,SN0042,V1.0.2", "#8000000050.1,0.2"}
        << QStringList{"progress 1/7",
                       "query :SENSe:DEMod:AM:CARrier:FREQuency?",
                       "reply 100 MHz",
                       "progress 2/7",
                       "send :SENSe:DEMod:AM:CARrier:FREQuency 100000000000.0",
                       "progress 3/7",
                       "query :SENSe:DEMod:AM:CARrier:FREQuency?",
                       "reply 3.2 GHz",
                       "progress 4/7",
                       "send :SENSe:DEMod:AM:CARrier:FREQuency 100000000.0",
                       "progress 5/7",
                       "query *IDN?",
                       "reply ACME,TRQ3100,SN0042,V1.0.2",
                       "progress 6/7",
                       "query :DEMod:DATA?",
                       "reply #8000000050.1,0.2",
                       "progress 7/7",
                       "send *CLS",
                       "succeeded"};
}

void TestConfigurationManager::conversation()
{
    QFETCH(int, mode);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, expected);
    run(mode, replies);
    QCOMPARE(events, expected);
    // The script must have been used up exactly: an open query here would mean that the run asked
    // for more than expected.
    QVERIFY(!link->hasPending());
    QCOMPARE(manager->state(), ConfigurationManager::Succeeded);
    // The list of steps is emptied once the run has ended.
    QVERIFY(manager->steps().isEmpty());

    // What every mode learns: the maximum frequency, in the limits and in the file.
    QCOMPARE(DeviceLimits::MAXFREQ, 3.2e9);
    // The widest span follows the maximum frequency.
    QCOMPARE(DeviceLimits::MAXSPAN, 3.2e9);
    QCOMPARE(iniValue(QStringLiteral("freq/MAXFREQ")).toDouble(), 3.2e9);
    // Only the spectrum run reads back a maximum RBW. The RBW table then has to end at that value,
    // 3000000, while its smallest entry remains 1.
    if (mode == 0) {
        QCOMPARE(DeviceLimits::MAX_RBW, quint64(3000000));
        QCOMPARE(iniValue(QStringLiteral("sweep/MAX_RBW")).toDouble(), 3e6);
        QCOMPARE(DeviceLimits::rbwTable.lastKey(), quint64(3000000));
        QCOMPARE(DeviceLimits::rbwTable.firstKey(), quint64(1));
    }
    // 9000, 150000 and 30000000 count as segments; NONE ends the search and does not count.
    if (mode == 3)
        QCOMPARE(manager->segmentCount(), 3);
    // The identity in that row has model number 3100 and version V1.0.2, which is enough for the
    // higher factor.
    if (mode == 2)
        QCOMPARE(demodRateFactor, 1.25);
}

// Rounding comes before the check for zero: 0.4 is above zero but rounds to 0 and is refused,
// while 10000000.5 becomes 10000001. In the refused rows maxRbw is a filler that the test does not
// read.
void TestConfigurationManager::maxRbwIsRoundedToWholeHz_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<quint64>("maxRbw");

    QTest::newRow("fraction below a half") << "10000000.4" << true << quint64(10000000);
    QTest::newRow("a half rounds up") << "10000000.5" << true << quint64(10000001);
    QTest::newRow("exponent form") << "3E6" << true << quint64(3000000);
    QTest::newRow("zero") << "0" << false << quint64(0);
    QTest::newRow("negative") << "-3000000" << false << quint64(0);
    QTest::newRow("rounds to zero") << "0.4" << false << quint64(0);
    QTest::newRow("no number") << "ERR" << false << quint64(0);
    QTest::newRow("not finite") << "inf" << false << quint64(0);
    QTest::newRow("beyond any whole number a double keeps") << "1e300" << false << quint64(0);
}

void TestConfigurationManager::maxRbwIsRoundedToWholeHz()
{
    QFETCH(QString, reply);
    QFETCH(bool, taken);
    QFETCH(quint64, maxRbw);
    const quint64 before = DeviceLimits::MAX_RBW;
    // Read from the fresh copy of device.ini, so the refused rows can show that the stored value
    // did not change.
    const QVariant iniBefore = iniValue(QStringLiteral("sweep/MAX_RBW"));

    // A failure first puts the RBW back, then waits for the instrument's "*" to an identity query.
    run(0, taken ? QStringList{"30000", "1", reply} : QStringList{"30000", "1", reply, "*"});
    // The script ends after the third reply, so a good value is seen already stored while the run
    // waits at its next query, the current stop frequency.
    if (taken) {
        QCOMPARE(DeviceLimits::MAX_RBW, maxRbw);
        QCOMPARE(iniValue(QStringLiteral("sweep/MAX_RBW")).toDouble(), double(maxRbw));
        QCOMPARE(link->pendingText(), QStringLiteral(":SENSe:FREQuency:STOP?"));
    } else {
        QCOMPARE(DeviceLimits::MAX_RBW, before);
        QCOMPARE(iniValue(QStringLiteral("sweep/MAX_RBW")), iniBefore);
        // The reason names the step at which the run failed, not the identity query that came
        // after it.
        QCOMPARE(events.last(), QStringLiteral("failed Step failed: Get actual max RBW"));
    }
}

void TestConfigurationManager::implausibleMaxFrequencyFailsAndWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QString>("reason");

    // The reason is made of the kind of failure and the title of the step, so these texts change
    // when a step is renamed.
    const QString stopStep = QStringLiteral("Step failed: Get max stop freq");
    // Answers, in order, the RBW, its auto state, the maximum RBW and the current stop frequency.
    // The reply a row adds next is the maximum under test, and the final "*" answers the identity
    // query that follows the put-back commands.
    const QStringList spectrumStart = {"30000", "1", "3000000", "1500000000"};
    QTest::newRow("spectrum, zero") << 0 << spectrumStart + QStringList{"0", "*"} << stopStep;
    QTest::newRow("spectrum, negative")
        << 0 << spectrumStart + QStringList{"-3200000000", "*"} << stopStep;
    QTest::newRow("spectrum, below the minimum")
        << 0 << spectrumStart + QStringList{"5000", "*"} << stopStep;
    // The maximum has to lie above the minimum: with MINFREQ at 9000, a reply of 9000 is refused
    // like 5000.
    QTest::newRow("spectrum, equal to the minimum")
        << 0 << spectrumStart + QStringList{"9000", "*"} << stopStep;
    QTest::newRow("spectrum, no number") << 0 << spectrumStart + QStringList{"nan", "*"} << stopStep;
    // device.ini holds at most 1e12 Hz: the next start would refuse more.
    QTest::newRow("spectrum, 1e300") << 0 << spectrumStart + QStringList{"1e300", "*"} << stopStep;
    QTest::newRow("spectrum, beyond device.ini")
        << 0 << spectrumStart + QStringList{"2000000000000", "*"} << stopStep;
    // 1e291 GHz is 1e300 Hz, so the range has to be checked after the unit is applied.
    QTest::newRow("modulation, 1e300 with unit")
        << 2 << QStringList{"100 MHz", "1e291 GHz", "*"}
        << QStringLiteral("Step failed: Get max center freq");
    QTest::newRow("EMI, zero") << 3 << QStringList{"1000000000", "120000", "1", "0", "*"}
                               << stopStep;
    QTest::newRow("modulation, zero with unit")
        << 2 << QStringList{"100 MHz", "0 GHz", "*"}
        << QStringLiteral("Step failed: Get max center freq");
    QTest::newRow("modulation, negative with unit")
        << 2 << QStringList{"100 MHz", "-1 GHz", "*"}
        << QStringLiteral("Step failed: Get max center freq");
}

void TestConfigurationManager::implausibleMaxFrequencyFailsAndWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QStringList, replies);
    QFETCH(QString, reason);
    // The minimum is fixed because two rows depend on it. The maximum is set to 3.8e9 so that any
    // value taken from a reply would show.
    DeviceLimits::MINFREQ = 9000;
    DeviceLimits::MAXFREQ = 3.8e9;
    DeviceLimits::MAXSPAN = 3.8e9;
    const QVariant iniBefore = iniValue(QStringLiteral("freq/MAXFREQ"));

    run(mode, replies);
    QCOMPARE(events.last(), "failed " + reason);
    QCOMPARE(manager->state(), ConfigurationManager::Failed);
    QCOMPARE(DeviceLimits::MAXFREQ, 3.8e9);
    QCOMPARE(DeviceLimits::MAXSPAN, 3.8e9);
    // Only the frequency is checked: by this point a spectrum run has already accepted and stored
    // its maximum RBW.
    QCOMPARE(iniValue(QStringLiteral("freq/MAXFREQ")), iniBefore);
}

// After a failure the probe restores what it still has moved, sends *CLS and asks for the
// identity. Only when that query ends is the failure reported. What the identity reply says does
// not matter, which is why several rows answer "x".
void TestConfigurationManager::movedSettingsGoBackBeforeTheFailureIsTold_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("ending");

    // Both the RBW and its auto state are still moved when the reading fails, so both go back, the
    // auto state last.
    QTest::newRow("spectrum, max RBW unreadable")
        << 0 << QStringList{"30000", "1", "ERR", "ACME,TRQ3100,SN0042,V1.0.2"}
        << QStringList{"reply ERR",
                       "send :SENSe:BANDwidth:RESolution 30000.0",
                       "send :SENSe:BWIDth:RESolution:AUTO 1",
                       "send *CLS",
                       "query *IDN?",
                       "reply ACME,TRQ3100,SN0042,V1.0.2",
                       "failed Step failed: Get actual max RBW"};
    // The RBW was put back earlier in this run, so only the stop frequency is restored. The reason
    // starts with "Command timeout" here, where an unreadable reply gives "Step failed".
    QTest::newRow("spectrum, max stop frequency timed out")
        << 0 << QStringList{"30000", "1", "3000000", "1500000000", Timeout, "x"}
        << QStringList{"timeout",   "send :SENSe:FREQuency:STOP 1500000000.0",
                       "send *CLS", "query *IDN?",
                       "reply x",   "failed Command timeout: Get max stop freq"};
    // In this mode three settings are moved at the same time when the maximum is read, and the
    // auto reply "ON" goes back as 1.
    QTest::newRow("EMI, all moved: stop first, then RBW, then its auto state")
        << 3 << QStringList{"1000000000", "120000", "ON", "nonsense", "x"}
        << QStringList{"reply nonsense",
                       "send :SENSe:FREQuency:STOP 1000000000.0",
                       "send :SENSe:BANDwidth:RESolution 120000.0",
                       "send :SENSe:BWIDth:RESolution:AUTO 1",
                       "send *CLS",
                       "query *IDN?",
                       "reply x",
                       "failed Step failed: Get max stop freq"};
    // A carrier reply without a unit is refused, even though the number itself would be a
    // plausible frequency in Hz.
    QTest::newRow("modulation, carrier without unit")
        << 2 << QStringList{"100 MHz", "3200000000", "x"}
        << QStringList{"reply 3200000000", "send :SENSe:DEMod:AM:CARrier:FREQuency 100000000.0",
                       "send *CLS",        "query *IDN?",
                       "reply x",          "failed Step failed: Get max center freq"};
    // The RBW has been restored and the stop frequency not yet moved, so there is nothing to put
    // back and no identity query to wait for.
    QTest::newRow("nothing moved yet: told at once")
        << 0 << QStringList{"30000", "1", "3000000", "ERR"}
        << QStringList{"reply ERR", "failed Step failed: Get current stop freq"};
    // A wrong answer to the legacy trace query fails the run, while a time-out on the same query
    // only skips the step.
    QTest::newRow("everything put back already: told at once")
        << 0 << QStringList{"30000", "1", "3000000", "1500000000", "3200000000", "garbage"}
        << QStringList{"reply garbage", "failed Step failed: Verify trace legacy"};
}

void TestConfigurationManager::movedSettingsGoBackBeforeTheFailureIsTold()
{
    QFETCH(int, mode);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, ending);
    run(mode, replies);
    QVERIFY(!link->hasPending());
    // Only the end of the list is compared; conversation() covers the steps that lead up to it.
    QCOMPARE(events.mid(events.size() - ending.size()), ending);
    // The failure is reported once, although the identity query ends after the failed step did.
    QCOMPARE(events.filter(QStringLiteral("failed")).size(), 1);
    QCOMPARE(manager->state(), ConfigurationManager::Failed);
}

void TestConfigurationManager::failureIsToldAlsoWhenTheInstrumentStaysSilent()
{
    run(0, {"30000", "0", Timeout});
    // Three replies are used up: the settings have been sent back, but the failure is held until
    // the identity query is answered or runs out of time.
    QCOMPARE(events.filter(QStringLiteral("failed")).size(), 0);
    QCOMPARE(link->pendingText(), QStringLiteral("*IDN?"));
    link->timeOut();
    // The reason is still that of the step that failed first; the second time-out does not replace
    // it.
    QCOMPARE(events.last(), QStringLiteral("failed Command timeout: Get actual max RBW"));
    // The last six events are three sends, the identity query, its time-out and the failure, so
    // the three sends start six from the end. The auto state returns to 0 because that is what the
    // instrument had reported.
    QCOMPARE(events.mid(events.size() - 6, 3),
             (QStringList{"send :SENSe:BANDwidth:RESolution 30000.0",
                          "send :SENSe:BWIDth:RESolution:AUTO 0", "send *CLS"}));
}

void TestConfigurationManager::lateAnswerToASkippedStepIsNotTakenForTheNext()
{
    // Five replies take the run up to the legacy trace query, which is left open.
    run(0, {"30000", "1", "3000000", "1500000000", "3200000000"});
    QCOMPARE(link->pendingText(), QStringLiteral(":TRACe:DATA1?"));
    // Copied first, because timeOut() removes the query from the list.
    const ScriptedProbeLink::Query legacy = link->pending.first();
    link->timeOut();
    QCOMPARE(link->pendingText(), QStringLiteral(":TRAC1:DATA?"));

    // The legacy query's answer arrives late and would fail the new-format check.
    link->answerLate(legacy, QStringLiteral("garbage"));
    QCOMPARE(manager->state(), ConfigurationManager::Running);
    QVERIFY(events.filter(QStringLiteral("failed")).isEmpty());
    // Handed straight to the manager this time, to see the return value: false says that the
    // message was not taken for the current step.
    QVERIFY(!manager->onReceiveData(Message{legacy.message.listenerId, legacy.message.code,
                                            legacy.message.channel, QStringLiteral("garbage")}));

    // The current query is still open after the stray replies, and its own answer completes the
    // run.
    link->answer(Csv);
    QCOMPARE(events.last(), QStringLiteral("succeeded"));
}

void TestConfigurationManager::lateTimeoutDoesNotSkipTheNextStep()
{
    run(0, {"30000", "1", "3000000", "1500000000", "3200000000"});
    // Kept before answer() removes it, so that a time-out for this finished query can be sent
    // later.
    const ScriptedProbeLink::Query legacy = link->pending.first();
    link->answer(Block);
    QCOMPARE(link->pendingText(), QStringLiteral(":TRAC1:DATA?"));
    emit link->listener->timeoutOccurred(legacy.message);
    // Skipping the step would have ended the run or sent another query; one pending query means
    // that the run still waits for the same answer.
    QCOMPARE(link->pending.size(), 1);
    QCOMPARE(manager->state(), ConfigurationManager::Running);
    link->answer(Csv);
    QCOMPARE(events.last(), QStringLiteral("succeeded"));
}

// count is the number of segments found, and queries includes the one that ended the search: three
// numbers and then NONE give 3 and 4. At the limit of 100 no closing query is sent, so both are
// 100.
void TestConfigurationManager::segmentProbe_data()
{
    QTest::addColumn<QStringList>("segmentReplies");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("queries");

    QTest::newRow("three, then no number") << QStringList{"9000", "150000", "30000000", "NONE"} << 3 << 4;
    QTest::newRow("time-out on the first") << QStringList{Timeout} << 0 << 1;
    QTest::newRow("time-out after two") << QStringList{"9000", "150000", Timeout} << 2 << 3;
    // One reply that is empty, not an empty list: the query is answered, but the text is no
    // number.
    QTest::newRow("empty answer") << QStringList{""} << 0 << 1;
    // 150 numbers are more than the probe may use, so the limit has to stop the search and not the
    // end of the script.
    QStringList endless;
    for (int i = 0; i < 150; ++i)
        endless.append(QString::number(9000 + i));
    QTest::newRow("an instrument that answers every number stops at 100") << endless << 100 << 100;
}

void TestConfigurationManager::segmentProbe()
{
    QFETCH(QStringList, segmentReplies);
    QFETCH(int, count);
    QFETCH(int, queries);
    // The first six replies bring the EMI run to its segment step: stop frequency, RBW, auto
    // state, maximum stop frequency and the two trace formats.
    run(3, QStringList{"1000000000", "120000", "1", "3200000000", Block, Block} + segmentReplies);
    // A time-out or an unusable reply ends the segment search but not the run, which succeeds even
    // with no segment found.
    QCOMPARE(events.last(), QStringLiteral("succeeded"));
    QCOMPARE(manager->segmentCount(), count);
    const QStringList asked = events.filter(QStringLiteral(":EMI:SCAN:SEGM"));
    QCOMPARE(asked.size(), queries);
    // Segments are numbered from 1 without gaps, so the number in the last query equals the number
    // of queries.
    QCOMPARE(asked.last(), QStringLiteral("query :SENSe:EMI:SCAN:SEGMent%1:FREQuency:STARt?")
                               .arg(queries));
    QCOMPARE(link->pending.size(), 0);
}

// The higher factor needs both a model number of at least 3000 and a version of at least
// 1.0.1.0.16. Versions compare part by part from the left: 1.0.2 is newer than 1.0.1.0.16 because
// 2 is above 1 in the third part, and 300 beats 16 in the fifth.
void TestConfigurationManager::versionSelectsTheDemodRateFactor_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<double>("factor");

    QTest::newRow("model 3000, required version") << "ACME,TRQ3000,SN1,V1.0.1.0.16" << true << 1.25;
    QTest::newRow("model 2999") << "ACME,TRQ2999,SN1,V1.0.1.0.16" << true << 1.0;
    QTest::newRow("older version") << "ACME,VKD3100,SN1,V1.0.1.0.15" << true << 1.0;
    // Packed one byte a part, these two compared the wrong way.
    QTest::newRow("newer third part, fewer parts") << "ACME,TRQ3100,SN1,V1.0.2" << true << 1.25;
    QTest::newRow("part above 255") << "ACME,TRQ3100,SN1,V1.0.1.0.300" << true << 1.25;
    // The version is the last field and the model the third from the end, so a comma in the
    // maker's name does not shift them.
    QTest::newRow("more fields than four: counted from the end")
        << "ACME,Labs,TRQ3100,SN1,V1.0.1.0.16" << true << 1.25;
    // Too few fields or an empty one fails the step and leaves the factor at 1.0, which is
    // different from a valid identity that merely does not qualify.
    QTest::newRow("two fields") << "TRQ3100,V1.0.1.0.16" << false << 1.0;
    QTest::newRow("empty version") << "ACME,TRQ3100,SN1, " << false << 1.0;
    QTest::newRow("empty model") << "ACME,,SN1,V1.0.1.0.16" << false << 1.0;
}

void TestConfigurationManager::versionSelectsTheDemodRateFactor()
{
    QFETCH(QString, identity);
    QFETCH(bool, succeeds);
    QFETCH(double, factor);
    // "1,2" answers the data query that follows an accepted identity. Replies beyond what the run
    // asks for stay unused, so one script serves the good and the bad rows.
    run(2, {"100 MHz", "3.2 GHz", identity, "1,2", "x"});
    QCOMPARE(events.last().startsWith(QStringLiteral("succeeded")), succeeds);
    if (!succeeds)
        QCOMPARE(events.last(), QStringLiteral("failed Step failed: Query device version info"));
    QCOMPARE(demodRateFactor, factor);
}

void TestConfigurationManager::modesWithoutAProbeStartNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("demod") << 1;
    QTest::newRow("fifth mode") << 4;
}

void TestConfigurationManager::modesWithoutAProbeStartNothing()
{
    QFETCH(int, mode);
    run(mode, {});
    // Not even a progress report appears, since there are no steps to count.
    QVERIFY(events.isEmpty());
    QCOMPARE(manager->state(), ConfigurationManager::Idle);
    // The start is still counted and the mode remembered, although nothing is sent and the state
    // stays Idle.
    QCOMPARE(manager->runsStarted(), 1);
    QCOMPARE(manager->lastSystemMode(), mode);
}

void TestConfigurationManager::repliesAfterTheEndChangeNothing()
{
    run(2, {"100 MHz", "3.2 GHz", "ACME,TRQ3100,SN1,V1.0.2"});
    // The data query is the last one of a modulation run. It is copied here because answer()
    // removes it.
    const ScriptedProbeLink::Query iq = link->pending.first();
    link->answer(Csv);
    QCOMPARE(events.last(), QStringLiteral("succeeded"));
    // Calling the manager and the listener directly adds nothing to the list by itself, unlike
    // answerLate(), so any growth after this would come from the manager.
    const int before = events.size();
    QVERIFY(!manager->onReceiveData(Message{iq.message.listenerId, iq.message.code,
                                            iq.message.channel, QStringLiteral("garbage")}));
    emit link->listener->timeoutOccurred(iq.message);
    QCOMPARE(events.size(), before);
    QCOMPARE(manager->state(), ConfigurationManager::Succeeded);
}

void TestConfigurationManager::restartPutsBackWhatTheAbandonedRunMoved()
{
    // Two replies leave the run with the auto state off and the RBW at 1e12, waiting to read the
    // maximum back.
    run(0, {"30000", "1"});
    QCOMPARE(link->pendingText(), QStringLiteral(":SENSe:BANDwidth:RESolution?"));
    // Drops the first run's open query, so that only requests of the second run are pending
    // afterwards.
    link->pending.clear();
    events.clear();
    run(0, {});
    // The put-back has to come before the new run's first query: otherwise that run would read the
    // moved RBW as the user's setting and later restore it as such.
    QCOMPARE(events.mid(0, 4), (QStringList{"send :SENSe:BANDwidth:RESolution 30000.0",
                                            "send :SENSe:BWIDth:RESolution:AUTO 1", "progress 1/14",
                                            "query :SENSe:BANDwidth:RESolution?"}));
}

// After a lost link the next connection may lead to another instrument:
// the cut-off run's put-back commands are dropped, not replayed there.
void TestConfigurationManager::aRunCutOffByTheLinkPutsNothingBackLater()
{
    // The same point as in the restart test above, with two settings moved, so the difference in
    // the outcome comes from abandon() alone.
    run(0, {"30000", "1"});
    QCOMPARE(manager->state(), ConfigurationManager::Running);
    manager->abandon();
    QCOMPARE(manager->state(), ConfigurationManager::Idle);
    QVERIFY(manager->steps().isEmpty());
    events.clear();
    // A late answer over the old link changes nothing.
    QVERIFY(!link->pending.isEmpty());
    link->answer(QStringLiteral("3000000"));
    // The one event is the link's own note of the reply. The manager reports no progress and sends
    // no further request.
    QCOMPARE(events, QStringList{"reply 3000000"});

    link->pending.clear();
    events.clear();
    run(0, {});
    // The list opens with the first step, where a plain restart would open with the two put-back
    // commands.
    QCOMPARE(events.mid(0, 2),
             (QStringList{"progress 1/14", "query :SENSe:BANDwidth:RESolution?"}));
}

QTEST_GUILESS_MAIN(TestConfigurationManager)
#include "tst_configurationmanager.moc"
