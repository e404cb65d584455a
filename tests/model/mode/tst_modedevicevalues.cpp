/*
 * Feeds instrument replies to applyDeviceValue and checks what the settings groups hold
 * afterwards. Each test presets a TestMode to get a known start, applies replies by their code and
 * compares the settings, either as text through reading or directly. A value read back is not sent
 * out again as a command, which several tests check with a spy on the send signal. A reply that
 * cannot be used leaves the setting alone, or brings back the value reported last. The device
 * limits are shared static values, so init restores them before each row.
 */
#include "modefixture.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/settingnotice.h"

#include <QtTest>

// Values read back from the instrument, applied to the settings groups of a
// mode without a command: each code of the table, and replies that do not
// parse.

namespace {

// Twelve significant digits keep 3200000000 in plain digits, where Qt's default of six would give
// 3.2e+09. Flags pass through here too and come out as 1 or 0.
QString number(double v)
{
    return QString::number(v, 'g', 12);
}

// The setting a code writes, as text.
QString reading(TestMode &mode, quint64 code)
{
    Frequency *f = mode.frequency();
    Ampt *a = mode.ampt();
    BaseBW *bw = mode.bandwidth();
    Sweep *s = mode.sweep();
    switch (code) {
    case 0x1101: return number(f->center().toDouble());
    case 0x1103: return number(f->start().toDouble());
    case 0x1105: return number(f->stop().toDouble());
    case 0x1109: return number(f->stepAuto().isAuto());
    case 0x110b: return number(f->offset().toDouble());
    case 0x110d: return number(f->reference().isInt());
    case 0x110f: return number(f->scaleType().isLin());
    case 0x1111: return number(f->step().toDouble());
    case 0x1201: return number(f->span().toDouble());
    case 0x1301: return number(a->unitIndex());
    case 0x1303: return number(a->attenuation().toDouble());
    case 0x1305: return number(a->attenuationAuto().isAuto());
    case 0x1307: return number(a->scaleDiv().toDouble());
    // Pairs the axis type with the unit, so a row can show that changing the axis leaves the unit
    // as it was.
    case 0x1309: return number(a->scaleType().isLin()) + QLatin1Char('/') + number(a->unitIndex());
    case 0x130b: return number(a->refOffset().toDouble());
    case 0x130d: return number(a->refLevel().toDouble());
    case 0x130f: return number(a->preamp().isOn());
    case 0x1501: return number(bw->rbw().toDouble());
    case 0x1503: return number(bw->rbwAuto().isAuto());
    case 0x1507: return number(bw->vbw().toDouble());
    case 0x1509: return number(bw->vbwAuto().isAuto());
    case 0x1601: return number(s->time().toDouble());
    case 0x1603: return number(s->timeAuto().isAuto());
    case 0x1605: return number(s->mode().isSingle());
    case 0x1607: return number(s->points());
    // A code without a case reads as an empty text both before and after a reply, so a row for a
    // new code needs a case above to prove anything.
    default: return QString();
    }
}

} // namespace

class TestModeDeviceValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void applied_data();
    void applied();
    void unknownCodeChangesNothing();
    void replyBeyondTheDeviceIsRefused_data();
    void replyBeyondTheDeviceIsRefused();
    void levelReadInTheUnitToken_data();
    void levelReadInTheUnitToken();
    void reportedAttenuationStands_data();
    void reportedAttenuationStands();
    void refusedReplyShowsNoValueOfTheProgramsOwn_data();
    void refusedReplyShowsNoValueOfTheProgramsOwn();

private:
    // Filled by the handler that initTestCase installs and emptied by init before each row.
    QStringList notices;
};

