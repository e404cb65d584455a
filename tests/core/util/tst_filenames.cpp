/*
 * Pins which names isPlainFileName accepts as a bare file name: no folder part, no drive and no
 * tab or line-breaking character, with one data row for each case.
 */
#include "core/util/filenames.h"

#include <QtTest>

// Names given by a user or an instrument stay inside the folder they are meant for.
class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "sweep 1.db" << true;
        QTest::newRow("unicode") << QStringLiteral("测量.prj") << true;
        // A dot in front is fine; the names made of just one or two dots are refused, since they
        // mean folders.
        QTest::newRow("leading dot") << ".hidden" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent folder") << "../x.prj" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\x.prj" << false;
        // There is no slash here, but on Windows the colon makes it a path relative to drive C.
        QTest::newRow("drive") << "C:x.prj" << false;
        QTest::newRow("line break") << "a\nb" << false;
        QTest::newRow("carriage return") << "a\rb" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line separator") << QString("a") + QChar(QChar::LineSeparator) << false;
    }
    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
