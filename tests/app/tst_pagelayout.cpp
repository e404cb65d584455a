#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/style/appstyle.h"
#include "core/values/amptvariant.h"
#include "emi/emifixture.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emiteststandard.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "recording/sweepplayback.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/wholewindowsession.h"
#include "support/desktopdisplay.h"
#include "support/editorroom.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedcatalogue.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <iterator>
#include <memory>

// Each mode's page at the two window sizes a laptop gives it, in both looks
// and in the languages of the longest and the widest texts: no text of a
// label, button, table header or table cell is cut or wrapped, no panel is
// pushed out of sight at the window's left edge, and the peak table shows
// enough rows to read. Measured on an X display with the desktop's fonts;
// SPECAN_SHOTS_DIR keeps a picture of each page.
namespace {

// Where a text does not fit: the widget, its text and the widths.
QString notFitting(const QWidget *widget, const QString &what, const QString &text, int needed,
                   int available)
{
    return QStringLiteral("%1 %2 %3 \"%4\": needs %5 px, has %6")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), what,
             text)
        .arg(needed)
        .arg(available);
}

// A label's or a button's text against the room inside its frame.
QString ownTextCut(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
            return QString();
        int needed = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(line));
        const int room =
            label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        return needed > room ? notFitting(widget, QStringLiteral("text"), text, needed, room)
                             : QString();
    }
    if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        const QString text = push->text();
        if (text.isEmpty())
            return QString();
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        const int room =
            push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        const int needed = push->fontMetrics().horizontalAdvance(text);
        return needed > room ? notFitting(widget, QStringLiteral("text"), text, needed, room)
                             : QString();
    }
    // A value cut at either end reads as another value: ".000000 ms".
    if (const auto *editor = qobject_cast<const QLineEdit *>(widget)) {
        // A read-only folder path reads whole in its tooltip.
        if (editor->isReadOnly() && editor->toolTip() == editor->text())
            return QString();
        const int needed = editorNeededWidth(editor);
        return needed > editor->width()
                   ? notFitting(widget, QStringLiteral("value"), editor->text(), needed,
                                editor->width())
                   : QString();
    }
    return QString();
}

// Whether the cell's tooltip gives its text whole: a file's name without
// its extension, where the column leaves it too little room.
bool tipGivesWhole(const QTableView *table, const QModelIndex &index, const QString &text)
{
    QToolTip::hideText();
    const QPoint at = table->visualRect(index).center();
    QHelpEvent tip(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(table->viewport(), &tip);
    const QString shown = QToolTip::text();
    return tip.isAccepted() && QToolTip::isVisible() && !shown.isEmpty() && text.startsWith(shown);
}

// Every column title against its section, and every cell of the rows in
// sight against its column: a narrower one elides the text or wraps it,
// which only a tooltip with the whole text makes good.
QStringList tableTextsCut(const QTableView *table)
{
    QStringList cut;
    const QAbstractItemModel *model = table->model();
    const QHeaderView *header = table->horizontalHeader();
    if (!model)
        return cut;
    const int viewportWidth = table->viewport()->width();
    // QTableView hides its measure of a column's cells; the view's own is public.
    const QAbstractItemView *view = table;
    int neededWidth = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            neededWidth += qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column));
    // A table that scrolls sideways shows the columns out of sight on
    // demand, if it must: the user should not have to scroll to a column
    // that would fit ("S" for the size of a file).
    const bool scrolls = table->horizontalScrollBar()->isVisible();
    if (scrolls && neededWidth <= viewportWidth)
        cut << QStringLiteral("%1 %2 scrolls sideways, its columns need %3 px of %4")
                   .arg(QString::fromLatin1(table->metaObject()->className()), table->objectName())
                   .arg(neededWidth)
                   .arg(viewportWidth);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int x = table->columnViewportPosition(column);
        const bool partly = x < 0 || x + table->columnWidth(column) > viewportWidth + 1;
        if (x >= viewportWidth || (scrolls && partly))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        const int titleRoom = qMin(header->sectionSize(column), viewportWidth - x);
        if (header->isVisible() && !title.isEmpty() && header->sectionSizeHint(column) > titleRoom)
            cut << notFitting(table, QStringLiteral("title"), title,
                              header->sectionSizeHint(column), titleRoom);
        if (partly)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int y = table->rowViewportPosition(row);
            if (table->isRowHidden(row) || y < 0 || y >= table->viewport()->height())
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // The cell's width on one line, as the table would draw it.
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.font = table->font();
            option.fontMetrics = table->fontMetrics();
            option.decorationSize = table->iconSize();
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.rect = QRect(0, 0, table->columnWidth(column), table->rowHeight(row));
            const int needed = table->itemDelegate(index)->sizeHint(option, index).width();
            if (needed > table->columnWidth(column) && !tipGivesWhole(table, index, text))
                cut << notFitting(table, QStringLiteral("row %1 cell").arg(row), text, needed,
                                  table->columnWidth(column));
        }
    }
    return cut;
}

