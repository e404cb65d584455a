// The recording and playback panel over a recorder and a player of their
// own and a folder of small recordings: the locks of its controls in each
// state, the decimation and stop choices, the file-size display, the folder
// choosers, the held seek buttons, the play and record buttons, a language
// change, and its picture idle and while recording.

#include "core/platform/settingsstore.h"
#include "core/tasks/taskthreadpool.h"
#include "core/values/filesizevariant.h"
#include "core/widgets/filedialogsink.h"
#include "recording/file/retiredrecordwriters.h"
#include "recording/numberedrecording.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "support/recordingmessagesink.h"
#include "ui/panels/recording/itemdelegate.h"
#include "ui/panels/recording/sortfilterproxymodel.h"
#include "ui/panels/recording/sweeprecordingplaybackform.h"
#include "ui/panels/recording/tableview.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <chrono>
#include <future>
#include <memory>

namespace {
constexpr qint64 SweeprecordingplaybackformTraces = 2000;
// A few traces' file, written on a busy machine.
constexpr int FileWaitMs = 20000;

// Answers every folder question with one prepared folder.
class FolderAnswer : public FileDialogSink
{
public:
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString existingDirectory(const QString &caption, const QString &) override
    {
        captions << caption;
        return folder;
    }
    QString folder;
    QStringList captions;
};

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage iconImage(const QPushButton *button)
{
    return iconImage(button->icon());
}

QImage resourceImage(const QString &name)
{
    return iconImage(QIcon(QPixmap(QStringLiteral(":/dark/image/dark/") + name)));
}

double meanLightness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).lightnessF();
    }
    return sum / (image.width() * image.height());
}

// The colour of a picture's text: of its pixels, the one farthest in
// lightness from the background, which the middle of the left edge shows.
QRgb inkOf(const QImage &image)
{
    const double background = QColor(image.pixel(1, image.height() / 2)).lightnessF();
    QRgb ink = image.pixel(1, image.height() / 2);
    double farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double distance = std::fabs(QColor(image.pixel(x, y)).lightnessF() - background);
            if (distance > farthest) {
                farthest = distance;
                ink = image.pixel(x, y);
            }
        }
    }
    return ink;
}
} // namespace

class TestSweepRecordingPlaybackForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void builtAsTheFormSays();
    void locksFollowTheState_data();
    void locksFollowTheState();
    void decimationTypesChooseTheirInputs_data();
    void decimationTypesChooseTheirInputs();
    void stopConditionChoosesItsInput();
    void fileSizeShowsInTheChosenUnit();
    void theNarrowestPanelShowsARecordingWhole();
    void aNewRecordFolderGetsTheSizeBackRounded();
    void aChosenPlaybackFolderRefillsTheTable();
    void heldSeekButtonsRepeatAtTheInterval_data();
    void heldSeekButtonsRepeatAtTheInterval();
    void playNeedsAChosenRow();
    void playSwitchesOnlyToAnotherFileADoubleClickAlways();
    void recordingNeedsAConnection();
    void recordingRunsFromTheButton();
    void stopDoesNotWaitForTheWriter();
    void countersFollowAPlainRecording();
    void playPlaysTheSelectedRow();
    void languageChangeWhileRecordingResetsTheTexts();
    void pictureIdleAndRecording();

private:
    QPushButton *button(const char *name) const
    {
        return m_panel->findChild<QPushButton *>(QLatin1String(name));
    }
    template <typename T> T *child(const char *name) const
    {
        return m_panel->findChild<T *>(QLatin1String(name));
    }
    void play(const QString &name);
    void startRecording();
    void activate(const char *box, int index);

    QTemporaryDir m_settings;
    TaskThreadPool m_pool;
    QTemporaryDir m_dir;
    RecordingMessageSink m_boxes;
    FolderAnswer m_folders;
    std::unique_ptr<SweepRecord> m_recorder;
    std::unique_ptr<SweepPlayback> m_player;
    std::unique_ptr<SweepRecordingPlaybackForm> m_panel;
    bool m_connected = true;
};

