/*
 * Drives a spectrum emission mask object through its public slots and compares the channel fields
 * and offset table it builds with values written out by hand. The expected rows are compact
 * strings that segmentsOf parses into structs, and maskRows checks them offset by offset against a
 * snapshot taken before the build. Where a row says nothing about a field, that field must still
 * hold its snapshot value. The remaining tests cover the switching rules around the tables: when a
 * build runs, what it leaves alone, and when defaults return. Options and total power are set
 * before a standard is switched on, because limits tied to the total power are turned into numbers
 * during the build.
 */
#include "measure/sem.h"
#include "measure/semoptiontexts.h"
#include "support/measurefixture.h"

#include <QSignalSpy>
#include <QtTest>

// The standard emission masks: the five standard switches, the option
// slots and every row of the mask tables as the builders write it.
// Each table row is written out here as the standard gives it, in MHz and
// dB(m): "k start-stop rbwIndex a<start>/<stop> r<start>/<stop>", where a
// limit "P-56" lies 56 dB below the total power at build time.
namespace {

// These strings must match the option lists character by character, since the slots look texts up
// exactly. The position in a list is the class index the slots store: from31 is 2 in both power
// class lists, while index 5 is from6 for FDD but from26 for TDD.
const QString ge43 = QStringLiteral("P \uFF1E\uFF1D 43");
const QString from39 = QStringLiteral("39 \uFF1C\uFF1D P \uFF1C 43");
const QString from31 = QStringLiteral("31 \uFF1C\uFF1D P \uFF1C 39");
const QString below31 = QStringLiteral("P \uFF1C 31");
// An entry for the additional power slot only. The FDD list holds it at index 4, yet the power
// class slot refuses it.
const QString none = QStringLiteral("None");
const QString from6 = QStringLiteral("6 \uFF1C\uFF1D P \uFF1C\uFF1D 20");
const QString below6 = QStringLiteral("P \uFF1C 6");
const QString ge34 = QStringLiteral("P \uFF1E\uFF1D 34");
const QString from26 = QStringLiteral("26 \uFF1C\uFF1D P \uFF1C 34");
const QString below26 = QStringLiteral("P \uFF1C 26");

// The total power the masks are built at: low enough that P - 56 lies
// below the lowest level a slot would accept.
constexpr double totalPower = -30.0;
constexpr double SemmasksMHz = 1e6;

// One pair of levels in dB(m), either the absolute or the relative limits of a segment.
struct ExpectedLimits
{
    // Stays false when the row gives no limits of this kind; maskRows then expects the old levels,
    // so a 0.0 here is not mistaken for an expected level.
    bool written = false;
    double start = 0.0;
    double stop = 0.0;
};

// One parsed table row, with the edges already in Hz.
struct ExpectedSegment
{
    // The -1 means no row at all. It can never equal an offset index, which is how maskRows
    // recognises offsets the table does not name.
    int offset = -1;
    double start = 0.0;
    double stop = 0.0;
    int rbwIndex = 0;
    ExpectedLimits absolute;
    ExpectedLimits relative;
};

double levelOf(const QString &text)
{
    if (text.startsWith(QLatin1Char('P')))
        return totalPower + text.mid(1).toDouble();
    return text.toDouble();
}

// Drops the leading letter and splits at the slash: "a-14/-26" gives -14 and -26, "aP-53/P-65"
// gives -83 and -95. Both halves must be present, as at(1) has no fallback.
ExpectedLimits limitsOf(const QString &token)
{
    const QStringList pair = token.mid(1).split(QLatin1Char('/'));
    // The values follow the member order of ExpectedLimits, so reordering the struct would swap
    // them silently.
    return {true, levelOf(pair.at(0)), levelOf(pair.at(1))};
}

// Parses a whole table. "1 2.7-3.5 13 a-14/-26" becomes offset 1, 2.7e6 to 3.5e6 Hz, RBW index 13,
// absolute limits -14 and -26, and relative limits left unwritten.
QVector<ExpectedSegment> segmentsOf(const QString &table)
{
    QVector<ExpectedSegment> result;
    for (const QString &part : table.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Parts after the first may begin with a blank. Without simplified() the split would yield
        // an empty first token and shift the others by one.
        const QStringList tokens = part.simplified().split(QLatin1Char(' '));
        ExpectedSegment s;
        s.offset = tokens.at(0).toInt();
        // Splitting at the minus sign works because edges are distances from the carrier side and
        // never negative.
        const QStringList edges = tokens.at(1).split(QLatin1Char('-'));
        s.start = edges.at(0).toDouble() * SemmasksMHz;
        s.stop = edges.at(1).toDouble() * SemmasksMHz;
        s.rbwIndex = tokens.at(2).toInt();
        // From the fourth token on come one or two limits, in either order. A token that does not
        // start with "a" is taken as relative.
        for (const QString &limit : tokens.mid(3)) {
            if (limit.startsWith(QLatin1Char('a')))
                s.absolute = limitsOf(limit);
            else
                s.relative = limitsOf(limit);
        }
        result.append(s);
    }
    return result;
}

} // namespace