// A widget whose left part lies beyond its parent's left edge: a panel too
// narrow for its content pushes it there. A scroll area's content may sit
// there while it is scrolled.
QString pushedOutLeft(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow() || widget->x() >= 0)
        return QString();
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
        if (area->viewport() == parent)
            return QString();
    return QStringLiteral("%1 %2 lies at x = %3 in %4 %5")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
        .arg(widget->x())
        .arg(QString::fromLatin1(parent->metaObject()->className()), parent->objectName());
}

// The part of the widget inside every ancestor up to its window, in its own
// coordinates. Not its visible region: that also leaves out what its own
// opaque children cover, which is shown all the same.
QRect shownByAncestors(const QWidget *widget)
{
    QRect shown = widget->rect();
    QPoint offset;
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// A text widget, or a panel, cut at an edge by a parent too small for it
// that cannot scroll it into sight.
QString clipped(const QWidget *widget, bool panel)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    if (text.isEmpty() && !panel)
        return QString();
    const QRect shown = shownByAncestors(widget);
    const bool narrower = shown.width() < widget->width();
    const bool lower = shown.height() < widget->height();
    if (!narrower && !lower)
        return QString();
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w))
            if ((narrower && area->horizontalScrollBar()->isVisible()) ||
                (lower && area->verticalScrollBar()->isVisible()))
                return QString();
    return QStringLiteral("%1 %2 \"%3\": %4x%5 of %6x%7 px shown")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(shown.width())
        .arg(shown.height())
        .arg(widget->width())
        .arg(widget->height());
}

// A label's text that starts at its panel's left edge, with no room
// between the window's border and its first letter.
QString touchesLeftEdge(const QWidget *widget, const QWidget *panel)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label || label->text().isEmpty() || !(label->alignment() & Qt::AlignLeft))
        return QString();
    constexpr int leastRoom = 3;
    const int textLeft = label->mapTo(panel, label->contentsRect().topLeft()).x() +
                         label->margin() + qMax(0, label->indent());
    if (textLeft >= leastRoom)
        return QString();
    return QStringLiteral("%1 %2 \"%3\" starts %4 px from the panel's left edge")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             label->text())
        .arg(textLeft);
}

// A text widget partly under a tab bar it does not belong to: the dock
// tabs of a page too low for its docks lie over their lowest lines.
QString underTabBar(const QWidget *widget, const QList<QTabBar *> &tabBars)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    if (text.isEmpty())
        return QString();
    const QWidget *window = widget->window();
    const QRect shown = shownByAncestors(widget).translated(widget->mapTo(window, QPoint()));
    for (const QTabBar *bar : tabBars) {
        if (!bar->isVisible() || bar->window() != window || bar->isAncestorOf(widget))
            continue;
        const QRect barArea(bar->mapTo(window, QPoint()), bar->size());
        const QRect common = shown.intersected(barArea);
        if (!common.isEmpty())
            return QStringLiteral("%1 %2 \"%3\": %4 of its %5 px height under a tab bar")
                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                     text)
                .arg(common.height())
                .arg(widget->height());
    }
    return QString();
}

// Tables whose every column reads whole without scrolling sideways: the
// recording files' name, time and size side by side in the narrow left dock.
const char *const wholeWidthTables[] = {"pFileTableView"};

QString scrollsSideways(const QTableView *table)
{
    for (const char *name : wholeWidthTables)
        if (table->objectName() == QLatin1String(name) && table->horizontalScrollBar()->isVisible())
            return QStringLiteral("%1 scrolls sideways: %2 px of columns in %3 px")
                .arg(table->objectName())
                .arg(table->horizontalHeader()->length())
                .arg(table->viewport()->width());
    return QString();
}

