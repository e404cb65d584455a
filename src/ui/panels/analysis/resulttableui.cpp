/*
 * Builds the nested widgets of a result table from the panel inwards and leaves them in the
 * struct's public pointers, which hold nothing usable before the setup has run. Qt's parent chain
 * ends at the panel, so the widgets live as long as the panel and deleting the struct frees none
 * of them.
 */
#include "ui/panels/analysis/resulttableui.h"

#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

void ResultTableUi::setupTable(QWidget *form, const char *name, const QSize &size, int columns)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(name));
    form->resize(size);
    form->setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // Starts without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Only a starting size: the scroll area is resizable and fits its content to the viewport.
    scrollAreaWidgetContents->setGeometry(QRect(QPoint(0, 0), size));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(scrollAreaWidgetContents);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_3 = new QVBoxLayout(widget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(10, 10, 10, 10);
    tableWidget = new QTableWidget(widget);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    if (tableWidget->columnCount() < columns)
        tableWidget->setColumnCount(columns);
    // SemListForm writes its header texts through these items without a null test, so each column
    // needs one.
    for (int column = 0; column < columns; ++column)
        tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem);
    verticalLayout_3->addWidget(tableWidget);
    verticalLayout_2->addWidget(widget);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
}
