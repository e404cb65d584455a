/*
 * Drives a Bandwidth object through its slots, its preset handling and onReceived, then compares
 * the stored values, the confirmation flag and the signals it emits. No instrument is involved:
 * commands are read from the group's signals, and answers are handed in as Content objects with a
 * code and a text. The command texts depend on the catalogue and profile loaded once at the start.
 * The step tests also replace the static tables in DeviceLimits, which are shared by the whole
 * process, so the limits are restored after each row.
 */
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/bandwidth.h"
#include "support/shippedscpiprofile.h"

#include <QSignalSpy>
#include <QtTest>

// The bandwidth group: stepping through the device tables, the values the
// instrument answers, and refreshing only what the instrument confirmed.
class BandwidthTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the tests and cleanup after each data row. A slot
    // ending in _data is not a test itself; it fills the table for the slot with the same name
    // without the suffix.
    void initTestCase();
    void cleanup();
    void tableStep_data();
    void tableStep();
    void stepWithoutBandwidthOrTableSendsNothing_data();
    void stepWithoutBandwidthOrTableSendsNothing();
    void answers_data();
    void answers();
    void autoSwitchRefreshesOnlyWhenConfirmed_data();
    void autoSwitchRefreshesOnlyWhenConfirmed();
    void typedTextThatDoesNotParseStillSendsTheValue();
    void commandsOfEachSlot_data();
    void commandsOfEachSlot();
    void applyParamsKeepsTheSavedCoupling_data();
    void applyParamsKeepsTheSavedCoupling();
    void applyParamsOfUnreportedBandwidthsKeepsThemAutomatic();
    void presetBlockHoldsOnlyBandwidthsAQint64Holds_data();
    void presetBlockHoldsOnlyBandwidthsAQint64Holds();
};

namespace {

// (kind, text or code) per emitted signal, in order: "sync", "send", "query".
using BandwidthConversation = QList<QPair<QString, QString>>;

// Merges three signals into one list, so a test can check the order between commands and queries,
// which separate signal spies would not show. The scope of a synchronous command is appended as a
// number, giving "sync2" for scope 2, and query codes are written in hex without a prefix, giving
// "1501".
struct Recorder
{
    // The connections have no context object, so they last as long as the group does. The lambdas
    // write into this recorder, so the group must not emit once the recorder is gone; the tests
    // declare the recorder after the group.
    explicit Recorder(SpectrumBase *group)
    {
        QObject::connect(group, &SpectrumBase::send, [this](Content c) {
            said.append({QStringLiteral("send"), c.text});
        });
        QObject::connect(group, &SpectrumBase::sendSync, [this](Content c, SyncScope scope) {
            said.append({QStringLiteral("sync%1").arg(int(scope)), c.text});
        });
        QObject::connect(group, &SpectrumBase::query, [this](Content c) {
            said.append({QStringLiteral("query"), QString::number(c.code, 16)});
        });
    }
    BandwidthConversation said;
};

// Gives the RBW and VBW tables the same keys, so one set of expected values serves both. Only the
// bandwidth field of each entry is set here. An empty list leaves both tables empty.
void setTables(const QList<quint64> &keys)
{
    DeviceLimits::rbwTable.clear();
    DeviceLimits::vbwTable.clear();
    for (quint64 k : keys) {
        RbwEntry r;
        r.rbw = k;
        DeviceLimits::rbwTable.insert(k, r);
        VbwEntry v;
        v.vbw = k;
        DeviceLimits::vbwTable.insert(k, v);
    }
}

// The expected steps in the rows below are worked out from this list, so changing an entry means
// recomputing them.
const QList<quint64> table135{1, 3, 5, 10, 30, 50, 100, 300, 500, 1000};

} // namespace

// When a check fails in here, Qt Test runs none of the test functions, so a missing profile shows
// up once and not as many wrong command texts.
void BandwidthTest::initTestCase()
{
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
}

// Runs after failed rows too, so tables set by one row cannot reach the next.
void BandwidthTest::cleanup()
{
    DeviceLimits::restoreDefaults();
}

