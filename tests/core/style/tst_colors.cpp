/*
 * Checks the colour arithmetic of the program: scaling, text and 16-bit forms, the recolouring and
 * inverting of images, and the gradients that turn a level into a colour. The gradient functions
 * take a top, a bottom and a value, and place the value between them with the top at the start of
 * the gradient. The data rows hold colours worked out by hand, so a change to the stops or to the
 * rounding shows up here.
 */
#include "core/style/colorhelpers.h"
#include "core/style/colormaps.h"
#include "core/style/usercolors.h"

#include <QtTest>

class TestColors : public QObject
{
    Q_OBJECT

private slots:
    // The gradient tests pass no stops or colours of their own, so the shared ones are set up
    // before the first test.
    void initTestCase() { installDefaultGradient(); }

    void scaleAndText();
    void rgb565_data();
    void rgb565();
    void recolorKeepsTransparentPixels();
    void invertImage();
    void gradientColorAtBreakpoints_data();
    void gradientColorAtBreakpoints();
    void gradientColorFallback_data();
    void gradientColorFallback();
    void gradientColorShortAlphaList();
    void gradientColor565_data();
    void gradientColor565();
    void hueGradient();
};

void TestColors::scaleAndText()
{
    // Each channel is multiplied, 200 * 0.8 = 160, but alpha is not kept: 10 becomes opaque.
    QCOMPARE(scaleColor(QColor(200, 100, 50, 10), 0.8), QColor(160, 80, 40, 255));
    QCOMPARE(rgbText(Qt::red), QStringLiteral("rgb(255,0,0)"));
    QCOMPARE(rgbText(QColor(60, 60, 60)), QStringLiteral("rgb(60,60,60)"));
    // Only the low byte of a channel counts, so 0x112 becomes 0x12; the result is opaque.
    QCOMPARE(makeRgb(0x112, 0x34, 0x56), QRgb(0xFF123456));
}

void TestColors::rgb565_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("packed");
    QTest::addColumn<QColor>("unpacked");
    QTest::newRow("white") << QColor(Qt::white) << 0xFFFF << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << 0 << QColor(Qt::black);
    QTest::newRow("red") << QColor(255, 0, 0) << 0xF800 << QColor(255, 0, 0);
    // 252 >> 3 is 31, the largest five-bit value, and that unpacks to 255.
    QTest::newRow("red 252 rounds up") << QColor(252, 0, 0) << 0xF800 << QColor(255, 0, 0);
    QTest::newRow("green") << QColor(0, 255, 0) << 0x07E0 << QColor(0, 255, 0);
    // Red and blue keep five bits and green six, so 128 becomes 16 and 32. Unpacked, 16 of 31 is
    // 132 and 32 of 63 is 130: the grey does not come back exactly.
    QTest::newRow("mid grey") << QColor(128, 128, 128) << ((16 << 11) | (32 << 5) | 16)
                              << QColor(132, 130, 132);
}

void TestColors::rgb565()
{
    QFETCH(QColor, colour);
    QFETCH(int, packed);
    QFETCH(QColor, unpacked);
    QCOMPARE(colorToRgb565(colour), packed);
    QCOMPARE(rgb565ToColor(packed), unpacked);
}

void TestColors::recolorKeepsTransparentPixels()
{
    QImage icon(3, 1, QImage::Format_ARGB32);
    icon.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    icon.setPixelColor(1, 0, QColor(0, 0, 0, 128));
    icon.setPixelColor(2, 0, QColor(0, 0, 0, 255));
    const QImage out = recolorImage(icon, QColor(0xDA, 0xDA, 0xDA));
    QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
    // The half transparent pixel comes out opaque, while the one with alpha 0 stays invisible.
    QCOMPARE(out.pixelColor(1, 0), QColor(0xDA, 0xDA, 0xDA));
    QCOMPARE(out.pixelColor(2, 0), QColor(0xDA, 0xDA, 0xDA));
}

void TestColors::invertImage()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, QColor(10, 20, 30));
    ::invertImage(image);
    // The image is changed in place, its format included. Each colour channel becomes 255 minus
    // itself and alpha stays at 255.
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixelColor(0, 0), QColor(245, 235, 225, 255));
}

