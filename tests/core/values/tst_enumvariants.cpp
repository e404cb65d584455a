/*
 * Tests small types that pair a number with a name: system modes, traces, detectors, EMI settings
 * and file types. Names are looked up both ways, and a failed lookup gives an empty name or an
 * invalid value. System mode names come from a table that initNames has to fill first, while
 * detector and trace names follow the translator installed at the time of the call. EMI detectors
 * have their own numbering, which is mapped to the general detectors and also read from file names
 * and instrument replies.
 */
#include "core/values/detectvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/emienumvariants.h"
#include "core/values/filetypevariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariant.h"
#include "core/values/sysmodevariant.h"

#include <QTranslator>
#include <QtTest>

namespace {

// Stands in for a loaded language file: translates two names of the QObject context.
class EnglishNames : public QTranslator
{
public:
    // A translator without a loaded file calls itself empty, and installTranslator would then
    // return false and fail the check in namesFollowLanguage.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        if (source == QString::fromUtf8("准峰值"))
            return QStringLiteral("Quasi-peak");
        if (source == QString::fromUtf8("最大保持"))
            return QStringLiteral("Max Hold");
        // A null string tells Qt that there is no translation here, so the source text stays in
        // use.
        return QString();
    }
};

} // namespace

class TestEnumVariants : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared. This one has to stay first, because
    // it checks the table while it is still empty and then fills it for sysModeByName.
    void sysModeNamesNeedInit();
    void sysModeByName_data();
    void sysModeByName();
    void byName_data();
    void byName();
    void detectorNames();
    void namesFollowLanguage();
    void emiFileName_data();
    void emiFileName();
    void emiScpi_data();
    void emiScpi();
    void emiDetectorMap();
    void startName();
    void fileTypes_data();
    void fileTypes();
    void nameFilter();
};

void TestEnumVariants::sysModeNamesNeedInit()
{
    // Runs first: the table is filled only by initNames, at application start.
    QCOMPARE(SysModeVariant(2u).name(), QString());
    QVERIFY(!SysModeVariant().fromString(QStringLiteral("EMI")));
    SysModeVariant::initNames();
    // A second call must not add the names again, so the table still has five entries.
    SysModeVariant::initNames();
    QCOMPARE(SysModeVariant::names().size(), 5);
    QCOMPARE(SysModeVariant(2u).name(), QStringLiteral("Modulation"));
    QCOMPARE(SysModeVariant(9u).name(), QString());
}

void TestEnumVariants::sysModeByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("mode");
    QTest::newRow("EMI") << "EMI" << true << 3;
    // A refused name leaves the mode at 0, which is also Spectrum, so isValid is needed to tell
    // the two apart.
    QTest::newRow("lower case keeps empty") << "emi" << false << 0;
    QTest::newRow("Spectrum") << "Spectrum" << true << 0;
    QTest::newRow("VKD") << "VKD" << true << 4;
    QTest::newRow("unknown") << "Radar" << false << 0;
}

void TestEnumVariants::sysModeByName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(int, mode);
    const SysModeVariant v(name);
    QCOMPARE(v.isValid(), valid);
    QCOMPARE(v.mode(), mode);
}

void TestEnumVariants::byName_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("number");
    QTest::newRow("max hold") << "StateTrace" << QString::fromUtf8("最大保持") << true << 1;
    QTest::newRow("quasi-peak") << "Detect" << QString::fromUtf8("准峰值") << true << 6;
    QTest::newRow("sequence any case") << "Sequence"
                                       << "scan & SEARCH" << true << 3;
    QTest::newRow("sequence meas") << "Sequence"
                                   << "Meas" << true << 5;
    QTest::newRow("signal lower case") << "Signal"
                                       << "marker signal" << true << 2;
    // Case is ignored, but the whole name must match, so a part of one is refused.
    QTest::newRow("signal partial") << "Signal"
                                    << "Marker" << false << 0;
    QTest::newRow("empty") << "Detect"
                           << "" << false << 0;
}

void TestEnumVariants::byName()
{
    QFETCH(QString, cls);
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(int, number);
    // All four types end in the common StringNumVariant, whose validity and number are what is
    // compared. The last branch takes any other class name, Signal among them.
    StringNumVariant v;
    if (cls == "StateTrace")
        v = StateTraceVariant(name);
    else if (cls == "Detect")
        v = DetectVariant(name);
    else if (cls == "Sequence")
        v = EMIMeasSequenceVariant(name);
    else
        v = EMIMeasSignalVariant(name);
    QCOMPARE(v.isValid(), valid);
    QCOMPARE(v.toInt(), number);
}

void TestEnumVariants::detectorNames()
{
    QCOMPARE(DetectVariant(6).name(), QString::fromUtf8("准峰值"));
    QCOMPARE(DetectVariant(9).name(), QString());
    QCOMPARE(DetectVariant::names().size(), 7);
    QCOMPARE(StateTraceVariant(5).name(), QString::fromUtf8("消隐"));
    QCOMPARE(EMIMeasSequenceVariant(2u).name(), QStringLiteral("Scan & Search & Meas"));
    QCOMPARE(EMIMeasSequenceVariant(7u).name(), QString());
    QCOMPARE(EMISignalSortVariant(QStringLiteral("7")).type(), 7);
    // The detector number compares by value whatever its storage.
    QVERIFY(DetectVariant(DetectVariant::QuasiPeak).isEqual(DetectVariant(6)));
}