// A step first snaps the current value to the nearest table entry, with a tie going up, and then
// moves by the count, stopping at either end. For 4 the neighbours 3 and 5 are equally near, so it
// becomes 5 and one step down gives 3; snapping to 3 would have given 1. For 5000 the nearest
// entry is 1000, so one step down gives 500.
void BandwidthTest::tableStep_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("expected");

    for (bool video : {false, true}) {
        const QByteArray which = video ? "VBW " : "RBW ";
        QTest::newRow(which + "30 up") << video << 30.0 << 1 << 50.0;
        QTest::newRow(which + "30 down") << video << 30.0 << -1 << 10.0;
        QTest::newRow(which + "1 down stays") << video << 1.0 << -1 << 1.0;
        QTest::newRow(which + "largest +5 stays") << video << 1000.0 << 5 << 1000.0;
        QTest::newRow(which + "above the table, down") << video << 5000.0 << -1 << 500.0;
        QTest::newRow(which + "4 snaps to 5, then down") << video << 4.0 << -1 << 3.0;
        QTest::newRow(which + "2 is a tie, goes up to 3, then up") << video << 2.0 << 1 << 5.0;
        // 700 is 200 away from 500 and 300 away from 1000, so it snaps to 500 and the step up
        // lands on 1000.
        QTest::newRow(which + "700 nearer 500, then up") << video << 700.0 << 1 << 1000.0;
        QTest::newRow(which + "0 below the table, up") << video << 0.0 << 1 << 3.0;
    }
}

void BandwidthTest::tableStep()
{
    QFETCH(bool, video);
    QFETCH(double, current);
    QFETCH(int, count);
    QFETCH(double, expected);

    setTables(table135);
    Bandwidth bw;
    if (video)
        bw.setVbw(current);
    else
        bw.setRbw(current);
    // Created after the starting value is set, so a refresh from the setter is not counted.
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    if (video)
        bw.vbwWheelSlot(count);
    else
        bw.rbwWheelSlot(count);

    QCOMPARE((video ? bw.vbw() : bw.rbw()).toDouble(), expected);
    // Choosing a bandwidth by stepping also takes it out of automatic coupling.
    QVERIFY(!(video ? bw.vbwAuto() : bw.rbwAuto()).isAuto());
    QVERIFY(!bw.isConfirmed());
    QCOMPARE(shown.count(), 0); // nothing is refreshed until the instrument answers
}

// Each row takes away just one of the two things a step needs, which shows that either one missing
// is enough to stop it.
void BandwidthTest::stepWithoutBandwidthOrTableSendsNothing_data()
{
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<bool>("hasTable");
    QTest::newRow("no bandwidth yet") << false << true;
    QTest::newRow("empty table") << true << false;
}

void BandwidthTest::stepWithoutBandwidthOrTableSendsNothing()
{
    QFETCH(bool, hasValue);
    QFETCH(bool, hasTable);
    // The tables are written in both rows, because leaving them alone would keep the default ones
    // and not give an empty table.
    setTables(hasTable ? table135 : QList<quint64>{});
    Bandwidth bw;
    if (hasValue) {
        bw.setRbw(30);
        bw.setVbw(30);
    }
    Recorder rec(&bw);
    bw.rbwStepSlot(true);
    bw.vbwWheelSlot(-2);
    QVERIFY(rec.said.isEmpty());
    // A new group counts as confirmed, and a refused step must not change that: with no command
    // sent, no answer would come to confirm it again.
    QVERIFY(bw.isConfirmed());
    QCOMPARE(bw.rbw().toDouble(), hasValue ? 30.0 : 0.0);
}

// Each row starts from RBW 20 and VBW 10, not confirmed. Code 0x1501 carries an RBW answer and
// 0x1507 a VBW answer. A refused reply leaves both values as they were and gives no refresh.
// 3000.7 becomes 3000, where rounding would give 3001.
void BandwidthTest::answers_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("vbw");
    QTest::addColumn<int>("refreshes");

    QTest::newRow("RBW cut to whole Hz") << quint64(0x1501) << "3000.7" << 3000.0 << 10.0 << 1;
    QTest::newRow("VBW") << quint64(0x1507) << "1e6" << 20.0 << 1e6 << 1;
    QTest::newRow("not a number") << quint64(0x1501) << "ERR" << 20.0 << 10.0 << 0;
    // Outside the device's bandwidth tables a reply is refused like one that
    // does not read.
    QTest::newRow("RBW above the widest") << quint64(0x1501) << "1e12" << 20.0 << 10.0 << 0;
    QTest::newRow("RBW of 0") << quint64(0x1501) << "0" << 20.0 << 10.0 << 0;
    QTest::newRow("negative VBW") << quint64(0x1507) << "-1000" << 20.0 << 10.0 << 0;
    QTest::newRow("VBW above the widest") << quint64(0x1507) << "1e300" << 20.0 << 10.0 << 0;
    QTest::newRow("endless VBW") << quint64(0x1507) << "inf" << 20.0 << 10.0 << 0;
    // 25 would be a plausible bandwidth, so it is the code alone that makes the group ignore this
    // reply.
    QTest::newRow("another group's code") << quint64(0x1601) << "25" << 20.0 << 10.0 << 0;
}

