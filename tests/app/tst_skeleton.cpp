/*
 * Proves that a Qt Test program builds, links and runs.
 */
#include <QtTest>

class TestSkeleton : public QObject
{
    Q_OBJECT
private slots:
    void builds() { QVERIFY(true); }
};

QTEST_MAIN(TestSkeleton)
#include "tst_skeleton.moc"
