// The recording file table over a temporary folder of small recordings:
// sorting by its headers, the names it shows, the row the user chose and the
// wrapping steps through the shown order, the context menu, and renaming and
// deleting files, with the file being played and the file being recorded
// kept out of reach; a narrow table's columns.

#include "core/platform/settingsstore.h"
#include "core/tasks/taskthreadpool.h"
#include "core/values/filesizevariant.h"
#include "recording/numberedrecording.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "support/keeppicture.h"
#include "support/recordingmessagesink.h"
#include "support/shippedstyle.h"
#include "ui/panels/recording/itemdelegate.h"
#include "ui/panels/recording/sortfilterproxymodel.h"
#include "ui/panels/recording/tableview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {
// Kept in alphabetical order, the order in which the folder lists them. The rename tests take
// indexOf() on this list as a row of the source model, so a name added out of order would make
// them act on another file.
const QStringList recordings = {QStringLiteral("alpha.db"), QStringLiteral("bravo.db"),
                                QStringLiteral("charlie.db")};

// The shown column of a cell, top to bottom.
QStringList shownColumn(TableView &table, int column)
{
    // Rows are read through the view's model, which is the sorting proxy, so the list comes out as
    // sorted. The text is the delegate's, with the extension already dropped.
    QStringList texts;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        texts << ItemDelegate::cellText(table.model()->index(row, column));
    return texts;
}

void clickHeader(TableView &table, int column)
{
    // The click lands in the middle of the section. Near a section's edge a header takes the press
    // for a column resize and does not sort.
    QHeaderView *header = table.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QLineEdit *openEditor(TableView &table)
{
    // Editors are children of the viewport. The view hides a closed editor at once and deletes it
    // later, so a finished one can still be found here and is skipped by its hidden state.
    for (QLineEdit *editor : table.viewport()->findChildren<QLineEdit *>()) {
        if (!editor->isHidden())
            return editor;
    }
    return nullptr;
}

QPoint cellCentre(TableView &table, int viewRow)
{
    // The point is in viewport coordinates, over the name column, and viewRow counts in the shown
    // order, not in the source model's.
    return table.visualRect(table.model()->index(viewRow, 0)).center();
}

// Whether a cell's text stands whole between the margins the style keeps
// inside the cell.
bool shownWhole(TableView &table, int viewRow, int column)
{
    const QString text = ItemDelegate::cellText(table.model()->index(viewRow, column));
    // The margin is the style's focus frame margin plus one pixel, taken on both sides. With a
    // metric of 2 the margin is 3, and a column 100 pixels wide has 94 left for its text.
    const int margin =
        table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    return table.fontMetrics().horizontalAdvance(text) <= table.columnWidth(column) - 2 * margin;
}

// The tooltip the cell shows when the pointer rests on it; empty for none.
QString cellTip(TableView &table, int viewRow, int column)
{
    // Tips are application-wide, so the one from the previous cell is dismissed first. As it may
    // linger, a visible tip alone proves nothing: the event must also have been accepted for this
    // cell before the text counts as its own.
    QToolTip::hideText();
    const QPoint at = table.visualRect(table.model()->index(viewRow, column)).center();
    QHelpEvent tip(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &tip);
    // A tip shown stays in sight a moment after the next cell hides it.
    return tip.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

void movePointer(TableView &table, QPoint at)
{
    // The event goes straight to the viewport, so the result does not hang on where the real
    // pointer stands. No button is held, which makes it a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &move);
}

// The contrast of a row's name against the row's ground as the table shows
// it: the ground the commonest colour of the cell, the name its pixel that
// stands out most.
double nameContrast(TableView &table, int viewRow)
{
    const QImage shown = table.viewport()->grab().toImage();
    // One pixel is cut from each side, which keeps the lines and edges around the cell out of the
    // count.
    const QRect cell = table.visualRect(table.model()->index(viewRow, 0)).adjusted(1, 1, -1, -1);
    QHash<QRgb, int> counts;
    QRgb ground = 0;
    int most = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // Alpha is forced to opaque, so pixels that differ only in alpha are counted as one
            // colour.
            const int n = ++counts[shown.pixel(x, y) | 0xff000000];
            // The leader is kept while counting, so no second pass is needed. In a cell of 2000
            // pixels with a name covering 300, the ground reaches about 1700, far above any shade
            // of the smoothed letters.
            if (n > most) {
                most = n;
                ground = shown.pixel(x, y) | 0xff000000;
            }
        }
    return strongestContrast(shown, cell, ground);
}
} // namespace