QStringList cutInside(QWidget *root)
{
    QStringList cut;
    cut << clipped(root, true);
    const QList<QTabBar *> tabBars = root->window()->findChildren<QTabBar *>();
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        cut << ownTextCut(widget) << pushedOutLeft(widget) << clipped(widget, false)
            << underTabBar(widget, tabBars);
        if (const auto *table = qobject_cast<const QTableView *>(widget))
            cut << tableTextsCut(table) << scrollsSideways(table);
    }
    cut.removeAll(QString());
    return cut;
}

// Panels side by side in one window that lie over each other: one too wide
// for the room the page leaves it covers its neighbour, which then shows a
// sliver of itself.
QStringList overlappingPanels(const QList<QDockWidget *> &docks)
{
    QStringList overlaps;
    for (int i = 0; i < docks.size(); ++i) {
        const QDockWidget *one = docks.at(i);
        for (int j = i + 1; j < docks.size(); ++j) {
            const QDockWidget *other = docks.at(j);
            if (one->parentWidget() != other->parentWidget() || !one->isVisible() ||
                !other->isVisible() || one->visibleRegion().isEmpty() ||
                other->visibleRegion().isEmpty())
                continue;
            const QRect common = one->geometry().intersected(other->geometry());
            if (!common.isEmpty())
                overlaps << QStringLiteral("%1 and %2 overlap by %3x%4 px")
                                .arg(one->widget()->objectName(), other->widget()->objectName())
                                .arg(common.width())
                                .arg(common.height());
        }
    }
    return overlaps;
}

// Recordings as the recorder names them (prefix, date and time, a number for
// a second one in the same second), of sizes in each unit the table shows
// and with the most digits each has.
const struct
{
    const char *name;
    qint64 bytes;
} recordingFiles[] = {{"RECORD_20261218_235959.db", 1023 * 1024},
                      {"RECORD_20261218_235959_9.db", 1023ll * 1024 * 1024},
                      {"RECORD_20261130_080808.db", 999ll * 1024 * 1024 * 1024}};

// The least rows a result table shows without scrolling.
constexpr int readableRows = 5;

const struct
{
    const char *slot;
    const char *name;
} pageLanguages[] = {{"englishSlot", "en_US"},
                     {"germanSlot", "de_DE"},
                     {"japaneseSlot", "ja_JP"},
                     {"chineseSlot", "zh_CN"}};

// A paint device that keeps every text painted on it, whoever paints it: a
// widget's own paintEvent (plot labels, overlay readouts, meter names) as
// well as the style's labels and buttons. Everything else is dropped.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        texts << item.text();
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        placed << qMakePair(item.text(), state->transform().mapRect(box));
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    // Each text with where it was painted, in the device's pixels.
    QList<QPair<QString, QRectF>> placed;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QSize &size) : size(size) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    QStringList texts() const { return engine.texts; }
    QList<QPair<QString, QRectF>> placed() const { return engine.placed; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size;
    mutable TextRecordingEngine engine;
};

const QRegularExpression chineseCharacters(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));

// Signals at the band's ends and across it, at levels a search finds, with
// the longest frequency texts the list shows.
const double signalFrequencies[] = {150e3, 1.234567e6, 29.999e6, 88.5e6, 300e6, 999.999999e6};

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageFits_data();
    void everyPageFits();
    void noChineseLeft_data();
    void noChineseLeft();

private:
    CustomMenu *menu() const { return session.menu(); }
    // Empty once in the mode (the EMI page with its signal list filled), else why not.
    QString reachMode(const QString &slot, int mode);
    void fillSignalList();
    // Empty once the file table lists the recordings, else why not.
    QString fillRecordingList();

    DesktopDisplay display;
    WholeWindowSession session;
    Application *app = nullptr; // the session's
    QTemporaryDir recordings;
    bool recordingsListed = false;
};

void TestPageLayout::initTestCase()
{
    if (!display.unusableReason().isEmpty())
        QSKIP(qPrintable(display.unusableReason()));
    const QString failed = session.start();
    app = session.app.get();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    app->appWindow()->show();
}

void TestPageLayout::cleanupTestCase()
{
    session.finish();
    app = nullptr;
}

QString TestPageLayout::reachMode(const QString &slot, int mode)
{
    const bool arriving = app->spectrum()->currentSystemMode() != mode;
    const QString unreached = session.reachMode(slot, mode);
    if (unreached.isEmpty() && arriving && mode == 3)
        fillSignalList();
    if (unreached.isEmpty() && mode == 0 && !recordingsListed) {
        recordingsListed = true;
        return fillRecordingList();
    }
    return unreached;
}

