/*
 * Shows files as rows of a source model behind a sorting proxy, and carries renames and deletions
 * through to the disk. The view and the selection speak in proxy rows, while the chosen row and
 * the file operations use source rows, so indexes are mapped at each crossing. A rename takes two
 * steps: renameSlot opens the cell editor, and onDataChanged renames the file once the model holds
 * the typed text. A deletion also takes two: a slot sets the mode and shows the dialog, and
 * confirmBtnClicked does the work. Both rely on setSources, because the player supplies the
 * folder.
 */
#include "ui/panels/recording/tableview.h"

#include "core/util/filenames.h"
#include "core/values/filesizevariant.h"
#include "core/widgets/messagesink.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "ui/panels/recording/itemdelegate.h"
#include "ui/panels/recording/sortfilterproxymodel.h"
#include "ui/widgets/columnfit.h"

#include <QCheckBox>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>

namespace {
// Some file systems keep no creation time; the last change stands in.
QDateTime creationTime(const QFileInfo &info)
{
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

} // namespace

TableView::TableView(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->hide();
    // The header's own minimum would keep the rows taller.
    verticalHeader()->setMinimumSectionSize(RowHeight);
    setShowGrid(false);
    // Without tracking, move events come only while a button is held, and the hover highlight
    // would not follow a free pointer.
    setMouseTracking(true);
    // No click or key opens an editor. Editing starts only from the explicit edit() call in
    // renameSlot, so onDataChanged has the old name at hand when the new text arrives.
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_model = new QStandardItemModel(0, 3, this);
    m_proxy = new SortFilterProxyModel(this);
    m_delegate = new ItemDelegate(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->initSortOrders(3);
    // setModel gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it.
    setModel(m_proxy);
    setItemDelegate(m_delegate);
    // The name, time and size side by side in a narrow dock: a long name
    // gives way, so that the time and the size stay in sight whole.
    auto *fit = new ColumnFit(this);
    fit->setNarrowingColumn(NameColumn);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TableView::headerSectionClick);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TableView::selectionChangedSlot);
    // Connected to the source model, not the proxy, so the rows onDataChanged receives are model
    // rows and need no mapping.
    connect(m_model, &QStandardItemModel::dataChanged, this, &TableView::onDataChanged);

    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("fileMenu"));
    renameAction = menu->addAction(QString());
    deleteAction = menu->addAction(QString());
    clearAllAction = menu->addAction(QString());
    connect(renameAction, &QAction::triggered, this, &TableView::renameSlot);
    connect(deleteAction, &QAction::triggered, this, &TableView::deleteSlot);
    connect(clearAllAction, &QAction::triggered, this, &TableView::clearAllSlot);
    // The dialog's widgets must exist before retranslate, which sets their texts along with those
    // of the menu and the header.
    createDialog();
    retranslate();
}

QSize TableView::sizeHint() const
{
    // The longest texts of each column for a recording the recorder named:
    // its prefix and the time. Room for more (a second file of the same
    // second, a long name given by hand, a scroll bar beside a long list)
    // would take it from the plot beside the dock; such a name gives way.
    const QString samples[] = {QStringLiteral("RECORD_20261218_235959"),
                               QStringLiteral("2026/12/18 23:59:59"), QStringLiteral("1023 MB")};
    // The style measures each sample as it would a real cell, with its own margins, so the width
    // follows the font and the style in use. A column counts with its sample or its header title,
    // whichever is wider.
    QStyleOptionViewItem cell;
    cell.initFrom(this);
    cell.font = font();
    cell.fontMetrics = fontMetrics();
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.displayAlignment = Qt::AlignCenter;
    cell.widget = this;
    const QHeaderView *header = horizontalHeader();
    int width = 2 * frameWidth();
    for (int column = 0; column < int(std::size(samples)); ++column) {
        cell.text = samples[column];
        const int text =
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width();
        width += qMax(text, header->sectionSizeHint(column));
    }
    const QSize hint = QTableView::sizeHint();
    return {qMax(hint.width(), width), hint.height()};
}

