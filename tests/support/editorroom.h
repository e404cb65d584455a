#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// The width an editor needs to show its whole value on one line, its frame
// and margins included; 0 for an empty or a hidden (password) value.
inline int editorNeededWidth(const QLineEdit *editor)
{
    const QString text = editor->text();
    if (text.isEmpty() || editor->echoMode() != QLineEdit::Normal)
        return 0;
    QStyleOptionFrame option;
    option.initFrom(editor);
    option.lineWidth =
        editor->hasFrame()
            ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, editor)
            : 0;
    const QRect room = editor->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor);
    const QMargins margins = editor->textMargins();
    // The editor keeps two pixels each side of its text.
    const int inner = room.width() - margins.left() - margins.right() - 4;
    return editor->fontMetrics().horizontalAdvance(text) + editor->width() - inner;
}