void BandwidthTest::answers()
{
    QFETCH(quint64, code);
    QFETCH(QString, reply);
    QFETCH(double, rbw);
    QFETCH(double, vbw);
    QFETCH(int, refreshes);

    Bandwidth bw;
    bw.setRbw(20);
    bw.setVbw(10);
    // Without this call the group would still count as confirmed from its construction, and the
    // check of isConfirmed below could not tell a refused reply from an accepted one.
    bw.rbwInputSlot(QStringLiteral("20")); // a user change clears the confirmation
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    QSignalSpy rbwChanged(&bw, &Bandwidth::rbwChanged);

    bw.onReceived(Content{code, 0, reply});
    QCOMPARE(bw.rbw().toDouble(), rbw);
    QCOMPARE(bw.vbw().toDouble(), vbw);
    QCOMPARE(shown.count(), refreshes);
    QCOMPARE(bw.isConfirmed(), refreshes > 0);
    // The condition groups as (code is 0x1501 and refreshes is not 0), so one rbwChanged is
    // expected for an accepted RBW reply and none for a VBW reply or a refused one.
    QCOMPARE(rbwChanged.count(), code == 0x1501 && refreshes ? 1 : 0);
}

// preset emits showSignal twice on a confirmed group and not at all while a user change is waiting
// for its answer. The automatic state is set in each of the three cases; only the refresh depends
// on the confirmation.
void BandwidthTest::autoSwitchRefreshesOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("userChange");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("untouched") << false << false << 2;
    QTest::newRow("after a user change") << true << false << 0;
    QTest::newRow("after the answer to it") << true << true << 2;
}

void BandwidthTest::autoSwitchRefreshesOnlyWhenConfirmed()
{
    QFETCH(bool, userChange);
    QFETCH(bool, answered);
    QFETCH(int, refreshes);

    Bandwidth bw;
    if (userChange)
        bw.vbwInputSlot(QStringLiteral("1 kHz"));
    if (answered)
        bw.onReceived(Content{0x1507, 0, QStringLiteral("1000")});
    // Created after the user change and the answer, both of which may refresh, so only what preset
    // emits is counted.
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    bw.preset();
    QCOMPARE(shown.count(), refreshes);
    QVERIFY(bw.rbwAuto().isAuto());
    QVERIFY(bw.vbwAuto().isAuto());
}

// Text that cannot be read leaves 3000 in place, yet the slot goes through its usual sequence: one
// refresh, the command with the old value, then the two queries. The unit index 1 must not scale
// the kept value, or the command would carry 3000000.
void BandwidthTest::typedTextThatDoesNotParseStillSendsTheValue()
{
    Bandwidth bw;
    bw.setRbw(3000);
    Recorder rec(&bw);
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    bw.rbwInputSlot(QStringLiteral("abc"), 1);
    QCOMPARE(bw.rbw().toDouble(), 3000.0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(rec.said, (BandwidthConversation{{"sync2", ":SENSe:BANDwidth:RESolution 3000"},
                                     {"query", "1501"},
                                     {"query", "1601"}}));
}

// The slot number selects the call in the switch of commandsOfEachSlot, so both must be changed
// together. The texts are compared exactly, including the spelling BANDwidth or BWIDth.
void BandwidthTest::commandsOfEachSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<BandwidthConversation>("expected");

    // The typed "3" comes with unit index 1, which multiplies by 1000. A typed RBW is followed by
    // a second query, 1601, which the step and the switch do not send.
    QTest::newRow("rbw input") << 0
                               << BandwidthConversation{{"sync2", ":SENSe:BANDwidth:RESolution 3000"},
                                               {"query", "1501"},
                                               {"query", "1601"}};
    QTest::newRow("rbw step") << 1
                              << BandwidthConversation{{"sync2", ":SENSe:BANDwidth:RESolution 50"},
                                              {"query", "1501"}};
    QTest::newRow("rbw switch") << 2
                                << BandwidthConversation{{"sync2", ":SENSe:BWIDth:RESolution:AUTO Auto"},
                                                {"query", "1501"}};
    // A typed VBW goes out through send, while the wheel and the switch use sendSync with scope 2.
    QTest::newRow("vbw input") << 3
                               << BandwidthConversation{{"send", ":SENSe:BWIDth:VIDeo 3000"},
                                               {"query", "1507"}};
    QTest::newRow("vbw wheel") << 4
                               << BandwidthConversation{{"sync2", ":SENSe:BWIDth:VIDeo 10"},
                                               {"query", "1507"}};
    QTest::newRow("vbw switch") << 5
                                << BandwidthConversation{{"sync2", ":SENSe:BWIDth:VIDeo:AUTO Man"},
                                                {"query", "1507"}};
}

