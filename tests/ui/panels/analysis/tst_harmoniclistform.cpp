/*
 * Checks a harmonic result table that is filled by row messages from a measurement object. The
 * rows arrive either through that object's signals or by a direct call of the panel's operation
 * method. A row number counts from 1 and lands one lower in the table; a row is taken only if it
 * has four texts and replaces an existing row or follows the last one. The cells and headers are
 * then read back as texts and compared, also across a change of language.
 */
#include "measure/harmonic.h"
#include "ui/panels/analysis/harmoniclistform.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Gives every source text of the panel an English form, as a loaded
// translation would.
class EnglishPanel : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, and the lookup then ends at the
    // source text. That covers other contexts as well as texts of the panel without an entry here,
    // such as dBc.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context) != QLatin1String("HarmonicListForm"))
            return {};
        const QString text = QString::fromUtf8(source);
        if (text == QStringLiteral("谐波"))
            return QStringLiteral("Harmonic");
        if (text == QStringLiteral("频率"))
            return QStringLiteral("Frequency");
        if (text == QStringLiteral("幅度"))
            return QStringLiteral("Amplitude");
        return {};
    }
    // QTranslator reports itself empty while no file is loaded, and installTranslator treats an
    // empty translator as not usable. The texts here live in code, so the answer must be false.
    bool isEmpty() const override { return false; }
};

// One well-formed message, distinct for each order: 3 gives "3", "300.000000 MHz", "-30.00 dBm"
// and "*".
QStringList row(int order)
{
    return {QString::number(order), QStringLiteral("%1.000000 MHz").arg(order * 100),
            QStringLiteral("-%1.00 dBm").arg(order * 10), QStringLiteral("*")};
}

} // namespace

// The harmonic result table places the rows the measurement sends and
// nothing else: four texts a row, rows in order after a clear.
class TestHarmonicListForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutAndHeaders();
    void rowsOneToFiveTwice();
    void ignoredRows_data();
    void ignoredRows();
    void clearEmptiesTheTable();
    void languageChangeKeepsDbc();

private:
    QTableWidget *table() const { return form->findChild<QTableWidget *>("tableWidget"); }
    // Reads all cells of a row; the row must exist and be filled, since each item is used without
    // a check for null.
    QStringList texts(int r) const
    {
        QStringList out;
        for (int c = 0; c < table()->columnCount(); ++c)
            out << table()->item(r, c)->text();
        return out;
    }
    QStringList headers() const
    {
        QStringList out;
        for (int c = 0; c < table()->columnCount(); ++c)
            out << table()->horizontalHeaderItem(c)->text();
        return out;
    }

    // Declared before the form, which is built on a pointer to it, so that it also outlives the
    // form in destruction.
    std::unique_ptr<Harmonic> harmonic;
    std::unique_ptr<HarmonicListForm> form;
};

void TestHarmonicListForm::init()
{
    // Null collaborators are enough here because the tests only emit this object's signals and
    // start no measurement.
    harmonic = std::make_unique<Harmonic>(nullptr, nullptr);
    form = std::make_unique<HarmonicListForm>(harmonic.get());
}

void TestHarmonicListForm::cleanup()
{
    // The form goes first, while the object it was given still exists.
    form.reset();
    harmonic.reset();
}

void TestHarmonicListForm::layoutAndHeaders()
{
    QCOMPARE(form->objectName(), QStringLiteral("HarmonicListForm"));
    QVERIFY(table());
    QCOMPARE(headers(), (QStringList{"谐波", "频率", "幅度", "dBc"}));
    QVERIFY(table()->verticalHeader()->isHidden());
    // The table only displays results, so its cells must not open an editor.
    QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QHeaderView *header = table()->horizontalHeader();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    for (int c = 1; c < 4; ++c)
        QCOMPARE(header->sectionResizeMode(c), QHeaderView::Stretch);
    // There are no rows until the measurement sends some.
    QCOMPARE(table()->rowCount(), 0);
}

