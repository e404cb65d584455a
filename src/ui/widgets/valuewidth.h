#pragma once

#include <QList>

class LineEdit;
class QScrollArea;
class QWidget;

// A panel's editors must show a frequency with every decimal whole, and the
// panel must be wide enough for them, as its scroll area only scrolls
// vertically.
class ValueWidth
{
public:
    // Wide enough for "-8.888888888 GHz" in the editor's own font.
    static void fitEditors(const QList<LineEdit *> &editors);
    // The width fitEditors gives an editor in the font of `widget`.
    static int editorWidth(const QWidget *widget);
    // The area takes its content's minimum width and room for its scroll bar.
    // The nested layouts keep their children's old sizes until they run:
    // `levels` lists the widgets between the editors and the area's content,
    // inner ones first, so that each passes its new minimum up; they stand
    // in the content without margins.
    static void fitScrollArea(QScrollArea *area, const QList<QWidget *> &levels);
};
