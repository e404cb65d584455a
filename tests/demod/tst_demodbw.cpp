/*
 * Drives a fresh DemodBw in each test through its setters and slots and watches the signals it
 * emits, so no instrument is needed: commands are caught as send and query, and answers are
 * injected through onReceived(). Tests that need a starting value put 1 MHz in force before they
 * attach recorders or spies, so that only the signals of the tested action are counted. setRbw()
 * picks a decimation at once, while the editors' slots send a request and leave the final word to
 * the reply. The last test checks how ModulationData hands out the groups it is given.
 */
#include "core/device/devicelimits.h"
#include "demod/demodbw.h"
#include "demod/demodsweep.h"
#include "demod/modulationdata.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/realtimepauseguard.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

// The demodulation IF bandwidth: the decimation of the 30 MHz clock, the
// request kept apart from the bandwidth in force, the commands of the
// editors' slots and the instrument's answers, and the refusal of every
// bandwidth that is not a finite number above 0.
class DemodBwTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() before each test function and again before
    // each of its data rows. A slot ending in _data only fills the table for the test of the same
    // name.
    void initTestCase();
    void init();
    void setRbwChoosesAnEvenDecimation_data();
    void setRbwChoosesAnEvenDecimation();
    void setRbwRefusesWhatIsNoBandwidth_data();
    void setRbwRefusesWhatIsNoBandwidth();
    void setRbwPausesAcquisition();
    void presetRequestsOneMegahertzWithThreeInForce();
    void stepAndWheelSendRequestThenQuery_data();
    void stepAndWheelSendRequestThenQuery();
    void inputSendsRequestThenQuery_data();
    void inputSendsRequestThenQuery();
    void nothingIsSentBeforeTheFirstRequest();
    void replies_data();
    void replies();
    void replyWithAnUnknownUnitIsLogged();
    void readBackRefusesWhatIsNoBandwidth_data();
    void readBackRefusesWhatIsNoBandwidth();
    void bundleHoldsTheGroupsAndTheCaptureTime();
};

namespace {

// The same code appears as the text "250d" in request(): the query goes out with it and the reply
// comes back under it, so the two must change together.
constexpr quint64 ifbwQuery = 0x250d;

// (kind, text) per emitted command, in order: "send" with the command text,
// "query" with the code in hex and the query text.
using Conversation = QList<QPair<QString, QString>>;

// Both signals append to one list, which keeps the order between a send and a query; two separate
// spies would lose it. The lambdas hold this, so a recorder must stay at its address and outlive
// the last emission of its group.
struct Recorder
{
    explicit Recorder(SpectrumBase *group)
    {
        QObject::connect(group, &SpectrumBase::send, [this](Content c) {
            said.append({QStringLiteral("send"),
                         QStringLiteral("%1 %2 %3").arg(c.code).arg(c.channel).arg(c.text)});
        });
        QObject::connect(group, &SpectrumBase::query, [this](Content c) {
            said.append({QStringLiteral("query"), QStringLiteral("%1 %2 %3")
                                                      .arg(c.code, 0, 16)
                                                      .arg(c.channel)
                                                      .arg(c.text)});
        });
    }
    Conversation said;
};

// Takes the frequency as text, not as a number, so that the exact formatting of the command is
// compared too. The query after the send is what fetches the bandwidth the instrument really
// chose.
Conversation request(const QString &hz)
{
    return {{QStringLiteral("send"), QStringLiteral("0 0 :SENSe:DEMod:AM:IFBW ") + hz},
            {QStringLiteral("query"), QStringLiteral("250d 0 :SENSe:DEMod:AM:IFBW?")}};
}

// In force and requested after the instrument confirmed hz.
void confirm(DemodBw &bw, double hz)
{
    // Call this before creating a Recorder or a spy, or the signals of the confirmation itself may
    // be counted with those of the tested action.
    bw.setRbwShown(FreqVariant(hz, FreqVariant::Hz), false);
}

// Pauses and ends are counted apart, so that a pause that is never ended, or ended twice, shows
// up.
class CountingPause : public RealtimePauseHandler
{
public:
    void pauseRealtime() override { ++pauses; }
    void pausesEnded() override { ++ends; }
    int pauses = 0;
    int ends = 0;
};

// NaN makes every ordering comparison false, so a check that only refuses values <= 0 would let it
// through, as it would infinity. Both need a test of their own.
const double demodbwNotANumber = std::numeric_limits<double>::quiet_NaN();
const double demodbwInfinity = std::numeric_limits<double>::infinity();

} // namespace

