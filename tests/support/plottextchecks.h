#pragma once

#include "core/style/colorhelpers.h"
#include "support/textboxrecorder.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <QImage>
#include <QStringList>

// Checks of the texts a plot shows, as TextBoxRecorder finds them: that no
// two cover each other, and that a line running through a text (the grid, a
// trace, a limit line) leaves it readable.

inline QString plotTextName(const TextBoxRecorder::Text &text)
{
    const QRect box = text.box.toAlignedRect();
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(text.text.left(40))
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// A line for every two texts whose boxes cover each other by more than a
// pixel's antialiased edge. A text drawn twice at one place is one text.
inline QStringList overlappingTexts(const QVector<TextBoxRecorder::Text> &texts)
{
    QStringList found;
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF a = texts.at(i).box.adjusted(1, 1, -1, -1);
        for (int j = i + 1; j < texts.size(); ++j) {
            if (texts.at(i).box == texts.at(j).box && texts.at(i).text == texts.at(j).text)
                continue;
            if (a.intersects(texts.at(j).box.adjusted(1, 1, -1, -1)))
                found << plotTextName(texts.at(i)) + QStringLiteral(" covers ") +
                             plotTextName(texts.at(j));
        }
    }
    return found;
}

namespace plottextchecks {

// The commonest colour of the box: the ground a text is drawn on.
inline QRgb commonest(const QImage &image, const QRect &box)
{
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int most = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            if (++counts[p] > most) {
                most = counts[p];
                best = p;
            }
        }
    return best;
}

// The colour that at least 3/5 of `pixels` share, other than `ground`;
// 0 when there is none.
inline QRgb sharedColour(const QVector<QRgb> &pixels, QRgb ground)
{
    QHash<QRgb, int> counts;
    for (QRgb p : pixels)
        if (p != ground)
            ++counts[p];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (5 * it.value() >= 3 * pixels.size())
            return it.key();
    return 0;
}

// Whether a row or column holding the line `line` runs through letters:
// some of its pixels stand out from both the line and the ground.
inline bool touchesLetters(const QVector<QRgb> &pixels, QRgb line, QRgb ground)
{
    for (QRgb p : pixels)
        if (contrastRatio(QColor(p), QColor(line)) >= 2.0 &&
            contrastRatio(QColor(p), QColor(ground)) >= 2.0)
            return true;
    return false;
}

} // namespace plottextchecks

// Whether `line` is a grid line as seen: the grid's colour, or that colour
// laid over by something of the ground (a text's backing), up to the ground.
inline bool gridLineColour(QRgb line, QRgb grid, QRgb ground)
{
    // The point of the segment grid -> ground nearest the line's colour.
    const double d[3] = {double(qRed(ground) - qRed(grid)), double(qGreen(ground) - qGreen(grid)),
                         double(qBlue(ground) - qBlue(grid))};
    const double l[3] = {double(qRed(line) - qRed(grid)), double(qGreen(line) - qGreen(grid)),
                         double(qBlue(line) - qBlue(grid))};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t =
        length > 0 ? std::min(1.0, std::max(0.0, (l[0] * d[0] + l[1] * d[1] + l[2] * d[2]) / length))
                   : 0.0;
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance += std::abs(l[i] - t * d[i]);
    return distance <= 12 && t < 0.97;
}

// A line for every text on `image` that a grid line crosses in a colour too
// close to the text's own: a line crossing is a row or column of the text's
// box of which most pixels share one colour other than the box's ground, and
// which goes on outside the box, where a letter's stroke would end, and
// runs through the letters (a line under a number's baseline does not); a grid
// line is one in the grid's colour or that colour quieted towards the plot's
// ground. It is faulted where it reads below `minimum` against the text and
// worse than the text's own ground does. `image` is the widget the texts
// were recorded on, grabbed; `plotGround` its bare ground; `grid` the grid's
// colour (black where none was set).
inline QStringList textsCrossedByFaintLines(const QImage &image,
                                            const QVector<TextBoxRecorder::Text> &texts,
                                            QRgb plotGround, QRgb grid, double minimum = 4.5)
{
    using namespace plottextchecks;
    QStringList found;
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    for (const TextBoxRecorder::Text &text : texts) {
        const QRect box = text.box.toAlignedRect().intersected(inside);
        if (box.width() < 4 || box.height() < 4)
            continue;
        const QRgb ground = commonest(image, box);
        const QRgb ink = text.ink.rgb();
        QVector<QRgb> lines;
        for (int x = box.left(); x <= box.right(); ++x) {
            QVector<QRgb> column;
            for (int y = box.top(); y <= box.bottom(); ++y)
                column << (image.pixel(x, y) | 0xff000000);
            const QRgb line = sharedColour(column, ground);
            const QRgb above = image.pixel(x, box.top() - 3) | 0xff000000;
            const QRgb below = image.pixel(x, box.bottom() + 3) | 0xff000000;
            if (line && (above != plotGround || below != plotGround) &&
                touchesLetters(column, line, ground))
                lines << line;
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            QVector<QRgb> row;
            for (int x = box.left(); x <= box.right(); ++x)
                row << (image.pixel(x, y) | 0xff000000);
            const QRgb line = sharedColour(row, ground);
            const QRgb before = image.pixel(box.left() - 3, y) | 0xff000000;
            const QRgb after = image.pixel(box.right() + 3, y) | 0xff000000;
            if (line && (before != plotGround || after != plotGround) &&
                touchesLetters(row, line, ground))
                lines << line;
        }
        double worst = 0;
        QRgb worstLine = 0;
        const double onGround = contrastRatio(QColor(ink), QColor(ground));
        for (QRgb line : qAsConst(lines)) {
            const double ratio = contrastRatio(QColor(ink), QColor(line));
            if (!gridLineColour(line, grid, plotGround) || ratio >= 0.9 * onGround)
                continue;
            if (!worstLine || ratio < worst) {
                worst = ratio;
                worstLine = line;
            }
        }
        if (worstLine && worst < minimum)
            found << QStringLiteral("%1 in %2 crossed by a line of %3, %4 to 1")
                         .arg(plotTextName(text), QColor(ink).name(), QColor(worstLine).name())
                         .arg(worst, 0, 'f', 2);
    }
    return found;
}