void TestSweepRecordingPlaybackForm::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A started playback and a chosen folder are remembered: not in the program's file.
    QVERIFY(m_settings.isValid());
    SettingsStore::setFilePath(m_settings.filePath(QStringLiteral("settings.ini")));
    for (const char *name : {"one.db", "two.db"})
        QVERIFY(NumberedRecording::write(m_dir.filePath(QLatin1String(name)), SweeprecordingplaybackformTraces, 8));
    PlaybackBlockManage::setTaskPool(&m_pool);
    FileDialogSink::install(&m_folders);
    SweepPlayback::setInstrumentConnectedProbe([this] { return m_connected; });
}

void TestSweepRecordingPlaybackForm::cleanupTestCase()
{
    SweepPlayback::setInstrumentConnectedProbe({});
    FileDialogSink::install(nullptr);
    PlaybackBlockManage::setTaskPool(nullptr);
}

void TestSweepRecordingPlaybackForm::init()
{
    m_connected = true;
    m_recorder = std::make_unique<SweepRecord>(nullptr, nullptr);
    m_recorder->setRecordFolder(m_dir.path());
    m_player = std::make_unique<SweepPlayback>(nullptr, nullptr);
    m_player->setPlaybackFolder(m_dir.path());
    m_panel = std::make_unique<SweepRecordingPlaybackForm>(m_recorder.get(), m_player.get());
    m_panel->resize(320, 900);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestSweepRecordingPlaybackForm::cleanup()
{
    m_recorder->setRecording(false);
    m_pool.continueTask(&m_player->loader());
    m_player->stopPlayback();
    QElapsedTimer clock;
    clock.start();
    while (m_player->loader().isLoading() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_panel.reset();
    m_player.reset();
    m_recorder.reset();
    // A recorder goes without waiting for its writer, as the program does;
    // the program's end then lets the writers finish. So does each test here,
    // before it removes their files: a writer left running would write into
    // a removed file and meet the process's end on its own thread.
    QVERIFY2(RetiredRecordWriters::finishAll(RetiredRecordWriters::CloseWaitMs),
             "a recording's writer had not finished when the test ended");
    m_boxes.requests.clear();
    m_folders.captions.clear();
    // What the recordings of a test wrote.
    for (const QString &name : QDir(m_dir.path()).entryList({QStringLiteral("*.db")})) {
        if (name != QLatin1String("one.db") && name != QLatin1String("two.db"))
            QFile::remove(m_dir.filePath(name));
    }
}

void TestSweepRecordingPlaybackForm::play(const QString &name)
{
    TableView *table = m_panel->fileTable();
    const int row = table->sourceModel()->findItems(name).first()->row();
    table->selectRow(table->proxyModel()->mapFromSource(table->sourceModel()->index(row, 0)));
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QVERIFY(m_player->isPlaying());
    QCOMPARE(m_player->currentFileName(), name);
}

void TestSweepRecordingPlaybackForm::startRecording()
{
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(m_recorder->isRecording());
}

void TestSweepRecordingPlaybackForm::activate(const char *box, int index)
{
    auto *combo = child<QComboBox>(box);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void TestSweepRecordingPlaybackForm::builtAsTheFormSays()
{
    QCOMPARE(m_panel->objectName(), QStringLiteral("SweepRecordingPlaybackForm"));
    QCOMPARE(m_panel->playbackHeader()->text(), QStringLiteral("回放"));
    QCOMPARE(m_panel->recordHeader()->text(), QStringLiteral("记录"));
    QCOMPARE(m_panel->flickerTimer().interval(), SweepRecordingPlaybackForm::FlickerMs);
    QCOMPARE(m_panel->seekForwardTimer().interval(), 50);
    QVERIFY(!m_panel->flickerTimer().isActive());
    // The channelizer rows stay hidden.
    for (const char *name : {"rStartChannalizerCheck", "rChannelCenterEdit", "rChannelSpacingEdit",
                             "rStartChannalizerLabel"})
        QVERIFY2(m_panel->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    // The table holds the folder's recordings at once.
    QCOMPARE(m_panel->fileTable()->model()->rowCount(), 2);
    QCOMPARE(child<QLineEdit>("pPlayFilePathEdit")->text(), m_dir.path());
    QCOMPARE(child<QLineEdit>("pPlayFilePathEdit")->toolTip(), m_dir.path());
    QCOMPARE(child<LineEdit>("pPlaybackSpeedEdit")->text(), QStringLiteral("50 ms"));
    QCOMPARE(child<QComboBox>("rFileSizeBox")->currentText(), QStringLiteral("MB"));
    QCOMPARE(child<LineEdit>("rFileSizeEdit")->text(), QStringLiteral("100"));
    // Only letters, digits and underscores make a prefix.
    QLineEdit *prefix = child<QLineEdit>("rFileNameEdit");
    prefix->setText(QStringLiteral("run_2"));
    emit prefix->editingFinished();
    QCOMPARE(m_recorder->fileNamePrefix(), QStringLiteral("run_2"));
    prefix->setText(QStringLiteral("bad name"));
    emit prefix->returnPressed();
    QCOMPARE(m_recorder->fileNamePrefix(), QStringLiteral("run_2"));
    // A collapsed pair of sections keeps its headers at the top.
    QTest::mouseClick(m_panel->playbackHeader(), Qt::LeftButton);
    QTest::mouseClick(m_panel->recordHeader(), Qt::LeftButton);
    QVERIFY(child<QWidget>("playbackWidget")->isHidden());
    QVERIFY(child<QWidget>("recordWidget")->isHidden());
    QTRY_VERIFY(m_panel->recordHeader()->mapTo(m_panel.get(), QPoint()).y() < 60);
}

void TestSweepRecordingPlaybackForm::locksFollowTheState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("playEnabled");
    QTest::addColumn<bool>("recordEnabled");
    QTest::addColumn<bool>("transportEnabled");
    QTest::addColumn<bool>("settingsEnabled");
    QTest::addColumn<QString>("pauseImage");
    QTest::addColumn<bool>("flickering");
    QTest::newRow("idle") << 0 << true << true << false << true
                          << "Disenable/pausePlayPixDisenable.png" << false;
    QTest::newRow("recording") << 1 << false << true << false << false
                               << "Disenable/pausePlayPixDisenable.png" << true;
    QTest::newRow("playing") << 2 << true << false << true << true
                             << "Enable/pausePlayPixEnable.png" << true;
    QTest::newRow("playing paused") << 3 << true << false << true << true
                                    << "Enable/playPixEnable.png" << false;
}

void TestSweepRecordingPlaybackForm::locksFollowTheState()
{
    QFETCH(int, state);
    QFETCH(bool, playEnabled);
    QFETCH(bool, recordEnabled);
    QFETCH(bool, transportEnabled);
    QFETCH(bool, settingsEnabled);
    QFETCH(QString, pauseImage);
    QFETCH(bool, flickering);
    // Every input in use for the settings: by sweep count, by file size.
    m_recorder->setDecimationType(SweepRecord::BySweepCount);
    if (state == 1)
        startRecording();
    if (state >= 2)
        play(QStringLiteral("one.db"));
    if (state == 3)
        QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);

    QCOMPARE(button("pPlayBtn")->isEnabled(), playEnabled);
    QCOMPARE(button("rRecordBtn")->isEnabled(), recordEnabled);
    QCOMPARE(button("rRecordBtn")->text(),
             state == 1 ? QStringLiteral("停止记录") : QStringLiteral("开始记录"));
    for (const char *name : {"pStopBtn", "pPauseBtn", "pSkipBackwardBtn", "pSeekBackwardBtn",
                             "pSeekForwardBtn", "pSkipForwardBtn"})
        QVERIFY2(button(name)->isEnabled() == transportEnabled, name);
    for (const char *name :
         {"rDecimationTypeBox", "rDecimationCountEdit", "rDecimationDetectorBox",
          "rFileSizeEdit", "rFileSizeBox", "rFileNameEdit", "rChangeFilePathBtn",
          "rStopConditionBox"})
        QVERIFY2(m_panel->findChild<QWidget *>(QLatin1String(name))->isEnabled() ==
                     settingsEnabled,
                 name);
    // Locked whatever the choices are while recording, otherwise by them.
    QVERIFY(!child<QWidget>("rDecimationTimeEdit")->isEnabled());
    QVERIFY(!child<QWidget>("rPresetRecordTimeEdit")->isEnabled());
    QCOMPARE(iconImage(button("pPauseBtn")), resourceImage(pauseImage));
    QCOMPARE(iconImage(button("pPlayBtn")), resourceImage("Enable/playPixEnable.png"));
    QCOMPARE(m_panel->flickerTimer().isActive(), flickering);
}

void TestSweepRecordingPlaybackForm::decimationTypesChooseTheirInputs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("count");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("detector");
    QTest::addColumn<bool>("sweepCountShown");
    QTest::newRow("real time") << 0 << false << false << false << true;
    QTest::newRow("time") << 1 << false << true << true << false;
    QTest::newRow("sweep count") << 2 << true << false << true << true;
    QTest::newRow("time, then real time keeps the label hidden") << 10 << false << false << false
                                                                 << false;
}

void TestSweepRecordingPlaybackForm::decimationTypesChooseTheirInputs()
{
    QFETCH(int, type);
    QFETCH(bool, count);
    QFETCH(bool, time);
    QFETCH(bool, detector);
    QFETCH(bool, sweepCountShown);
    if (type == 10) {
        activate("rDecimationTypeBox", 1);
        type = 0;
    }
    activate("rDecimationTypeBox", type);
    QCOMPARE(m_recorder->decimationType(), type);
    QCOMPARE(child<QWidget>("rDecimationCountEdit")->isEnabled(), count);
    QCOMPARE(child<QWidget>("rDecimationTimeEdit")->isEnabled(), time);
    QCOMPARE(child<QWidget>("rDecimationDetectorBox")->isEnabled(), detector);
    QCOMPARE(!child<QLabel>("rSweepCountLabel")->isHidden(), sweepCountShown);
}

void TestSweepRecordingPlaybackForm::stopConditionChoosesItsInput()
{
    activate("rStopConditionBox", 1);
    QVERIFY(m_recorder->stopCondition());
    QVERIFY(child<QWidget>("rPresetRecordTimeEdit")->isEnabled());
    QVERIFY(!child<QWidget>("rFileSizeEdit")->isEnabled());
    QVERIFY(!child<QWidget>("rFileSizeBox")->isEnabled());
    // A bare number of the preset time is milliseconds.
    auto *limit = child<LineEdit>("rPresetRecordTimeEdit");
    limit->setText(QStringLiteral("180000"));
    emit limit->QLineEdit::returnPressed();
    QCOMPARE(m_recorder->recordTimeLimit().toDouble(), 180000.0);
    activate("rStopConditionBox", 0);
    QVERIFY(!child<QWidget>("rPresetRecordTimeEdit")->isEnabled());
    QVERIFY(child<QWidget>("rFileSizeEdit")->isEnabled());
}

void TestSweepRecordingPlaybackForm::fileSizeShowsInTheChosenUnit()
{
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 100.0 * 1024);
    activate("rFileSizeBox", FileSizeVariant::GB);
    QCOMPARE(child<LineEdit>("rFileSizeEdit")->text(), QStringLiteral("0"));
    // The stored size stays.
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 100.0 * 1024);
    activate("rFileSizeBox", FileSizeVariant::KB);
    QCOMPARE(child<LineEdit>("rFileSizeEdit")->text(), QStringLiteral("102400"));
    // Return takes the number in the shown unit.
    auto *size = child<LineEdit>("rFileSizeEdit");
    size->setText(QStringLiteral("2048"));
    emit size->QLineEdit::returnPressed();
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 2048.0);
}

