/*
 * Writes an EMI measurement as an A4 PDF: title, graph, test data and the start of the signal
 * table on the first page, the rest of the table on later ones. write() fixes the page geometry
 * first, then moves the painter's origin before the blocks, which draw relative to it. The graph
 * is painted as an image in the screen plot's coordinates and stretched onto the page. The order
 * of calls matters: drawInfo() leaves infoY for the rule below it, and some methods continue with
 * the font or pen the one before them set.
 */
#include "emi/measurereport.h"

#include "core/style/colorhelpers.h"

#include "analysis/limit/limitmarker.h"
#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"

#include <QDateTime>
#include <QDebug>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString reportTitle = QStringLiteral("EMI Test Report");
// Dots per inch of the page, so the page distances in this code are in 1/300 inch: a line step of
// 50 is about 4 mm.
constexpr int resolutionDpi = 300;
// Where the information block leaves its running line position.
constexpr int infoBlockEnd = 200;
// Room around the plot inside the image for the axis labels and detector names. The boxes of the
// start and stop frequency reach 7 + 50 = 57 below the plot and so fit into it.
constexpr int graphMargin = 80;
constexpr int labelDistance = 30;
// The table's first level column (Peak); each level is followed by its delta.
constexpr int firstLevelColumn = 3;
const QColor overLimitColour(Qt::red);

QPen solidPen(const QColor &colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont arial(int pointSize, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

// A trace as the screen draws it, relative to the plot's top-left corner:
// a level above or below the scale runs along the plot's top or bottom
// edge. Leaving such points out would join the points on either side of
// them with a straight line that was never measured.
QPolygonF tracePolyline(const QVector<QPointF> &points, const QRectF &plot)
{
    QPolygonF shown;
    for (const QPointF &point : points) {
        if (point.x() < plot.left() || point.x() > plot.right() || std::isnan(point.y()))
            continue;
        // The rectangle passed in is w + 1 by h + 1, so height - 1 is h, the plot's bottom edge
        // itself.
        shown << QPointF(point.x() - plot.left(),
                         qBound(0.0, point.y() - plot.top(), plot.height() - 1));
    }
    return shown;
}

// Whether an earlier detector name lies within the distance of y.
bool nearAnother(int y, const QVector<int> &placed, int distance)
{
    for (const int other : placed) {
        if (std::abs(y - other) < distance)
            return true;
    }
    return false;
}

QString detectorLabel(const DetectVariant &detector)
{
    switch (detector.toInt()) {
    case DetectVariant::PositivePeak:
        return QStringLiteral("Peak");
    case DetectVariant::QuasiPeak:
        return QStringLiteral("QPeak");
    case DetectVariant::RmsAverage:
        return QStringLiteral("Avg");
    default:
        // Another detector has no name in the graph. Its empty text still takes a place among the
        // label heights.
        return QString();
    }
}

// A frequency label: "30M", or the number alone when the tag is left out.
QString frequencyLabel(double hz, bool withTag)
{
    const FreqVariant frequency(hz, FreqVariant::Hz);
    const QString number = frequency.toString(false, 0).section(QLatin1Char(' '), 0, 0);
    return withTag ? number + frequency.unitLetter() : number;
}

// "123456789M" becomes "12345678" over "9M". The result needs the rectangle form of drawText(),
// which honours the line break.
QString withBreakAfterEight(const QString &text)
{
    return text.size() > 8 ? text.left(8) + QLatin1Char('\n') + text.mid(8) : text;
}

// The width of the widest line. horizontalAdvance() would measure a text split by
// withBreakAfterEight() as if it were one line.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    return metrics.boundingRect(QRect(), 0, text).width();
}

} // namespace

// The moment is taken once, here, so that every page carries the same date and time. The mode may
// be null: the graph is then left out and the table headings have no unit.
MeasureReport::MeasureReport(EMIMode *mode, QObject *parent) : QObject(parent), m_mode(mode)
{
    const QDateTime now = QDateTime::currentDateTime();
    date = now.toString(QStringLiteral("MM/dd/yyyy"));
    time = now.toString(QStringLiteral("hh:mm:ss"));
}