void DemodBwTest::initTestCase()
{
    loadScpiCatalogue();
}

void DemodBwTest::init()
{
    // The limits are static and shared by the whole process; restoring them keeps one row's
    // changes from reaching the next.
    DeviceLimits::restoreDefaults();
}

void DemodBwTest::setRbwChoosesAnEvenDecimation_data()
{
    QTest::addColumn<double>("request");
    QTest::addColumn<quint32>("decimation");
    QTest::addColumn<double>("inForce");

    // 30e6 / 700e3 = 42.86, which is cut to 42 and gives about 714.3 kHz in force, while the
    // request stays at 700 kHz.
    QTest::newRow("700 kHz") << 700e3 << 42u << 30e6 / 42;
    QTest::newRow("1 MHz exactly") << 1e6 << 30u << 1e6;
    // Whether the quotient comes out as 45 or a hair below, the result is 44, so floating-point
    // rounding cannot upset this row. The bandwidth in force, about 681.8 kHz, is wider than the
    // 666.7 kHz asked for.
    QTest::newRow("odd quotient rounds down to even") << 30e6 / 45 << 44u << 30e6 / 44;
    QTest::newRow("100 Hz limited to 6000") << 100.0 << 6000u << 5e3;
    // The quotient is 3e307, far beyond quint32, so it has to be limited while still a double:
    // converting it to an integer first would be undefined.
    QTest::newRow("1e-300 Hz limited to 6000") << 1e-300 << 6000u << 5e3;
    // The quotient is 0.6, which would be cut to 0; the lower limit of 10 also prevents a division
    // by zero when the bandwidth is computed back.
    QTest::newRow("50 MHz raised to 10") << 50e6 << 10u << 3e6;
}

void DemodBwTest::setRbwChoosesAnEvenDecimation()
{
    QFETCH(double, request);
    QFETCH(quint32, decimation);
    QFETCH(double, inForce);

    DemodBw bw;
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    QVERIFY(bw.setRbw(FreqVariant(request, FreqVariant::Hz)));

    QCOMPARE(bw.decimation(), decimation);
    QCOMPARE(bw.filterEntry().cic, decimation);
    // QCOMPARE compares doubles with a relative tolerance, so quotients such as 30e6 / 42 need not
    // match to the last bit.
    QCOMPARE(bw.rbw().toDouble(), inForce);
    QCOMPARE(bw.requestedRbw().toDouble(), request);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown.count(), 0);
}

void DemodBwTest::setRbwRefusesWhatIsNoBandwidth_data()
{
    QTest::addColumn<QVariant>("request");

    QTest::newRow("0 Hz") << QVariant(0.0);
    QTest::newRow("-1 kHz") << QVariant(-1000.0);
    QTest::newRow("NaN") << QVariant(demodbwNotANumber);
    QTest::newRow("infinity") << QVariant(demodbwInfinity);
    // Text that is no number and an invalid variant both convert to 0.0, so they end up refused
    // like the 0 Hz row.
    QTest::newRow("text") << QVariant(QStringLiteral("abc"));
    QTest::newRow("invalid") << QVariant();
}

void DemodBwTest::setRbwRefusesWhatIsNoBandwidth()
{
    QFETCH(QVariant, request);

    DemodBw bw;
    // Starts from an accepted value, so that "unchanged" can be told from "never set".
    QVERIFY(bw.setRbw(1e6));
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);

    QVERIFY(!bw.setRbw(request));
    QCOMPARE(bw.rbw().toDouble(), 1e6);
    QCOMPARE(bw.requestedRbw().toDouble(), 1e6);
    QCOMPARE(bw.decimation(), 30u);
    QCOMPARE(changed.count(), 0);
}