// Qt Test runs the private slots as tests. It calls init and cleanup around each one, and around
// each data row too, so no row sees the options left by the row before it.
class TestSemMasks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void optionTexts();
    void maskRows_data();
    void maskRows();
    void threeGppChoosesTotalPowerAndFddAbsolute();
    void ieeeMasksKeepTheChannelRbwIndex();
    void baseStationClass1At40Dbm();
    void chipRateChangeRemapsTheTddClass();
    void tddClassOutsideItsChipRateWritesOnlyTheChannel();
    void textsNotInTheirListBuildNothing_data();
    void textsNotInTheirListBuildNothing();
    void ieeeOptionOutsideItsListWritesOnlyTheReference();
    void anotherStandardFirstRestoresTheDefaults();
    void atMostOneStandardIsOn();
    void maskSwitchFollowsTheConfigurationType();
    void switchingSemOffSwitchesTheStandardsOff();
    void presetSwitchesAStandardOff();
    void limitsStayWhenTheTotalPowerMoves();

private:
    // Reads through f, so it may be called only between init and cleanup.
    SEM *sem() const { return f->measure()->sem(); }
    // Goes through the text slot, the same way as typed input. QString::number keeps six
    // significant digits, which is ample for the whole dBm values used here.
    void setTotalPower(double dbm) { sem()->channelTotalPwrInputSlot(QString::number(dbm)); }

    // Declared before f so that f is destroyed first, even if cleanup has not run.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestSemMasks::init()
{
    // The sandbox has to exist before the fixture is built, and cleanup releases the two in the
    // opposite order.
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestSemMasks::cleanup()
{
    f.reset();
    sandbox.reset();
}

// Pins both wording and order of the lists. Order matters because the stored indices are list
// positions: moving an entry would make a slot pick another table row.
void TestSemMasks::optionTexts()
{
    QCOMPARE(SemOptionTexts::fddPowerClasses(),
             QStringList({ge43, from39, from31, below31, none, from6, below6}));
    QCOMPARE(SemOptionTexts::tddPowerClasses(),
             QStringList({ge43, from39, from31, below31, ge34, from26, below26}));
    QCOMPARE(SemOptionTexts::chipRates(), QStringList({"1.28M", "3.84M", "7.68M"}));
    QCOMPARE(SemOptionTexts::ieee80211gModulations(), QStringList({"OFDM", "DSSS/PBCC/CCK"}));
    QCOMPARE(SemOptionTexts::ieee80211nBandwidths(), QStringList({"20M", "40M"}));
    QCOMPARE(SemOptionTexts::ieee80216Bandwidths(), QStringList({"10M", "20M"}));
    // The signs are full-width, the blanks plain ASCII.
    QCOMPARE(below31.at(2).unicode(), ushort(0xFF1C));
    QCOMPARE(below31.at(1).unicode(), ushort(' '));
}

void TestSemMasks::maskRows_data()
{
    // The number given to semConfigTypeSlot: 1 is 3GPP, 2 to 5 are 802.11b, 802.11g, 802.11n and
    // 802.16.
    QTest::addColumn<int>("standard");
    QTest::addColumn<bool>("fdd");
    QTest::addColumn<bool>("bs");
    // An empty text in this and the next two columns makes the body skip that slot, so the default
    // stays.
    QTest::addColumn<QString>("chipRate");
    QTest::addColumn<QString>("powerClass");
    QTest::addColumn<QString>("additional");
    QTest::addColumn<QString>("option");
    // Bandwidth and span are in MHz and are scaled in the body.
    QTest::addColumn<double>("ibw");
    QTest::addColumn<double>("span");
    // One character per offset, 0 to 4 from the left, with 1 for on. The number of ones equals the
    // number of segments in the row.
    QTest::addColumn<QString>("on");
    // In these tables the first segment starts at half the channel span and each later one starts
    // where the previous one stops. With a 5 MHz span, for example, offset 0 starts at 2.5 MHz. A
    // new row can be checked against this.
    QTest::addColumn<QString>("segments");

    // The only table here whose segments carry both absolute and relative limits.
    const QString fddUe = "0 2.5-3.5 13 a-71.1/-71.1 r-35/-50; 1 3.5-7.5 18 a-55.8/-55.8 r-35/-39;"
                          "2 7.5-8.5 18 a-55.8/-55.8 r-39/-49; 3 8.5-12.5 18 a-55.8/-55.8 r-49/-49";
    QTest::newRow("FDD UE") << 1 << true << false << "" << ge43 << ""
                            << "" << 3.84 << 5.0 << "11110" << fddUe;
    // Same table as the row above with a different class: user equipment masks do not depend on
    // the power class.
    QTest::newRow("FDD UE, another class") << 1 << true << false << "" << below31 << ""
                                           << "" << 3.84 << 5.0 << "11110" << fddUe;
    QTest::newRow("FDD BS 0")
        << 1 << true << true << "" << ge43 << ""
        << "" << 3.84 << 5.0 << "11100"
        << "0 2.5-2.7 13 a-14/-14; 1 2.7-3.5 13 a-14/-26; 2 3.5-12.5 18 a-13/-13";
    // Offset 3 is the first limit tied to the total power: P-56 at -30 dBm must come out as -86.
    QTest::newRow("FDD BS 1")
        << 1 << true << true << "" << from39 << ""
        << "" << 3.84 << 5.0 << "11110"
        << "0 2.5-2.7 13 a-14/-14; 1 2.7-3.5 13 a-14/-26; 2 3.5-7.5 18 a-13/-13;"
           "3 7.5-12.5 18 aP-56/P-56";
    // Here the slope is tied to the total power as well: offset 1 runs from -30 - 53 = -83 down to
    // -30 - 65 = -95.
    QTest::newRow("FDD BS 2")
        << 1 << true << true << "" << from31 << ""
        << "" << 3.84 << 5.0 << "11110"
        << "0 2.5-2.7 13 aP-53/P-53; 1 2.7-3.5 13 aP-53/P-65; 2 3.5-7.5 18 aP-52/P-52;"
           "3 7.5-12.5 18 aP-56/P-56";
    // Shared by the three class 3 rows, because the additional power only decides what happens to
    // offset 4.
    const QString bs3 = "0 2.5-2.7 13 a-22/-22; 1 2.7-3.5 13 a-22/-34; 2 3.5-7.5 18 a-25/-25;"
                        "3 7.5-12.5 18 aP-56/P-56";
    QTest::newRow("FDD BS 3, None")
        << 1 << true << true << "" << below31 << none << "" << 3.84 << 5.0 << "11110" << bs3;
    // The plus binds tighter than the stream operator, so the fifth segment is joined to the text
    // before it is added to the row. bs3 ends without a semicolon, hence the leading one here.
    QTest::newRow("FDD BS 3, 6..20") << 1 << true << true << "" << below31 << from6 << "" << 3.84
                                     << 5.0 << "11111" << bs3 + "; 4 12.5-14.5 18 aP-56/P-56";
    QTest::newRow("FDD BS 3, below 6") << 1 << true << true << "" << below31 << below6 << "" << 3.84
                                       << 5.0 << "11111" << bs3 + "; 4 12.5-14.5 18 a-50/-50";

    // The 1.28M chip rate uses class indices 4 to 6, the other two rates 0 to 3.
    QTest::newRow("TDD BS 1.28M 4")
        << 1 << false << true << "1.28M" << ge34 << ""
        << "" << 1.6 << 1.6 << "11100"
        << "0 0.8-1.0 13 a-20/-20; 1 1.0-1.8 13 a-20/-28; 2 1.8-3.5 18 a-13/-13";
    QTest::newRow("TDD BS 1.28M 5")
        << 1 << false << true << "1.28M" << from26 << ""
        << "" << 1.6 << 1.6 << "11100"
        << "0 0.8-1.0 13 aP-54/P-54; 1 1.0-1.8 13 aP-54/P-62; 2 1.8-3.5 18 aP-47/P-47";
    QTest::newRow("TDD BS 1.28M 6")
        << 1 << false << true << "1.28M" << below26 << ""
        << "" << 1.6 << 1.6 << "11100"
        << "0 0.8-1.0 13 a-28/-28; 1 1.0-1.8 13 a-28/-36; 2 1.8-3.5 18 a-21/-21";
    // Same levels as FDD class 0, but the last edge is 12 instead of 12.5 MHz and the bandwidth is
    // 5 instead of 3.84 MHz.
    QTest::newRow("TDD BS 3.84M 0")
        << 1 << false << true << "3.84M" << ge43 << ""
        << "" << 5.0 << 5.0 << "11100"
        << "0 2.5-2.7 13 a-14/-14; 1 2.7-3.5 13 a-14/-26; 2 3.5-12 18 a-13/-13";
    QTest::newRow("TDD BS 3.84M 1")
        << 1 << false << true << "3.84M" << from39 << ""
        << "" << 5.0 << 5.0 << "11110"
        << "0 2.5-2.7 13 a-14/-14; 1 2.7-3.5 13 a-14/-26; 2 3.5-7.5 18 a-13/-13;"
           "3 7.5-12 18 aP-56/P-56";
    QTest::newRow("TDD BS 3.84M 2") << 1 << false << true << "3.84M" << from31 << ""
                                    << "" << 5.0 << 5.0 << "11110"
                                    << "0 2.5-2.7 13 aP-53/P-53; 1 2.7-3.5 13 aP-53/P-65;"
                                       "2 3.5-7.5 18 aP-52/P-52; 3 7.5-12 18 aP-56/P-56";
    // Differs from FDD class 3 in the outer segments: offset 2 is -21 instead of -25, and offset 3
    // is a fixed -25 instead of P-56.
    QTest::newRow("TDD BS 3.84M 3")
        << 1 << false << true << "3.84M" << below31 << ""
        << "" << 5.0 << 5.0 << "11110"
        << "0 2.5-2.7 13 a-22/-22; 1 2.7-3.5 13 a-22/-34; 2 3.5-7.5 18 a-21/-21;"
           "3 7.5-12 18 a-25/-25";
    // The 7.68M levels lie 3 dB below those of the same class at 3.84M, for example -17 against
    // -14 and P-59 against P-56.
    QTest::newRow("TDD BS 7.68M 0")
        << 1 << false << true << "7.68M" << ge43 << ""
        << "" << 10.0 << 10.0 << "11100"
        << "0 5.0-5.2 13 a-17/-17; 1 5.2-6.0 13 a-17/-29; 2 6.0-24.5 18 a-16/-16";
    QTest::newRow("TDD BS 7.68M 1")
        << 1 << false << true << "7.68M" << from39 << ""
        << "" << 10.0 << 10.0 << "11110"
        << "0 5.0-5.2 13 a-17/-17; 1 5.2-6.0 13 a-17/-29; 2 6.0-15.0 18 a-16/-16;"
           "3 15.0-24.5 18 aP-59/P-59";
    QTest::newRow("TDD BS 7.68M 2") << 1 << false << true << "7.68M" << from31 << ""
                                    << "" << 10.0 << 10.0 << "11110"
                                    << "0 5.0-5.2 13 aP-56/P-56; 1 5.2-6.0 13 aP-56/P-68;"
                                       "2 6.0-15.0 18 aP-55/P-55; 3 15.0-24.5 18 aP-59/P-59";
    QTest::newRow("TDD BS 7.68M 3")
        << 1 << false << true << "7.68M" << below31 << ""
        << "" << 10.0 << 10.0 << "11110"
        << "0 5.0-5.2 13 a-25/-25; 1 5.2-6.0 13 a-25/-37; 2 6.0-15.0 18 a-24/-24;"
           "3 15.0-24.5 18 a-28/-28";

    // TDD user equipment rows have relative limits only, so the absolute levels must survive the
    // build. The bandwidth is the chip rate itself, while the base station rows above use the full
    // span.
    QTest::newRow("TDD UE 1.28M")
        << 1 << false << false << "1.28M"
        << ""
        << ""
        << "" << 1.28 << 1.6 << "11100"
        << "0 0.8-1.8 13 r-35/-49; 1 1.8-2.4 13 r-49/-59.2; 2 2.4-4.0 18 r-44/-44";
    QTest::newRow("TDD UE 3.84M")
        << 1 << false << false << "3.84M"
        << ""
        << ""
        << "" << 3.84 << 5.0 << "11110"
        << "0 2.5-3.5 13 r-35/-50; 1 3.5-7.5 18 r-35/-39; 2 7.5-8.5 18 r-39/-49;"
           "3 8.5-12.5 18 r-49/-49";
    // This row fills the table completely, so no offset keeps its previous edges.
    QTest::newRow("TDD UE 7.68M")
        << 1 << false << false << "7.68M"
        << ""
        << ""
        << "" << 7.68 << 10.0 << "11111"
        << "0 5-5.75 13 r-38/-46; 1 5.75-7 13 r-46/-53; 2 7-15 18 r-38/-42;"
           "3 15-17 18 r-42/-52; 4 17-25 18 r-53/-53";

    QTest::newRow("802.11b") << 2 << true << true << ""
                             << ""
                             << ""
                             << "" << 22.0 << 22.0 << "11000"
                             << "0 11-22 15 r-30/-30; 1 22-24 15 r-50/-50";
    QTest::newRow("802.11g OFDM") << 3 << true << true << ""
                                  << ""
                                  << ""
                                  << "OFDM" << 18.0 << 18.0 << "11110"
                                  << "0 9-11 15 r0/-20; 1 11-20 15 r-20/-28; 2 20-30 15 r-28/-40;"
                                     "3 30-40 15 r-40/-40";
    // Matches 802.11b except that the second segment ends at 25 instead of 24 MHz.
    QTest::newRow("802.11g DSSS") << 3 << true << true << ""
                                  << ""
                                  << ""
                                  << "DSSS/PBCC/CCK" << 22.0 << 22.0 << "11000"
                                  << "0 11-22 15 r-30/-30; 1 22-25 15 r-50/-50";
    // Same edges as 802.11g OFDM, but the outer level is -45 instead of -40.
    QTest::newRow("802.11n 20M") << 4 << true << true << ""
                                 << ""
                                 << ""
                                 << "20M" << 18.0 << 18.0 << "11110"
                                 << "0 9-11 15 r0/-20; 1 11-20 15 r-20/-28; 2 20-30 15 r-28/-45;"
                                    "3 30-40 15 r-45/-45";
    QTest::newRow("802.11n 40M") << 4 << true << true << ""
                                 << ""
                                 << ""
                                 << "40M" << 38.0 << 38.0 << "11110"
                                 << "0 19-21 15 r0/-20; 1 21-40 15 r-20/-28; 2 40-60 15 r-28/-45;"
                                    "3 60-70 15 r-45/-45";
    QTest::newRow("802.16 10M")
        << 5 << true << true << ""
        << ""
        << ""
        << "10M" << 9.5 << 9.5 << "11110"
        << "0 4.75-5.45 15 r0/-25; 1 5.45-9.75 15 r-25/-32; 2 9.75-14.75 15 r-32/-50;"
           "3 14.75-16.75 15 r-50/-50";
    // Same levels as 10M. The first three edges double, 4.75 to 9.5 for instance, but the last
    // segment stays 2 MHz wide.
    QTest::newRow("802.16 20M")
        << 5 << true << true << ""
        << ""
        << ""
        << "20M" << 19.0 << 19.0 << "11110"
        << "0 9.5-10.9 15 r0/-25; 1 10.9-19.5 15 r-25/-32; 2 19.5-29.5 15 r-32/-50;"
           "3 29.5-31.5 15 r-50/-50";
}

// Sets the options, takes a snapshot, builds the mask once and then checks all offsets. An offset
// the table names must hold the expected values, and any other must equal the snapshot.
void TestSemMasks::maskRows()
{
    QFETCH(int, standard);
    QFETCH(bool, fdd);
    QFETCH(bool, bs);
    QFETCH(QString, chipRate);
    QFETCH(QString, powerClass);
    QFETCH(QString, additional);
    QFETCH(QString, option);
    QFETCH(double, ibw);
    QFETCH(double, span);
    QFETCH(QString, on);
    QFETCH(QString, segments);

    SEM *mask = sem();
    // The options first, with every standard off: nothing is built yet.
    mask->gppDuplexModeSwitchSlot(fdd ? 1 : 0);
    mask->gppTransmissionSwitchSlot(bs);
    if (!chipRate.isEmpty())
        mask->chipRateSwitchSlot(chipRate);
    if (!powerClass.isEmpty())
        mask->gppMaxOutPwrSwitchSlot(powerClass);
    if (!additional.isEmpty())
        mask->fddAddMaxOutPwrSwitchSlot(additional);
    if (standard == SEM::Ieee80211g)
        mask->eight02_11gModPressSlot(option);
    else if (standard == SEM::Ieee80211n)
        mask->eight02_11nCBWPressSlot(option);
    else if (standard == SEM::Ieee80216)
        mask->eight02_16ChPressSlot(option);
    // Has to come before the standard is switched on, since P limits are computed from the power
    // held at that moment.
    setTotalPower(totalPower);
    // A copy by value, so the build below cannot alter it.
    const SemOffsets before = mask->offsets();
    // Offset 0 still at its default start shows that the options alone built nothing; the 802.16
    // 10M mask, for one, would have moved it to 4.75 MHz.
    QCOMPARE(before.startOf(0), 2.5 * SemmasksMHz);

    // The type must be chosen first, because the mask switch acts on whichever type is current.
    mask->semConfigTypeSlot(standard);
    mask->semMaskSwitchSlot(true);

    QCOMPARE(mask->channelIBW().toDouble(), ibw * SemmasksMHz);
    QCOMPARE(mask->channelSpan().toDouble(), span * SemmasksMHz);
    const SemOffsets &after = mask->offsets();
    const QVector<ExpectedSegment> expected = segmentsOf(segments);
    // The on column needs a character for each index reached here.
    for (int k = 0; k < SemOffsets::Count; ++k) {
        // Names the offset in the failure message, as the source line alone would not tell which
        // pass of the loop failed.
        const QByteArray where = QByteArray("offset ") + QByteArray::number(k);
        QVERIFY2(after.on.value(k).isOn() == (on.at(k) == QLatin1Char('1')), where);
        // Starts with offset -1 and is replaced only if the table names k. If a table named k
        // twice, the later row would count.
        ExpectedSegment want;
        for (const ExpectedSegment &s : expected) {
            if (s.offset == k)
                want = s;
        }
        const bool named = want.offset == k;
        QVERIFY2(qFuzzyCompare(after.startOf(k), named ? want.start : before.startOf(k)), where);
        QVERIFY2(qFuzzyCompare(after.stopOf(k), named ? want.stop : before.stopOf(k)), where);
        QVERIFY2(after.rbwIndex.value(k) == (named ? want.rbwIndex : before.rbwIndex.value(k)),
                 where);
        // Compares one level of offset k. In "FDD BS 0" offset 1 has absolute limits only, so its
        // relative levels must equal the snapshot, and offset 3 has none, so all four of its
        // levels must.
        const auto level = [&](const QMap<int, AmptVariant> &map, const QMap<int, AmptVariant> &old,
                               const ExpectedLimits &limits, bool stop) {
            // An exact comparison is right here: a level nobody wrote must be the very same
            // number.
            if (!limits.written)
                return map.value(k).toDouble() == old.value(k).toDouble();
            // The tolerance of qFuzzyCompare scales with the smaller value, so an expected 0, as
            // in "r0/-20", passes only for exactly 0.
            return qFuzzyCompare(map.value(k).toDouble(), stop ? limits.stop : limits.start);
        };
        QVERIFY2(level(after.absStart, before.absStart, want.absolute, false),
                 where + " absolute start");
        QVERIFY2(level(after.absStop, before.absStop, want.absolute, true),
                 where + " absolute stop");
        QVERIFY2(level(after.relStart, before.relStart, want.relative, false),
                 where + " relative start");
        QVERIFY2(level(after.relStop, before.relStop, want.relative, true),
                 where + " relative stop");
        // The RBW auto flags are the table's to leave alone.
        QVERIFY2(after.rbwAuto.value(k).isAuto(), where);
    }
}

// Builds a TDD mask first and then changes the duplex mode with 3GPP still on, which rebuilds the
// mask at once. That separates what any 3GPP build sets from what only FDD sets.
void TestSemMasks::threeGppChoosesTotalPowerAndFddAbsolute()
{
    SEM *mask = sem();
    // These fields are touched before the press so that the checks afterwards show what the build
    // itself does to them.
    mask->channelMeasRefTypeSlot();
    mask->channelTotalPwrInputSlot(QStringLiteral("20"));
    mask->passfailMaskSlot(0);
    mask->gppDuplexModeSwitchSlot(0);
    mask->threeGppPressSlot();
    QVERIFY(mask->channelMeasRefType().isOn());
    QVERIFY(mask->channelTotalPwrAuto().isAuto());
    // TDD leaves the pass/fail mask type as it was; FDD makes it absolute.
    QVERIFY(!mask->passfailMask().isOn());
    // Created after the first build, so only the signals of the duplex change are counted.
    QSignalSpy duplex(mask, &SEM::showDuplex);
    QSignalSpy offsets(mask, &SEM::showOffset);
    mask->gppDuplexModeSwitchSlot(1);
    QVERIFY(mask->passfailMask().isOn());
    QCOMPARE(duplex.count(), 1);
    QVERIFY(offsets.count() >= 1);
}

// An 802.11n build writes 100 kHz as the RBW value but leaves the index at 13, so value and index
// disagree until the next step.
void TestSemMasks::ieeeMasksKeepTheChannelRbwIndex()
{
    SEM *mask = sem();
    QCOMPARE(mask->channelRbwIndex(), 13);
    mask->eight02_11nPressSlot();
    QVERIFY(mask->ieee80211nState().isOn());
    // The opposite of the 3GPP build, which turns this reference type on.
    QVERIFY(!mask->channelMeasRefType().isOn());
    QVERIFY(mask->channelPsdAuto().isAuto());
    QVERIFY(!mask->passfailMask().isOn());
    QCOMPARE(mask->channelRbw().toDouble(), 100e3);
    QCOMPARE(mask->channelRbwIndex(), 13);
    QVERIFY(mask->channelRbwAuto().isAuto());
    // A step moves from the index held before the mask: 30 kHz up to 50 kHz.
    mask->channelRbwStepSlot(true);
    QCOMPARE(mask->channelRbw().toDouble(), 50e3);
}

// Works out one power dependent limit by hand: class 1 has P-56 at offset 3, so 40 dBm gives 40 -
// 56 = -16.
void TestSemMasks::baseStationClass1At40Dbm()
{
    SEM *mask = sem();
    // The class is taken from this text and not derived from the total power; maskRows builds
    // every class at -30 dBm.
    mask->gppMaxOutPwrSwitchSlot(from39);
    setTotalPower(40);
    mask->threeGppPressSlot();
    // absStart and absStop report the selected offset, so offset 3 has to be selected before they
    // are read.
    mask->selectOffsetSlot(3);
    QCOMPARE(mask->absStart().toDouble(), -16.0);
    QCOMPARE(mask->absStop().toDouble(), -16.0);
    QVERIFY(mask->absStopAuto().isAuto());
}

// A chip rate change while TDD is on must also replace the class, because 1.28M and the faster
// rates have no class in common. Index 2 at 3.84M becomes 4 at 1.28M.
void TestSemMasks::chipRateChangeRemapsTheTddClass()
{
    SEM *mask = sem();
    mask->gppDuplexModeSwitchSlot(0);
    mask->chipRateSwitchSlot(QStringLiteral("3.84M"));
    mask->gppMaxOutPwrSwitchSlot(from31);
    QCOMPARE(mask->tddMaxOutPwr(), 2);
    mask->threeGppPressSlot();
    QCOMPARE(mask->offsets().startOf(0), 2.5 * SemmasksMHz);

    mask->chipRateSwitchSlot(QStringLiteral("1.28M"));
    QCOMPARE(mask->chipRate(), 0);
    QCOMPARE(mask->tddMaxOutPwr(), 4);
    // The "P ＞＝ 34" row.
    QCOMPARE(mask->channelSpan().toDouble(), 1.6 * SemmasksMHz);
    QCOMPARE(mask->offsets().startOf(0), 0.8 * SemmasksMHz);
    QCOMPARE(mask->offsets().absStart.value(0).toDouble(), -20.0);

    // Going back to a faster rate gives class 0, not the earlier 2. The 24.5 MHz edge proves that
    // row was built, since classes 1 to 3 end offset 2 at 15 MHz.
    mask->chipRateSwitchSlot(QStringLiteral("7.68M"));
    QCOMPARE(mask->tddMaxOutPwr(), 0);
    QCOMPARE(mask->offsets().stopOf(2), 24.5 * SemmasksMHz);
}

// Class and chip rate can be set to a pair that has no table row. The index is still stored, but
// the offsets must stay untouched.
void TestSemMasks::tddClassOutsideItsChipRateWritesOnlyTheChannel()
{
    SEM *mask = sem();
    mask->gppDuplexModeSwitchSlot(0);
    mask->chipRateSwitchSlot(QStringLiteral("3.84M"));
    mask->threeGppPressSlot();
    mask->selectOffsetSlot(2);
    // A marker level: no fixed absolute limit in the tables is -44, while the class 0 row would
    // put -13 at this offset.
    mask->absStartInputSlot(QStringLiteral("-44"));
    // A class of the 1.28M chip rate while at 3.84M: the channel only.
    mask->gppMaxOutPwrSwitchSlot(from26);
    QCOMPARE(mask->tddMaxOutPwr(), 5);
    QCOMPARE(mask->channelIBW().toDouble(), 5 * SemmasksMHz);
    QCOMPARE(mask->absStart().toDouble(), -44.0);
}

// The slot column picks the call to make: 0 for the power class, 1 for the additional power, 2 for
// the chip rate.
void TestSemMasks::textsNotInTheirListBuildNothing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // Lookups are exact, so an ASCII sign, a lower case letter or an extra blank is enough for a
    // text to be refused.
    QTest::newRow("power class, ASCII signs") << 0 << QStringLiteral("P < 31");
    QTest::newRow("FDD power class from the additional entries") << 0 << none;
    QTest::newRow("additional power") << 1 << QStringLiteral("none");
    QTest::newRow("chip rate") << 2 << QStringLiteral("3.84 M");
}