void TestEnumVariants::namesFollowLanguage()
{
    const DetectVariant quasiPeak(6);
    const StateTraceVariant maxHold(1);
    EnglishNames english;
    QVERIFY(QCoreApplication::installTranslator(&english));
    // A value built before the switch names itself in the new language.
    QCOMPARE(quasiPeak.name(), QStringLiteral("Quasi-peak"));
    QCOMPARE(maxHold.name(), QStringLiteral("Max Hold"));
    // Lookup by name uses the translated names too and ignores case.
    QCOMPARE(StateTraceVariant(QStringLiteral("max hold")).type(), 1);
    // The removal puts the Chinese names back for whatever runs next.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(quasiPeak.name(), QString::fromUtf8("准峰值"));
}

void TestEnumVariants::emiFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("index");
    QTest::newRow("qp inside") << "emi_qp_trace.csv" << true << 1;
    QTest::newRow("PK") << "EMI_PK.CSV" << true << 0;
    QTest::newRow("avg") << "trace_avg.csv" << true << 2;
    QTest::newRow("peak has no PK") << "peak.csv" << false << -1;
    // AVG counts when a file suffix follows, not necessarily at once, which is why avg_pk.csv
    // below still matches.
    QTest::newRow("avg without suffix") << "trace_avg" << false << -1;
    QTest::newRow("empty") << "" << false << -1;
    // Where PK and AVG...suffix start at one place the longer AVG match wins.
    QTest::newRow("avg before pk") << "avg_pk.csv" << true << 2;
    // PK wins although QP stands both before and after it.
    QTest::newRow("pk after qp in one word") << QString::fromUtf8("QP数PKQP.csv") << true << 0;
    QTest::newRow("chinese before suffix") << QString::fromUtf8("辐射_AVG测试.csv") << true << 2;
}

void TestEnumVariants::emiFileName()
{
    QFETCH(QString, fileName);
    QFETCH(bool, ok);
    QFETCH(int, index);
    // 0 is a real detector, so -1 marks a value not yet read; a refused name must end there as
    // well.
    EMIDetectVariant v(-1);
    QCOMPARE(v.fromFileName(fileName), ok);
    QCOMPARE(v.isValidDetector(), ok);
    QCOMPARE(v.type(), index);
}

void TestEnumVariants::emiScpi_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("index");
    QTest::newRow("POSPEAK") << "POSPEAK" << true << 0;
    QTest::newRow("qpeak") << "qpeak" << true << 1;
    QTest::newRow("VAV") << "VAV" << true << 2;
    QTest::newRow("none") << "RMS" << false << -1;
}

void TestEnumVariants::emiScpi()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(int, index);
    EMIDetectVariant v(-1);
    QCOMPARE(v.fromScpi(reply), ok);
    QCOMPARE(v.type(), index);
}

void TestEnumVariants::emiDetectorMap()
{
    // The EMI index and the detector number differ: index 1, quasi-peak, is detector 6, and in the
    // other direction detector 1 gives index 0 and detector 5 gives index 2.
    QCOMPARE(EMIDetectVariant::detectVariant(1).toInt(), 6);
    QVERIFY(!EMIDetectVariant::detectVariant(5).isValid());
    QCOMPARE(EMIDetectVariant::fromDetectVariant(DetectVariant(1)), 0);
    QCOMPARE(EMIDetectVariant::fromDetectVariant(DetectVariant(5)), 2);
    QCOMPARE(EMIDetectVariant::names().value(1), QStringLiteral("QPeak"));
    QCOMPARE(EMIDetectVariant::names().value(3), QString());
}

void TestEnumVariants::startName()
{
    const StartNameVariant v{SwitchVariant(1)};
    QVERIFY(v.toBool());
    QCOMPARE(v.toString(), QString());
    // Calling through the base checks that the empty text does not depend on the static type of
    // the variable.
    const StringNumVariant &base = v;
    QCOMPARE(base.toString(), QString());
    QCOMPARE(ResumeVariant(true).toInt(), 1);
    // className gives the name of the derived class only if that class has its own Q_OBJECT or
    // Q_GADGET; without it the name of a base would appear.
    QCOMPARE(QString(EMIMeasSignalVariant().metaObject()->className()),
             QStringLiteral("EMIMeasSignalVariant"));
}

void TestEnumVariants::fileTypes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");
    QTest::newRow("csv") << "/data/trace.csv" << int(FileTypeVariant::Csv);
    // Suffixes are compared with case, so PNG is not found and gives 0, the same as a name without
    // a point.
    QTest::newRow("upper PNG counts case") << "shot.PNG" << 0;
    QTest::newRow("no point") << "README" << 0;
    QTest::newRow("calkit") << "a.b.calkit" << int(FileTypeVariant::Calkit);
}

void TestEnumVariants::fileTypes()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);
    QCOMPARE(FileTypeVariant::typeOfFile(fileName), type);
    QCOMPARE(FileTypeVariant::extension(2), QStringLiteral(".user"));
    QCOMPARE(FileTypeVariant::extension(20), QString());
}

void TestEnumVariants::nameFilter()
{
    // An entry is a blank, the folder, a slash, a star and the suffix; with an empty folder it
    // starts at the slash.
    QVERIFY(FileTypeVariant::nameFilter(QString()).startsWith(QStringLiteral(" /*.png /*.csv")));
    const QString filter = FileTypeVariant::nameFilter(QStringLiteral("/data"));
    QVERIFY(filter.startsWith(QStringLiteral(" /data/*.png /data/*.csv /data/*.user")));
    QVERIFY(filter.endsWith(QStringLiteral(" /data/*.s2p")));
    // Each entry holds one star, so this counts nine file types.
    QCOMPARE(filter.count(QLatin1Char('*')), 9);
}

QTEST_MAIN(TestEnumVariants)
#include "tst_enumvariants.moc"