void DemodBwTest::setRbwPausesAcquisition()
{
    CountingPause handler;
    RealtimePauseGuard::setHandler(&handler);
    DemodBw bw;
    // -1 remains if rbwChanged is never emitted, which keeps that case apart from an emission
    // without a pause, which gives 0.
    int pausedWhileChanging = -1;
    connect(&bw, &DemodBw::rbwChanged,
            [&pausedWhileChanging] { pausedWhileChanging = RealtimePauseGuard::pauseCount(); });

    bw.setRbw(1e6);
    // The handler lives on this stack frame but is registered globally, so it is detached before
    // the checks: a failing QCOMPARE returns at once and would leave a dangling pointer for the
    // next test.
    RealtimePauseGuard::setHandler(nullptr);

    QCOMPARE(pausedWhileChanging, 1);
    QCOMPARE(handler.pauses, 1);
    QCOMPARE(handler.ends, 1);
}

void DemodBwTest::presetRequestsOneMegahertzWithThreeInForce()
{
    DemodBw bw;
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);
    // The mode computes the capture time from the request on rbwChanged:
    // at that moment the request is still the bandwidth in force.
    double requestedWhenChanged = 0;
    connect(&bw, &DemodBw::rbwChanged,
            [&] { requestedWhenChanged = bw.requestedRbw().toDouble(); });

    bw.preset();

    // 3 MHz is 30 MHz / 10, the smallest decimation. Preset therefore leaves request and bandwidth
    // in force different on purpose, and the request of 1 MHz may only be stored after rbwChanged
    // has gone out.
    QCOMPARE(bw.rbw().toDouble(), 3e6);
    QCOMPARE(bw.decimation(), 10u);
    QCOMPARE(bw.requestedRbw().toDouble(), 1e6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(requestedWhenChanged, 3e6);
}

void DemodBwTest::stepAndWheelSendRequestThenQuery_data()
{
    QTest::addColumn<int>("notches"); // 0: step up, -99: step down, else wheel
    QTest::addColumn<double>("inForce");
    QTest::addColumn<QString>("sent");

    // From the confirmed 1 MHz a step moves by 0.5 MHz and a wheel notch by 0.1 MHz: 3 notches
    // give 1.3 MHz, -10 would give exactly 0 Hz and -25 would give -1.5 MHz.
    QTest::newRow("step up") << 0 << 1.5e6 << "1500000";
    QTest::newRow("step down") << -99 << 0.5e6 << "500000";
    QTest::newRow("wheel 3") << 3 << 1.3e6 << "1300000";
    QTest::newRow("wheel -2") << -2 << 0.8e6 << "800000";
    // Down to 0 Hz or below: refused, the confirmed request goes out again.
    QTest::newRow("wheel -10") << -10 << 1e6 << "1000000";
    QTest::newRow("wheel -25") << -25 << 1e6 << "1000000";
}

void DemodBwTest::stepAndWheelSendRequestThenQuery()
{
    QFETCH(int, notches);
    QFETCH(double, inForce);
    QFETCH(QString, sent);

    DemodBw bw;
    confirm(bw, 1e6);
    Recorder recorder(&bw);
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);

    if (notches == 0)
        bw.rbwStepSlot(true);
    else if (notches == -99)
        bw.rbwStepSlot(false);
    else
        bw.rbwWheelSlot(notches);

    QCOMPARE(recorder.said, request(sent));
    // Shown until the instrument answers, without a refresh of its own.
    QCOMPARE(bw.rbw().toDouble(), inForce);
    // The pending value is shown as asked, not rounded to a decimation: 30 MHz / 1.3 MHz is 23.08,
    // yet 1.3 MHz is expected here.
    QCOMPARE(bw.requestedRbw().toDouble(), inForce);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(shown.count(), 0);
}

