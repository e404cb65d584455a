#include "analysis/limit/limitmarker.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/measuresuite.h"
#include "application.h"
#include "core/platform/settingsstore.h"
#include "core/style/appstyle.h"
#include "core/style/usercolors.h"
#include "core/widgets/loadingwidget.h"
#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "emi/emifixture.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/sem.h"
#include "model/mode/modebase.h"
#include "model/trace/basetrace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/wholewindowsession.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/plottextchecks.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/shippedstyle.h"
#include "support/simulatorsession.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/floating/floatingwindowform.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/display/popup/floatingstackedform.h"
#include "ui/display/popup/traceconfigform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/connectdialogform.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/dialogs/filedownloadswidget.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Every page, panel and dialog in both styles: each text the user is meant to
// read stands out from its own ground by a contrast of at least 4.5 to 1, and
// each mark on a plot (traces, limit lines, mask lines) by 3 to 1, the ratios
// by which text and graphics are judged readable. A text is measured from the
// window's pixels where it is drawn: its ground is the commonest colour of the
// text's box, its colour the pixel that stands out most from that ground (the
// cores of the letters). SPECAN_SHOTS_DIR keeps a picture of each page.
namespace {

constexpr double textContrast = 4.5;
constexpr double markContrast = 3.0;

using plottextchecks::commonest;

// The pixel of the box that stands out most from `ground`.
QRgb strongestPixel(const QImage &image, const QRect &box, QRgb ground)
{
    const QRect inside = box.intersected(image.rect());
    QRgb best = ground;
    double strongest = 1.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            const double c = contrastRatio(p, ground);
            if (c > strongest) {
                strongest = c;
                best = p;
            }
        }
    return best;
}

// One text to read: where it is drawn (in the coordinates of its widget) and
// what it says.
struct ShownText
{
    QRect box;
    QString text;
};

QString plainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The box of a push button's text: its contents without the icon.
QRect pushButtonTextBox(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    int left = room.center().x() - textWidth / 2;
    if (!button->icon().isNull())
        left += (button->iconSize().width() + 4) / 2;
    return QRect(left, room.top(), textWidth, room.height()).intersected(room);
}

QRect checkTextBox(const QAbstractButton *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

QList<ShownText> headerTexts(const QHeaderView *header)
{
    QList<ShownText> texts;
    const QAbstractItemModel *model = header->model();
    for (int i = 0; model && i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 8)
            continue;
        const QString text =
            model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const int at = header->sectionViewportPosition(i);
        const QRect box = header->orientation() == Qt::Horizontal
                              ? QRect(at, 0, header->sectionSize(i), header->height())
                              : QRect(0, at, header->width(), header->sectionSize(i));
        texts << ShownText{box.adjusted(3, 3, -3, -3).translated(header->viewport()->pos()), text};
    }
    return texts;
}

QList<ShownText> cellTexts(const QTableView *table)
{
    QList<ShownText> texts;
    const QAbstractItemModel *model = table->model();
    const QRect seen = table->viewport()->rect();
    for (int row = 0; model && row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = table->visualRect(index);
            if (text.trimmed().isEmpty() || !seen.contains(cell) || cell.width() <= 8)
                continue;
            texts << ShownText{cell.adjusted(2, 2, -2, -2).translated(table->viewport()->pos()),
                               text};
        }
    return texts;
}