// The playback folder with recordings in it, the file table listing them.
QString TestPageLayout::fillRecordingList()
{
    auto *mode = qobject_cast<AnalyseMode *>(app->spectrum()->analyseMode());
    auto *player = mode ? qobject_cast<SweepPlayback *>(mode->sweepPlayback()) : nullptr;
    if (!player || !recordings.isValid())
        return QStringLiteral("no player or no folder for the recordings");
    for (const auto &recording : recordingFiles) {
        QFile file(recordings.filePath(QLatin1String(recording.name)));
        // Sparse: the size is all the table reads of a file.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(recording.bytes))
            return QStringLiteral("no recording file ") + file.fileName();
    }
    player->setPlaybackFolder(recordings.path());
    const auto *table = app->appWindow()->findChild<QTableView *>(QStringLiteral("pFileTableView"));
    const int expected = int(std::size(recordingFiles));
    if (!table || table->model()->rowCount() != expected)
        return QStringLiteral("the file table does not list the %1 recordings").arg(expected);
    return QString();
}

// The signal list as a search leaves it, with the example standard's lines.
void TestPageLayout::fillSignalList()
{
    auto *mode = qobject_cast<EMIMode *>(app->spectrum()->currentMode());
    if (!mode)
        return;
    EMIMeasure *measure = mode->emiMeasure();
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    if (!standard)
        return;
    measure->setStandard(standard);
    // Its segments in the CISPR table, as a project loaded shows them.
    if (!standard->segmentLists().isEmpty())
        emit measure->scanConfig()->updateTable(standard->segmentLists().first());
    const QVector<LimitMarker *> lines = measure->emiLimit()->lines();
    int trace = 0;
    for (double hz : signalFrequencies) {
        EMIPeakSignal signal(mode->spectrumData());
        signal.setFrequency(hz);
        signal.traceNumber = 1 + trace++ % 3;
        signal.setLimit(lines);
        const double peak = signal.limitLevel().toDouble() - 12.345;
        signal.measured = {{0, true}, {1, true}, {2, true}};
        signal.setLevel(EmiDetector::Peak, AmptVariant(peak, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::QPeak, AmptVariant(peak - 4, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::Average, AmptVariant(peak - 9, AmptVariant::Dbm));
        measure->searchConfig()->addSignal(signal);
    }
    emit measure->showSignal();
}

void TestPageLayout::everyPageFits_data()
{
    QTest::addColumn<QString>("modeSlot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("languageSlot");
    QTest::addColumn<QString>("language");
    const auto &modes = windowPages;
    const QSize sizes[] = {{1360, 768}, {1024, 768}};
    const char *looks[] = {"dark", "light"};
    for (const auto &mode : modes)
        for (const QSize &size : sizes)
            for (int look = 0; look < 2; ++look)
                for (const auto &language : pageLanguages)
                    QTest::addRow("%s %dx%d %s %s", mode.name, size.width(), size.height(),
                                  looks[look], language.name)
                        << mode.slot << mode.mode << size << look << language.slot << language.name;
}

void TestPageLayout::everyPageFits()
{
    QFETCH(QString, modeSlot);
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(int, look);
    QFETCH(QString, languageSlot);
    QFETCH(QString, language);

    const QString unreached = reachMode(modeSlot, mode);
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
    if (currentStyle() != look)
        applyStyle(look);
    QVERIFY(QMetaObject::invokeMethod(menu(), qPrintable(languageSlot)));
    AppWindow *window = app->appWindow();
    window->showNormal();
    window->resize(size);
    QCoreApplication::processEvents();

    QStringList cut;
    QWidget *page = window->currentPage();
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        if (!dock->widget() || !page->isAncestorOf(dock))
            continue;
        dock->show(); // the result panels too, which open with their measurement
        QCoreApplication::processEvents();
        dock->raise();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget *panel = dock->widget();
        QStringList lines = cutInside(panel);
        for (const QWidget *widget : panel->findChildren<QWidget *>())
            if (widget->isVisible() && !widget->visibleRegion().isEmpty())
                lines << touchesLeftEdge(widget, panel);
        // A panel taller than its dock, scrolled to its end: its last lines
        // stand above the dock's tab bar.
        const QList<QAbstractScrollArea *> areas = panel->findChildren<QAbstractScrollArea *>();
        QList<QAbstractScrollArea *> scrolled;
        for (QAbstractScrollArea *area : areas)
            if (area->isVisible() && !qobject_cast<QAbstractItemView *>(area) &&
                area->verticalScrollBar()->maximum() > 0) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                scrolled << area;
            }
        if (!scrolled.isEmpty()) {
            QCoreApplication::processEvents();
            const QList<QTabBar *> tabBars = window->findChildren<QTabBar *>();
            for (const QWidget *widget : panel->findChildren<QWidget *>())
                if (widget->isVisible() && !widget->visibleRegion().isEmpty())
                    lines << underTabBar(widget, tabBars);
            keepPicture(window, QStringLiteral("page_%1_%2x%3_%4_%5_%6_end.png")
                                    .arg(mode)
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(look)
                                    .arg(language, panel->objectName()));
            for (QAbstractScrollArea *area : qAsConst(scrolled))
                area->verticalScrollBar()->setValue(0);
        }
        lines.removeAll(QString());
        for (const QString &line : qAsConst(lines))
            cut << panel->objectName() + QStringLiteral(": ") + line;
        keepPicture(dock, QStringLiteral("page_%1_%2x%3_%4_%5_%6.png")
                              .arg(mode)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(look)
                              .arg(language, panel->objectName()));
    }
    QList<QDockWidget *> pageDocks;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        if (dock->widget() && page->isAncestorOf(dock))
            pageDocks << dock;
    cut << overlappingPanels(pageDocks);
    // The pages' own panels, outside the docks (the plots' frames).
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QDockWidget *>(child) && child->isVisible())
            for (const QString &line : cutInside(child))
                cut << QStringLiteral("page: ") + line;

    // A list of choices opens wide enough for its longest entry.
    if (auto *sequence = page->findChild<QComboBox *>(QStringLiteral("measSequenceBox"))) {
        sequence->showPopup();
        QAbstractItemView *list = sequence->view();
        QVERIFY2(QTest::qWaitForWindowExposed(list->window(), 30000),
                 "the sequence list never showed");
        // The list as its window shows it: a window narrower than the list
        // cuts the entries' ends off.
        const QRect listShown = shownByAncestors(list->viewport());
        const QRect screen = list->window()->screen()->availableGeometry();
        if (!screen.contains(list->window()->frameGeometry()))
            cut << QStringLiteral("the sequence list opens beyond the screen");
        for (int row = 0; row < sequence->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const int needed = list->sizeHintForIndex(index).width();
            const QRect entry = list->visualRect(index);
            const int shown = qMin(entry.right(), listShown.right()) - entry.left() + 1;
            if (needed > shown)
                cut << notFitting(list, QStringLiteral("entry"), sequence->itemText(row), needed,
                                  shown);
        }
        keepPicture(list->window(), QStringLiteral("page_%1_%2x%3_%4_%5_sequence.png")
                                        .arg(mode)
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(look)
                                        .arg(language));
        sequence->hidePopup();
    }
    if (auto *peaks = page->findChild<QWidget *>(QStringLiteral("PeakTableForm"))) {
        auto *table = peaks->findChild<QTableView *>();
        QVERIFY(table);
        // In front of the result panels that share its place.
        for (QWidget *w = peaks; w; w = w->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(w))
                dock->raise();
        QCoreApplication::processEvents();
        const int rowHeight = table->verticalHeader()->defaultSectionSize();
        // The rows the window shows: the table may reach below its edge.
        const int height = shownByAncestors(table->viewport()).height();
        const int shown = height / qMax(1, rowHeight);
        if (shown < readableRows)
            cut << QStringLiteral("peak table: room for %1 rows of %2 px in %3 px, needs %4")
                       .arg(shown)
                       .arg(rowHeight)
                       .arg(height)
                       .arg(readableRows);
    }
    // A meter's readings stand inside its bar's column, clear of the panel's edges.
    for (EMIMeterForm *meter : page->findChildren<EMIMeterForm *>()) {
        if (!meter->isVisible())
            continue;
        constexpr int edgeRoom = 2;
        TextRecordingDevice device(meter->size());
        meter->render(&device);
        const QRectF inside = QRectF(meter->rect()).adjusted(edgeRoom, 0, -edgeRoom, 0);
        for (const auto &text : device.placed())
            if (!text.first.trimmed().isEmpty() &&
                (text.second.left() < inside.left() || text.second.right() > inside.right()))
                cut << QStringLiteral("meter %1 \"%2\" spans x %3 to %4 of %5 px")
                           .arg(meter->objectName(), text.first)
                           .arg(text.second.left())
                           .arg(text.second.right())
                           .arg(meter->width());
    }
    // The demodulation plot's scale labels stand beside the graticule and
    // the waveform, never over them.
    if (auto *plot = page->findChild<ModulationPlotForm *>()) {
        const QRect area = plot->plotArea();
        for (const QLabel *label : {plot->topLabel(), plot->bottomLabel()}) {
            const QRect text(label->mapTo(plot, label->contentsRect().topLeft()),
                             QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                   label->contentsRect().height()));
            if (label->isVisible() && text.intersects(area))
                cut << QStringLiteral("scale label \"%1\" at (%2, %3, %4 x %5) over the plot "
                                      "from x %6")
                           .arg(label->text())
                           .arg(text.x())
                           .arg(text.y())
                           .arg(text.width())
                           .arg(text.height())
                           .arg(area.left());
        }
    }
    keepPicture(window, QStringLiteral("page_%1_%2x%3_%4_%5_window.png")
                            .arg(mode)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(look)
                            .arg(language));
    cut.removeDuplicates();
    QVERIFY2(
        cut.isEmpty(),
        qPrintable(
            QStringLiteral("%1 at %2x%3:\n").arg(language).arg(size.width()).arg(size.height()) +
            cut.join(QLatin1Char('\n'))));
}