void TableView::createDialog()
{
    dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("deleteDialog"));
    // Modal but opened with show(), which returns at once: the answer arrives later through the
    // slots connected below.
    dialog->setModal(true);
    dialog->setMinimumWidth(200);
    messageLabel = new QLabel(dialog);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setWordWrap(true);
    deleteCheck = new QCheckBox(dialog);
    deleteCheck->setObjectName(QStringLiteral("deleteFromDiskCheck"));
    confirmButton = new QPushButton(dialog);
    confirmButton->setObjectName(QStringLiteral("confirmBtn"));
    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName(QStringLiteral("cancelBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(dialog);
    layout->setSpacing(5);
    layout->addWidget(messageLabel);
    layout->addWidget(deleteCheck);
    layout->addLayout(buttons);

    connect(deleteCheck, &QCheckBox::clicked, this, &TableView::deleteCheckClicked);
    connect(confirmButton, &QPushButton::clicked, this, &TableView::confirmBtnClicked);
    connect(cancelButton, &QPushButton::clicked, this, &TableView::cancelBtnClicked);
    // Escape and the window's close button end in rejected, so they take the same path as the
    // cancel button.
    connect(dialog, &QDialog::rejected, this, &TableView::cancelBtnClicked);
}

void TableView::retranslate()
{
    m_model->setHorizontalHeaderLabels({tr("文件名"), tr("时间"), tr("大小")});
    renameAction->setText(tr("重命名"));
    deleteAction->setText(tr("删除"));
    clearAllAction->setText(tr("清空全部"));
    dialog->setWindowTitle(tr("文件删除"));
    deleteCheck->setText(tr("从本地删除"));
    confirmButton->setText(tr("确定"));
    cancelButton->setText(tr("取消"));
    // The titles count in the width the table asks for.
    updateGeometry();
}

void TableView::setSources(SweepPlayback *playbackSource, SweepRecord *recordSource)
{
    player = playbackSource;
    recorder = recordSource;
}

// --- rows -----------------------------------------------------------------------------

void TableView::clearRows()
{
    // Taken from the bottom up, so the rows still to be removed keep their numbers.
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        m_model->removeRow(row);
}

// Appends to the rows already there and does not look for duplicates; clearRows has to come first
// when the list is to be replaced.
void TableView::addFiles(const QString &folder, const QStringList &fileNames)
{
    for (const QString &name : fileNames) {
        const QFileInfo info(folder + QLatin1Char('/') + name);
        // Whole kibibytes by integer division, rounded down: 5000 bytes give 4, and a file under
        // 1024 bytes gives 0.
        addRow(name, creationTime(info), FileSizeVariant(double(info.size() / 1024), 0));
    }
}

// Stores the time as a date and the size as an integer, not as formatted text, so the values can
// be compared as such: as text, 1000 would sort before 9.
void TableView::addRow(const QString &name, const QDateTime &time, const FileSizeVariant &size)
{
    auto *nameItem = new QStandardItem;
    nameItem->setData(name, Qt::DisplayRole);
    auto *timeItem = new QStandardItem;
    timeItem->setData(time, Qt::DisplayRole);
    auto *sizeItem = new QStandardItem;
    sizeItem->setData(int(size.toDouble()), Qt::DisplayRole);
    m_model->appendRow({nameItem, timeItem, sizeItem});
    // Row heights belong to the view, and the proxy may show the new row elsewhere than at the
    // end, so its shown position is looked up first.
    const QModelIndex shown = m_proxy->mapFromSource(m_model->indexFromItem(nameItem));
    setRowHeight(shown.row(), RowHeight);
}

QString TableView::fileNameAt(int modelRow) const
{
    const QStandardItem *item = m_model->item(modelRow, NameColumn);
    return item ? item->text() : QString();
}

void TableView::selectRow(const QModelIndex &index)
{
    // An invalid index maps to row -1 and is raised to 0, so it chooses the first model row, which
    // need not be the first one shown. In an empty table the row becomes 0 too, but nothing is
    // selected.
    currentModelRow = m_proxy->mapToSource(index).row();
    const int last = m_model->rowCount() - 1;
    if (currentModelRow > last)
        currentModelRow = last;
    if (currentModelRow < 0)
        currentModelRow = 0;
    const QModelIndex first = m_proxy->mapFromSource(m_model->index(currentModelRow, 0));
    if (!first.isValid())
        return;
    const QModelIndex end = first.sibling(first.row(), m_model->columnCount() - 1);
    // Selects the whole row from the name to the size. When this changes the selection,
    // selectionChangedSlot runs at once and remembers the index that the delete actions use.
    selectionModel()->select(QItemSelection(first, end), QItemSelectionModel::ClearAndSelect);
    // Rename acts on the current cell: it follows the chosen file.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

void TableView::selectNextRow()
{
    const int rows = m_proxy->rowCount();
    if (rows == 0)
        return;
    // The step is taken in the shown order, so the model row is mapped to the view first. Before
    // the first choice the row is -1, which maps to no row, and the step lands on the top one.
    // With three rows, 0 goes to 1 and 2 wraps to 0.
    const int shown = m_proxy->mapFromSource(m_model->index(currentModelRow, 0)).row();
    const int next = shown < 0 || shown >= rows - 1 ? 0 : shown + 1;
    selectRow(m_proxy->index(next, 0));
}

void TableView::selectPreviousRow()
{
    const int rows = m_proxy->rowCount();
    if (rows == 0)
        return;
    const int shown = m_proxy->mapFromSource(m_model->index(currentModelRow, 0)).row();
    // Both the top row and no choice at all lead to the last row: with three rows, 0 and -1 give
    // 2, and 2 gives 1.
    const int previous = shown <= 0 ? rows - 1 : shown - 1;
    selectRow(m_proxy->index(previous, 0));
}

void TableView::selectionChangedSlot(const QItemSelection &selected, const QItemSelection &)
{
    // A change that only deselects brings nothing new, so the file chosen last stays remembered.
    if (selected.isEmpty() || selected.indexes().isEmpty())
        return;
    selectedIndex = selected.indexes().first();
    // The row the user sees selected, by mouse or by keyboard, is the one
    // Play plays.
    const int row = m_proxy->mapToSource(selectedIndex).row();
    if (row >= 0)
        currentModelRow = row;
}

// Compares whole names with regard to case and returns the first match in model order, whatever
// the sorting shown.
int TableView::modelRowOf(const QString &fileName) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (fileNameAt(row) == fileName)
            return row;
    }
    return -1;
}