QList<ShownText> textsOf(const QWidget *widget)
{
    QList<ShownText> texts;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = plainText(label->text()).trimmed();
        if (!text.isEmpty())
            texts << ShownText{label->contentsRect(), text};
    } else if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        if (!push->text().trimmed().isEmpty())
            texts << ShownText{pushButtonTextBox(push), push->text()};
    } else if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        if (!check->text().trimmed().isEmpty())
            texts << ShownText{checkTextBox(check, QStyle::SE_CheckBoxContents), check->text()};
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        if (!radio->text().trimmed().isEmpty())
            texts << ShownText{checkTextBox(radio, QStyle::SE_RadioButtonContents), radio->text()};
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (!button->text().trimmed().isEmpty() && button->icon().isNull())
            texts << ShownText{button->rect().adjusted(3, 3, -3, -3), button->text()};
    } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        if (!combo->currentText().trimmed().isEmpty())
            texts << ShownText{combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo),
                               combo->currentText()};
    } else if (const auto *editor = qobject_cast<const QLineEdit *>(widget)) {
        // A combo box's own editor is its edit field, measured with the box.
        if (!editor->text().trimmed().isEmpty() && editor->echoMode() == QLineEdit::Normal &&
            !qobject_cast<const QComboBox *>(editor->parentWidget())) {
            QStyleOptionFrame option;
            option.initFrom(editor);
            texts << ShownText{
                editor->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor),
                editor->text()};
        }
    } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        if (!group->title().trimmed().isEmpty())
            texts << ShownText{group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                              QStyle::SC_GroupBoxLabel, group),
                               group->title()};
    } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (!tabs->tabText(i).trimmed().isEmpty())
                texts << ShownText{tabs->tabRect(i).adjusted(4, 3, -4, -3), tabs->tabText(i)};
    } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
        texts = headerTexts(header);
    } else if (const auto *table = qobject_cast<const QTableView *>(widget)) {
        texts = cellTexts(table);
    }
    return texts;
}

bool shownToTheUser(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && !widget->visibleRegion().isEmpty();
}

bool insideDock(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QDockWidget *>(w))
            return true;
    return false;
}

// A line for every text inside `root` (itself included) that does not stand
// out from its ground; `image` is the window of `root` as grabbed. With
// `docks` false, what lies in a dock is left to the dock's own walk.
QStringList faintTexts(QWidget *root, const QImage &image, bool docks = true)
{
    QStringList faint;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (const QWidget *widget : qAsConst(widgets)) {
        if (!shownToTheUser(widget) || (!docks && insideDock(widget)))
            continue;
        const QPoint offset = widget->mapTo(widget->window(), QPoint(0, 0));
        for (const ShownText &shown : textsOf(widget)) {
            // Only what lies in sight: a box cut sideways is measured where
            // it shows; one cut at its top or bottom (a row half scrolled
            // out) shows too little of its letters to judge.
            const QRect box = shown.box.intersected(widget->visibleRegion().boundingRect())
                                  .translated(offset)
                                  .intersected(image.rect());
            if (box.width() < 4 || box.height() < shown.box.height() || box.height() < 4)
                continue;
            const QRgb ground = commonest(image, box);
            const QRgb ink = strongestPixel(image, box, ground);
            const double ratio = contrastRatio(ink, ground);
            if (ratio < textContrast)
                faint << QStringLiteral("%1 %2 \"%3\": %4 on %5, %6 to 1")
                             .arg(QString::fromLatin1(widget->metaObject()->className()),
                                  widget->objectName(), shown.text.left(40), QColor(ink).name(),
                                  QColor(ground).name())
                             .arg(ratio, 0, 'f', 2);
        }
    }
    return faint;
}

// A line when the ground a window paints itself (without its children)
// does not carry the style's text colour, which its controls' texts and the
// gaps between them are drawn in. A window that paints nothing opaque of its
// own shows what lies under it and is left out.
QString faintOwnGround(QWidget *window)
{
    QImage own(window->size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    window->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QHash<QRgb, int> counts;
    QRgb ground = 0;
    int most = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QRgb p = own.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            const int n = ++counts[p];
            if (n > most) {
                most = n;
                ground = p;
            }
        }
    if (most == 0)
        return QString();
    const QRgb ink = window->palette().color(QPalette::WindowText).rgb();
    const double ratio = contrastRatio(ink, ground);
    if (ratio >= textContrast)
        return QString();
    return QStringLiteral("its own ground %1 under its texts' %2, %3 to 1")
        .arg(QColor(ground).name(), QColor(ink).name())
        .arg(ratio, 0, 'f', 2);
}

const char *const styleNames[] = {"dark", "light"};

} // namespace

class TestStyleContrast : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageReads_data();
    void everyPageReads();
    void everyDialogReads_data();
    void everyDialogReads();

private:
    CustomMenu *menu() const { return session.menu(); }
    void useStyle(int style);
    QStringList faintMarks(int mode) const;
    // The largest plot the current page shows.
    QWidget *shownPlot() const;

    WholeWindowSession session;
    Application *app = nullptr; // the session's
};