void TestColors::gradientColorAtBreakpoints_data()
{
    // Levels 100 (top) .. 0 (bottom): t = (100 - value) / 100.
    QTest::addColumn<double>("value");
    QTest::addColumn<QColor>("expected");
    // A segment starts at its own alpha and loses 31 by its end; a value right on a stop still
    // belongs to the segment that ends there. For 60, t = 0.4 is halfway from 0.3 to 0.5: red is
    // half of 255, rounded to 128, and alpha is 150 - 15.
    const QList<int> a = {250, 200, 150, 120, 90, 60};
    QTest::newRow("top: dark red") << 100.0 << QColor(128, 0, 0, a[0]);
    QTest::newRow("end of segment 0: red") << 90.0 << QColor(255, 0, 0, a[0] - 31);
    QTest::newRow("end of segment 1: yellow") << 70.0 << QColor(255, 255, 0, a[1] - 31);
    QTest::newRow("middle of segment 2") << 60.0 << QColor(128, 255, 0, a[2] - 15);
    QTest::newRow("end of segment 2: green") << 50.0 << QColor(0, 255, 0, a[2] - 31);
    QTest::newRow("end of segment 3: cyan") << 30.0 << QColor(0, 255, 255, a[3] - 31);
    QTest::newRow("end of segment 4: blue") << 10.0 << QColor(0, 0, 255, a[4] - 31);
    QTest::newRow("bottom: dark blue") << 0.0 << QColor(0, 0, 128, a[5] - 31);
}

void TestColors::gradientColorAtBreakpoints()
{
    QFETCH(double, value);
    QFETCH(QColor, expected);
    // Has to match the list from which the expected colours are built.
    const QList<int> alphas = {250, 200, 150, 120, 90, 60};
    const QColor c = QColor::fromRgba(gradientColor(Qt::gray, 100, 0, value, alphas));
    QCOMPARE(c, expected);
}

void TestColors::gradientColorFallback_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("value");
    QTest::newRow("above the range") << 255.0 << 1.0 << 256.0;
    QTest::newRow("below the range") << 255.0 << 1.0 << 0.0;
    // The span is 10 - 6 = 4, so even a value inside the range gives the fallback.
    QTest::newRow("range narrower than 5") << 10.0 << 6.0 << 8.0;
}

void TestColors::gradientColorFallback()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(double, value);
    const QColor fallback(1, 2, 3, 4);
    QCOMPARE(gradientColor(fallback, top, bottom, value, {255, 255, 255, 255, 255, 255}),
             fallback.rgba());
}

void TestColors::gradientColorShortAlphaList()
{
    // Segments without an alpha of the caller's count as opaque.
    const QColor c = QColor::fromRgba(gradientColor(Qt::gray, 255, 1, 1, {100}));
    // The value 1 is the bottom, in the last segment, while the one alpha given belongs to the
    // first.
    QCOMPARE(c, QColor(0, 0, 128, 255 - 31));
}

void TestColors::gradientColor565_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Full green is 63 << 5, which is 0x07E0.
    QTest::newRow("half way is still segment 2: green") << 100.0 << 0.0 << 50.0 << 0x07E0;
    QTest::newRow("top: dark red") << 100.0 << 0.0 << 100.0 << colorToRgb565(QColor(128, 0, 0));
    QTest::newRow("bottom: dark blue") << 100.0 << 0.0 << 0.0 << colorToRgb565(QColor(0, 0, 128));
    QTest::newRow("out of range: black") << 100.0 << 0.0 << 101.0 << 0;
    // The caller gives no fallback here: outside the range the result is 0, and too narrow a span
    // gives the gradient's first colour, (128, 0, 0).
    QTest::newRow("narrow range: first colour") << 10.0 << 6.0 << 8.0 << colorToRgb565(Qt::darkRed);
}

void TestColors::gradientColor565()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(::gradientColor565(top, bottom, value), expected);
}

void TestColors::hueGradient()
{
    const QColor top = QColor::fromRgba(hueGradientColor(Qt::gray, 100, 0, 100));
    QCOMPARE(top.hslHue(), 0); // red
    QCOMPARE(top.alpha(), 255);
    const QColor bottom = QColor::fromRgba(hueGradientColor(Qt::gray, 100, 0, 0));
    QCOMPARE(bottom.hslHue(), 240); // blue
    // From top to bottom the hue runs from 0 to 240 while alpha falls from 255 to 100.
    QCOMPARE(bottom.alpha(), 100);
    QCOMPARE(hueGradientColor(Qt::gray, 100, 0, 200), QColor(Qt::gray).rgba());
}

// QColor and QImage work without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