void TestPageLayout::noChineseLeft_data()
{
    QTest::addColumn<QString>("modeSlot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("languageSlot");
    QTest::addColumn<QString>("language");
    const auto &modes = windowPages;
    const struct
    {
        const char *slot;
        const char *name;
    } languages[] = {{"englishSlot", "en_US"}, {"germanSlot", "de_DE"},  {"italianSlot", "it_IT"},
                     {"frenchSlot", "fr_FR"},  {"russianSlot", "ru_RU"}, {"koreanSlot", "kr_KR"},
                     {"spanishSlot", "es_ES"}, {"japaneseSlot", "ja_JP"}};
    for (const auto &mode : modes)
        for (const auto &language : languages)
            QTest::addRow("%s %s", mode.name, language.name)
                << mode.slot << mode.mode << language.slot << language.name;
}

// Every text painted on each panel of a mode's page, the plots' labels and
// readouts among them, is in the language chosen: none holds a Chinese
// character, or, in Japanese, which writes them too, none is a Chinese
// source text of the catalogue.
void TestPageLayout::noChineseLeft()
{
    QFETCH(QString, modeSlot);
    QFETCH(int, mode);
    QFETCH(QString, languageSlot);
    QFETCH(QString, language);

    const QString unreached = reachMode(modeSlot, mode);
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
    QVERIFY(QMetaObject::invokeMethod(menu(), qPrintable(languageSlot)));
    AppWindow *window = app->appWindow();
    window->showNormal();
    window->resize(1360, 768);
    QCoreApplication::processEvents();
    QSet<QString> sources;
    if (language == QLatin1String("ja_JP")) {
        const ShippedCatalogue catalogue = ShippedCatalogue::read(language);
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        for (const ShippedCatalogue::Entry &entry : catalogue.entries)
            if (entry.source.contains(chineseCharacters) && entry.source != entry.translation)
                sources << entry.source;
    }

    QStringList left;
    const auto look = [&](QWidget *widget, const QString &where) {
        TextRecordingDevice device(widget->size());
        widget->render(&device);
        for (const QString &text : device.texts()) {
            const bool chinese =
                sources.isEmpty() ? text.contains(chineseCharacters) : sources.contains(text);
            if (chinese)
                left << where + QStringLiteral(": \"") + text + QLatin1Char('"');
        }
    };
    QWidget *page = window->currentPage();
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        if (!dock->widget() || !page->isAncestorOf(dock))
            continue;
        dock->show();
        dock->raise();
        QCoreApplication::processEvents();
        look(dock, dock->widget()->objectName());
    }
    look(window, QStringLiteral("window"));
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(), qPrintable(language + QStringLiteral(" shows Chinese texts:\n") +
                                        left.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestPageLayout)

#include "tst_pagelayout.moc"