// Each test gets its own folder, player, recorder and table from init() and loses them in
// cleanup(). The settings file, the task pool and the message sink last for the whole run, so
// whatever a test leaves in them has to be cleared by hand. Rows come in two countings:
// fileNameAt(), currentRow() and rename() use the source model's, pressRow() and the cell helpers
// the shown order's.
class TestTableView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // The pool is a member of this object and was handed over as a bare pointer, so it is
    // withdrawn before the object goes.
    void cleanupTestCase() { PlaybackBlockManage::setTaskPool(nullptr); }
    void init();
    void cleanup();

    void headerClicksSortEachColumnInItsOwnOrder();
    void namesShowWithoutTheirExtension();
    void listedFilesShowTheirSizeAndTime();
    void selectRowClamps_data();
    void selectRowClamps();
    void stepsWrapInTheShownOrder();
    void deleteRemovesTheRowAndTheFileOnlyWhenAsked_data();
    void deleteRemovesTheRowAndTheFileOnlyWhenAsked();
    void clearAllKeepsThePlayingAndTheRecordedFile();
    void cancelForgetsTheSelection();
    void renameMovesOnlyWithinTheFolder_data();
    void renameMovesOnlyWithinTheFolder();
    void theFileBeingPlayedIsNotRenamed();
    void aRightClickOpensTheMenuOnlyOverRows();
    void rowsReadUnderAndAfterThePointer_data();
    void rowsReadUnderAndAfterThePointer();
    void aNarrowTableNarrowsOnlyTheNames_data();
    void aNarrowTableNarrowsOnlyTheNames();

private:
    void listFolder();
    void pressRow(int viewRow, Qt::MouseButton button = Qt::LeftButton);
    QPushButton *dialogButton(const char *name);
    void startPlaying(const QString &name);
    void rename(int modelRow, const QString &newName);

    QTemporaryDir m_settings;
    TaskThreadPool m_pool;
    // Held by pointer, like the player, the recorder and the table, so that cleanup() can choose
    // the order of destruction and init() can start afresh.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Gathers the message boxes asked for during a test. The rename tests count its requests, one
    // for each refusal.
    RecordingMessageSink m_boxes;
    std::unique_ptr<SweepPlayback> m_player;
    std::unique_ptr<SweepRecord> m_recorder;
    std::unique_ptr<TableView> m_table;
};

void TestTableView::initTestCase()
{
    // Set before init() makes the first player, and shared by the players of all tests.
    PlaybackBlockManage::setTaskPool(&m_pool);
    // A started playback and a chosen folder are remembered: not in the program's file.
    QVERIFY(m_settings.isValid());
    SettingsStore::setFilePath(m_settings.filePath(QStringLiteral("settings.ini")));
}

void TestTableView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Sizes rise with the trace counts: alpha the smallest.
    qint64 traces = 10;
    // The trace counts are 10, 80 and 640, far enough apart that the three files differ clearly in
    // size.
    for (const QString &name : recordings) {
        QVERIFY(NumberedRecording::write(m_dir->filePath(name), traces, 64));
        traces *= 8;
    }
    m_player = std::make_unique<SweepPlayback>(nullptr, nullptr);
    m_recorder = std::make_unique<SweepRecord>(nullptr, nullptr);
    m_recorder->setRecordFolder(m_dir->path());
    m_table = std::make_unique<TableView>();
    // The table gets bare pointers and owns neither object, so both must outlive it; cleanup()
    // destroys the table first for that reason.
    m_table->setSources(m_player.get(), m_recorder.get());
    m_table->resize(520, 200);
    m_table->show();
    // Clicks and grabs need a window that is really laid out, so the test waits until it is on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
    m_player->setPlaybackFolder(m_dir->path());
    listFolder();
}