// Must run before anything is drawn or tableOrigin() and rowHeight() are asked, since they all
// build on these sizes. The graph gets three tenths of the content height, whatever the shape of
// the plot.
void MeasureReport::setPageSize(int width, int height)
{
    pageWidth = width;
    pageHeight = height;
    contentWidth = pageWidth - leftMargin - rightMargin;
    contentHeight = pageHeight - topMargin - bottomMargin;
    graphHeight = int(contentHeight * 0.3);
}

QPoint MeasureReport::tableOrigin(int page) const
{
    if (page <= 1) {
        // The same sum as the position of the last rule in write(), with infoBlockEnd in place of
        // infoY. With four lines drawInfo() ends at 50 + 3 * 50 = 200; if a line is added there,
        // infoBlockEnd must grow with it.
        const int lastRule = topMargin + 20 + graphHeight + infoBlockEnd + 50 + 2 * spacing;
        return QPoint(leftMargin + 20, lastRule + 50);
    }
    return QPoint(leftMargin + 20, topMargin + 50);
}

int MeasureReport::rowHeight() const
{
    // The rows must end above the bottom rule on the first page and on a
    // full later page alike; one height keeps the pages alike.
    const int firstRoom = bottomRuleY() - tableOrigin(1).y() - headerHeight - tableGap;
    const int laterRoom = bottomRuleY() - tableOrigin(2).y() - headerHeight - tableGap;
    const int fitting = std::min(firstRoom / firstPageRows, laterRoom / laterPageRows);
    // At least 1, so that a page too small for its rows still gives a usable height instead of
    // zero or a negative one.
    return std::max(1, std::min(fullRowHeight, fitting));
}

// Returns false without drawing when the painter cannot start on the file. An existing signalList
// is only read, so the same report can be written again.
bool MeasureReport::write(const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(resolutionDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&writer)) {
        qDebug() << "Unable to create a PDF file.";
        return false;
    }
    // Read after the resolution and the paper size are set, because both decide how many dots the
    // writer reports.
    setPageSize(writer.width(), writer.height());
    const int L = leftMargin;
    const int T = topMargin;
    const int footerY = pageHeight - bottomMargin;
    // The transform is reset first, so each origin is counted from the page's corner and not from
    // the block before.
    const auto origin = [&painter](int x, int y) {
        painter.resetTransform();
        painter.translate(x, y);
    };
    const auto furniture = [&](int page) {
        origin(L, T);
        drawPageNumber(painter, page);
        origin(L, footerY);
        drawFooter(painter);
        origin(L, T);
        drawRule(painter);
        origin(L, footerY);
        drawRule(painter);
    };

    furniture(1);
    origin(L, T);
    drawTitle(painter);
    origin(L, T + 10);
    drawGraph(painter);
    origin(L, T + 20 + graphHeight);
    drawRule(painter);
    drawInfo(painter);
    // infoY holds the last text line of drawInfo(), so this rule can only be placed after that
    // call.
    origin(L, T + 20 + graphHeight + infoY + 50 + 2 * spacing);
    drawRule(painter);

    const int n = signalList.size();
    int first = 0;
    int last = firstPageRows;
    for (int page = 1;; ++page) {
        // Rows first to end - 1 go on this page. If the first page held 10 rows and later ones 30,
        // 45 signals would give 0 to 10, 10 to 40 and 40 to 45. A list that just fills a page ends
        // there without an empty page after it, and an empty list still gets the table's headings.
        const int end = n > last ? last : std::max(n, first);
        const QPoint table = tableOrigin(page);
        origin(table.x(), table.y());
        drawTable(painter, first, end);
        if (n <= end)
            break;
        first = end;
        last = end + laterPageRows;
        writer.newPage();
        furniture(page + 1);
    }
    return painter.end();
}

