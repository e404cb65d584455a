#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVector>

// Process-wide user colours, GUI thread only. The trace colour lists start
// empty and get their defaults when the style proxy is created; a style
// sheet may replace them through the proxy's properties.
extern QList<QColor> userTraceColors;
extern QList<QColor> userEmiTraceColors;
extern QColor userMarkerColor;
// The colour of a trace outside the list. The style apply step sets it (white
// for the dark style, black for the light one), so the lists need not ask
// which style is current.
extern QColor userTraceFallbackColor;
// The colours of a verdict written on a plot or in a table: pass and fail.
// Each style sheet sets the pair that reads on its own background.
extern QColor userPassColor;
extern QColor userFailColor;
// The emission mask's lines: the channel's first, then one per offset. Each
// style sheet sets the ones that stand out on its own plot.
extern QList<QColor> userMaskColors;

// The persistence colour map: seven colours with their positions (0 at the
// top of the level range, 1 at its bottom) and alphas.
extern QVector<QColor> gradientColors;
extern QVector<double> gradientStops;
extern QVector<uchar> gradientAlphas;

void installDefaultTraceColors();
void installDefaultGradient();

// The colour of trace `index`; outside the list userTraceFallbackColor.
QColor traceColor(int index);
// Ignored outside the list.
void setTraceColor(int index, const QColor &colour);
// The colour of mask line `index` (0 the channel, 1.. the offsets); past the
// list the default of that line, past the lines userTraceFallbackColor.
QColor maskColor(int index);

// Comma-separated lists; empty parts and unreadable entries are skipped.
QList<QColor> parseColorList(const QString &text);
QList<double> parseNumberList(const QString &text);
// Numbers clamped to 0..255.
QList<uchar> parseByteList(const QString &text);