// Squeezed to the least width it allows, in a dock lower than itself, the
// panel still shows a recording named as the recorder names it with its
// time and size, each whole, without scrolling sideways.
void TestSweepRecordingPlaybackForm::theNarrowestPanelShowsARecordingWhole()
{
    TableView *table = m_panel->fileTable();
    table->clearRows();
    table->addRow(QStringLiteral("RECORD_20261218_235959.db"),
                  QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59)),
                  FileSizeVariant(1023 * 1024, 0));
    m_panel->resize(m_panel->minimumSizeHint().width(), 400);
    QTRY_VERIFY(child<QScrollArea>("scrollArea")->verticalScrollBar()->isVisible());
    QTRY_COMPARE(table->horizontalHeader()->length(), table->viewport()->width());
    QVERIFY2(!table->horizontalScrollBar()->isVisible(), "the file table scrolls sideways");
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QString text = ItemDelegate::cellText(table->model()->index(0, column));
        const int room = table->columnWidth(column) - 2 * margin;
        QVERIFY2(table->fontMetrics().horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("\"%1\" in %2 px").arg(text).arg(room)));
    }
}

void TestSweepRecordingPlaybackForm::aNewRecordFolderGetsTheSizeBackRounded()
{
    QTemporaryDir other;
    m_recorder->rFileSizeInputSlot(QStringLiteral("1800 KB"), 0);
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 1800.0);
    m_folders.folder = other.path();
    QTest::mouseClick(button("rChangeFilePathBtn"), Qt::LeftButton);
    QCOMPARE(m_folders.captions, QStringList{"选择保存记录文件的位置"});
    QCOMPARE(m_recorder->recordFolder(), other.path());
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 2.0 * 1024);
    QCOMPARE(child<LineEdit>("rFileSizeEdit")->text(), QStringLiteral("2"));
    // Shown in KB, it is still handed back as 2 MB, not as 2 KB.
    activate("rFileSizeBox", FileSizeVariant::KB);
    m_recorder->rFileSizeInputSlot(QStringLiteral("1800"), 0);
    QTest::mouseClick(button("rChangeFilePathBtn"), Qt::LeftButton);
    QCOMPARE(m_recorder->fileSizeLimit().toDouble(), 2.0 * 1024);
    QCOMPARE(child<LineEdit>("rFileSizeEdit")->text(), QStringLiteral("2048"));

    // A cancelled chooser changes nothing.
    m_folders.folder.clear();
    QTest::mouseClick(button("rChangeFilePathBtn"), Qt::LeftButton);
    QCOMPARE(m_recorder->recordFolder(), other.path());
    m_recorder->setRecordFolder(m_dir.path());
}

