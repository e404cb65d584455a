#pragma once

#include "emi/emipeaksignal.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVector>

class EMIMode;
class QFontMetrics;
class QPainter;

// The EMI test report: an A4 PDF at 300 dpi with page numbers, rules and
// footer, the title, a picture of the EMI plot (traces, detector names,
// limit lines, numbered signals), the test information and the signal
// table, 30 signals on the first page and 50 on each further one. It reads
// the live state of the EMI mode (traces, scales, limit lines, the plot
// rectangle of the last on-screen paint) while it draws. GUI thread only.
class MeasureReport : public QObject
{
    Q_OBJECT
public:
    static constexpr int firstPageRows = 30;
    static constexpr int laterPageRows = 50;
    // The table's header row and the row height it is drawn with when the
    // page has room for it.
    static constexpr int headerHeight = 130;
    static constexpr int fullRowHeight = 60;
    // The least room kept between the table's last row and the bottom rule.
    static constexpr int tableGap = 20;

    // mode: the EMI mode the graph is drawn from; not owned, may be null
    // (then the graph is empty).
    explicit MeasureReport(EMIMode *mode, QObject *parent = nullptr);

    void setTestTemplate(const QString &text) { testTemplate = text; }
    void setMeasurementType(const QString &text) { measurementType = text; }
    void setFrequencyRange(const QString &text) { frequencyRange = text; }
    void setLevelRange(const QString &text) { levelRange = text; }
    void setSignalList(const QList<EMIPeakSignal> &list) { signalList = list; }

    // Writes the whole document; false, with nothing written, when the file
    // cannot be opened for painting.
    bool write(const QString &fileName);

    // The page geometry write uses, for a page of that many device pixels.
    void setPageSize(int width, int height);
    int pageWidthPixels() const { return pageWidth; }
    int pageHeightPixels() const { return pageHeight; }
    // Where the table of a page (1, 2, ...) starts, in page coordinates.
    QPoint tableOrigin(int page) const;
    // The table's row height: 60, or less when the rows of the fullest page
    // would otherwise run past the bottom rule.
    int rowHeight() const;
    // The y of the bottom rule, in page coordinates.
    int bottomRuleY() const { return pageHeight - bottomMargin; }

    // The drawing steps; each draws at the painter's current origin.
    void drawPageNumber(QPainter &painter, int page);
    void drawFooter(QPainter &painter);
    void drawRule(QPainter &painter);
    void drawTitle(QPainter &painter);
    void drawGraph(QPainter &painter);
    void drawInfo(QPainter &painter);
    void drawTable(QPainter &painter, int first, int end);

    // The picture of the plot before it is scaled onto the page: the plot
    // of the last on-screen paint with 80 pixels of margin on every side.
    // Null when there is no plot to draw.
    QImage graphImage() const;

    // A detector name label goes 30 pixels up or down, once for each label
    // drawn before it (their unmoved positions) that lies within 30 pixels.
    static int separatedLabelY(int y, const QVector<int> &earlierLabelYs);
    // Where a detector name goes: separated as above, then kept inside the
    // plot's height, away from the frequency labels under it; a name moved
    // back inside steps past the names already placed (placedLabelYs).
    static int legendY(int y, int plotHeight, const QVector<int> &earlierLabelYs,
                       const QVector<int> &placedLabelYs);
    // A level or delta text of the signal list without its unit: the text
    // up to its first white space ("---" stays as it is).
    static QString numberOnly(const QString &text);

private:
    // Where the numbers of the signals go on the graph `area`, one box per
    // entry of the signal list, empty for a signal left unmarked.
    QVector<QRectF> signalNumberBoxes(const QRect &area, const QFont &font) const;
    void drawLevelAxis(QPainter &painter, int w, int h) const;
    void drawFrequencyAxis(QPainter &painter, int w, int h) const;
    void widenFrequencyColumn(QVector<int> &columns, const QVector<int> &raw,
                              const QFontMetrics &metrics, int tableWidth) const;

    EMIMode *m_mode;

    int leftMargin = 200;
    int topMargin = 200;
    int rightMargin = 200;
    int bottomMargin = 200;
    int spacing = 10;
    int pageWidth = 0;
    int pageHeight = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    int graphHeight = 0;
    int infoY = 50;
    QString date;
    QString time;
    QString testTemplate;
    QString measurementType;
    QString frequencyRange;
    QString levelRange;
    QList<EMIPeakSignal> signalList;
};