void TestTableView::cleanup()
{
    // A menu left open by a failed test would take the mouse input meant for the next test's
    // table.
    m_table->contextMenu()->hide();
    // Stopping the recording only asks for the end. The file is completed afterwards, and its
    // folder is removed below, so the wait has to come before that.
    m_recorder->setRecording(false);
    QTRY_VERIFY2_WITH_TIMEOUT(!m_recorder->isWritingFile(), "the recording's file to be completed",
                              60000);
    m_pool.continueTask(&m_player->loader());
    m_player->stopPlayback();
    // A loader may still be at work after the stop. It gets up to 5 seconds to finish, with events
    // processed meanwhile so that whatever it posts to this thread is delivered before the player
    // is destroyed.
    QElapsedTimer clock;
    clock.start();
    while (m_player->loader().isLoading() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The users go before what they use: the table points at the recorder and the player, and
    // those work on files in the folder.
    m_table.reset();
    m_recorder.reset();
    m_player.reset();
    m_dir.reset();
    // The sink outlives the test, so its requests are dropped here; otherwise the next test would
    // count them as its own.
    m_boxes.requests.clear();
}

// As the panel fills it: the player lists the folder.
void TestTableView::listFolder()
{
    // The empty path keeps the folder set in init() and makes the player read it again. Files
    // deleted or recorded since the last listing show up only after this.
    m_player->setPlaybackFolder(QString());
    m_table->clearRows();
    m_table->addFiles(m_player->playbackFolder(), m_player->fileList());
}

// The view reports presses of either button, so a right click chooses the row as well. The
// connection is unique because tests press more than once: a second one would run selectRow twice
// for one press. Before the first call here nothing connects a press with the chosen row.
void TestTableView::pressRow(int viewRow, Qt::MouseButton button)
{
    // The panel chooses the row on the table's press.
    connect(m_table.get(), &QAbstractItemView::pressed, m_table.get(), &TableView::selectRow,
            Qt::UniqueConnection);
    QTest::mouseClick(m_table->viewport(), button, Qt::NoModifier, cellCentre(*m_table, viewRow));
}

QPushButton *TestTableView::dialogButton(const char *name)
{
    // The buttons are found by object name, so renaming them in the dialog breaks the lookup but
    // not the build.
    return m_table->deleteDialog()->findChild<QPushButton *>(QLatin1String(name));
}

void TestTableView::startPlaying(const QString &name)
{
    // A failed check leaves only this helper. The test is then marked as failed, yet its remaining
    // steps still run.
    QVERIFY(m_player->startPlayback(m_dir->path(), name));
    QVERIFY(m_player->isPlaying());
}

void TestTableView::rename(int modelRow, const QString &newName)
{
    // The caller gives a source row while the view needs an index of its own model, so the row is
    // mapped through the proxy. After a descending sort of three names, source row 0 is view row
    // 2.
    const QModelIndex shown =
        m_table->proxyModel()->mapFromSource(m_table->sourceModel()->index(modelRow, 0));
    // Making the index current is enough for renameSlot; no press and no selectRow is needed.
    m_table->setCurrentIndex(shown);
    m_table->renameSlot();
    // The editor shows the full name; Return commits what was typed.
    QLineEdit *editor = openEditor(*m_table);
    // A missing editor is not a failure here: a refused rename may open none. The caller judges by
    // the names, the files and the message count.
    if (!editor)
        return;
    // The cell hides the extension but the editor must offer it, so the text is compared with the
    // source name and not with the shown one.
    QCOMPARE(editor->text(), m_table->fileNameAt(modelRow));
    editor->setText(newName);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QTRY_VERIFY(!openEditor(*m_table));
}

void TestTableView::headerClicksSortEachColumnInItsOwnOrder()
{
    m_table->clearRows();
    // The three rows are chosen so that no order matches another by chance: added as b, a, c, they
    // rise by size as a, b, c and by time as c, b, a.
    const QDateTime t0(QDate(2024, 3, 1), QTime(12, 0));
    m_table->addRow(QStringLiteral("b.db"), t0.addSecs(60), FileSizeVariant(300, 0));
    m_table->addRow(QStringLiteral("a.db"), t0.addSecs(120), FileSizeVariant(5, 0));
    m_table->addRow(QStringLiteral("c.db"), t0, FileSizeVariant(2048, 0));

    clickHeader(*m_table, TableView::SizeColumn);
    // Sizes compare as numbers of kilobytes: 5, 300, 2048. Compared as shown text, "2 MB" would
    // come before "300 KB" and "5 KB".
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"a", "b", "c"}));
    clickHeader(*m_table, TableView::SizeColumn);
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"c", "b", "a"}));
    // Time keeps its own order: its first click is ascending.
    clickHeader(*m_table, TableView::TimeColumn);
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"c", "b", "a"}));
    // The first row is c, added at exactly 12:00:00, which also pins down the format of the time.
    QCOMPARE(shownColumn(*m_table, 1).first(), QStringLiteral("2024/03/01 12:00:00"));
    // Coming back to the size column starts at ascending again, although its last click had left
    // it descending.
    clickHeader(*m_table, TableView::SizeColumn);
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"a", "b", "c"}));
    // Rows added later take their place in the order.
    m_table->addRow(QStringLiteral("d.db"), t0, FileSizeVariant(100, 0));
    // No header is clicked after the row is added: 100 KB must fall between 5 KB and 300 KB by
    // itself.
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"a", "d", "b", "c"}));
    QCOMPARE(shownColumn(*m_table, 2), (QStringList{"5 KB", "100 KB", "300 KB", "2 MB"}));
}