void BandwidthTest::commandsOfEachSlot()
{
    QFETCH(int, slot);
    QFETCH(BandwidthConversation, expected);

    // With both values at 30, the RBW step up must give 50 and the VBW wheel down must give 10.
    setTables(table135);
    Bandwidth bw;
    bw.setRbw(30);
    bw.setVbw(30);
    Recorder rec(&bw);
    switch (slot) {
    case 0:
        bw.rbwInputSlot(QStringLiteral("3"), 1);
        break;
    case 1:
        bw.rbwStepSlot(true);
        break;
    case 2:
        bw.rbwSwitchSlot(true);
        break;
    case 3:
        bw.vbwInputSlot(QStringLiteral("3 kHz"));
        break;
    case 4:
        bw.vbwWheelSlot(-1);
        break;
    // Reached by row 5, the VBW switch to manual. It also checks that a switch, like a typed
    // value, leaves the group waiting for an answer.
    default:
        bw.vbwSwitchSlot(false);
        QVERIFY(!bw.isConfirmed());
        break;
    }
    QCOMPARE(rec.said, expected);
}

// The mixed rows catch a restore that applies one coupling to both bandwidths or swaps them.
void BandwidthTest::applyParamsKeepsTheSavedCoupling_data()
{
    QTest::addColumn<bool>("rbwAuto");
    QTest::addColumn<bool>("vbwAuto");
    QTest::newRow("both coupled") << true << true;
    QTest::newRow("both manual") << false << false;
    QTest::newRow("RBW coupled, VBW manual") << true << false;
    QTest::newRow("RBW manual, VBW coupled") << false << true;
}