void TableView::chooseFile(const QString &fileName)
{
    const int row = modelRowOf(fileName);
    if (row >= 0)
        selectRow(m_proxy->mapFromSource(m_model->index(row, 0)));
}

int TableView::selectedModelRow() const
{
    // The remembered index is persistent: it follows its row when the table is sorted and turns
    // invalid when the row is removed.
    return selectedIndex.isValid() ? m_proxy->mapToSource(selectedIndex).row() : -1;
}

void TableView::headerSectionClick(int column)
{
    // The stored order is applied before it is flipped, so the next click on the same column sorts
    // the other way. Each column keeps an order of its own.
    m_proxy->sort(column, m_proxy->sortOrder(column));
    m_proxy->toggleSortOrder(column);
}

// --- the files behind the rows -------------------------------------------------------

QString TableView::playbackFolder() const
{
    return player ? player->playbackFolder() : QString();
}

bool TableView::isBusy(const QString &folder, const QString &fileName) const
{
    // Paths are made absolute before comparing, so a relative and an absolute spelling of one
    // folder match. The player is matched by file name and folder, the recorder by its full path.
    // A player or recorder that is gone holds no file.
    const QString path = QFileInfo(folder + QLatin1Char('/') + fileName).absoluteFilePath();
    if (player && player->isPlaying() && fileName == player->currentFileName() &&
        QFileInfo(player->playbackFolder()).absoluteFilePath() ==
            QFileInfo(folder).absoluteFilePath())
        return true;
    return recorder && recorder->isRecording() &&
           QFileInfo(recorder->filePath()).absoluteFilePath() == path;
}