void TestTableView::namesShowWithoutTheirExtension()
{
    m_table->clearRows();
    // The extension stands twice, and both are dropped from the shown name.
    m_table->addRow(QStringLiteral("run.db.db"), QDateTime::currentDateTime(),
                    FileSizeVariant(1, 0));
    QCOMPARE(shownColumn(*m_table, 0), QStringList{"run"});
    // The item keeps the name as listed, with its extension.
    QCOMPARE(m_table->fileNameAt(0), QStringLiteral("run.db.db"));
    // Rows outside the model, past the end or negative, give an empty name. Other tests lean on
    // this when the chosen row no longer exists.
    QCOMPARE(m_table->fileNameAt(1), QString());
    QCOMPARE(m_table->fileNameAt(-1), QString());
}

void TestTableView::listedFilesShowTheirSizeAndTime()
{
    QCOMPARE(m_table->model()->rowCount(), recordings.size());
    QStandardItemModel *model = m_table->sourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The file is looked up by the name in the same row, so the check holds whatever order the
        // folder was listed in.
        const QFileInfo info(m_dir->filePath(m_table->fileNameAt(row)));
        // The stored size reads as whole kilobytes with the rest cut off: a file of 2560 bytes
        // must give 2.
        QCOMPARE(model->item(row, 2)->data(Qt::DisplayRole).toInt(), int(info.size() / 1024));
        QVERIFY(model->item(row, 1)->data(Qt::DisplayRole).toDateTime().isValid());
    }
    QCOMPARE(m_table->rowHeight(0), TableView::RowHeight);
}

void TestTableView::selectRowClamps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("viewRow");
    QTest::addColumn<int>("expected");
    // Without a valid index the choice falls back to row 0, even in an empty table where row 0
    // does not exist.
    QTest::newRow("a row") << 3 << 1 << 1;
    QTest::newRow("no index") << 3 << -1 << 0;
    QTest::newRow("empty table") << 0 << -1 << 0;
}