// A preset comes back as it was saved: a coupled bandwidth stays coupled
// (the instrument's last word on it is the auto switch, not a typed value
// after it), a manual one keeps its value.
void BandwidthTest::applyParamsKeepsTheSavedCoupling()
{
    QFETCH(bool, rbwAuto);
    QFETCH(bool, vbwAuto);
    Bandwidth source;
    source.setRbw(30000);
    source.setVbw(3000);
    source.setRbwAuto(AutoVariant(rbwAuto ? 1 : 0));
    source.setVbwAuto(AutoVariant(vbwAuto ? 1 : 0));
    const BandwidthParams params = source.getParams();

    Bandwidth target;
    // The target starts with the opposite of each saved coupling, so a restore that leaves a flag
    // alone fails the comparison.
    target.setRbwAuto(AutoVariant(rbwAuto ? 0 : 1));
    target.setVbwAuto(AutoVariant(vbwAuto ? 0 : 1));
    Recorder recorder(&target);
    target.applyParams(params);
    QCOMPARE(target.rbwAuto().isAuto(), rbwAuto);
    QCOMPARE(target.vbwAuto().isAuto(), vbwAuto);
    // The value is compared only for a manual bandwidth, since a coupled one is not required to
    // keep its number.
    if (!rbwAuto)
        QCOMPARE(target.rbw().toDouble(), 30000.0);
    if (!vbwAuto)
        QCOMPARE(target.vbw().toDouble(), 3000.0);

    // What the instrument is told last about each bandwidth decides its
    // coupling: a coupled one ends on AUTO ON, never on a typed value after
    // it; a manual one is typed in.
    const QString rbwAutoText = scpiRbwAutoCmd(QString()).trimmed();
    // Building a command with an empty argument and trimming it gives just its header, so the test
    // follows whatever spelling the builder uses.
    const QString vbwAutoText = scpiVbwAutoCmd(QString()).trimmed();
    const QString rbwText = scpiRbwCmd(QString()).trimmed();
    const QString vbwText = scpiVbwCmd(QString()).trimmed();
    // Each later command overwrites the earlier one, so after the loop these hold the last thing
    // said about each bandwidth.
    QString rbwLast;
    QString vbwLast;
    for (const auto &said : recorder.said) {
        if (said.first == QLatin1String("query"))
            continue;
        // The automatic headers are tested before the plain ones, because the VBW value header is
        // also the beginning of the VBW switch header. In the other order a VBW switch would be
        // taken for a typed value.
        if (said.second.startsWith(rbwAutoText))
            rbwLast = QStringLiteral("auto ") + said.second.mid(rbwAutoText.size()).trimmed();
        else if (said.second.startsWith(vbwAutoText))
            vbwLast = QStringLiteral("auto ") + said.second.mid(vbwAutoText.size()).trimmed();
        else if (said.second.startsWith(rbwText))
            rbwLast = QStringLiteral("typed");
        else if (said.second.startsWith(vbwText))
            vbwLast = QStringLiteral("typed");
    }
    // The switch's argument as the group writes it: "Auto" (or ON, 1).
    const auto coupled = [](const QString &last) {
        // Skips the five characters of "auto ". For "typed" the remainder means nothing, but the
        // prefix test on the next line already makes the result false.
        const QString argument = last.mid(5).toLower();
        return last.startsWith(QLatin1String("auto ")) &&
               (argument == QLatin1String("auto") || argument == QLatin1String("on") ||
                argument == QLatin1String("1"));
    };
    QVERIFY2(rbwAuto ? coupled(rbwLast) : rbwLast == QLatin1String("typed"), qPrintable(rbwLast));
    QVERIFY2(vbwAuto ? coupled(vbwLast) : vbwLast == QLatin1String("typed"), qPrintable(vbwLast));
}

// Saved before any read-back: the coupled values are 0, and a restore keeps
// the coupling instead of making a manual bandwidth of 0.
void BandwidthTest::applyParamsOfUnreportedBandwidthsKeepsThemAutomatic()
{
    BandwidthParams params;
    params.rbwAuto = 1;
    params.vbwAuto = 1;
    params.rbw = 0;
    params.vbw = 0;
    Bandwidth target;
    // Manual, non-zero bandwidths on the target make sure the automatic state checked below comes
    // from the restore.
    target.setRbw(30000);
    target.setVbw(3000);
    target.setRbwAuto(AutoVariant(0));
    target.setVbwAuto(AutoVariant(0));
    target.applyParams(params);
    QVERIFY(target.rbwAuto().isAuto());
    QVERIFY(target.vbwAuto().isAuto());
    // Reading the parameters back shows that saving again after the restore still stores both as
    // coupled.
    const BandwidthParams saved = target.getParams();
    QCOMPARE(saved.rbwAuto, quint8(1));
    QCOMPARE(saved.vbwAuto, quint8(1));
}

void BandwidthTest::presetBlockHoldsOnlyBandwidthsAQint64Holds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("30 kHz") << "30000" << qint64(30000);
    // 2^63 is exact as a double and is the first whole number above the qint64 range, so it tests
    // the edge itself, while 1e300 lies far beyond it.
    QTest::newRow("2^63 Hz") << "9223372036854775808" << qint64(0);
    QTest::newRow("1e300 Hz") << "1e300" << qint64(0);
}

// A bandwidth typed in is stored until the instrument answers; the preset
// block takes it as whole Hz, and 0 (no bandwidth) where no qint64 holds it,
// never the -9.2e18 Hz a bare conversion of 2^63 gives.
void BandwidthTest::presetBlockHoldsOnlyBandwidthsAQint64Holds()
{
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    Bandwidth bandwidth;
    bandwidth.rbwInputSlot(typed, FreqVariant::Hz);
    bandwidth.vbwInputSlot(typed, FreqVariant::Hz);
    QCOMPARE(bandwidth.getParams().rbw, stored);
    QCOMPARE(bandwidth.getParams().vbw, stored);
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc file is included
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(BandwidthTest)
#include "tst_bandwidth.moc"