void TableView::renameSlot()
{
    // Works on the current cell, not on the remembered selection; any column of the row will do,
    // since the editor always opens on the name.
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? m_proxy->mapToSource(current).row() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString name = fileNameAt(row);
    if (isBusy(playbackFolder(), name)) {
        MessageSink::warning(tr("重命名"), tr("正在播放或记录的文件不能重命名"));
        return;
    }
    // The old name is kept because the model will already hold the new one when onDataChanged
    // runs, and the flag tells that slot that the change is a rename. Both must be set before the
    // editor opens.
    renaming = true;
    oldName = name;
    renamedIndex = m_model->index(row, NameColumn);
    edit(m_proxy->mapFromSource(renamedIndex));
}

void TableView::restoreName(int modelRow)
{
    // The flag is cleared first: setText emits dataChanged at once, which would otherwise bring
    // onDataChanged back in and treat the restored name as another rename.
    renaming = false;
    m_model->item(modelRow, NameColumn)->setText(oldName);
}

// Finishes a rename after the editor has written to the model. Changes outside a rename, in other
// columns or in other rows are ignored. A refused name or a failed rename on disk puts the old
// name back through restoreName.
void TableView::onDataChanged(const QModelIndex &topLeft, const QModelIndex &,
                              const QVector<int> &)
{
    if (!renaming)
        return;
    const int row = topLeft.row();
    if (topLeft.column() != NameColumn || row != renamedIndex.row())
        return;
    const QString folder = playbackFolder();
    const QString oldPath = folder + QLatin1Char('/') + oldName;
    if (!QFileInfo::exists(oldPath))
        return;
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QString newName = fileNameAt(row);
    if (newName == oldName) {
        renaming = false;
        return;
    }
    // Checked before the typed text is joined to the folder to form the target path.
    if (!isPlainFileName(newName)) {
        restoreName(row);
        MessageSink::warning(tr("重命名"), tr("文件名无效"));
        return;
    }
    // Asked again although renameSlot did so: a playback or a recording may have started while the
    // editor was open.
    if (isBusy(folder, oldName)) {
        restoreName(row);
        MessageSink::warning(tr("重命名"), tr("正在播放或记录的文件不能重命名"));
        return;
    }
    // The table lists recordings only: the name keeps its extension.
    if (!newName.endsWith(QStringLiteral(".db")))
        newName += QStringLiteral(".db");
    // QFile::rename does not overwrite: if a file of the new name exists, it fails and the row
    // gets its old name back.
    if (!QFile::rename(oldPath, folder + QLatin1Char('/') + newName)) {
        restoreName(row);
        return;
    }
    // Cleared before setText for the same reason as in restoreName: an added extension changes the
    // cell and emits dataChanged again.
    renaming = false;
    m_model->item(row, NameColumn)->setText(newName);
}

// --- delete and clear all ------------------------------------------------------------

void TableView::deleteSlot()
{
    const int row = selectedModelRow();
    if (row < 0)
        return;
    clearAllMode = false;
    openDialog(tr("删除文件") + QStringLiteral(":\n") + fileNameAt(row) + QLatin1Char('\n'));
}

void TableView::clearAllSlot()
{
    if (selectedModelRow() < 0)
        return;
    clearAllMode = true;
    openDialog(tr("删除所有文件"));
}

void TableView::openDialog(const QString &message)
{
    messageLabel->setText(message);
    dialog->show();
}

void TableView::deleteCheckClicked(bool b)
{
    deleteFromDisk = b;
    // setChecked does not emit clicked, so the slot does not call itself; it keeps the box in step
    // when called directly.
    deleteCheck->setChecked(b);
}