void TestTableView::selectRowClamps()
{
    QFETCH(int, rows);
    QFETCH(int, viewRow);
    QFETCH(int, expected);
    if (rows == 0)
        m_table->clearRows();
    // Minus one stands for "nothing chosen yet" and is seen only before the first selectRow.
    QCOMPARE(m_table->currentRow(), -1);
    // Asking the model for row -1 yields an invalid index, the same as a press beside the rows
    // would give.
    m_table->selectRow(m_table->model()->index(viewRow, 0));
    QCOMPARE(m_table->currentRow(), expected);
    if (rows == 0) {
        // Row 0 of an empty table has no file, so code that uses the current row must be ready for
        // an empty name.
        QCOMPARE(m_table->fileNameAt(m_table->currentRow()), QString());
        // Nothing to step through.
        m_table->selectNextRow();
        m_table->selectPreviousRow();
        QCOMPARE(m_table->currentRow(), 0);
        return;
    }
    // Choosing one cell selects its whole row: one row, three cells.
    QCOMPARE(m_table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(m_table->selectionModel()->selectedIndexes().size(), 3);

    // A row chosen before the table was refilled with fewer rows.
    m_table->selectRow(m_table->model()->index(2, 0));
    m_table->clearRows();
    m_table->addRow(QStringLiteral("only.db"), QDateTime::currentDateTime(), FileSizeVariant());
    // Clearing the rows does not reset the chosen row. It stays at 2 in a table of one row, and
    // only the empty name tells that it points at nothing.
    QCOMPARE(m_table->currentRow(), 2);
    QCOMPARE(m_table->fileNameAt(m_table->currentRow()), QString());
    // Row 5 does not exist, so the index is invalid and the choice falls back to 0, as for no
    // index at all.
    m_table->selectRow(m_table->sourceModel()->index(5, 0));
    QCOMPARE(m_table->currentRow(), 0);
}

void TestTableView::stepsWrapInTheShownOrder()
{
    // Names descending: not the model's order.
    clickHeader(*m_table, TableView::NameColumn);
    clickHeader(*m_table, TableView::NameColumn);
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"charlie", "bravo", "alpha"}));
    // In descending order view row 1 is bravo, with alpha below it and charlie above.
    pressRow(1);
    QCOMPARE(m_table->fileNameAt(m_table->currentRow()), QStringLiteral("bravo.db"));

    QStringList forward;
    // Four steps over three rows pass the end once and go one further. From bravo the way down is
    // alpha, then around to charlie, bravo and alpha again.
    for (int i = 0; i < 4; ++i) {
        m_table->selectNextRow();
        forward << m_table->fileNameAt(m_table->currentRow());
    }
    QCOMPARE(forward, (QStringList{"alpha.db", "charlie.db", "bravo.db", "alpha.db"}));
    QStringList backward;
    // The way back starts at alpha, where the forward steps ended, and wraps from charlie at the
    // top to alpha at the bottom.
    for (int i = 0; i < 4; ++i) {
        m_table->selectPreviousRow();
        backward << m_table->fileNameAt(m_table->currentRow());
    }
    QCOMPARE(backward, (QStringList{"bravo.db", "charlie.db", "alpha.db", "bravo.db"}));
    // The step moves the selection Delete acts on, too.
    QCOMPARE(m_table->selectionModel()->selectedRows().first().row(), 1);
}

void TestTableView::deleteRemovesTheRowAndTheFileOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("fromDisk");
    QTest::newRow("table only") << false;
    QTest::newRow("from the disk") << true;
}

void TestTableView::deleteRemovesTheRowAndTheFileOnlyWhenAsked()
{
    QFETCH(bool, fromDisk);
    // Sorted by name, descending: the chosen row is not the model's.
    clickHeader(*m_table, TableView::NameColumn);
    clickHeader(*m_table, TableView::NameColumn);
    // View row 0 is charlie, source row 2. A delete that mixed up the two countings would remove
    // alpha instead.
    pressRow(0);
    QCOMPARE(m_table->fileNameAt(m_table->currentRow()), QStringLiteral("charlie.db"));

    // The dialog is modal but the call returns at once, so the test can go on to read and click
    // it.
    m_table->deleteSlot();
    QDialog *dialog = m_table->deleteDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("文件删除"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("删除文件:\ncharlie.db\n"));
    auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("deleteFromDiskCheck"));
    QCOMPARE(check->text(), QStringLiteral("从本地删除"));
    if (fromDisk)
        QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(dialogButton("confirmBtn"), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    // The tick is taken back after each use, so the next deletion does not remove a file from the
    // disk unasked.
    QVERIFY(!check->isChecked());
    QCOMPARE(shownColumn(*m_table, 0), (QStringList{"bravo", "alpha"}));
    QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("charlie.db"))), !fromDisk);
    // Nothing remembered to delete any more.
    m_table->deleteSlot();
    QVERIFY(!dialog->isVisible());

    // Listing the folder again shows what really happened: a file taken only from the table comes
    // back and makes 3 rows, one removed from the disk leaves 2.
    listFolder();
    QCOMPARE(m_table->model()->rowCount(), fromDisk ? 2 : 3);
}