void MeasureReport::drawPageNumber(QPainter &painter, int page)
{
    painter.setFont(arial(9));
    painter.setPen(solidPen(Qt::black, 14));
    painter.drawText(0, -15, QStringLiteral("%1 (%2)").arg(reportTitle).arg(page));
    painter.drawText(contentWidth - 30, -15, QString::number(page));
}

void MeasureReport::drawFooter(QPainter &painter)
{
    painter.setFont(arial(9));
    painter.setPen(solidPen(Qt::black, 14));
    painter.drawText(0, 40, date);
    const int width = painter.fontMetrics().horizontalAdvance(time);
    // The text ends half a right margin before the content's right edge.
    painter.drawText(int(contentWidth - width - rightMargin * 0.5), 40, time);
}

void MeasureReport::drawRule(QPainter &painter)
{
    // Title, information block and table each start from the painter's current font. The rule
    // drawn just before them hands them plain 9 point Arial.
    painter.setFont(arial(9));
    painter.setPen(solidPen(QColor(0, 0, 0), 3));
    painter.drawLine(0, 0, contentWidth, 0);
}

void MeasureReport::drawTitle(QPainter &painter)
{
    const int width = painter.fontMetrics().horizontalAdvance(reportTitle);
    QFont font = painter.font();
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(solidPen(Qt::black, 14));
    painter.drawText(int(contentWidth - contentWidth * 0.5 - width * 0.5), 50, reportTitle);
}

// Writes label and value pairs with the values in one column, 100 dots right of the widest label.
// Labels and values must have the same number of entries, as both are read by the same index.
void MeasureReport::drawInfo(QPainter &painter)
{
    QFont font = painter.font();
    font.setWeight(8);
    painter.setFont(font);
    painter.setPen(solidPen(QColor(0, 0, 0), 3));
    const QStringList labels = {
        QStringLiteral("Test Template:"), QStringLiteral("Measurement Type:"),
        QStringLiteral("Frequency Range:"), QStringLiteral("Graphics Level Range:")};
    const QStringList values = {testTemplate, measurementType, frequencyRange, levelRange};
    int widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, painter.fontMetrics().horizontalAdvance(label));
    infoY = 50;
    for (int i = 0; i < labels.size(); ++i) {
        painter.drawText(20, infoY, labels.at(i));
        painter.drawText(widest + 100, infoY, values.at(i));
        // No step after the last line, so infoY stays on that line and not below it.
        if (i < labels.size() - 1)
            infoY += 50;
    }
}

