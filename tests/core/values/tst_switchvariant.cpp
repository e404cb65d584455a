/*
 * Checks a family of two-state values: reading words, printing names, construction from text,
 * copying and assignment. Table rows give the class as a string, and make() turns it into an
 * object held through a SwitchVariant pointer, so one test body serves many classes. Parsing runs
 * through that base pointer, while printing first casts back to the concrete class. Those casts
 * rely on the same class string choosing both the object and the cast.
 */
#include "core/values/switchvariant.h"
#include "core/values/switchvariants.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<SwitchVariant>()>;

// Builds a default-constructed object of the named class. The table is filled on the first call
// and kept. Each lambda returns a pointer to its own class, which std::function converts to the
// base pointer.
std::unique_ptr<SwitchVariant> make(const QString &cls)
{
    static const QMap<QString, Factory> factories = {
        {"SwitchVariant", [] { return std::make_unique<SwitchVariant>(); }},
        {"MeasRefTypeVariant", [] { return std::make_unique<MeasRefTypeVariant>(); }},
        {"AbsRelVariant", [] { return std::make_unique<AbsRelVariant>(); }},
        {"DuplexModeVariant", [] { return std::make_unique<DuplexModeVariant>(); }},
        {"TransmissionVariant", [] { return std::make_unique<TransmissionVariant>(); }},
        {"RadiationMeasVariant", [] { return std::make_unique<RadiationMeasVariant>(); }},
        {"IntExtVariant", [] { return std::make_unique<IntExtVariant>(); }},
        {"AutoVariant", [] { return std::make_unique<AutoVariant>(); }},
        {"ScaleTypeVariant", [] { return std::make_unique<ScaleTypeVariant>(); }},
        {"SweepModeVariant", [] { return std::make_unique<SweepModeVariant>(); }},
        {"MinMaxVariant", [] { return std::make_unique<MinMaxVariant>(); }},
        {"SortVariant", [] { return std::make_unique<SortVariant>(); }},
        {"PeakSortVariant", [] { return std::make_unique<PeakSortVariant>(); }},
        {"StartStopVariant", [] { return std::make_unique<StartStopVariant>(); }},
        {"UpLowVariant", [] { return std::make_unique<UpLowVariant>(); }},
        {"TriggerModeVariant", [] { return std::make_unique<TriggerModeVariant>(); }},
    };
    // For a name not in the table, value() returns an empty std::function, and calling that throws
    // std::bad_function_call. A class used in the rows of parse_data or textForms_data therefore
    // needs an entry above.
    return factories.value(cls)();
}

} // namespace

class TestSwitchVariant : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void textForms_data();
    void textForms();
    void constructedFromText_data();
    void constructedFromText();
    void valueSemantics();
};

// In rows that should succeed, "before" is the opposite of "after", so a parser that reports
// success without setting the state is caught. In rows that should fail, both are equal, because a
// refused text must leave the state alone.
void TestSwitchVariant::parse_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("after");
    QTest::newRow("on") << "SwitchVariant"
                        << "on" << 0 << true << 1;
    QTest::newRow("On") << "SwitchVariant"
                        << "On" << 0 << true << 1;
    QTest::newRow("true") << "SwitchVariant"
                          << "true" << 0 << true << 1;
    QTest::newRow("1") << "SwitchVariant"
                       << "1" << 0 << true << 1;
    QTest::newRow("off") << "SwitchVariant"
                         << "off" << 1 << true << 0;
    // The text is not trimmed: a blank in front, or a line end behind as in the next row, makes an
    // otherwise known word fail.
    QTest::newRow("leading blank") << "SwitchVariant"
                                   << " ON" << 0 << false << 0;
    QTest::newRow("line end") << "SwitchVariant"
                              << "ON\n"
                              << 0 << false << 0;
    // Starts in state 1 to show that empty text is refused without switching to off.
    QTest::newRow("empty keeps state") << "SwitchVariant"
                                       << "" << 1 << false << 1;
    // Although 1 is accepted as a word for on, other digits are not read as "non-zero is on".
    QTest::newRow("2 anywhere") << "AutoVariant"
                                << "2" << 1 << false << 1;
    // Both the short and the long word are accepted, in any mix of case tried here; linear is
    // state 1 and logarithmic state 0.
    QTest::newRow("lin") << "ScaleTypeVariant"
                         << "lin" << 0 << true << 1;
    QTest::newRow("Linear") << "ScaleTypeVariant"
                            << "Linear" << 0 << true << 1;
    QTest::newRow("logarithmic") << "ScaleTypeVariant"
                                 << "logarithmic" << 1 << true << 0;
    QTest::newRow("totalpwr") << "MeasRefTypeVariant"
                              << "totalpwr" << 0 << true << 1;
    QTest::newRow("psd") << "MeasRefTypeVariant"
                         << "psd" << 1 << true << 0;
    QTest::newRow("far field") << "RadiationMeasVariant"
                               << "far field" << 0 << true << 1;
    // This class and SortVariant do not fall back to the on/off words in fromString. Their text
    // constructors do accept them, see constructedFromText_data.
    QTest::newRow("radiation refuses ON") << "RadiationMeasVariant"
                                          << "ON" << 0 << false << 0;
    QTest::newRow("sort refuses ON") << "SortVariant"
                                     << "ON" << 0 << false << 0;
    QTest::newRow("desc") << "SortVariant"
                          << "desc" << 0 << true << 1;
    QTest::newRow("external") << "IntExtVariant"
                              << "External" << 1 << true << 0;
    QTest::newRow("int by name") << "IntExtVariant"
                                 << "int" << 0 << true << 1;
    QTest::newRow("man") << "AutoVariant"
                         << "MAN" << 1 << true << 0;
    QTest::newRow("single") << "SweepModeVariant"
                            << "single" << 0 << true << 1;
    QTest::newRow("cont") << "SweepModeVariant"
                          << "CONT" << 1 << true << 0;
    QTest::newRow("max") << "MinMaxVariant"
                         << "Max" << 0 << true << 1;
    QTest::newRow("freq") << "PeakSortVariant"
                          << "freq" << 0 << true << 1;
    // Which word means 1 is fixed per class and cannot be told from word order: stop, UE and
    // RELATIVE are 0, while single, Max and fdd are 1.
    QTest::newRow("stop") << "StartStopVariant"
                          << "stop" << 1 << true << 0;
    QTest::newRow("up") << "UpLowVariant"
                        << "UP" << 0 << true << 1;
    QTest::newRow("neg") << "TriggerModeVariant"
                         << "neg" << 0 << true << 1;
    QTest::newRow("fdd") << "DuplexModeVariant"
                         << "fdd" << 0 << true << 1;
    QTest::newRow("ue") << "TransmissionVariant"
                        << "UE" << 1 << true << 0;
    QTest::newRow("relative") << "AbsRelVariant"
                              << "RELATIVE" << 1 << true << 0;
}