void TestTableView::clearAllKeepsThePlayingAndTheRecordedFile()
{
    startPlaying(QStringLiteral("bravo.db"));
    m_recorder->setRecording(true);
    QVERIFY(m_recorder->isRecording());
    // The recorder picks the name itself, so it has to be asked for it.
    const QString recorded = m_recorder->fileName();
    // Made on the recording's writer thread.
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(m_dir->filePath(recorded)),
                              "the recording's file was never made", 20000);
    // The new file was made after init() had listed the folder. With it there are four rows: two
    // that must stay and two that may go.
    listFolder();
    QCOMPARE(m_table->model()->rowCount(), 4);

    // Clearing needs a chosen row as well; without this press the dialog would not open.
    pressRow(0);
    m_table->clearAllSlot();
    QVERIFY(m_table->deleteDialog()->isVisible());
    // The tick and the confirmation are called as slots here; the delete test covers the real
    // clicks.
    m_table->deleteCheckClicked(true);
    m_table->confirmBtnClicked();

    QStringList left;
    for (int row = 0; row < m_table->sourceModel()->rowCount(); ++row)
        left << m_table->fileNameAt(row);
    // Both lists are sorted because only the set of files left matters, not their places in the
    // table.
    left.sort();
    QStringList kept{QStringLiteral("bravo.db"), recorded};
    kept.sort();
    QCOMPARE(left, kept);
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name),
             kept);

    // Delete on either of them removes nothing.
    for (int row = 0; row < 2; ++row) {
        // Nothing is removed in the first round, so row 1 still exists in the second. Each row is
        // pressed anew because confirming forgets the choice.
        pressRow(row);
        m_table->deleteSlot();
        m_table->deleteCheckClicked(true);
        m_table->confirmBtnClicked();
    }
    QCOMPARE(m_table->sourceModel()->rowCount(), 2);
    // The disk is checked beside the table: a file could be removed while its row stays.
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.db")}, QDir::Files).size(), 2);
}

void TestTableView::cancelForgetsTheSelection()
{
    pressRow(1);
    m_table->clearAllSlot();
    QVERIFY(m_table->deleteDialog()->isVisible());
    QTest::mouseClick(dialogButton("cancelBtn"), Qt::LeftButton);
    QVERIFY(!m_table->deleteDialog()->isVisible());

    // Cancelling drops the chosen row, so neither Delete nor Clear has anything to act on until
    // the next press.
    m_table->deleteSlot();
    QVERIFY(!m_table->deleteDialog()->isVisible());
    m_table->clearAllSlot();
    QVERIFY(!m_table->deleteDialog()->isVisible());
    QCOMPARE(m_table->model()->rowCount(), 3);
    // Escape cancels as well.
    pressRow(0);
    m_table->deleteSlot();
    // QDialog answers Escape with reject(), so calling it takes the same way.
    m_table->deleteDialog()->reject();
    m_table->deleteSlot();
    QVERIFY(!m_table->deleteDialog()->isVisible());
}

void TestTableView::renameMovesOnlyWithinTheFolder_data()
{
    QTest::addColumn<QString>("typed");
    // An empty fileAfter means that nothing may move; refused tells whether a message is shown for
    // it. The two are separate: a name already taken leaves the file alone without any message.
    QTest::addColumn<QString>("fileAfter");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a new name") << "delta.db"
                                << "delta.db" << false;
    // A name typed without its extension gets it added, so the file stays among the listed
    // recordings.
    QTest::newRow("the extension kept") << "echo"
                                        << "echo.db" << false;
    QTest::newRow("an existing name") << "bravo.db"
                                      << "" << false;
    QTest::newRow("the folder above") << "../x.db"
                                      << "" << true;
    QTest::newRow("a folder below") << "sub/x.db"
                                    << "" << true;
    QTest::newRow("the folder itself") << ".."
                                       << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
}

