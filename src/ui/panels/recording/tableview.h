#pragma once

#include <QColor>
#include <QDateTime>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class FileSizeVariant;
class QAction;
class ItemDelegate;
class QCheckBox;
class QDialog;
class QItemSelection;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;
class SortFilterProxyModel;
class SweepPlayback;
class SweepRecord;

// The recording files of the playback folder: name, creation time and size,
// sorted by a header click, with the row under the mouse highlighted. It
// remembers the file the user chose last (the panel plays that one), and its
// context menu renames a file, deletes the chosen one or all of them, from
// the table only or from the disk too. Neither the file being played nor the
// file being recorded is ever renamed or deleted.
//
// The table does not read the folder: the panel fills it from the player's
// file list. The player and the recorder belong to the analysis mode and may
// go first at shutdown, so they are held weakly.
class TableView : public QTableView
{
    Q_OBJECT
    // The ground of the row under the pointer, half transparent over the
    // table's own; each style sheet sets one its text reads on.
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
public:
    enum Column
    {
        NameColumn = 0,
        TimeColumn = 1,
        SizeColumn = 2,
    };
    static constexpr int RowHeight = 15;

    explicit TableView(QWidget *parent = nullptr);

    // Wide enough for a recording named as the recorder names it, beside
    // its time and its size, whatever the rows listed: the panel keeps its
    // dock that wide.
    QSize sizeHint() const override;

    void setSources(SweepPlayback *player, SweepRecord *recorder);

    void clearRows();
    void addFiles(const QString &folder, const QStringList &fileNames);
    void addRow(const QString &name, const QDateTime &time, const FileSizeVariant &size);

    // Chooses the row of a view index, clamped to the rows there are.
    void selectRow(const QModelIndex &index);
    // The row after or before the chosen one in the order shown, wrapping.
    void selectNextRow();
    void selectPreviousRow();
    // The model row chosen last; -1 before the first choice.
    int currentRow() const { return currentModelRow; }
    // Empty when the row does not exist.
    QString fileNameAt(int modelRow) const;
    // -1 when no row lists the file.
    int modelRowOf(const QString &fileName) const;
    // Chooses the row of the file, when one lists it.
    void chooseFile(const QString &fileName);

    QStandardItemModel *sourceModel() const { return m_model; }
    SortFilterProxyModel *proxyModel() const { return m_proxy; }
    ItemDelegate *itemDelegate() const { return m_delegate; }
    QMenu *contextMenu() const { return menu; }
    QDialog *deleteDialog() const { return dialog; }
    QColor hoverColor() const { return m_hoverColour; }
    void setHoverColor(const QColor &colour) { m_hoverColour = colour; }

public slots:
    void renameSlot();
    void deleteSlot();
    void clearAllSlot();
    void deleteCheckClicked(bool b);
    void confirmBtnClicked();
    void cancelBtnClicked();
    void headerSectionClick(int column);
    void selectionChangedSlot(const QItemSelection &selected, const QItemSelection &deselected);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QVector<int> &roles);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createDialog();
    void retranslate();
    void openDialog(const QString &message);
    void closeDialog();
    void repaintRow(int viewRow);
    // Files removed before their rows, since the names come from the rows.
    void deleteListedFiles(const QList<int> &modelRows, const QString &folder);
    void removeListedRows(QList<int> &modelRows);
    // The model row behind the remembered selection; -1 when it is gone.
    int selectedModelRow() const;
    QString playbackFolder() const;
    // The file being played or recorded in the folder.
    bool isBusy(const QString &folder, const QString &fileName) const;
    // Undoes a rename in the table; the file keeps its name.
    void restoreName(int modelRow);

    QPointer<SweepPlayback> player;
    QPointer<SweepRecord> recorder;
    QColor m_hoverColour{111, 159, 159, 100};
    QStandardItemModel *m_model;
    SortFilterProxyModel *m_proxy;
    ItemDelegate *m_delegate;
    int currentModelRow = -1;
    QPersistentModelIndex selectedIndex;
    bool renaming = false;
    QString oldName;
    QPersistentModelIndex renamedIndex;
    bool clearAllMode = false;
    bool deleteFromDisk = false;
    QPersistentModelIndex hoverIndex;

    QMenu *menu;
    QAction *renameAction;
    QAction *deleteAction;
    QAction *clearAllAction;
    QDialog *dialog;
    QLabel *messageLabel;
    QCheckBox *deleteCheck;
    QPushButton *confirmButton;
    QPushButton *cancelButton;
};