// Draws the headings and the rows first to end - 1 of signalList. All column widths are settled
// before the first line is drawn, because headings, borders and cells each add them up from the
// left. With no rows only the headings and their borders remain.
void MeasureReport::drawTable(QPainter &painter, int first, int end)
{
    QFont font = painter.font();
    font.setWeight(8);
    painter.setFont(font);
    painter.setPen(QPen(QColor(Qt::black), 1));
    const QStringList labels = {QStringLiteral("No."),
                                QStringLiteral("Mk"),
                                QStringLiteral("Freq"),
                                QStringLiteral("Peak Amptd"),
                                QStringLiteral("Peak LL1\u25B3"),
                                QStringLiteral("QPeak Amptd"),
                                QStringLiteral("QPeak LL1\u25B3"),
                                QStringLiteral("RMSAvg Amptd"),
                                QStringLiteral("RMSAvg LL1\u25B3")};
    const QFontMetrics metrics = painter.fontMetrics();
    QVector<int> raw;
    int rawSum = 0;
    // A column is as wide as its label's longest word with room on both
    // sides: the labels break between their words, so the widths of whole
    // labels left the single words ("No.", "Mk") tight against the borders.
    for (int i = 0; i < labels.size(); ++i) {
        int word = 0;
        for (const QString &part : labels.at(i).split(QLatin1Char(' ')))
            word = std::max(word, metrics.horizontalAdvance(part));
        // "Freq" is short beside the values under it, so its word counts five times and the others
        // one and a half times.
        const int width = int(word * (i == 2 ? 5.0 : 1.5));
        raw.append(width);
        rawSum += width;
    }
    const int W = contentWidth;
    QVector<int> columns;
    // Each raw width becomes its share of the table: with a raw sum of 1000 and 2000 dots to
    // share, a raw width of 90 becomes 180. Fractions are cut off.
    for (const int width : qAsConst(raw))
        columns.append(rawSum > 0 ? int(double(width) / rawSum * (W - 40)) : 0);
    widenFrequencyColumn(columns, raw, metrics, W - 40);

    const int rows = std::max(0, end - first);
    const int rh = rowHeight();
    const int bottom = rows * rh + headerHeight + 2;
    const QString unitName =
        m_mode && m_mode->ampt() ? AmptVariant::unitName(m_mode->ampt()->unitIndex()) : QString();
    int x = 20;
    for (int i = 0; i < labels.size(); ++i) {
        // The unit is written once, on a second line of the heading, because numberOnly() strips
        // it from the cells.
        QString text = labels.at(i);
        if (i == 3 || i == 5 || i == 7)
            text = QStringLiteral("%1%2").arg(text, QStringLiteral("\n") + unitName);
        else if (i == 4 || i == 6 || i == 8)
            text = QStringLiteral("%1%2").arg(text, QStringLiteral("\ndB"));
        // Clear of the column's borders: a label wider than that breaks
        // between its words rather than touching them.
        const int padding = metrics.averageCharWidth() / 2;
        painter.drawText(QRect(QPoint(x + padding, 5),
                               QPoint(x + columns.at(i) - 1 - padding, headerHeight - 6)),
                         Qt::AlignCenter | Qt::TextWordWrap, text);
        painter.drawLine(x, 4, x, bottom);
        x += columns.at(i);
    }
    painter.drawLine(W - 40, 4, W - 40, bottom);
    painter.drawLine(20, 0, W - 40, 0);
    for (int r = 0; r <= rows; ++r)
        painter.drawLine(20, headerHeight + rh * r, W - 40, headerHeight + rh * r);

    for (int index = first; index < end && index < signalList.size(); ++index) {
        const EMIPeakSignal &signal = signalList.at(index);
        const int y = headerHeight + rh * (index - first);
        // The cells follow the order of the labels: number, mark, frequency, then a level and its
        // delta per detector. emiDetectors must therefore run peak, quasi-peak, RMS average and
        // hold no more than these three, as there are only nine columns. The row number counts
        // from 1 and is the one written in the graph.
        QStringList cells = {
            QString::number(signal.row + 1),
            signal.marked ? QStringLiteral("*") : QString(),
            FreqVariant(signal.frequency(), FreqVariant::Hz).toString(true, 0)};
        for (EmiDetector d : emiDetectors)
            cells << numberOnly(signal.levelText(d)) << numberOnly(signal.deltaText(d));
        int cx = 20;
        for (int i = 0; i < cells.size(); ++i) {
            // A level over its own detector's line is marked red with its
            // delta: the reader finds the failing readings without reading
            // every number.
            const int detector = i >= firstLevelColumn ? (i - firstLevelColumn) / 2 : -1;
            // Columns 5 and 6 both give (5 - 3) / 2 = 1 and (6 - 3) / 2 = 1, the second detector's
            // level and delta. The first three columns give -1 and stay black, as does a detector
            // without a reading.
            const bool over = detector >= 0 && signal.measured.value(detector, false) &&
                              signal.isOverLimit(emiDetectors[detector]);
            if (over) {
                painter.save();
                painter.setPen(overLimitColour);
            }
            // QRect includes both corner points, hence the - 1: the next cell starts on the pixel
            // after this one.
            painter.drawText(QRect(QPoint(cx, y), QPoint(cx + columns.at(i) - 1, y + rh - 1)),
                             Qt::AlignCenter, cells.at(i));
            if (over)
                painter.restore();
            cx += columns.at(i);
        }
    }
}

