/*
 * Checks that a detector entry starts switched on with a 5 ms dwell time, that copying leaves its
 * index behind, and that preset() returns it to the detector matching that index.
 */
#include "emi/emimeasdetect.h"

#include <QVector>
#include <QtTest>

class tst_EMIMeasDetect : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void withIndexAndColor();
    void copyLeavesPositionBehind();
    void presetGoesBackToOwnDetector();
};

void tst_EMIMeasDetect::defaults()
{
    const EMIMeasDetect d;
    QVERIFY(!d.color.isValid());
    // The pair holds the on state and the dwell time in nanoseconds: 5e6 is 5 ms.
    QCOMPARE(d.setting(), qMakePair(true, 5e6));
    QCOMPARE(d.type, 0);
    QCOMPARE(d.index, 0);
}

void tst_EMIMeasDetect::withIndexAndColor()
{
    const EMIMeasDetect d(2, Qt::cyan);
    QCOMPARE(d.color, QColor(Qt::cyan));
    QCOMPARE(d.setting(), qMakePair(true, 5e6));
    QCOMPARE(d.type, 2);
    QCOMPARE(d.index, 2);
}

void tst_EMIMeasDetect::copyLeavesPositionBehind()
{
    EMIMeasDetect source(1, Qt::magenta);
    source.on.setOn(false);
    source.dwellTime = TimeVariant(20.0, TimeVariant::Ms);
    source.type = 2;

    const EMIMeasDetect copy(source);
    QCOMPARE(copy.color, QColor(Qt::magenta));
    QCOMPARE(copy.setting(), qMakePair(false, 20e6));
    QCOMPARE(copy.type, 2);
    // The copy takes the source's type but starts at index 0, not 1.
    QCOMPARE(copy.index, 0);

    EMIMeasDetect assigned(2, Qt::yellow);
    assigned = source;
    QCOMPARE(assigned.setting(), qMakePair(false, 20e6));
    QCOMPARE(assigned.color, QColor(Qt::magenta));
    // Assignment keeps the target's own index, so an entry stays in its place.
    QCOMPARE(assigned.index, 2);
}

void tst_EMIMeasDetect::presetGoesBackToOwnDetector()
{
    EMIMeasDetect d(1, Qt::magenta);
    d.on.setOn(false);
    d.dwellTime = TimeVariant(1.0, TimeVariant::S);
    d.type = 0;
    d.preset();
    QCOMPARE(d.setting(), qMakePair(true, 5e6));
    // The type returns to the index, 1, not to 0; the colour is untouched.
    QCOMPARE(d.type, 1);
    QCOMPARE(d.color, QColor(Qt::magenta));
}

QTEST_GUILESS_MAIN(tst_EMIMeasDetect)
#include "tst_emimeasdetect.moc"