// A refused text sets the stored index to -1 and stops there: no build runs, no showDuplex is sent
// and the marker level of -44 survives.
void TestSemMasks::textsNotInTheirListBuildNothing()
{
    QFETCH(int, slot);
    QFETCH(QString, text);
    SEM *mask = sem();
    mask->threeGppPressSlot();
    mask->absStartInputSlot(QStringLiteral("-44"));
    // Attached after the press, whose own signals must not be counted.
    QSignalSpy duplex(mask, &SEM::showDuplex);
    if (slot == 0) {
        mask->gppMaxOutPwrSwitchSlot(text);
        QCOMPARE(mask->gppMaxOutPwr(), -1);
    } else if (slot == 1) {
        mask->fddAddMaxOutPwrSwitchSlot(text);
        QCOMPARE(mask->fddAddMaxOutPwr(), -1);
    } else {
        mask->chipRateSwitchSlot(text);
        QCOMPARE(mask->chipRate(), -1);
    }
    QCOMPARE(duplex.count(), 0);
    QCOMPARE(mask->absStart().toDouble(), -44.0);

    // A later build with the class at -1 writes the channel but no row.
    if (slot == 0) {
        mask->gppTransmissionSwitchSlot(true);
        QCOMPARE(mask->channelIBW().toDouble(), 3.84 * SemmasksMHz);
        QCOMPARE(mask->absStart().toDouble(), -44.0);
    }
}

