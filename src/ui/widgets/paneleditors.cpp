/*
 * Finds the editors at any depth below the panel; their step and wheel signals stay connected.
 */
#include "ui/widgets/paneleditors.h"

#include "ui/widgets/lineedit.h"

void disconnectPanelEditors(QWidget *panel)
{
    if (!panel)
        return;
    const auto editors = panel->findChildren<LineEdit *>();
    for (LineEdit *editor : editors) {
        // Also cuts the editor's own link to onReturnPressed, which a focus-out commit runs
        // through.
        QObject::disconnect(editor, &QLineEdit::returnPressed, nullptr, nullptr);
        QObject::disconnect(editor, &QLineEdit::editingFinished, nullptr, nullptr);
        QObject::disconnect(editor, &LineEdit::returnPressed, nullptr, nullptr);
        QObject::disconnect(editor, &LineEdit::input, nullptr, nullptr);
    }
}