void DemodBwTest::inputSendsRequestThenQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("refreshed"); // a refused text restores the editors

    // A unit written in the text wins over the unit argument, which counts only for a bare number:
    // 0 stands for Hz and 1 for kHz, so "700" with 1 becomes 700000.
    QTest::newRow("with unit") << "2.5 MHz" << 0 << "2500000" << false;
    QTest::newRow("bare number in kHz") << "700" << 1 << "700000" << false;
    // A fraction is sent with two decimals, a whole number of Hz with none.
    QTest::newRow("fraction of a Hz") << "1234.5" << 0 << "1234.50" << false;
    QTest::newRow("abc") << "abc" << 0 << "1000000" << true;
    QTest::newRow("empty") << "" << 0 << "1000000" << true;
    QTest::newRow("0") << "0" << 0 << "1000000" << true;
    QTest::newRow("negative") << "-5 kHz" << 0 << "1000000" << true;
    QTest::newRow("nan") << "nan" << 0 << "1000000" << true;
    QTest::newRow("inf") << "inf" << 0 << "1000000" << true;
}

void DemodBwTest::inputSendsRequestThenQuery()
{
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(QString, sent);
    QFETCH(bool, refreshed);

    DemodBw bw;
    confirm(bw, 1e6);
    Recorder recorder(&bw);
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);

    bw.rbwInputSlot(text, static_cast<signed char>(unit));

    // A refused text also leads to a send and a query: the confirmed 1 MHz goes out again instead.
    QCOMPARE(recorder.said, request(sent));
    // The bandwidth in force waits for the instrument.
    QCOMPARE(bw.rbw().toDouble(), 1e6);
    QCOMPARE(shown.count(), refreshed ? 1 : 0);
}

void DemodBwTest::nothingIsSentBeforeTheFirstRequest()
{
    DemodBw bw;
    Recorder recorder(&bw);

    // With nothing requested yet, there is no earlier value to repeat for the refused text and
    // none to step from, so both slots must stay silent.
    bw.rbwInputSlot(QStringLiteral("abc"));
    bw.rbwStepSlot(true);

    QVERIFY(recorder.said.isEmpty());
    QVERIFY(!bw.rbw().isValid());
}

void DemodBwTest::replies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("inForce"); // 0: the reply changes nothing
    QTest::addColumn<bool>("logged");

    QTest::newRow("bare Hz") << "2500000" << 2.5e6 << false;
    QTest::newRow("MHz") << "2.5 MHz" << 2.5e6 << false;
    QTest::newRow("MHZ") << "2.5 MHZ" << 2.5e6 << false;
    QTest::newRow("mhz") << "2.5 mhz" << 2.5e6 << false;
    QTest::newRow("kHz with line end") << " 25\tkHz\r\n" << 25e3 << false;
    QTest::newRow("GHz") << "0.0025 GHz" << 2.5e6 << false;
    QTest::newRow("unit Hz") << "2500000 Hz" << 2.5e6 << false;
    QTest::newRow("dBm") << "2.5 dBm" << 0.0 << true;
    QTest::newRow("0") << "0" << 0.0 << true;
    QTest::newRow("-3 kHz") << "-3 kHz" << 0.0 << true;
    QTest::newRow("nan") << "nan" << 0.0 << true;
    QTest::newRow("inf MHz") << "inf MHz" << 0.0 << true;
    // No decimation of the 30 MHz clock between 10 and 6000 gives these:
    // 1e-300 Hz would make the capture time infinite.
    QTest::newRow("1e-300") << "1e-300" << 0.0 << true;
    QTest::newRow("1e300") << "1e300" << 0.0 << true;
    // The limits are inclusive: 30 MHz / 6000 = 5 kHz and 30 MHz / 10 = 3 MHz are taken, 4.9 kHz
    // and 3.1 MHz are not. Unlike setRbw(), which moves a request to the nearest limit, a reply
    // outside the range is dropped.
    QTest::newRow("below the largest decimation") << "4.9 kHz" << 0.0 << true;
    QTest::newRow("above the smallest decimation") << "3.1 MHz" << 0.0 << true;
    QTest::newRow("largest decimation") << "5 kHz" << 5e3 << false;
    QTest::newRow("smallest decimation") << "3 MHz" << 3e6 << false;
    QTest::newRow("no number") << "abc" << 0.0 << false;
    // A reply needs white space between number and unit; without it the text does not count as a
    // number, and no warning is expected.
    QTest::newRow("number and unit joined") << "2.5MHz" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
}