// With the modulation index at -1 the standard still switches on and sets the reference and
// pass/fail types, but finds no row, so channel and offsets keep their defaults.
void TestSemMasks::ieeeOptionOutsideItsListWritesOnlyTheReference()
{
    SEM *mask = sem();
    mask->eight02_11gModPressSlot(QStringLiteral("ofdm"));
    QCOMPARE(mask->ieee80211gMod(), -1);
    mask->eight02_11gPressSlot();
    QVERIFY(mask->ieee80211gState().isOn());
    QVERIFY(!mask->channelMeasRefType().isOn());
    QVERIFY(!mask->passfailMask().isOn());
    QCOMPARE(mask->channelIBW().toDouble(), 3 * SemmasksMHz);
    QCOMPARE(mask->offsets().startOf(0), 2.5 * SemmasksMHz);
    // With the standard already on, a valid option builds the mask without another press.
    mask->eight02_11gModPressSlot(QStringLiteral("OFDM"));
    QCOMPARE(mask->channelIBW().toDouble(), 18 * SemmasksMHz);
}

// Switching from one standard to another must not mix their tables. Offset 4 shows this best,
// because the 802.11g mask has no segment for it and would leave an old value in place.
void TestSemMasks::anotherStandardFirstRestoresTheDefaults()
{
    SEM *mask = sem();
    // TDD UE at 7.68M is the one mask that writes offset 4.
    mask->gppDuplexModeSwitchSlot(0);
    mask->gppTransmissionSwitchSlot(false);
    mask->chipRateSwitchSlot(QStringLiteral("7.68M"));
    mask->threeGppPressSlot();
    // Makes sure offset 4 has really moved, otherwise finding the default of 12.5 MHz later would
    // prove nothing.
    QCOMPARE(mask->offsets().startOf(4), 17 * SemmasksMHz);

    QSignalSpy config(mask, &SEM::showConfig);
    mask->eight02_11gPressSlot();
    QVERIFY(!mask->threeGppState().isOn());
    QVERIFY(mask->ieee80211gState().isOn());
    // The defaults came back before the 802.11g mask was loaded.
    QVERIFY(mask->duplexMode().isOn());
    // Was 2, for 7.68M, so the 3GPP options are reset along with the offsets.
    QCOMPARE(mask->chipRate(), 0);
    QCOMPARE(mask->offsets().startOf(4), 12.5 * SemmasksMHz);
    QVERIFY(!mask->offsets().on.value(4).isOn());
    QCOMPARE(mask->channelSpan().toDouble(), 18 * SemmasksMHz);
    QCOMPARE(config.count(), 2);

    // A second press on the same standard switches it off and brings the defaults back, including
    // offset 4 being on.
    mask->eight02_11gPressSlot();
    QVERIFY(!mask->ieee80211gState().isOn());
    QCOMPARE(mask->channelSpan().toDouble(), 5 * SemmasksMHz);
    QCOMPARE(mask->offsets().startOf(0), 2.5 * SemmasksMHz);
    QVERIFY(mask->offsets().on.value(4).isOn());
}