void TestSwitchVariant::parse()
{
    QFETCH(QString, cls);
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(bool, ok);
    QFETCH(int, after);
    auto v = make(cls);
    v->setOn(before);
    QCOMPARE(v->fromString(text), ok);
    // The cast gives both sides the type int, as the column holds the state as a number.
    QCOMPARE(int(v->isOn()), after);
}

void TestSwitchVariant::textForms_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("flagSet");   // state 0, state 1
    QTest::addColumn<QStringList>("flagClear"); // state 0, state 1
    // Stands for a class that has two entries but no text in them. Since QString compares null and
    // empty as equal, the rows using it do not tell the two apart.
    const QStringList none{QString(), QString()};
    QTest::newRow("switch") << "SwitchVariant" << QStringList{"Off", "On"}
                            << QStringList{"Off", "On"} << QStringList{"OFF", "ON"};
    // Prints words only with the flag set; with it clear, both states give empty text.
    QTest::newRow("meas ref") << "MeasRefTypeVariant" << none << QStringList{"PSD", "TotalPwr"}
                              << none;
    QTest::newRow("int ext") << "IntExtVariant" << QStringList{"Ext", "Int"}
                             << QStringList{"Ext", "Int"} << QStringList{"EXT", "INT"};
    // The flag makes no difference here, whereas the switch, sweep and sort rows turn to capitals
    // when it is clear.
    QTest::newRow("auto") << "AutoVariant" << QStringList{"Man", "Auto"}
                          << QStringList{"Man", "Auto"} << QStringList{"Man", "Auto"};
    // With the flag set, the whole word is printed with its short form in capitals; with it clear,
    // only that short form is left. Here names() matches the clear form, while for the switch row
    // it matches the set form.
    QTest::newRow("scale") << "ScaleTypeVariant" << QStringList{"LOG", "LIN"}
                           << QStringList{"LOGarithmic", "LINear"} << QStringList{"LOG", "LIN"};
    QTest::newRow("sweep") << "SweepModeVariant" << QStringList{"Cont", "Single"}
                           << QStringList{"Cont", "Single"} << QStringList{"CONT", "SINGLE"};
    QTest::newRow("sort") << "SortVariant" << none << QStringList{"Asc", "Desc"}
                          << QStringList{"ASC", "DESC"};
    QTest::newRow("peak sort") << "PeakSortVariant" << QStringList{"Ampt", "Freq"}
                               << QStringList{"Ampt", "Freq"} << QStringList{"AMPT", "FREQ"};
}

// Gives each class's toString the same signature, so that the calls fit in one table of function
// pointers. The static_cast is unchecked: v has to be a T in fact, or the behaviour is undefined.
template <typename T> static QString textOf(const SwitchVariant &v, bool flag)
{
    return static_cast<const T &>(v).toString(flag);
}

