#include "analysecompanionsetup.h"
#include "analysis/mode/analysemode.h"
#include "applicationmodefactory.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/trace/trace.h"
#include "recording/sweeprecord.h"
#include "support/recordingmessagesink.h"

#include "../recording/recordedfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The analysis mode as the application builds it for the hub: its recorder
// hears every change of the trace data, for either kind of recording.
class TestApplicationModeFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAnalyseCompanions(); }

    void recorderHearsTheTraceData_data()
    {
        QTest::addColumn<int>("decimation");
        QTest::newRow("real time") << int(SweepRecord::RealTime);
        QTest::newRow("by sweep count") << int(SweepRecord::BySweepCount);
        QTest::newRow("by time") << int(SweepRecord::ByTime);
    }

    void recorderHearsTheTraceData()
    {
        QFETCH(int, decimation);
        QObject owner;
        RealTimeDataHandle realtime(nullptr);
        ApplicationModeFactory factory;
        auto *mode = qobject_cast<AnalyseMode *>(factory.createMode(0, &owner, &realtime));
        QVERIFY(mode);
        mode->preset();
        auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
        QVERIFY(recorder);
        QTemporaryDir folder;
        recorder->setRecordFolder(folder.path());
        RecordingMessageSink boxes;
        Trace *first = mode->trace(0);
        first->setState(StateTraceVariant::Refresh);
        first->dataRefresh(QVector<double>(first->pointCount(), -42.0), 0, true);

        recorder->setDecimationType(decimation);
        recorder->setRecording(true);
        QVERIFY(recorder->isRecording());
        emit realtime.tracDataChanged();
        recorder->setRecording(false);
        // A stop does not wait for the writer; the file is complete once it is done.
        QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(),
                                  "the recording's file to be completed", 60000);
        // Real time captures at once, the sweep count after every sweep (a
        // count of 0), the decimation time only later: what it merged is
        // dropped at the stop. Only decimated recording counts sweeps.
        const RecordedFile file = RecordedFile::read(folder.filePath(recorder->fileName()));
        QCOMPARE(file.traces.size(), decimation == SweepRecord::ByTime ? 0 : 1);
        QCOMPARE(recorder->sweepCount(), quint16(decimation == SweepRecord::RealTime ? 0 : 1));
    }
};

QTEST_MAIN(TestApplicationModeFactory)
#include "tst_applicationmodefactory.moc"