// Presses the five switches one after another without switching any off in between, so each press
// has to clear the one before it.
void TestSemMasks::atMostOneStandardIsOn()
{
    SEM *mask = sem();
    // The order here must match the presses below, as the two lists are compared by index.
    const auto states = [mask] {
        return QVector<bool>{mask->threeGppState().isOn(), mask->ieee80211bState().isOn(),
                             mask->ieee80211gState().isOn(), mask->ieee80211nState().isOn(),
                             mask->ieee80216State().isOn()};
    };
    const QVector<void (SEM::*)()> presses = {
        &SEM::threeGppPressSlot, &SEM::eight02_11bPressSlot, &SEM::eight02_11gPressSlot,
        &SEM::eight02_11nPressSlot, &SEM::eight02_16PressSlot};
    for (int i = 0; i < presses.size(); ++i) {
        (mask->*presses.at(i))();
        QVector<bool> want(presses.size(), false);
        want[i] = true;
        QCOMPARE(states(), want);
    }
    // Switching off a standard that is off does nothing.
    QSignalSpy config(mask, &SEM::showConfig);
    // After the loop only 802.16 is on, so this asks for a state 3GPP already has.
    mask->setThreeGppState(SwitchVariant(0));
    QCOMPARE(config.count(), 0);
}

// The mask switch turns on the standard that matches the current type. User offsets and an unknown
// type such as 42 match none, so the switch must leave all five off.
void TestSemMasks::maskSwitchFollowsTheConfigurationType()
{
    SEM *mask = sem();
    mask->semConfigTypeSlot(SEM::UserOffsets);
    mask->semMaskSwitchSlot(true);
    mask->semConfigTypeSlot(42);
    mask->semMaskSwitchSlot(true);
    QVERIFY(!mask->threeGppState().isOn() && !mask->ieee80211bState().isOn() &&
            !mask->ieee80211gState().isOn() && !mask->ieee80211nState().isOn() &&
            !mask->ieee80216State().isOn());
    mask->semConfigTypeSlot(SEM::Ieee80216);
    mask->semMaskSwitchSlot(true);
    QVERIFY(mask->ieee80216State().isOn());
    // 9.5 MHz is the span of the 10M row, so this also shows which bandwidth applies when none has
    // been chosen.
    QCOMPARE(mask->channelSpan().toDouble(), 9.5 * SemmasksMHz);
    mask->semMaskSwitchSlot(false);
    QVERIFY(!mask->ieee80216State().isOn());
    QCOMPARE(mask->channelSpan().toDouble(), 5 * SemmasksMHz);
}

