#include "ui/widgets/valuewidth.h"

#include "ui/widgets/lineedit.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Frame and inner margins of an editor around its text.
constexpr int editorPadding = 16;
} // namespace

void ValueWidth::fitEditors(const QList<LineEdit *> &editors)
{
    for (LineEdit *editor : editors)
        editor->setMinimumWidth(editorWidth(editor));
}

int ValueWidth::editorWidth(const QWidget *widget)
{
    return widget->fontMetrics().horizontalAdvance(QStringLiteral("-8.888888888 GHz")) +
           editorPadding;
}

void ValueWidth::fitScrollArea(QScrollArea *area, const QList<QWidget *> &levels)
{
    int width = 0;
    for (QWidget *level : levels) {
        if (QLayout *layout = level->layout())
            layout->activate();
        // A level with a fixed minimum width of its own hides its children's.
        width = qMax(width, level->minimumSizeHint().width());
    }
    if (QWidget *content = area->widget()) {
        if (QLayout *layout = content->layout())
            layout->activate();
        width = qMax(width, content->minimumSizeHint().width());
    }
    area->setMinimumWidth(width + area->verticalScrollBar()->sizeHint().width());
}
