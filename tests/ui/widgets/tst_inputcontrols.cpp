/*
 * Drives the step keys, their arrows, the folding headers and the combo box with synthetic events,
 * then checks signals, style sheets and painted pixels. The colours belong to the classes and not
 * to single widgets, so they carry over from one test to the next; QtTest runs the slots in the
 * order they are declared, and the first needs them still unset. The open header is likewise
 * shared by all headers, through Button::currentOpen(). Tests that depend on certain colours set
 * them first.
 */
#include "core/style/appstyle.h"
#include "core/style/themecolorregistry.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/combobox.h"
#include "ui/widgets/painterswitchcombox.h"
#include "ui/widgets/painterswitchstep.h"

#include <QtTest>

namespace {

void press(QWidget *target)
{
    // Only a press is sent, with no release, as the widgets act on the press itself.
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

void sendEnterLeave(QWidget *target, QEvent::Type type)
{
    // An enter event carries positions and needs its own class; a leave event is a plain QEvent.
    if (type == QEvent::Enter) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(target->mapToGlobal(QPoint(5, 5))));
        QCoreApplication::sendEvent(target, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(target, &event);
    }
}

// One pixel of the widget as painted.
QColor pixelAt(QWidget &widget, const QPoint &point)
{
    return widget.grab().toImage().pixelColor(point);
}

} // namespace

class TestInputControls : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: the class-wide colours are still the ones of a light start.
    void stepKeyPlainBeforeAnyTheme();
    void darkThemeReachesTheColours();
    void stepKeyStyleOnEnterAndLeave();
    void stepKeyDirection_data();
    void stepKeyDirection();
    void stepArrowDrawn_data();
    void stepArrowDrawn();
    void headerArrowFollowsPress();
    void autoCloseHeaders();
    void headerWithoutAutoCloseClosesNothing();
    void newHeaderForgetsTheOpenOne();
    void setExpandedSkipsAutoClose();
    void comboBoxIgnoresTheWheel();
    void comboBoxReportsItsRow_data();
    void comboBoxReportsItsRow();
};

// Without a theme's colours the key is not painted black (its arrow is black
// too): it keeps the panel's look on enter and leave.
void TestInputControls::stepKeyPlainBeforeAnyTheme()
{
    // Guards the order of the tests: once any test has set the colours, this one has lost its
    // ground.
    QVERIFY(!ButtonStep::hoverColor().isValid());
    ButtonStep key(nullptr, 0);
    key.show();
    // The corner pixel shows the key's ground, clear of the arrow. It is taken before any event,
    // as the look to be kept.
    const QColor panel = pixelAt(key, QPoint(1, 1));
    sendEnterLeave(&key, QEvent::Enter);
    QCOMPARE(key.stepWidget()->styleSheet(), QString());
    sendEnterLeave(&key, QEvent::Leave);
    QCOMPARE(key.stepWidget()->styleSheet(), QString());
    QCOMPARE(pixelAt(key, QPoint(1, 1)), panel);
    QVERIFY(panel != QColor(Qt::black));
}

void TestInputControls::darkThemeReachesTheColours()
{
    // Setters are registered under these strings, so a misspelt or missing name shows up here by
    // itself, before the colours are compared.
    for (const char *name :
         {"ButtonStep::setHoverColor", "ButtonStep::setNormalColor", "PainterSwitchStep::setColor",
          "PainterSwitchCombox::setOnBrushColor", "PainterSwitchCombox::setOffBrushColor",
          "PainterSwitchCombox::setOnPenColor", "PainterSwitchCombox::setOffPenColor"})
        QVERIFY2(ThemeColorRegistry::isRegistered(QLatin1String(name)), name);

    // Applying the dark list must reach the classes through the registered setters; the getters
    // below read back what arrived.
    ThemeColorRegistry::apply(darkStyleColors());
    QCOMPARE(ButtonStep::hoverColor(), QColor(111, 159, 159));
    QCOMPARE(ButtonStep::normalColor(), QColor(45, 52, 57));
    QCOMPARE(PainterSwitchStep::color(), QColor(Qt::white));
    QCOMPARE(PainterSwitchCombox::onBrushColor(), QColor(Qt::white));
    QCOMPARE(PainterSwitchCombox::offBrushColor(), QColor(200, 200, 200));
    QCOMPARE(PainterSwitchCombox::onPenColor(), QColor(200, 200, 200));
    QCOMPARE(PainterSwitchCombox::offPenColor(), QColor(200, 200, 200));
}