void TestTableView::renameMovesOnlyWithinTheFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileAfter);
    QFETCH(bool, refused);
    // The subfolder must exist, or a move into it would fail on its own and prove nothing about
    // the refusal.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    // Only files are listed, so the new subfolder does not appear in the comparison.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files, QDir::Name);
    const int row = recordings.indexOf(QStringLiteral("alpha.db"));
    QCOMPARE(m_table->fileNameAt(row), QStringLiteral("alpha.db"));

    rename(row, typed);

    QCOMPARE(m_boxes.requests.size(), refused ? 1 : 0);
    if (fileAfter.isEmpty()) {
        QCOMPARE(m_table->fileNameAt(row), QStringLiteral("alpha.db"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name), before);
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("sub"))).isEmpty());
        // The way up leads to the parent of the temporary folder, which is looked at directly
        // because the listing above covers only the folder itself.
        QVERIFY(!QFile::exists(QFileInfo(m_dir->path()).dir().filePath(QStringLiteral("x.db"))));
    } else {
        QCOMPARE(m_table->fileNameAt(row), fileAfter);
        QVERIFY(QFile::exists(m_dir->filePath(fileAfter)));
        // The old name must be gone: a rename moves the file and leaves no copy.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("alpha.db"))));
    }
}

void TestTableView::theFileBeingPlayedIsNotRenamed()
{
    startPlaying(QStringLiteral("alpha.db"));
    const int row = recordings.indexOf(QStringLiteral("alpha.db"));
    rename(row, QStringLiteral("moved.db"));
    // One message and no editor left open: the refusal is told once, and the row is not stuck in
    // editing.
    QCOMPARE(m_boxes.requests.size(), 1);
    QVERIFY(!openEditor(*m_table));
    QCOMPARE(m_table->fileNameAt(row), QStringLiteral("alpha.db"));
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("alpha.db"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("moved.db"))));
    // The player still goes by the old name, which matches the file on the disk.
    QCOMPARE(m_player->currentFileName(), QStringLiteral("alpha.db"));

    // Another file still can be.
    const int other = recordings.indexOf(QStringLiteral("bravo.db"));
    // Playback of alpha goes on meanwhile, so the refusal depends on the file and not on the
    // player being busy.
    rename(other, QStringLiteral("golf.db"));
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("golf.db"))));
}

void TestTableView::aRightClickOpensTheMenuOnlyOverRows()
{
    QMenu *menu = m_table->contextMenu();
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("重命名"));
    pressRow(2, Qt::RightButton);
    QVERIFY(menu->isVisible());
    // A right click chooses the file, too.
    QCOMPARE(m_table->currentRow(), m_table->proxyModel()->mapToSource(
                                        m_table->model()->index(2, 0)).row());
    menu->hide();

    m_table->clearRows();
    // The point lies inside the viewport but over no row, as the table is empty.
    QTest::mouseClick(m_table->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(!menu->isVisible());
    // With nothing chosen that still exists, the actions do nothing.
    m_table->renameSlot();
    m_table->deleteSlot();
    m_table->clearAllSlot();
    QVERIFY(!m_table->deleteDialog()->isVisible());
}

void TestTableView::rowsReadUnderAndAfterThePointer_data()
{
    QTest::addColumn<int>("style");
    // The number is handed to ShippedStyle and also picks the name of the kept picture.
    QTest::newRow("dark") << 0;
    QTest::newRow("light") << 1;
}

// A name reads as well as text must (4.5 to 1) on the row under the pointer
// and on the row the pointer has left, in each style.
void TestTableView::rowsReadUnderAndAfterThePointer()
{
    QFETCH(int, style);
    ShippedStyle shipped(style);
    // Pending events are worked off first, so that the measured colours are those of the new
    // style.
    QCoreApplication::processEvents();

    movePointer(*m_table, cellCentre(*m_table, 0));
    // Checked before measuring: without a hovered row the contrast of a plain row would pass for
    // that of a hovered one.
    QVERIFY2(m_table->itemDelegate()->hoverRow() == 0, "the first row under the pointer");
    const double hovered = nameContrast(*m_table, 0);
    keepPicture(m_table.get(),
                QStringLiteral("recording_table_hover_%1.png").arg(style ? "light" : "dark"));
    QVERIFY2(hovered >= 4.5, qPrintable(QStringLiteral("under the pointer %1 to 1").arg(hovered)));

    // Moving to the second row makes the first one the row just left, whose colours must have gone
    // back together, both text and ground.
    movePointer(*m_table, cellCentre(*m_table, 1));
    const double left = nameContrast(*m_table, 0);
    QVERIFY2(left >= 4.5, qPrintable(QStringLiteral("left by the pointer %1 to 1").arg(left)));

    // Leaving the table is another case than changing rows, as no other row takes over the hover.
    // The event goes to the table itself and not to its viewport, and the second row, the last one
    // hovered, is measured.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_table.get(), &leave);
    const double afterTable = nameContrast(*m_table, 1);
    keepPicture(m_table.get(),
                QStringLiteral("recording_table_left_%1.png").arg(style ? "light" : "dark"));
    QVERIFY2(afterTable >= 4.5,
             qPrintable(QStringLiteral("after the table %1 to 1").arg(afterTable)));
}