void TestSweepRecordingPlaybackForm::aChosenPlaybackFolderRefillsTheTable()
{
    QTemporaryDir other;
    QVERIFY(NumberedRecording::write(other.filePath(QStringLiteral("three.db")), 10, 8));
    m_folders.folder = other.path();
    QTest::mouseClick(button("pSelectPlayFilePathBtn"), Qt::LeftButton);
    QCOMPARE(m_folders.captions, QStringList{"选择文件夹"});
    TableView *table = m_panel->fileTable();
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->fileNameAt(0), QStringLiteral("three.db"));
    QCOMPARE(child<QLineEdit>("pPlayFilePathEdit")->text(), other.path());
    QCOMPARE(child<QLineEdit>("pPlayFilePathEdit")->toolTip(), other.path());
    m_player->setPlaybackFolder(m_dir.path());
}

void TestSweepRecordingPlaybackForm::heldSeekButtonsRepeatAtTheInterval_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("repeats");
    // Held about 800 ms: below 200 ms the seek timer repeats the step at the
    // interval; from 200 ms on only the click's own step is made.
    QTest::newRow("50 ms") << "50" << true;
    QTest::newRow("300 ms") << "300" << false;
}

void TestSweepRecordingPlaybackForm::heldSeekButtonsRepeatAtTheInterval()
{
    QFETCH(QString, interval);
    QFETCH(bool, repeats);
    auto *speed = child<LineEdit>("pPlaybackSpeedEdit");
    speed->setText(interval);
    emit speed->QLineEdit::returnPressed();
    QCOMPARE(m_panel->seekForwardTimer().interval(), interval.toInt());
    play(QStringLiteral("one.db"));
    QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 2, 20000);

    QPushButton *seek = button("pSeekForwardBtn");
    QTest::mousePress(seek, Qt::LeftButton);
    QVERIFY(m_player->isPaused());
    const qint64 from = m_player->currentSweepNumber();
    QElapsedTimer held;
    held.start();
    // A span of the clock is the test: how often a held button repeats in it.
    // The most comes from the span measured and the fewest is far below what it
    // holds, so a busy machine cannot fail it wrongly.
    QTest::qWait(750);
    QTest::mouseRelease(seek, Qt::LeftButton);
    QVERIFY(!m_panel->seekForwardTimer().isActive());
    const qint64 steps = m_player->currentSweepNumber() - from;
    // A loaded machine may fire the timer less often, never more often than
    // the interval allows in the time the button was really held.
    const qint64 most = repeats ? held.elapsed() / interval.toInt() + 2 : 1;
    const qint64 fewest = repeats ? 2 : 1;
    QVERIFY2(steps >= fewest && steps <= most,
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(held.elapsed())));
    // Nothing more once released: watches for a step that must not come, as long
    // as the longest interval; load can only delay one, never make one.
    QTest::qWait(300);
    QCOMPARE(m_player->currentSweepNumber() - from, steps);
}