void TestModeDeviceValues::initTestCase()
{
    loadScpiCatalogue();
    // The handler captures the test object and gathers the notices, so a test can demand that
    // there were none.
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

void TestModeDeviceValues::init()
{
    DeviceLimits::restoreDefaults();
    notices.clear();
}

void TestModeDeviceValues::applied_data()
{
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Starting from the preset: full span of 3.2 GHz on a linear axis,
    // reference level 0 dBm, attenuation 10 dB (auto), sweep time 10 ms,
    // continuous sweep, 801 points.
    QTest::newRow("centre") << 0x1101ull << "1000000000" << "1600000000" << "1000000000";
    // The first number is the reading before the reply, the second the reading after it. The
    // centre starts in the middle of the full span, at 1.6 GHz.
    QTest::newRow("centre, not a number") << 0x1101ull << "abc" << "1600000000" << "1600000000";
    QTest::newRow("start") << 0x1103ull << "100000000" << "0" << "100000000";
    QTest::newRow("stop beyond the limit") << 0x1105ull << "9e9" << "3200000000" << "3200000000";
    QTest::newRow("stop") << 0x1105ull << "3000000000" << "3200000000" << "3000000000";
    QTest::newRow("step auto off") << 0x1109ull << "0" << "1" << "0";
    QTest::newRow("step auto garbled") << 0x1109ull << "MAYBE" << "1" << "1";
    QTest::newRow("offset") << 0x110bull << "1000" << "0" << "1000";
    QTest::newRow("reference external") << 0x110dull << "EXT" << "1" << "0";
    QTest::newRow("frequency axis logarithmic") << 0x110full << "LOGarithmic" << "1" << "0";
    // The automatic centre step starts at a tenth of the span: 3.2 GHz gives 320 MHz.
    QTest::newRow("centre step") << 0x1111ull << "2500000" << "320000000" << "2500000";
    QTest::newRow("span") << 0x1201ull << "1000000" << "3200000000" << "1000000";
    QTest::newRow("span, not a number") << 0x1201ull << "" << "3200000000" << "3200000000";
    QTest::newRow("unit dBuV") << 0x1301ull << QString::fromUtf8("dB\u00B5V") << "0" << "4";
    QTest::newRow("unit, none named") << 0x1301ull << "furlong" << "0" << "0";
    // The unit is understood with the micro sign as well as in plain letters: both spellings lead
    // to unit index 4.
    QTest::newRow("unit token DBUV") << 0x1301ull << "DBUV"
                                     << "0"
                                     << "4";
    QTest::newRow("unit token DBUA/M") << 0x1301ull << "DBUA/M"
                                       << "0"
                                       << "11";
    QTest::newRow("attenuation") << 0x1303ull << "20" << "10" << "20";
    QTest::newRow("attenuation, not a number") << 0x1303ull << "loud" << "10" << "10";
    QTest::newRow("attenuation auto off") << 0x1305ull << "0" << "1" << "0";
    // The value is rounded when it is stored; twelve digits would otherwise show 5.004.
    QTest::newRow("scale per division") << 0x1307ull << "5.004" << "10" << "5";
    QTest::newRow("scale per division, not a number") << 0x1307ull << "x" << "10" << "10";
    QTest::newRow("amplitude axis linear keeps the unit") << 0x1309ull << "LINear" << "0/0" << "1/0";
    QTest::newRow("reference level offset") << 0x130bull << "3.5" << "0" << "3.5";
    QTest::newRow("reference level") << 0x130dull << "-20" << "0" << "-20";
    QTest::newRow("reference level, not a number") << 0x130dull << "high" << "0" << "0";
    QTest::newRow("preamplifier on") << 0x130full << "1" << "0" << "1";
    QTest::newRow("RBW") << 0x1501ull << "30000" << "0" << "30000";
    QTest::newRow("RBW auto off") << 0x1503ull << "OFF" << "1" << "0";
    QTest::newRow("VBW") << 0x1507ull << "10000" << "0" << "10000";
    QTest::newRow("VBW auto off") << 0x1509ull << "0" << "1" << "0";
    // The reply is in milliseconds and the setting in nanoseconds: 12.5 times 1000000 is 12500000.
    QTest::newRow("sweep time in ms") << 0x1601ull << "12.5" << "10000000" << "12500000";
    QTest::newRow("sweep time auto off") << 0x1603ull << "0" << "1" << "0";
    // The reply says whether the sweep is continuous, the reading whether it is single, so a reply
    // of 0 reads as 1.
    QTest::newRow("single sweep") << 0x1605ull << "0" << "0" << "1";
    QTest::newRow("continuous sweep") << 0x1605ull << "1" << "0" << "0";
    QTest::newRow("sweep points") << 0x1607ull << "401" << "801" << "401";
    QTest::newRow("sweep points, abc") << 0x1607ull << "abc" << "801" << "801";
    QTest::newRow("sweep points, zero") << 0x1607ull << "0" << "801" << "801";
    // Cut to 16 bits, 70000 would become 4464, so the number has to be judged before it is
    // narrowed.
    QTest::newRow("sweep points, beyond 16 bits") << 0x1607ull << "70000" << "801" << "801";
}

void TestModeDeviceValues::applied()
{
    QFETCH(qulonglong, code);
    QFETCH(QString, reply);
    TestMode mode;
    mode.preset();
    // Created after the preset, so the count covers the reply alone.
    QSignalSpy sent(&mode, &SpectrumBase::send);
    QTEST(reading(mode, code), "before");
    mode.applyDeviceValue(code, reply, 0);
    QTEST(reading(mode, code), "after");
    QCOMPARE(sent.count(), 0);
    // A value from the instrument raises no notice, and neither does a reply in this table that is
    // not taken.
    QCOMPARE(notices, QStringList());
}

void TestModeDeviceValues::unknownCodeChangesNothing()
{
    TestMode mode;
    mode.preset();
    QStringList before;
    // A sample from the frequency, amplitude, bandwidth and sweep groups. Adding a code that
    // reading knows puts another setting under watch.
    const QList<quint64> codes = {0x1101, 0x1105, 0x130d, 0x1501, 0x1601, 0x1607};
    for (quint64 code : codes)
        before << reading(mode, code);
    // 0x1100 lies directly below the code of the centre frequency; 0x1901 is outside the codes
    // that reading handles and brings a word instead of a number.
    mode.applyDeviceValue(0x1100, QStringLiteral("5"), 0);
    mode.applyDeviceValue(0x1901, QStringLiteral("MAXHold"), 1);
    QStringList after;
    for (quint64 code : codes)
        after << reading(mode, code);
    QCOMPARE(after, before);
}

void TestModeDeviceValues::replyBeyondTheDeviceIsRefused_data()
{
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<QString>("reply");
    // 2^63: no qint64 holds it, and a bandwidth stored so would reach the
    // preset block as -9.2e18 Hz.
    const QString twoTo63 = QStringLiteral("9223372036854775808");
    QTest::newRow("RBW 2^63 Hz") << 0x1501ull << twoTo63;
    QTest::newRow("RBW 1e300 Hz") << 0x1501ull << "1e300";
    QTest::newRow("RBW 0 Hz") << 0x1501ull << "0";
    // Rows close to a limit, such as 0.5 Hz, 41 dB, 200 points and 1025 points, depend on the
    // default limits that init restores.
    QTest::newRow("RBW below the narrowest filter") << 0x1501ull << "0.5";
    QTest::newRow("RBW negative") << 0x1501ull << "-30000";
    QTest::newRow("RBW nan") << 0x1501ull << "nan";
    QTest::newRow("RBW beyond the widest filter") << 0x1501ull << "1e8";
    QTest::newRow("VBW 2^63 Hz") << 0x1507ull << twoTo63;
    QTest::newRow("VBW infinite") << 0x1507ull << "inf";
    QTest::newRow("VBW 0 Hz") << 0x1507ull << "0";
    QTest::newRow("sweep time 2^63 ms") << 0x1601ull << twoTo63;
    QTest::newRow("sweep time below the shortest") << 0x1601ull << "0.001";
    QTest::newRow("sweep time negative") << 0x1601ull << "-12.5";
    QTest::newRow("sweep time, not a number") << 0x1601ull << "soon";
    QTest::newRow("attenuation 2^63 dB") << 0x1303ull << twoTo63;
    QTest::newRow("attenuation beyond the largest") << 0x1303ull << "41";
    QTest::newRow("attenuation negative") << 0x1303ull << "-10";
    QTest::newRow("sweep points 2^63") << 0x1607ull << twoTo63;
    QTest::newRow("sweep points beyond the most") << 0x1607ull << "1025";
    QTest::newRow("sweep points below the fewest") << 0x1607ull << "200";
    QTest::newRow("centre 2^63 Hz") << 0x1101ull << twoTo63;
    QTest::newRow("start below the lowest") << 0x1103ull << "-1";
    QTest::newRow("span 2^63 Hz") << 0x1201ull << twoTo63;
    QTest::newRow("span negative") << 0x1201ull << "-1000000";
    QTest::newRow("centre step 2^63 Hz") << 0x1111ull << twoTo63;
    QTest::newRow("offset 2^63 Hz") << 0x110bull << twoTo63;
    QTest::newRow("scale per division 1e9 dB") << 0x1307ull << "1e9";
    QTest::newRow("scale per division 0 dB") << 0x1307ull << "0";
    QTest::newRow("reference level offset 1e9 dB") << 0x130bull << "1e9";
    QTest::newRow("reference level offset, not a number") << 0x130bull << "x";
    QTest::newRow("reference level 2^63 dBm") << 0x130dull << twoTo63;
}

// A reply the device cannot have given for its setting is refused and
// logged: the setting stays what it was and nothing goes to the instrument.
void TestModeDeviceValues::replyBeyondTheDeviceIsRefused()
{
    QFETCH(qulonglong, code);
    QFETCH(QString, reply);
    TestMode mode;
    mode.preset();
    // Gives both bandwidths a known value first. An RBW or VBW row must find its own value
    // unchanged afterwards, and the check of the preset block needs both values in the rows for
    // other settings too.
    mode.applyDeviceValue(0x1501, QStringLiteral("30000"), 0);
    mode.applyDeviceValue(0x1507, QStringLiteral("10000"), 0);
    const QString before = reading(mode, code);
    QSignalSpy sent(&mode, &SpectrumBase::send);
    // Qt Test fails the test if the announced warning does not appear, so this line also demands
    // that the refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    mode.applyDeviceValue(code, reply, 0);
    QCOMPARE(reading(mode, code), before);
    QCOMPARE(sent.count(), 0);
    // The preset block holds the bandwidths as whole Hz.
    if (auto *bandwidth = qobject_cast<Bandwidth *>(mode.bandwidth())) {
        // Still the values of the two good replies above: a refused bandwidth must not reach the
        // block, and a refused reply for another setting must not disturb it.
        QCOMPARE(bandwidth->getParams().rbw, qint64(30000));
        QCOMPARE(bandwidth->getParams().vbw, qint64(10000));
    }
}

void TestModeDeviceValues::refusedReplyShowsNoValueOfTheProgramsOwn_data()
{
    QTest::addColumn<qulonglong>("code");
    // What the instrument reported before the refused reply; empty for nothing.
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("refused");
    // Shown afterwards: the confirmed value, or nothing at all.
    QTest::addColumn<bool>("known");
    // Compared only in rows where the value stays known, so it is empty in the others.
    QTest::addColumn<QString>("shown");
    // The preset's 20 dB of automatic attenuation and 10 ms are the
    // program's guesses; the instrument may run 10 dB and 20 ms.
    QTest::newRow("attenuation, none reported") << 0x1303ull << ""
                                                << "1e308" << false << "";
    QTest::newRow("attenuation, 10 dB reported before") << 0x1303ull << "10"
                                                        << "9.91E37" << true << "10";
    QTest::newRow("sweep time, none reported") << 0x1601ull << ""
                                               << "-1" << false << "";
    // The reading is in nanoseconds, so the reported 20 ms appear as 20000000.
    QTest::newRow("sweep time, 20 ms reported before")
        << 0x1601ull << "20"
        << "9223372036854775808" << true << "20000000";
}

// A refused reply tells nothing of the instrument: the setting shows the
// last value the instrument reported, even where the program's own coupling
// has moved it since, or no value at all.
void TestModeDeviceValues::refusedReplyShowsNoValueOfTheProgramsOwn()
{
    QFETCH(qulonglong, code);
    QFETCH(QString, confirmed);
    QFETCH(QString, refused);
    QFETCH(bool, known);
    QFETCH(QString, shown);
    TestMode mode;
    mode.preset();
    // Code 0x1303 stands for the attenuation and any other code for the sweep time. A row for a
    // third setting would need a branch of its own here and in the comparisons below.
    const auto isKnown = [&mode, code] {
        return code == 0x1303 ? mode.ampt()->attenuationKnown() : mode.sweep()->timeKnown();
    };
    // After a preset the program's own value counts as known; it takes a refused reply to change
    // that.
    QVERIFY(isKnown());
    if (!confirmed.isEmpty()) {
        mode.applyDeviceValue(code, confirmed, 0);
        QCOMPARE(reading(mode, code), shown);
        // The program's automatic coupling moves the attenuation on its own.
        mode.ampt()->setRefLevel(AmptVariant(10.0, AmptVariant::Dbm));
        // The new level must have moved the attenuation off the reported 10 dB, otherwise finding
        // 10 dB again later would not show that it was brought back. The sweep time has no such
        // coupling to the level.
        if (code == 0x1303)
            QVERIFY(reading(mode, code) != shown);
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    // The amplitude group has a show signal of its own.
    QSignalSpy amplitudeShown(mode.ampt(), &Ampt::showSignal);
    QSignalSpy sweepShown(mode.sweep(), &SpectrumBase::showSignal);
    mode.applyDeviceValue(code, refused, 0);
    // With an earlier report the setting returns to that value and stays known; with none it
    // becomes unknown.
    QCOMPARE(isKnown(), known);
    // Redrawn where what is shown changed: the value, or its being known.
    const bool changed = !known || code == 0x1303;
    // Without an earlier report the setting turns unknown, so a redraw is due. The attenuation had
    // moved with the level and returns to 10 dB, so a redraw is due there too. The sweep time
    // still shows its reported 20 ms, so no signal is expected.
    QCOMPARE((code == 0x1303 ? amplitudeShown : sweepShown).count() >= 1, changed);
    if (known)
        QCOMPARE(reading(mode, code), shown);

    // The next reply the program can take is shown again.
    mode.applyDeviceValue(code, QStringLiteral("30"), 0);
    // One usable reply is enough to make the value known again, whether or not there was an
    // earlier report.
    QVERIFY(isKnown());
    QCOMPARE(reading(mode, code),
             code == 0x1303 ? QStringLiteral("30") : QStringLiteral("30000000"));
}

void TestModeDeviceValues::levelReadInTheUnitToken_data()
{
    QTest::addColumn<QString>("unitReply");
    QTest::addColumn<QString>("levelReply");
    QTest::addColumn<double>("expectedDbm");
    // Each row gives the same level in another unit: 97 less 107 for dBuV, 37 less 47 for dBmV and
    // 63 less 73 for dBuA all come to -10 dBm.
    QTest::newRow("DBUV") << "DBUV"
                          << "97" << -10.0;
    QTest::newRow("DBMV") << "DBMV"
                          << "37" << -10.0;
    QTest::newRow("DBUA") << "DBUA"
                          << "63" << -10.0;
    QTest::newRow("DBM") << "DBM"
                         << "-10" << -10.0;
}

// The reference level arrives as a bare number in the unit the instrument
// reported just before: a unit read wrongly would shift it by that unit's
// offset.
void TestModeDeviceValues::levelReadInTheUnitToken()
{
    QFETCH(QString, unitReply);
    QFETCH(QString, levelReply);
    QFETCH(double, expectedDbm);
    TestMode mode;
    mode.preset();
    // Starts in dBuV so that an unread token shows up: if DBM were not understood, -10 would be
    // taken as dBuV and come out as -117 dBm.
    mode.ampt()->setUnitIndex(AmptVariant::DbuV);
    mode.applyDeviceValue(0x1301, unitReply, 0);
    // Has to follow the unit, because the bare number is converted with the unit in force when it
    // arrives.
    mode.applyDeviceValue(0x130d, levelReply, 0);
    QCOMPARE(mode.ampt()->refLevel().toDouble(), expectedDbm);
}

void TestModeDeviceValues::reportedAttenuationStands_data()
{
    QTest::addColumn<QString>("attenuation");
    QTest::addColumn<QString>("preamp");
    QTest::addColumn<QString>("autoState");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("expectedAuto");
    // The shipped device.ini's RF limit of 20 dBm would couple 20 dB to a
    // reference level of 0 dBm; the instrument's own rule chose 10 dB.
    QTest::newRow("auto, below the model's rule") << "10"
                                                  << "0"
                                                  << "1" << 10 << true;
    // Here 0 dB is a real reading and not a sign that nothing was reported, and the preamplifier
    // reply that follows must leave it at 0.
    QTest::newRow("auto, with the preamplifier") << "0"
                                                 << "1"
                                                 << "1" << 0 << true;
    QTest::newRow("manual, below the model's rule") << "5"
                                                    << "0"
                                                    << "0" << 5 << false;
    // 70 dB exceeds the maximum of 50 dB that the test sets. This reply and the unreadable one in
    // the next row both leave the 20 dB that the model had coupled.
    QTest::newRow("beyond the largest attenuation keeps the coupled value") << "70"
                                                                           << "0"
                                                                           << "1" << 20 << true;
    QTest::newRow("unreadable keeps the coupled value") << "loud"
                                                        << "0"
                                                        << "1" << 20 << true;
}

// The amplitude read-back of a connection, in the order the initial
// synchronisation asks: level, attenuation, preamplifier, auto state.
void TestModeDeviceValues::reportedAttenuationStands()
{
    QFETCH(QString, attenuation);
    QFETCH(QString, preamp);
    QFETCH(QString, autoState);
    QFETCH(int, expected);
    QFETCH(bool, expectedAuto);
    // Set before the mode is built and preset, so that the coupling already works with these
    // limits. They are static values; init puts the defaults back before the next row.
    DeviceLimits::RF_LIMIT_LEVEL = 20;
    DeviceLimits::MAX_ATT = 50;
    TestMode mode;
    mode.preset();
    QSignalSpy sent(&mode, &SpectrumBase::send);
    mode.applyDeviceValue(0x130d, QStringLiteral("0"), 0);
    mode.applyDeviceValue(0x1303, attenuation, 0);
    mode.applyDeviceValue(0x130f, preamp, 0);
    // Comes last and must not start a new coupling: turning automatic on would otherwise replace
    // the reported 10 dB with the model's 20 dB.
    mode.applyDeviceValue(0x1305, autoState, 0);
    QCOMPARE(mode.ampt()->attenuation().toInt(), expected);
    QCOMPARE(mode.ampt()->attenuationAuto().isAuto(), expectedAuto);
    // The attenuation replies must not drag the reference level along, so it stays at the reported
    // 0 dBm.
    QCOMPARE(mode.ampt()->refLevel().toDouble(), 0.0);
    QCOMPARE(sent.count(), 0);
}

QTEST_MAIN(TestModeDeviceValues)
#include "tst_modedevicevalues.moc"