void DemodBwTest::replies()
{
    QFETCH(QString, reply);
    QFETCH(double, inForce);
    QFETCH(bool, logged);

    DemodBw bw;
    confirm(bw, 1e6);
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);
    QSignalSpy shown(&bw, &SpectrumBase::showSignal);
    // The expectation must be set before the reply is delivered, and the test fails if the warning
    // does not come.
    if (logged)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[DemodBw\\]")));

    bw.onReceived(Content{ifbwQuery, 0, reply});

    const bool applied = inForce != 0;
    QCOMPARE(bw.rbw().toDouble(), applied ? inForce : 1e6);
    QCOMPARE(bw.requestedRbw().toDouble(), applied ? inForce : 1e6);
    QCOMPARE(changed.count(), applied ? 1 : 0);
    // A reply that is applied emits both signals once, unlike setRbw(), which leaves showSignal
    // out: here the editors must pick up the instrument's value.
    QCOMPARE(shown.count(), applied ? 1 : 0);
}

void DemodBwTest::replyWithAnUnknownUnitIsLogged()
{
    DemodBw bw;
    confirm(bw, 1e6);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unknown unit.*2\\.5 dBm")));
    bw.onReceived(Content{ifbwQuery, 0, QStringLiteral("2.5 dBm")});

    // Replies to other codes belong to other groups.
    bw.onReceived(Content{0x1501, 0, QStringLiteral("3000")});
    QCOMPARE(bw.rbw().toDouble(), 1e6);
}

void DemodBwTest::readBackRefusesWhatIsNoBandwidth_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("unreadable reply") << QVariant();
    QTest::newRow("0 Hz") << QVariant(0.0);
    QTest::newRow("negative") << QVariant(-2e6);
    QTest::newRow("NaN") << QVariant(demodbwNotANumber);
}

void DemodBwTest::readBackRefusesWhatIsNoBandwidth()
{
    QFETCH(QVariant, value);

    DemodBw bw;
    confirm(bw, 1e6);
    QSignalSpy changed(&bw, &DemodBw::rbwChanged);
    // Here even the invalid variant must be warned about, while the unreadable texts in
    // replies_data() expect no warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[DemodBw\\]")));

    // The synchronisation's read-back goes through the base's virtual.
    static_cast<BaseBW &>(bw).setRbwShown(value, true);

    QCOMPARE(bw.rbw().toDouble(), 1e6);
    QCOMPARE(bw.requestedRbw().toDouble(), 1e6);
    QCOMPARE(changed.count(), 0);
}

void DemodBwTest::bundleHoldsTheGroupsAndTheCaptureTime()
{
    DemodBw bw;
    DemodSweep sweep;
    ModulationData data;
    QVERIFY(!data.captureTime().isValid());
    // An unset time reads as 0.0, so only isValid() tells it from a real zero.
    QCOMPARE(data.captureTime().toDouble(), 0.0);

    data.setDemodBw(&bw);
    data.setDemodSweep(&sweep);
    data.setCaptureTime(TimeVariant(2.048, TimeVariant::Ms));

    QCOMPARE(data.demodBw(), &bw);
    // setDemodBw() also fills the general bandwidth pointer with the same object, so code that
    // knows only BaseBW works on this group.
    QCOMPARE(data.bandwidth, static_cast<BaseBW *>(&bw));
    QCOMPARE(data.demodSweep(), &sweep);
    // The mode has no general sweep group.
    QCOMPARE(data.sweep, nullptr);
    QCOMPARE(data.captureTime().toDouble(), 2.048e6);
}

// Creates a QCoreApplication only, so the test runs without a display. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(DemodBwTest)
#include "tst_demodbw.moc"