void MeasureReport::widenFrequencyColumn(QVector<int> &columns, const QVector<int> &raw,
                                         const QFontMetrics &metrics, int tableWidth) const
{
    // A frequency wider than its column would be cut ("000000000 GH") and
    // could no longer be read: the column takes the longest frequency of
    // the list, the others share the rest as before. One width for every
    // page.
    constexpr int frequencyColumn = 2;
    int widest = 0;
    for (const EMIPeakSignal &signal : signalList)
        widest = std::max(widest,
                          metrics.horizontalAdvance(
                              FreqVariant(signal.frequency(), FreqVariant::Hz).toString(true, 0)));
    // A tenth more than the text, so that it does not touch the borders.
    const int needed = int(widest * 1.1);
    // Nothing changes when the column is wide enough already, which includes an empty list, or
    // when widening it would leave the other columns no room.
    if (columns.value(frequencyColumn) >= needed || needed >= tableWidth)
        return;
    int othersRaw = 0;
    for (int i = 0; i < raw.size(); ++i)
        othersRaw += i == frequencyColumn ? 0 : raw.at(i);
    if (othersRaw <= 0)
        return;
    // With 2000 dots in all and 500 needed here, 1500 are left: a column with 100 of the others'
    // 600 raw dots gets 250.
    for (int i = 0; i < columns.size(); ++i)
        columns[i] = i == frequencyColumn
                         ? needed
                         : int(double(raw.at(i)) / othersRaw * (tableWidth - needed));
}

// The text up to its first white space: " -45.20 dBm" gives "-45.20". Text without a space inside
// is returned whole, only trimmed.
QString MeasureReport::numberOnly(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = whiteSpace.match(trimmed);
    return match.hasMatch() ? trimmed.left(match.capturedStart()) : trimmed;
}

// Moves y away from each earlier height in turn, by one label distance. Heights grow downwards:
// against an earlier 100, y = 110 has d = 10 and goes down to 140, while y = 95 has d = -5 and
// goes up to 65. Equal heights count as below.
int MeasureReport::separatedLabelY(int y, const QVector<int> &earlierLabelYs)
{
    int moved = y;
    for (const int earlier : earlierLabelYs) {
        const int d = moved - earlier;
        if (d >= 0 && d <= labelDistance)
            moved += labelDistance;
        else if (d >= -labelDistance && d < 0)
            moved -= labelDistance;
    }
    return moved;
}

int MeasureReport::legendY(int y, int plotHeight, const QVector<int> &earlierLabelYs,
                           const QVector<int> &placedLabelYs)
{
    // A name lies inside the plot's height, so that it never meets the
    // frequency labels below the plot: at the bottom edge it starts one line
    // up and moves further up past the names already there.
    constexpr int lineHeight = 20;
    const int highest = lineHeight;
    // In a plot 400 high the lowest baseline is 390. A name that would go to 398 is put at 390, or
    // at 360 when another one already stands at 390.
    const int lowest = plotHeight - lineHeight / 2;
    int moved = separatedLabelY(y, earlierLabelYs);
    if (moved > lowest) {
        moved = lowest;
        // The loop also ends at the opposite edge, so it stops even when the names fill the whole
        // height.
        while (moved > highest && nearAnother(moved, placedLabelYs, labelDistance))
            moved -= labelDistance;
    } else if (moved < highest) {
        moved = highest;
        while (moved < lowest && nearAnother(moved, placedLabelYs, labelDistance))
            moved += labelDistance;
    }
    return moved;
}

void MeasureReport::drawGraph(QPainter &painter)
{
    const QImage image = graphImage();
    // The image is stretched to the block without keeping its proportions. Without an image the
    // space stays empty and the blocks below keep their places.
    if (!image.isNull())
        painter.drawImage(QRect(0, 0, contentWidth, graphHeight), image);
}