void TestSweepRecordingPlaybackForm::playNeedsAChosenRow()
{
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QVERIFY(!m_player->isPlaying());
    QVERIFY(!m_panel->flickerTimer().isActive());
    // The transport buttons act only on a playback.
    QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);
    QVERIFY(!m_player->isPaused());

    // A playback started elsewhere goes on: no row is no file to switch to.
    QVERIFY(m_player->startPlayback(m_dir.path(), QStringLiteral("two.db")));
    QSignalSpy refreshed(m_player.get(), &SweepPlayback::showSignal);
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QCOMPARE(refreshed.count(), 0);
    QVERIFY(m_player->isPlaying());
    QCOMPARE(m_player->currentFileName(), QStringLiteral("two.db"));
}

void TestSweepRecordingPlaybackForm::playSwitchesOnlyToAnotherFileADoubleClickAlways()
{
    play(QStringLiteral("one.db"));
    TableView *table = m_panel->fileTable();
    QSignalSpy refreshed(m_player.get(), &SweepPlayback::showSignal);
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QCOMPARE(refreshed.count(), 0);

    const QModelIndex same = table->model()->index(
        table->proxyModel()->mapFromSource(table->sourceModel()->index(table->currentRow(), 0))
            .row(),
        0);
    emit table->doubleClicked(same);
    QVERIFY(refreshed.count() > 0);
    QCOMPARE(m_player->currentFileName(), QStringLiteral("one.db"));

    table->selectNextRow();
    refreshed.clear();
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QVERIFY(refreshed.count() > 0);
    QCOMPARE(m_player->currentFileName(), QStringLiteral("two.db"));
}

