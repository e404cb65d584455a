/*
 * Decides from the characters alone, without touching the disk, and refuses at the first forbidden
 * one.
 */
#include "core/util/filenames.h"

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // The two Unicode separators have categories of their own, so the control test alone would
        // miss them.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}