// Paints the plot at its screen size with the origin at its top-left corner, so trace and limit
// points need only a shift and no new scaling. The image is null when the mode, its level or its
// frequency settings are absent, or when the plot has no extent.
QImage MeasureReport::graphImage() const
{
    const QRect plot = Trace::sharedPlotRect();
    // QRect::right() is left + width - 1, so w and h are distances between the outermost pixels: a
    // plot 801 pixels wide gives w = 800, and w + 1 is its full width again.
    const int w = plot.right() - plot.left();
    const int h = plot.bottom() - plot.top();
    if (!m_mode || !m_mode->ampt() || !m_mode->frequency() || w <= 0 || h <= 0)
        return QImage();
    QImage image(w + 2 * graphMargin + 1, h + 2 * graphMargin + 1, QImage::Format_ARGB32);
    // The title is already on the page where the image goes, and an opaque background would cover
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(graphMargin, graphMargin);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRect area(QPoint(0, 0), QPoint(w, h));
    const Frequency *frequency = m_mode->frequency();
    gridLineDraw(painter, QColor(150, 150, 150), area, false, frequency->start().toDouble(),
                 frequency->stop().toDouble(), DeviceLimits::logGridFrequencies);

    // The lines of a field strength standard go with radiation measurement switched on, those of
    // another standard with it switched off. In the mixed cases no line is drawn.
    const bool limitsShown = m_mode->hasTestStandard() &&
                             m_mode->isFieldStrengthStandard() == m_mode->isRadiationMeasEnabled();
    const QVector<LimitMarker *> lines =
        m_mode->emiMeasure() ? m_mode->emiMeasure()->emiLimit()->lines() : QVector<LimitMarker *>();
    const QRectF clip(plot.left(), plot.top(), w + 1, h + 1);
    painter.setFont(arial(14, 75));
    QVector<int> labelYs;
    QVector<int> placedLabelYs;
    const int traceCount = m_mode->traces().size();
    // Worked out once for the signals of all traces, with one box per entry of signalList. The
    // font must stay the same until the numbers are written, because the boxes are made for it.
    const QVector<QRectF> numberBoxes = signalNumberBoxes(area, painter.font());
    for (int i = 0; i < traceCount; ++i) {
        const EMITrace *trace = m_mode->trace(i);
        if (!trace || trace->isBlank())
            continue;
        QVector<QPointF> screen;
        trace->screenPoints(screen);
        const QPolygonF points = tracePolyline(screen, clip);
        // The page is white whatever the screen's style: a trace colour of
        // the dark style (yellow) is darkened until its name reads on paper,
        // and its limit line until it stands out as a line.
        const QColor colour = contrastingShade(trace->paintColor(), Qt::white, 3.0);
        const QColor darker =
            contrastingShade(scaleColor(trace->paintColor(), 0.8), Qt::white, 4.5);
        painter.setPen(solidPen(darker, 2));
        painter.drawPolyline(points);
        // A trace with no point in the plot has nowhere to put its name.
        if (!points.isEmpty()) {
            const QPointF end = points.last();
            const int y = legendY(int(end.y()), h, labelYs, placedLabelYs);
            painter.drawText(QPointF(end.x() + 10, y), detectorLabel(trace->detector()));
            // labelYs keeps where the curves end, placedLabelYs where their names went. legendY()
            // spaces a name by the first and uses the second only when the name has to be held at
            // the plot's edge.
            labelYs.append(int(end.y()));
            placedLabelYs.append(y);
        }
        if (limitsShown) {
            const LimitMarker *line = nullptr;
            for (int j = 0; j < lines.size() && !line; ++j) {
                // The limit lines are in the order of the EMI detectors, so line j belongs to
                // detector j.
                if (EMIDetectVariant::detectVariant(j).toInt() == trace->detector().toInt())
                    line = lines.at(j);
            }
            if (!line)
                continue;
            // Cut at the plot's edges as on the screen: a limit line leaving
            // the scale is not joined across the part outside it.
            painter.save();
            painter.setClipRect(QRectF(0, 0, w + 1, h + 1));
            painter.setPen(solidPen(colour, 3));
            painter.drawPolyline(QPolygonF(line->screenPoints()).translated(-clip.topLeft()));
            painter.restore();
            painter.setPen(Qt::NoPen);
        }
        painter.setPen(solidPen(Qt::black, 2));
        const double ascent = QFontMetricsF(painter.font()).ascent();
        for (int k = 0; k < signalList.size(); ++k) {
            const EMIPeakSignal &signal = signalList.at(k);
            const QRectF &box = numberBoxes.at(k);
            // An empty box means that the signal is not marked. Signals of other traces wait for
            // their own turn in the outer loop, so those of a blank trace are not drawn.
            if (box.isNull() || signal.traceNumber - 1 != i)
                continue;
            const QPointF at = signal.plotPoint(area);
            const double x = at.x();
            const double y = at.y();
            // drawText() takes the baseline of the text, which lies one ascent below the top of
            // the box.
            painter.drawText(QPointF(box.left(), box.top() + ascent),
                             QString::number(signal.row + 1));
            painter.drawLine(QPointF(x - 5, y - 5), QPointF(x + 5, y + 5));
            painter.drawLine(QPointF(x + 5, y - 5), QPointF(x - 5, y + 5));
        }
    }
    drawLevelAxis(painter, w, h);
    // Comes after the level axis, whose font and black pen it goes on writing with.
    drawFrequencyAxis(painter, w, h);
    return image;
}

