/*
 * Chooses which grid lines of a logarithmic axis get a text and where it stands. Candidates are
 * tried by multiple, and each one accepted takes room from those after it; the result is then
 * sorted by frequency.
 */
#include "ui/display/plot/logfrequencylabels.h"

#include "core/values/freqvariant.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// Room between two texts, in pixels, so that they read as two.
constexpr double labelTextGap = 8.0;

// The multiples of a decade that get a text, in the order they are offered
// the room left.
constexpr int namedMultiples[] = {1, 5, 2};

int multipleOfDecade(double hz)
{
    // The small addition keeps an exact decade whose logarithm rounds just below a whole number
    // from falling into the decade beneath, where it would count as 10 instead of 1.
    const double decade = std::pow(10.0, std::floor(std::log10(hz) + 1e-9));
    return int(std::lround(hz / decade));
}

bool touchesAPlacedLabel(const QRectF &box, const QVector<LogFrequencyLabel> &placed)
{
    const QRectF wide = box.adjusted(-labelTextGap, 0, labelTextGap, 0);
    return std::any_of(placed.cbegin(), placed.cend(), [&wide](const LogFrequencyLabel &label) {
        return wide.intersects(label.box);
    });
}

} // namespace

QString shortFrequencyText(double hz)
{
    const FreqVariant frequency(hz, FreqVariant::Hz);
    const QString number = frequency.toString(false, 0).section(QLatin1Char(' '), 0, 0);
    // The letter alone would read "H"; below a kilohertz the unit is written.
    if (frequency.autoUnit() == FreqVariant::Hz)
        return number + FreqVariant::unitName(FreqVariant::Hz);
    return number + frequency.unitLetter();
}

QVector<LogFrequencyLabel> logFrequencyLabels(double width, double start, double stop,
                                              const QVector<double> &gridFrequencies,
                                              const QFontMetrics &metrics)
{
    QVector<LogFrequencyLabel> placed;
    const double s = std::fabs(start) < 1e-10 ? 1.0 : start;
    // Written as negations so that NaN is refused too, along with a negative start.
    if (!(s > 0.0) || !(stop > s) || !(width > 0.0))
        return placed;
    const double l0 = std::log10(s);
    const double extent = std::log10(stop) - l0;
    for (int multiple : namedMultiples) {
        for (double f : gridFrequencies) {
            if (f < s || f > stop || multipleOfDecade(f) != multiple)
                continue;
            const QString text = shortFrequencyText(f);
            const double textWidth = metrics.horizontalAdvance(text);
            // Also keeps the upper bound of the clamp below from going negative, which std::clamp
            // does not allow.
            if (textWidth > width)
                continue;
            // From 100 Hz to 10 kHz over 400 pixels, 1 kHz lies at (3 - 2) / 2 * 400 = 200; a text
            // 30 wide then starts at 185, while that of 100 Hz is moved from -15 to 0.
            const double x = (std::log10(f) - l0) / extent * width;
            const double left = std::clamp(x - textWidth / 2.0, 0.0, width - textWidth);
            const QRectF box(left, 0.0, textWidth, metrics.height());
            if (!touchesAPlacedLabel(box, placed))
                placed.append({box, f, text});
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const LogFrequencyLabel &a, const LogFrequencyLabel &b) {
                  return a.frequency < b.frequency;
              });
    return placed;
}