void TestStyleContrast::initTestCase()
{
    // The style sheets the program ships, not whatever lies beside the test.
    const QString failed = session.start(
        [] { setStyleFolder(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style")); });
    app = session.app.get();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // A 1360 x 768 screen, less the task bar.
    app->appWindow()->resize(1360, 748);
    app->appWindow()->show();
}

void TestStyleContrast::cleanupTestCase()
{
    session.finish();
    app = nullptr;
    // The application object went with the session, and its style sheet
    // with it; only the folder setting outlives it.
    setStyleFolder(QString());
}

void TestStyleContrast::useStyle(int style)
{
    if (currentStyle() != style || qApp->styleSheet().isEmpty())
        applyStyle(style);
    QCoreApplication::processEvents();
}

// The marks of the mode's plot against the ground it is painted on: every
// trace (one switched off now may be switched on), the limit lines and the
// emission mask's lines on the analysis plot, the demodulated waveforms.
QWidget *TestStyleContrast::shownPlot() const
{
    QWidget *plot = nullptr;
    for (QWidget *candidate : app->appWindow()->currentPage()->findChildren<QWidget *>())
        if ((qobject_cast<const PlotWidget *>(candidate) ||
             candidate->inherits("ModulationPlotForm")) &&
            shownToTheUser(candidate) && (!plot || candidate->width() > plot->width()))
            plot = candidate;
    return plot;
}

QStringList TestStyleContrast::faintMarks(int mode) const
{
    const QWidget *plot = shownPlot();
    if (!plot)
        return {QStringLiteral("mode %1 shows no plot").arg(mode)};
    const QImage picture = const_cast<QWidget *>(plot)->grab().toImage();
    const QRgb plotGround = commonest(picture, picture.rect());
    QList<QPair<QString, QColor>> marks;
    for (const BaseTrace *trace : app->spectrum()->currentMode()->traces())
        marks << qMakePair(QStringLiteral("trace %1").arg(trace->index()), trace->paintColor());
    if (mode == 0) {
        const MeasureSuite *suite = DisplayHub::analyseMode()->measure();
        for (const LimitMarker *line : suite->limitMeas()->lines())
            marks << qMakePair(QStringLiteral("limit line"), line->color());
        for (int i = 0; i <= SemOffsets::Count; ++i)
            marks << qMakePair(QStringLiteral("mask line %1").arg(i), maskColor(i));
    }
    if (mode == 2)
        for (const DemodMeasure *measure : DisplayHub::demodMode()->measures())
            marks << qMakePair(QStringLiteral("waveform %1").arg(measure->type()),
                               measure->color());
    QStringList faint;
    for (const auto &mark : qAsConst(marks)) {
        // A translucent mark is seen over the ground.
        const QColor c = mark.second;
        const double a = c.alphaF();
        const QRgb seen = qRgb(int(c.red() * a + qRed(plotGround) * (1 - a)),
                               int(c.green() * a + qGreen(plotGround) * (1 - a)),
                               int(c.blue() * a + qBlue(plotGround) * (1 - a)));
        const double ratio = contrastRatio(seen, plotGround);
        if (ratio < markContrast)
            faint << QStringLiteral("%1: %2 on %3, %4 to 1")
                         .arg(mark.first, QColor(seen).name(), QColor(plotGround).name())
                         .arg(ratio, 0, 'f', 2);
    }
    return faint;
}

void TestStyleContrast::everyPageReads_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("modeSlot");
    QTest::addColumn<int>("mode");
    const auto &modes = windowPages;
    for (const auto &mode : modes)
        for (int style : {0, 1})
            QTest::addRow("%s %s", mode.name, styleNames[style]) << style << mode.slot << mode.mode;
}

// Each mode in the dark style and then, without leaving it, in the light
// one: what the page made in one style shows readably in the other.
void TestStyleContrast::everyPageReads()
{
    QFETCH(int, style);
    QFETCH(QString, modeSlot);
    QFETCH(int, mode);

    const QString unreached = session.reachMode(modeSlot, mode);
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
    useStyle(style);

    AppWindow *window = app->appWindow();
    // The plot's labels that only a loaded test standard, a recording or a
    // sweep fill, written for this walk as they would be.
    QList<QLabel *> filled;
    for (const char *name : {"standardLabel", "stateRecordPlayLabel", "stateSweepLabel"})
        for (QLabel *label : window->currentPage()->findChildren<QLabel *>(name))
            if (label->text().isEmpty()) {
                label->setText(QStringLiteral("REC"));
                filled << label;
            }
    QStringList faint;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        if (!dock->widget() || !window->currentPage()->isAncestorOf(dock))
            continue;
        dock->show(); // the result panels too, which open with their measurement
        QCoreApplication::processEvents();
        dock->raise();
        QCoreApplication::processEvents();
        // Texts set since have their layouts still to run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage image = window->grab().toImage();
        for (const QString &line : faintTexts(dock->widget(), image))
            faint << dock->widget()->objectName() + QStringLiteral(": ") + line;
        keepPicture(dock, QStringLiteral("contrast_%1_%2_%3.png")
                              .arg(styleNames[style])
                              .arg(mode)
                              .arg(dock->widget()->objectName()));
    }
    keepPicture(window,
                QStringLiteral("contrast_%1_%2_window.png").arg(styleNames[style]).arg(mode));
    // The title bar and the plot with its labels.
    for (const QString &line : faintTexts(window, window->grab().toImage(), false))
        faint << QStringLiteral("window: ") + line;
    faint << faintMarks(mode);
    // The plot's texts, painted or standing on it as widgets, against the
    // grid lines that cross them.
    if (QWidget *plot = shownPlot()) {
        const QImage picture = plot->grab().toImage();
        for (const QString &line : textsCrossedByFaintLines(
                 picture, TextBoxRecorder::textsOf(plot),
                 plottextchecks::commonest(picture, picture.rect()),
                 PlotWidget::gridColor().rgb()))
            faint << QStringLiteral("plot: ") + line;
    }
    for (QLabel *label : qAsConst(filled))
        label->clear();
    faint.removeDuplicates();
    QVERIFY2(faint.isEmpty(), qPrintable(QLatin1Char('\n') + faint.join(QLatin1Char('\n'))));
}

void TestStyleContrast::everyDialogReads_data()
{
    QTest::addColumn<int>("style");
    for (int style : {0, 1})
        QTest::newRow(styleNames[style]) << style;
}

// The dialogs and pop-ups, each made as the user opens them.
void TestStyleContrast::everyDialogReads()
{
    QFETCH(int, style);
    useStyle(style);

    ExpandableWindow devices;
    ConnectDialogForm connection;
    FileDownloadsWidget downloads;
    LoadingWidget loading;
    TraceConfigForm traceSettings;
    FloatingStackedForm floating;
    FloatingWindowForm floatingFrame;
    InputKeyBoardWidget keypad;
    keypad.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const QList<QPair<QString, QWidget *>> dialogs = {
        {QStringLiteral("devices"), &devices},
        {QStringLiteral("connection"), &connection},
        {QStringLiteral("downloads"), &downloads},
        {QStringLiteral("loading"), &loading},
        {QStringLiteral("trace settings"), &traceSettings},
        {QStringLiteral("floating window"), &floating},
        {QStringLiteral("floating window's buttons"), &floatingFrame},
        {QStringLiteral("keypad"), &keypad},
        {QStringLiteral("about"), menu()->aboutDialog()}};
    QStringList faint;
    for (const auto &dialog : dialogs) {
        QWidget *window = dialog.second;
        QVERIFY2(window, qPrintable(dialog.first));
        window->show();
        // The connection dialog's network page with its complaints, as a
        // wrong entry shows them.
        if (auto *next = window->findChild<QPushButton *>(QStringLiteral("nextBtn")))
            next->click();
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->property("complaint").toBool())
                label->show();
        QVERIFY2(QTest::qWaitForWindowExposed(window, 30000),
                 qPrintable(dialog.first + QStringLiteral(" never exposed")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage image = window->grab().toImage();
        for (const QString &line : faintTexts(window, image))
            faint << dialog.first + QStringLiteral(": ") + line;
        const QString ground = faintOwnGround(window);
        if (!ground.isEmpty())
            faint << dialog.first + QStringLiteral(": ") + ground;
        keepPicture(
            window,
            QStringLiteral("contrast_dialog_%1_%2.png").arg(styleNames[style], dialog.first));
        window->hide();
    }
    QVERIFY2(faint.isEmpty(), qPrintable(QLatin1Char('\n') + faint.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestStyleContrast)

#include "tst_stylecontrast.moc"