// Turning the whole measurement off must also drop the active standard and restore the 5 MHz
// default span.
void TestSemMasks::switchingSemOffSwitchesTheStandardsOff()
{
    SEM *mask = sem();
    mask->semSwitchSlot(true);
    mask->eight02_11bPressSlot();
    QCOMPARE(mask->channelSpan().toDouble(), 22 * SemmasksMHz);
    mask->semSwitchSlot(false);
    QVERIFY(!mask->ieee80211bState().isOn());
    QCOMPARE(mask->channelSpan().toDouble(), 5 * SemmasksMHz);
}

void TestSemMasks::presetSwitchesAStandardOff()
{
    SEM *mask = sem();
    mask->eight02_11bPressSlot();
    // The standard is on while the measurement itself is off, so a preset that only acted when the
    // measurement is running would miss it.
    QVERIFY(!mask->semState().isOn());
    f->measure()->preset();
    QVERIFY(!mask->ieee80211bState().isOn());
    QCOMPARE(mask->channelSpan().toDouble(), 5 * SemmasksMHz);
}

// Limits tied to the total power are fixed numbers once built. At 35 dBm P-53 gives -18, and that
// stays when the power moves to 20.
void TestSemMasks::limitsStayWhenTheTotalPowerMoves()
{
    SEM *mask = sem();
    mask->gppMaxOutPwrSwitchSlot(from31);
    setTotalPower(35);
    mask->threeGppPressSlot();
    QCOMPARE(mask->offsets().absStart.value(0).toDouble(), -18.0);
    setTotalPower(20);
    QCOMPARE(mask->offsets().absStart.value(0).toDouble(), -18.0);
    // Rebuilt, the mask takes the new total power.
    mask->gppMaxOutPwrSwitchSlot(from31);
    // Giving the same class again is enough to rebuild: 20 - 53 = -33.
    QCOMPARE(mask->offsets().absStart.value(0).toDouble(), -33.0);
}

// The test class is declared in a source file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(TestSemMasks)
#include "tst_semmasks.moc"