void TestTableView::aNarrowTableNarrowsOnlyTheNames_data()
{
    QTest::addColumn<int>("width"); // 0: the width the table asks for
    QTest::addColumn<bool>("recorderNamesWhole");
    QTest::addColumn<bool>("longNameWhole");
    QTest::newRow("wide") << 700 << true << true;
    // At the width it asks for, the table has room for a recorder's name of 22 characters but not
    // for the long one of 38.
    QTest::newRow("as wide as it asks") << 0 << true << false;
    QTest::newRow("narrower") << 380 << false << false;
}

// The time and the size of every file stand whole in sight whatever the
// table's width, without scrolling sideways to them: a name too long for
// the room left gives way, its middle elided, and reads whole in its
// tooltip. The table asks for room for the names the recorder gives first.
void TestTableView::aNarrowTableNarrowsOnlyTheNames()
{
    QFETCH(int, width);
    QFETCH(bool, recorderNamesWhole);
    QFETCH(bool, longNameWhole);
    const QString longName = QStringLiteral("antenna_calibration_north_field_run_17");
    m_table->clearRows();
    const QDateTime time(QDate(2026, 12, 18), QTime(23, 59, 59));
    // Sizes in each unit, with the most digits each shows.
    m_table->addRow(QStringLiteral("RECORD_20261218_235959.db"), time, FileSizeVariant(1023, 0));
    // The argument counts kilobytes, so the three rows show megabytes here, kilobytes above and
    // gigabytes below: 1023, 1023 * 1024 and 999 * 1024 * 1024.
    m_table->addRow(longName + QStringLiteral(".db"), time, FileSizeVariant(1023 * 1024, 0));
    m_table->addRow(QStringLiteral("RECORD_20261130_080808.db"), time,
                    FileSizeVariant(999.0 * 1024 * 1024, 0));
    m_table->resize(width ? width : m_table->sizeHint().width(), 200);
    // The columns are fitted after the resize, so the test waits until together they fill the
    // viewport exactly.
    QTRY_COMPARE(m_table->horizontalHeader()->length(), m_table->viewport()->width());

    QVERIFY2(!m_table->horizontalScrollBar()->isVisible(), "the table scrolls sideways");
    for (int row = 0; row < m_table->model()->rowCount(); ++row)
        for (int column : {int(TableView::TimeColumn), int(TableView::SizeColumn)})
            QVERIFY2(shownWhole(*m_table, row, column),
                     qPrintable(ItemDelegate::cellText(m_table->model()->index(row, column))));
    const QStringList names = shownColumn(*m_table, TableView::NameColumn);
    for (int row = 0; row < names.size(); ++row) {
        // The names have no extension here, so the long one compares equal to longName as it
        // stands.
        const bool whole = names.at(row) == longName ? longNameWhole : recorderNamesWhole;
        QVERIFY2(shownWhole(*m_table, row, TableView::NameColumn) == whole,
                 qPrintable(names.at(row)));
        // The tooltip belongs only to a cut name and gives it in full; a name shown whole must
        // have none.
        QCOMPARE(cellTip(*m_table, row, TableView::NameColumn), whole ? QString() : names.at(row));
    }
    // A title stays whole above its column.
    const QHeaderView *header = m_table->horizontalHeader();
    // A header's size hint is the room its title needs, so no section may be smaller.
    for (int column = 0; column < header->count(); ++column)
        QVERIFY(header->sectionSize(column) >= header->sectionSizeHint(column));
}

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