void TestSweepRecordingPlaybackForm::recordingNeedsAConnection()
{
    m_connected = false;
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(!m_recorder->isRecording());
    QCOMPARE(m_boxes.requests.size(), 1);
    QCOMPARE(m_boxes.requests.first().title, QStringLiteral("警告"));
    QCOMPARE(m_boxes.requests.first().text, QStringLiteral("设备未连接，无法记录"));
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("开始记录"));
    QVERIFY(!m_panel->flickerTimer().isActive());
}

void TestSweepRecordingPlaybackForm::recordingRunsFromTheButton()
{
    QSignalSpy blinks(m_recorder.get(), &SweepRecord::showStateSignal);
    startRecording();
    QTRY_VERIFY(blinks.count() >= 2);
    // A plain recording counts the trace updates it wrote.
    QCOMPARE(child<QLabel>("rSweepCountLabel")->text(), QStringLiteral("记录的迹线更新:0"));
    QCOMPARE(child<QLabel>("rSaveProgressLabel")->text(), QStringLiteral("进度:0%"));

    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(!m_recorder->isRecording());
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("开始记录"));
    QCOMPARE(child<QLabel>("rEstimatedTimeLabel")->text(),
             QStringLiteral("剩余时间:") + DurationVariant(0.0, 0).timeSpanText());
    // Listed in the table, which shows the folder it was made in, as soon as
    // its writer has completed it; the saved box of the recorder then.
    TableView *table = m_panel->fileTable();
    QTRY_VERIFY2_WITH_TIMEOUT(table->model()->rowCount() == 3, "the recording to be listed",
                              FileWaitMs);
    QVERIFY(table->modelRowOf(m_recorder->fileName()) >= 0);
    QCOMPARE(m_boxes.requests.size(), 1);
    QVERIFY(!m_panel->flickerTimer().isActive());
    QCOMPARE(child<QLabel>("rSaveProgressLabel")->text(), QStringLiteral("进度:100%"));
}