void TestInputControls::stepKeyStyleOnEnterAndLeave()
{
    ButtonStep::setHoverColor(QColor(111, 159, 159, 20)); // alpha is not used
    // The colours are set here again, so the test also passes when run alone.
    ButtonStep::setNormalColor(QColor(45, 52, 57));
    PainterSwitchStep::setColor(Qt::white);
    ButtonStep key(nullptr, 0);
    key.show();
    // With this attribute Qt repaints the widget when the pointer enters or leaves.
    QVERIFY(key.testAttribute(Qt::WA_Hover));
    QCOMPARE(key.size(), QSize(24, 24));

    sendEnterLeave(&key, QEvent::Enter);
    QCOMPARE(key.stepWidget()->styleSheet(),
             QStringLiteral("background-color:rgb(111,159,159);"));
    QCOMPARE(pixelAt(key, QPoint(1, 1)), QColor(111, 159, 159));

    sendEnterLeave(&key, QEvent::Leave);
    QCOMPARE(key.stepWidget()->styleSheet(), QStringLiteral("background-color:rgb(45,52,57);"));
    QCOMPARE(pixelAt(key, QPoint(1, 1)), QColor(45, 52, 57));
}

void TestInputControls::stepKeyDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("up");
    QTest::newRow("up") << 0 << true;
    QTest::newRow("down") << 1 << false;
    // Only 0 counts as up; every other value tried reports down.
    QTest::newRow("other") << 2 << false;
}

void TestInputControls::stepKeyDirection()
{
    QFETCH(int, direction);
    QFETCH(bool, up);
    ButtonStep key(nullptr, direction);
    QSignalSpy spy(&key, &ButtonStep::mousePress);
    // The right button is used on purpose: the key does not ask which button was pressed.
    QTest::mousePress(&key, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), up);
}

// Which rows of the step arrow's picture hold arrow pixels.
void TestInputControls::stepArrowDrawn_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("up") << 0 << true;
    QTest::newRow("down") << 1 << true;
    QTest::newRow("down, 3") << 3 << true;
    // Direction 2 draws no arrow, although a key made with it still reports a step down.
    QTest::newRow("none, 2") << 2 << false;
}

void TestInputControls::stepArrowDrawn()
{
    QFETCH(int, direction);
    QFETCH(bool, drawn);
    PainterSwitchStep::setColor(Qt::white);
    PainterSwitchStep arrow(nullptr, direction);
    // Without a system background, and with only DrawChildren asked for below, the black fill
    // stays under the arrow and each bright pixel belongs to the arrow.
    arrow.setAttribute(Qt::WA_NoSystemBackground);
    arrow.resize(24, 24);
    QImage image(arrow.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    arrow.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int white = 0;
    // Both start outside the picture, so the first arrow pixel found sets them.
    int topRow = 24;
    int bottomRow = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 200) {
                ++white;
                topRow = qMin(topRow, y);
                bottomRow = qMax(bottomRow, y);
            }
        }
    }
    QCOMPARE(white > 0, drawn);
    if (drawn) {
        // Up: wide at the bottom; down: wide at the top.
        int topWidth = 0;
        int bottomWidth = 0;
        for (int x = 0; x < image.width(); ++x) {
            // The limit is lower here than in the search above (100 against 200), so the half-lit
            // pixels of smoothed edges count toward the width.
            topWidth += qGray(image.pixel(x, topRow)) > 100;
            bottomWidth += qGray(image.pixel(x, bottomRow)) > 100;
        }
        // Works for both ways at once: direction 0 must be narrower at the top, and the others
        // must not be.
        QCOMPARE(direction == 0, topWidth < bottomWidth);
    }
}

void TestInputControls::headerArrowFollowsPress()
{
    // Declared before the header, so the header is destroyed first and leaves its parent; the
    // panel would otherwise delete an object on the stack.
    QWidget panel;
    auto *content = new QWidget(&panel);
    content->hide();
    Button header(&panel, content, QStringLiteral("频率"), 0);
    QCOMPARE(header.height(), 20);
    QCOMPARE(header.objectName(), QStringLiteral("Button"));
    QCOMPARE(header.text(), QStringLiteral("频率"));
    // Drawn open until the first press, whatever the content shows.
    QVERIFY(header.arrow()->isOpen());

    QSignalSpy pressSpy(&header, &Button::press);
    press(&header);
    // The panel is never shown, so isVisible() would be false for all its children. isHidden()
    // tells the content's own state.
    QVERIFY(!content->isHidden());
    QVERIFY(header.arrow()->isOpen());
    // The press goes by the content and not by the arrow: the first one found the arrow open and
    // the content hidden, and opened it; the second closes both.
    press(&header);
    QVERIFY(content->isHidden());
    QVERIFY(!header.arrow()->isOpen());
    QCOMPARE(pressSpy.count(), 2);
    QCOMPARE(pressSpy.at(0).at(0).toBool(), true);
    QCOMPARE(pressSpy.at(1).at(0).toBool(), false);
}