void TestSwitchVariant::textForms()
{
    QFETCH(QString, cls);
    QFETCH(QStringList, names);
    QFETCH(QStringList, flagSet);
    QFETCH(QStringList, flagClear);
    using TextOf = QString (*)(const SwitchVariant &, bool);
    // Keyed by the same strings as make(), but with fewer classes. A name not listed yields a null
    // function pointer, so a new row in textForms_data needs an entry here too.
    static const QMap<QString, TextOf> texts = {
        {"SwitchVariant", &textOf<SwitchVariant>},
        {"MeasRefTypeVariant", &textOf<MeasRefTypeVariant>},
        {"IntExtVariant", &textOf<IntExtVariant>},
        {"AutoVariant", &textOf<AutoVariant>},
        {"ScaleTypeVariant", &textOf<ScaleTypeVariant>},
        {"SweepModeVariant", &textOf<SweepModeVariant>},
        {"SortVariant", &textOf<SortVariant>},
        {"PeakSortVariant", &textOf<PeakSortVariant>},
    };
    auto v = make(cls);
    QCOMPARE(v->names(), names);
    // Both states are printed from one object, so the second pass also shows that the text follows
    // setOn and is not kept from the first.
    for (int state = 0; state < 2; ++state) {
        v->setOn(state);
        QCOMPARE(texts.value(cls)(*v, true), flagSet.at(state));
        QCOMPARE(texts.value(cls)(*v, false), flagClear.at(state));
    }
}

void TestSwitchVariant::constructedFromText_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");
    // Construction cannot report a failed parse, so empty and unmatched text both simply end in
    // off.
    QTest::newRow("switch empty") << "SwitchVariant"
                                  << "" << false;
    QTest::newRow("switch unmatched") << "SwitchVariant"
                                      << "maybe" << false;
    // The constructor takes "ON" for this class although its fromString refuses the same word in
    // parse_data; SortVariant in the next row behaves alike.
    QTest::newRow("radiation base words") << "RadiationMeasVariant"
                                          << "ON" << true;
    QTest::newRow("sort base words") << "SortVariant"
                                     << "on" << true;
    // Words belonging to the class itself work in the constructor as well, not just the on/off
    // words.
    QTest::newRow("meas ref class word") << "MeasRefTypeVariant"
                                         << "TOTALPWR" << true;
    QTest::newRow("auto class parse") << "AutoVariant"
                                      << "auto" << true;
    QTest::newRow("scale class parse") << "ScaleTypeVariant"
                                       << "LIN" << true;
}

void TestSwitchVariant::constructedFromText()
{
    QFETCH(QString, cls);
    QFETCH(QString, text);
    QFETCH(bool, on);
    std::unique_ptr<SwitchVariant> v;
    // make() only default-constructs, so the text constructors are called here one by one. Any
    // class string without its own branch ends up as ScaleTypeVariant; a new class in the table
    // needs a branch above that.
    if (cls == "SwitchVariant")
        v = std::make_unique<SwitchVariant>(text);
    else if (cls == "RadiationMeasVariant")
        v = std::make_unique<RadiationMeasVariant>(text);
    else if (cls == "SortVariant")
        v = std::make_unique<SortVariant>(text);
    else if (cls == "MeasRefTypeVariant")
        v = std::make_unique<MeasRefTypeVariant>(text);
    else if (cls == "AutoVariant")
        v = std::make_unique<AutoVariant>(text);
    else
        v = std::make_unique<ScaleTypeVariant>(text);
    QCOMPARE(v->isOn(), on);
}

void TestSwitchVariant::valueSemantics()
{
    SwitchVariant on(1);
    on.setObjectName(QStringLiteral("source"));
    MinMaxVariant minMax;
    // Assigning from the base class carries over the state only: minMax stays a MinMaxVariant and
    // therefore prints "Max", not "On".
    minMax = on;
    QVERIFY(minMax.isMax());
    QCOMPARE(minMax.toString(true), QStringLiteral("Max"));
    // Equality holds across different classes when the state agrees.
    QVERIFY(minMax == on);

    const SwitchVariant copy(on);
    QVERIFY(copy.isOn());
    QVERIFY(copy.objectName().isEmpty());

    // Any non-zero number should mean on; 5 stands for the values beyond 1.
    const TriggerModeVariant edge(5);
    QVERIFY(edge.isOn());

    SwitchVariant toggled;
    // One toggle leading to on also shows that a default-constructed switch starts off.
    toggled.toggle();
    QVERIFY(toggled.isOn());
    toggled.setText(QStringLiteral("FALSE"));
    QVERIFY(!toggled.isOn());
    // className() gives the derived name only if the class has its own Q_OBJECT; without it, the
    // name of the nearest base that has one would appear.
    QCOMPARE(QString(AutoVariant().metaObject()->className()), QStringLiteral("AutoVariant"));
    QCOMPARE(QString(AutoVariant().metaObject()->superClass()->className()),
             QStringLiteral("SwitchVariant"));
}

QTEST_MAIN(TestSwitchVariant)
#include "tst_switchvariant.moc"