// The blocks left of a long recording take seconds to write (tens of
// seconds at 10,001 points on a busy machine): Stop returns at once, the
// panel counts what is still being written, and the file is listed when it
// is complete.
void TestSweepRecordingPlaybackForm::stopDoesNotWaitForTheWriter()
{
    startRecording();
    const QVector<double> points{-50, -40, -60};
    for (int k = 0; k < 3; ++k)
        QVERIFY(!m_recorder->captureTrace(points, 0, 0, 1));
    // The writer is held busy, as by a slow disk, until the test lets it go
    // (or, should the test fail first, after a bound).
    std::promise<void> release;
    bool released = false;
    const auto letGo = qScopeGuard([&] {
        if (!released)
            release.set_value();
    });
    std::shared_future<void> gate = release.get_future().share();
    m_recorder->writer()->enqueue([gate] { gate.wait_for(std::chrono::seconds(30)); });
    QVERIFY(!m_recorder->captureTrace(points, 0, 0, 1));

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    const qint64 stopMs = clock.elapsed();
    QVERIFY(!m_recorder->isRecording());
    QVERIFY2(m_recorder->isWritingFile(),
             qPrintable(QStringLiteral("Stop waited %1 ms for the writer").arg(stopMs)));
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("开始记录"));
    // The trace behind the held writer waits, and those before it that the
    // writer had not reached yet.
    const int waiting = m_recorder->tracesLeftToWrite();
    QVERIFY2(waiting >= 1 && waiting <= 4, qPrintable(QString::number(waiting)));
    QCOMPARE(child<QLabel>("rSaveProgressLabel")->text(),
             QStringLiteral("正在写入剩余的迹线:%1").arg(waiting));
    QVERIFY(m_panel->flickerTimer().isActive());
    TableView *table = m_panel->fileTable();
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(m_boxes.requests.isEmpty());
    const QString shots = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!shots.isEmpty())
        m_panel->grab().save(shots + QStringLiteral("/recording_panel_writing.png"));

    release.set_value();
    released = true;
    QTRY_VERIFY2_WITH_TIMEOUT(table->model()->rowCount() == 3, "the recording to be listed",
                              FileWaitMs);
    QVERIFY(table->modelRowOf(m_recorder->fileName()) >= 0);
    QVERIFY(!m_recorder->isWritingFile());
    QCOMPARE(child<QLabel>("rSaveProgressLabel")->text(), QStringLiteral("进度:100%"));
    QVERIFY(!m_panel->flickerTimer().isActive());
    QCOMPARE(m_boxes.requests.size(), 1);
    QCOMPARE(m_boxes.requests.first().title, QStringLiteral("文件保存"));
}