void TestInputControls::autoCloseHeaders()
{
    QWidget panel;
    auto *contentA = new QWidget(&panel);
    auto *contentB = new QWidget(&panel);
    contentA->hide();
    contentB->hide();
    // The last argument, 1, makes the header close the others; the tests without that pass 0.
    Button a(&panel, contentA, QStringLiteral("A"), 1);
    Button b(&panel, contentB, QStringLiteral("B"), 1);

    QStringList events;
    connect(&a, &Button::press, this, [&](bool is) { events << QStringLiteral("A %1").arg(is); });
    connect(&b, &Button::press, this, [&](bool is) { events << QStringLiteral("B %1").arg(is); });

    press(&a);
    QCOMPARE(Button::currentOpen(), &a);
    press(&b);
    // The pressed header reports first, and only then is the earlier one closed.
    QCOMPARE(events, (QStringList{"A 1", "B 1", "A 0"}));
    QVERIFY(contentA->isHidden());
    QVERIFY(!contentB->isHidden());
    QCOMPARE(Button::currentOpen(), &b);

    // Opening the open one again closes nothing.
    events.clear();
    b.expand(true);
    // The signal is sent even though the content was already open.
    QCOMPARE(events, QStringList{"B 1"});
    QVERIFY(!contentB->isHidden());

    // Closing keeps it current; a later opening of A still closes B.
    b.expand(false);
    QCOMPARE(Button::currentOpen(), &b);
    events.clear();
    a.expand(true);
    // B is closed already but still current, so it is closed again and reports it.
    QCOMPARE(events, (QStringList{"A 1", "B 0"}));
}

void TestInputControls::headerWithoutAutoCloseClosesNothing()
{
    QWidget panel;
    auto *contentA = new QWidget(&panel);
    auto *contentC = new QWidget(&panel);
    Button a(&panel, contentA, QStringLiteral("A"), 1);
    Button c(&panel, contentC, QStringLiteral("C"), 0);
    a.expand(true);
    c.expand(true);
    QVERIFY(!contentA->isHidden());
    QVERIFY(!contentC->isHidden());
    // The second header neither closed the first nor took its place as the open one.
    QCOMPARE(Button::currentOpen(), &a);
}

void TestInputControls::newHeaderForgetsTheOpenOne()
{
    QWidget panel;
    auto *contentA = new QWidget(&panel);
    auto *contentB = new QWidget(&panel);
    Button a(&panel, contentA, QStringLiteral("A"), 1);
    a.expand(true);
    Button b(&panel, contentB, QStringLiteral("B"), 1);
    // Making a header that closes others forgets the open one, so opening B finds nothing to close
    // and both contents stay open.
    QCOMPARE(Button::currentOpen(), nullptr);
    b.expand(true);
    QVERIFY(!contentA->isHidden());
    QVERIFY(!contentB->isHidden());
}

void TestInputControls::setExpandedSkipsAutoClose()
{
    QWidget panel;
    auto *contentA = new QWidget(&panel);
    auto *contentB = new QWidget(&panel);
    Button a(&panel, contentA, QStringLiteral("A"), 1);
    Button b(&panel, contentB, QStringLiteral("B"), 1);
    a.expand(true);
    QSignalSpy pressSpy(&b, &Button::press);
    // Shows the content and reports it like expand(), but leaves other headers and the current one
    // alone.
    b.setExpanded(true);
    QCOMPARE(pressSpy.count(), 1);
    QVERIFY(!contentA->isHidden());
    QCOMPARE(Button::currentOpen(), &a);
    b.setExpanded(false);
    QVERIFY(contentB->isHidden());
    QVERIFY(!b.arrow()->isOpen());
}

void TestInputControls::comboBoxIgnoresTheWheel()
{
    QWidget table;
    ComboBox box(&table);
    box.addItems({"a", "b", "c"});
    box.setCurrentIndex(1);
    // One notch down, which would take a plain QComboBox from row 1 to row 2.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    QCOMPARE(box.currentIndex(), 1);
    // Left unaccepted, the event passes on to the parent, so a table around the box can scroll.
    QVERIFY(!wheel.isAccepted());
}

void TestInputControls::comboBoxReportsItsRow_data()
{
    QTest::addColumn<QVariant>("row");
    QTest::addColumn<int>("reported");
    QTest::newRow("no property") << QVariant() << 0;
    QTest::newRow("row 2") << QVariant(2) << 2;
}

void TestInputControls::comboBoxReportsItsRow()
{
    QFETCH(QVariant, row);
    QFETCH(int, reported);
    ComboBox box;
    box.addItems({"a", "b"});
    // Setting an invalid QVariant removes a dynamic property, so the first case has no row at all
    // and reports 0.
    box.setProperty("row", row);
    QSignalSpy select(&box, &ComboBox::select);
    box.show();
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.first().at(0).toInt(), reported);
    // The press opened the list; it is closed before the box goes out of scope.
    box.hidePopup();
}

QTEST_MAIN(TestInputControls)
#include "tst_inputcontrols.moc"
