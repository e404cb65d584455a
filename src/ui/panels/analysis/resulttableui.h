#pragma once

#include <QSize>

class QScrollArea;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The widgets of a docked result table, under their fixed names: the
// panel → a frameless scroll area → a widget with 10-pixel margins → the
// table, its columns each with an empty header item.
struct ResultTableUi
{
    QVBoxLayout *verticalLayout;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QVBoxLayout *verticalLayout_2;
    QWidget *widget;
    QVBoxLayout *verticalLayout_3;
    QTableWidget *tableWidget;

    // The panel takes `name` when it has none, and `size` as its design size.
    void setupTable(QWidget *form, const char *name, const QSize &size, int columns);
};
