/*
 * Measures with QFontMetrics' bounding rectangle, whose width can differ from the text's advance
 * width.
 */
#include "core/util/textmetrics.h"

#include <QFontMetrics>

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(text).width();
}

int textHeight(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(text).height();
}