// Collects the rows when the user confirms, not when the dialog opens, so sorting or a newly busy
// file in between is taken into account. Busy files are left out, and clearing the table keeps
// their rows.
void TableView::confirmBtnClicked()
{
    const QString folder = playbackFolder();
    QList<int> listed;
    if (clearAllMode) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!isBusy(folder, fileNameAt(row)))
                listed.append(row);
        }
    } else {
        const int row = selectedModelRow();
        if (row >= 0 && !isBusy(folder, fileNameAt(row)))
            listed.append(row);
        selectedIndex = QPersistentModelIndex();
    }
    // Without the check mark only the rows go, and the files stay on the disk.
    if (deleteFromDisk)
        deleteListedFiles(listed, folder);
    if (!listed.isEmpty())
        removeListedRows(listed);
    closeDialog();
}

void TableView::cancelBtnClicked()
{
    selectedIndex = QPersistentModelIndex();
    closeDialog();
}

void TableView::closeDialog()
{
    // Closing by the button does not reject: no second pass through cancel.
    dialog->blockSignals(true);
    dialog->close();
    dialog->blockSignals(false);
    // Each opening starts with deletion from the disk switched off; the user has to ask for it
    // anew.
    deleteFromDisk = false;
    deleteCheck->setChecked(false);
}

void TableView::deleteListedFiles(const QList<int> &modelRows, const QString &folder)
{
    for (int row : modelRows) {
        QFile file(folder + QLatin1Char('/') + fileNameAt(row));
        if (!file.exists())
            qWarning() << "File does not exist.";
        else if (file.remove())
            qDebug() << "File deleted successfully.";
        else
            qWarning() << "Failed to delete file.";
    }
}

void TableView::removeListedRows(QList<int> &modelRows)
{
    // The list is in ascending order, so taking from its end removes the highest row first and
    // leaves the lower numbers valid: 0, 2, 3 go as 3, 2, 0. From the front, removing 0 would
    // shift the other two. The caller's list ends up empty.
    while (!modelRows.isEmpty())
        m_model->removeRow(modelRows.takeLast());
}

// --- mouse and language --------------------------------------------------------------

void TableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex cell = indexAt(event->pos());
        const QRect rect = visualRect(cell);
        const QPoint at(event->pos().x(), rect.bottom() + rect.height());
        // popup returns at once, so the base class still handles this press and can select the row
        // under the pointer before an action is picked.
        if (m_model->rowCount() > 0)
            menu->popup(mapToGlobal(at));
    }
    QTableView::mousePressEvent(event);
}

void TableView::repaintRow(int viewRow)
{
    if (viewRow < 0)
        return;
    // The highlight spans the row, so every cell is repainted, not just the one under the pointer.
    // update() only schedules the painting, which then uses the delegate's latest hover row.
    for (int column = 0; column < m_proxy->columnCount(); ++column)
        viewport()->update(visualRect(m_proxy->index(viewRow, column)));
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex cell = indexAt(event->pos());
    if (cell != hoverIndex) {
        // The highlight is dropped before the old row is repainted, so a pointer moving onto empty
        // space leaves none behind. The row numbers given to the delegate are view rows.
        m_delegate->setHover(-1, m_hoverColour);
        repaintRow(hoverIndex.row());
        if (cell.isValid()) {
            m_delegate->setHover(cell.row(), m_hoverColour);
            repaintRow(cell.row());
        }
        hoverIndex = cell;
    }
    QTableView::mouseMoveEvent(event);
}

void TableView::leaveEvent(QEvent *event)
{
    // No move event comes once the pointer is outside, so the last highlighted row has to be
    // cleared here.
    m_delegate->setHover(-1, m_hoverColour);
    repaintRow(hoverIndex.row());
    QTableView::leaveEvent(event);
}

void TableView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QTableView::changeEvent(event);
}