void TestSweepRecordingPlaybackForm::countersFollowAPlainRecording()
{
    m_recorder->setStopCondition(true);
    startRecording();
    const QVector<double> points{-50, -40, -60};
    for (int k = 0; k < 3; ++k)
        QVERIFY(!m_recorder->captureTrace(points, 0, 0, 1));
    QTRY_COMPARE(child<QLabel>("rSweepCountLabel")->text(), QStringLiteral("记录的迹线更新:3"));
    // The time left falls while it records, between the blocks too.
    const double first = m_recorder->remainingTimeNow().toDouble();
    QVERIFY(first > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->remainingTimeNow().toDouble() < first - 100, 5000);
}

void TestSweepRecordingPlaybackForm::playPlaysTheSelectedRow()
{
    TableView *table = m_panel->fileTable();
    const int row = table->modelRowOf(QStringLiteral("two.db"));
    QVERIFY(row >= 0);
    // Selected as the keyboard does it: no press on the table.
    const QModelIndex shown = table->proxyModel()->mapFromSource(table->sourceModel()->index(row, 0));
    table->setFocus();
    table->selectionModel()->setCurrentIndex(
        shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QVERIFY2(m_player->isPlaying(), "Play to play the selected row");
    QCOMPARE(m_player->currentFileName(), QStringLiteral("two.db"));
}

void TestSweepRecordingPlaybackForm::languageChangeWhileRecordingResetsTheTexts()
{
    startRecording();
    QTRY_VERIFY(child<QLabel>("rSaveProgressLabel")->text().contains(QLatin1Char(':')));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_panel.get(), &change);
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("开始记录"));
    QCOMPARE(child<QLabel>("rSaveProgressLabel")->text(), QStringLiteral("进度"));
    QCOMPARE(child<QLabel>("rSweepCountLabel")->text(), QStringLiteral("扫描次数"));
    QCOMPARE(m_panel->recordHeader()->text(), QStringLiteral("记录"));
    // The next tick writes the states again.
    QTRY_VERIFY(child<QLabel>("rSaveProgressLabel")->text().contains(QLatin1Char(':')));
}

void TestSweepRecordingPlaybackForm::pictureIdleAndRecording()
{
    QWidget *settings = child<QWidget>("rDecimationTypeBox");
    const QImage idle = m_panel->grab().toImage();
    const QRect box(settings->mapTo(m_panel.get(), QPoint()), settings->size());
    startRecording();
    const QImage recording = m_panel->grab().toImage();
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        idle.save(dir + QStringLiteral("/recording_panel_idle.png"));
        recording.save(dir + QStringLiteral("/recording_panel_recording.png"));
    }
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("停止记录"));
    // The locked selector is drawn greyed: its text fades.
    QVERIFY(idle.copy(box) != recording.copy(box));
    QVERIFY(meanLightness(recording.copy(box)) != meanLightness(idle.copy(box)));
    // The record button stays enabled: its text keeps the ink it had, where
    // the locked selector's fades.
    QWidget *record = button("rRecordBtn");
    const QRect recordRect(record->mapTo(m_panel.get(), QPoint()), record->size());
    QCOMPARE(inkOf(recording.copy(recordRect)), inkOf(idle.copy(recordRect)));
    QVERIFY(inkOf(recording.copy(box)) != inkOf(idle.copy(box)));
}

QTEST_MAIN(TestSweepRecordingPlaybackForm)
#include "tst_sweeprecordingplaybackform.moc"
