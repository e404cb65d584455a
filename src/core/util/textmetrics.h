#pragma once

#include <QFont>
#include <QString>

// Width and height of the text's bounding rectangle in that font (pixels).
int textWidth(const QFont &font, const QString &text);
int textHeight(const QFont &font, const QString &text);