void TestHarmonicListForm::rowsOneToFiveTwice()
{
    // A series starts with the clear, as the measurement's signals would bring it; on the fresh
    // table it must do no harm.
    emit harmonic->clearTable();
    for (int n = 1; n <= 5; ++n)
        emit harmonic->updateTable(uchar(n), row(n));
    QCOMPARE(table()->rowCount(), 5);
    // Message n is found at index n - 1, with all four texts centred.
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(texts(n - 1), row(n));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(table()->item(n - 1, c)->textAlignment(), int(Qt::AlignCenter));
    }
    // The second series rewrites the rows in place.
    for (int n = 1; n <= 5; ++n)
        emit harmonic->updateTable(uchar(n), row(n + 1));
    QCOMPARE(table()->rowCount(), 5);
    // The last message was number 5 with the texts of order 6, so index 4 must now show 600.000000
    // MHz and the table must not have grown.
    QCOMPARE(texts(4), row(6));
    // The alignment has to survive the rewriting of a cell.
    QCOMPARE(table()->item(4, 3)->textAlignment(), int(Qt::AlignCenter));
}

void TestHarmonicListForm::ignoredRows_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("datas");
    // Number 3 would be the next free row, so only the missing fourth text can be the reason to
    // refuse it.
    QTest::newRow("three texts, new row") << 3 << QStringList{"3", "300 MHz", "-30 dBm"};
    // The texts differ from row(1), which has "100.000000 MHz", so even a partial write into the
    // existing row would be seen.
    QTest::newRow("three texts, existing row") << 1 << QStringList{"1", "100 MHz", "-10 dBm"};
    QTest::newRow("five texts") << 1 << QStringList{"1", "100 MHz", "-10 dBm", "*", "x"};
    // Number 0 would mean index -1. The texts of order 7 match no row that is present.
    QTest::newRow("row number 0") << 0 << row(7);
    // With two rows in the table only 3 may follow; taking 4 would leave an empty row between.
    QTest::newRow("a row skipped") << 4 << row(4);
}

void TestHarmonicListForm::ignoredRows()
{
    QFETCH(int, number);
    QFETCH(QStringList, datas);
    // Two valid rows come first, so that a refused message has something it could damage or
    // extend.
    form->operation(1, row(1));
    form->operation(2, row(2));
    form->operation(uchar(number), datas);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(texts(0), row(1));
    QCOMPARE(texts(1), row(2));
}

void TestHarmonicListForm::clearEmptiesTheTable()
{
    for (int n = 1; n <= 3; ++n)
        form->operation(uchar(n), row(n));
    // The clear arrives by signal though the rows were placed by direct calls: both ways act on
    // the same table.
    emit harmonic->clearTable();
    QCOMPARE(table()->rowCount(), 0);
    // A shorter series after the clear.
    for (int n = 1; n <= 2; ++n)
        form->operation(uchar(n), row(n));
    // Two rows and not three: nothing of the longer series remains.
    QCOMPARE(table()->rowCount(), 2);
}

void TestHarmonicListForm::languageChangeKeepsDbc()
{
    form->operation(1, row(1));
    EnglishPanel english;
    QCoreApplication::installTranslator(&english);
    QEvent change(QEvent::LanguageChange);
    // The event is sent directly, so the headers can be read at once without running the event
    // loop.
    QCoreApplication::sendEvent(form.get(), &change);
    QCOMPARE(headers(), (QStringList{"Harmonic", "Frequency", "Amplitude", "dBc"}));
    // The cells hold what the measurement sent and must not change with the language.
    QCOMPARE(texts(0), row(1));
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendEvent(form.get(), &change);
    // The source texts return once the translator is gone, which shows that the panel looks them
    // up again at each event.
    QCOMPARE(headers(), (QStringList{"谐波", "频率", "幅度", "dBc"}));
}

QTEST_MAIN(TestHarmonicListForm)
#include "tst_harmoniclistform.moc"