// Signals that get no mark are switched off in a copy and not removed, so that box k still belongs
// to entry k of signalList. The caller has checked that there is a mode.
QVector<QRectF> MeasureReport::signalNumberBoxes(const QRect &area, const QFont &font) const
{
    QList<EMIPeakSignal> marked = signalList;
    for (EMIPeakSignal &signal : marked) {
        const int trace = signal.traceNumber - 1;
        // A signal of no trace, or whose number would start beside the
        // plot, is not marked.
        // Compared unrounded: a signal far off the span lies at a position
        // no int holds.
        const double numberLeft = signal.plotPoint(area).x() - 4;
        // The range test is written as a negation so that a position that is not a number also
        // counts as outside. Half a pixel of tolerance on both sides stands for rounding to the
        // nearest pixel.
        if (trace < 0 || trace >= m_mode->traces().size() ||
            !(numberLeft >= area.left() - 0.5 && numberLeft < area.right() + 0.5))
            signal.shown = false;
    }
    return m_mode->signalNumberBoxes(marked, area, font);
}

void MeasureReport::drawLevelAxis(QPainter &painter, int w, int h) const
{
    Q_UNUSED(w)
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(arial(14, 75));
    painter.setPen(Qt::black);
    const Ampt *ampt = m_mode->ampt();
    const int unit = ampt->unitIndex();
    const double ref = ampt->refLevel().toDouble();
    const double div = ampt->scaleDiv().toDouble();
    const QFontMetrics metrics = painter.fontMetrics();
    if (div > 0.0) {
        // The scale has ten divisions and every second one is labelled, from the reference level
        // down to ten divisions below it.
        for (int i = 0; i <= 5; ++i) {
            const double level = ref - 2 * i * div;
            const QString text = numberOnly(AmptVariant(level, AmptVariant::Dbm).toString(unit));
            // With a reference of 0, 10 dB per division and h + 1 = 400, the label for -20 has its
            // baseline at 80 + 10 = 90. The last one is raised instead, to 400 - 5 = 395, to stay
            // clear of the frequency labels.
            const double y = (ref - level) * (h + 1) / (div * 10) + (i == 5 ? -5 : 10);
            painter.drawText(QPointF(-5 - metrics.horizontalAdvance(text), y), text);
        }
    }
    const QString name = AmptVariant::unitName(unit);
    painter.drawText(0, int(-metrics.height() * 0.5), name);
}

// Labels the logarithmic axis from left to right: the start, then the grid frequencies that find
// room, then the stop. The unit letter is written only where the unit changes, so unitInUse
// follows the labels as they are drawn.
void MeasureReport::drawFrequencyAxis(QPainter &painter, int w, int h) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const Frequency *frequency = m_mode->frequency();
    double s = frequency->start().toDouble();
    // Zero has no logarithm, so a start at 0 Hz is taken as 1 Hz.
    if (std::fabs(s) < 1e-10)
        s = 1.0;
    const double e = frequency->stop().toDouble();
    const double l0 = std::log10(s);
    const double l1 = std::log10(e);
    // False when the stop is not above the start or a logarithm is not finite. Then only the two
    // end labels and their ticks are drawn, and nothing is divided by l1 - l0.
    const bool axis = std::isfinite(l0) && std::isfinite(l1) && l1 > l0;
    QVector<QLineF> ticks;

    const QString startText = withBreakAfterEight(frequencyLabel(s, true));
    const int startWidth = textWidth(metrics, startText);
    painter.drawText(QRect(0, int(h + 7), startWidth, 50), Qt::AlignTop | Qt::AlignLeft, startText);
    double extent = startWidth;
    int unitInUse = FreqVariant(s, FreqVariant::Hz).autoUnit();
    // The stop's label is written last, centred under its end of the axis;
    // the grid's labels keep the same distance from it as from each other.
    const FreqVariant stop(e, FreqVariant::Hz);
    const double stopPosition = axis ? std::fabs(std::log10(e) - l0) / (l1 - l0) : 1.0;
    // Reckoned with the unit letter, the wider form, since it is not yet known whether the stop
    // will need it.
    const double stopLeft =
        w * stopPosition -
        textWidth(metrics, withBreakAfterEight(frequencyLabel(e, true))) / 2.0;

    const QVector<double> &grid = DeviceLimits::logGridFrequencies;
    // Relies on the grid frequencies rising. When none reaches f the result is the size of the
    // grid, one past its last index.
    const auto firstAtLeast = [&grid](double f) {
        return int(std::find_if(grid.cbegin(), grid.cend(), [f](double g) { return g >= f; }) -
                   grid.cbegin());
    };
    const int from = firstAtLeast(s);
    // No entry reaches the stop: the range ends with the last entry.
    const int to = std::min(firstAtLeast(e), int(grid.size()) - 1);
    for (int k = from; axis && k <= to && k < grid.size(); ++k) {
        const double g = std::fabs(grid.at(k));
        if (g <= 0.0)
            continue;
        const double position = std::fabs((std::log10(g) - l0) / (l1 - l0));
        const FreqVariant value(g, FreqVariant::Hz);
        const QString text = frequencyLabel(g, value.autoUnit() != unitInUse);
        const int width = metrics.horizontalAdvance(text);
        const double x = position * w - width / 2.0;
        // Half the label's own width must stay free on both sides. A label 20 wide after one
        // ending at 100 must start at 110 or later, and with the stop's label starting at 380 it
        // must end by 370. A frequency at or beyond the stop fails the test against w.
        if (x - extent >= width / 2.0 && x + width <= w && stopLeft - (x + width) >= width / 2.0) {
            painter.drawText(QPointF(int(x), int(h + 25)), text);
            ticks << QLineF(x + width / 2.0, h - 5, x + width / 2.0, h + 5);
            // Updated only with a label that is drawn. If skipped ones counted, the first visible
            // label of a new unit could lack its letter.
            unitInUse = value.autoUnit();
            extent = x + width;
        }
    }
    ticks << QLineF(0, int(h - 5), 0, int(h + 5)) << QLineF(w, int(h - 5), w, int(h + 5));

    // After a drawn "1M" a stop at 30 MHz is written as "30"; if the last label was in kHz it is
    // "30M".
    const QString stopText = withBreakAfterEight(frequencyLabel(e, stop.autoUnit() != unitInUse));
    const int stopWidth = textWidth(metrics, stopText);
    painter.drawText(QRect(int(w * stopPosition - stopWidth / 2.0), int(h + 7), stopWidth, 50),
                     Qt::AlignTop | Qt::AlignLeft, stopText);

    // The ticks were only collected so far, because the labels are written with the pen the level
    // axis left.
    painter.setPen(solidPen(Qt::black, 2));
    painter.drawLines(ticks);
}
