#pragma once

#include "recording/file/recordfilewriter.h"
#include "recording/file/recordinfo.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class RecordedTrace;

// A recording file written on a thread of its own. Encoding, compressing and
// committing a block of 200 traces takes from a fraction of a second to
// seconds; the caller only hands each trace over and goes on. The file is the
// one RecordFileWriter writes, block by block, each block committed with the
// information row that announces it.
//
// Nothing here waits for the writing thread: the file is made, finished and
// closed on it, and the outcome is told through a callback. A slow or
// network folder then holds up only the file, never the window.
class BackgroundRecordWriter
{
public:
    using AppendResult = RecordFileWriter::AppendResult;

    // Why appends fail: the two call for different words to the user.
    enum class Fault
    {
        None,
        // The folder takes the blocks slower than the traces come; what was
        // handed over is still written.
        FellBehind,
        // The file could not be made or a block could not be written.
        WriteFailed,
    };

    // Traces handed over and not yet written, beyond which the writing is
    // taken as unable to keep up and the recording fails rather than let
    // its memory grow without end.
    static constexpr int MaxPendingTraces = 5 * PR_TraceDataBlock::Slots;

    // Called on the writing thread after each full block is in the file (or
    // failed to get there): the file's size then says what the blocks took.
    using BlockWritten = std::function<void(bool written)>;
    // Called on the writing thread once the file is closed; false when
    // something of it could not be written.
    using FileFinished = std::function<void(bool written)>;
    // Called on the writing thread once the file is made, or could not be.
    using FileOpened = std::function<void(bool opened)>;

    BackgroundRecordWriter();
    // Waits for every trace handed over to be written: no block is dropped.
    // An owner that must not wait deletes a writer once isIdle, or hands it
    // to RetiredRecordWriters.
    ~BackgroundRecordWriter();

    BackgroundRecordWriter(const BackgroundRecordWriter &) = delete;
    BackgroundRecordWriter &operator=(const BackgroundRecordWriter &) = delete;

    // Asks for the file to be made and returns at once; traces may be
    // handed over from now on. `opened` tells the outcome; a file that
    // could not be made fails every append. Once per writer.
    void create(const QString &path, FileOpened opened, BlockWritten blockWritten = {});
    // BlockCompleted on every 200th trace: its block has gone to be written.
    // Failed once a write has failed or the writing has fallen too far behind.
    AppendResult append(const RecordedTrace &trace);
    // Writes what is left and closes the file, without waiting: `finished`
    // is told on the writing thread, false when something handed over could
    // not be written (traces refused by append were never handed over).
    void finishInBackground(FileFinished finished);
    // Runs `job` on the writing thread after everything handed over before
    // it; the caller does not wait.
    void enqueue(std::function<void()> job);
    // No call reaches the owner any more (block written, file finished): an
    // owner that goes first says so before it goes. The writing goes on.
    void silence();
    // Traces handed over and not yet in the file.
    int tracesWaiting() const;
    // The first reason appends failed for; None while they are taken.
    Fault fault() const;
    // Nothing handed over is left to do on the writing thread.
    bool isIdle() const;
    // Waits up to `ms` until isIdle; false when the bound came first.
    bool waitUntilIdle(int ms) const;
    // The writing thread goes on without an owner to wait for it: the
    // writer must then never be deleted. For the program's end only.
    void abandon();

    // StartDateTime is stamped by create; the other counts are the writer's.
    qint64 startDateTime() const { return m_startDateTime; }
    bool isOpen() const { return m_open; }
    // Traces written into the file's blocks or waiting in the current one.
    qint64 tracesHandedOver() const { return m_handedOver; }

private:
    void post(std::function<void()> job);
    // A write failed; m_mutex held.
    void failWriting();
    // Runs a call to the owner unless the owner has silenced the writer.
    void notify(const std::function<void()> &call);
    void loop();

    // Writing thread only.
    RecordFileWriter m_file;
    BlockWritten m_blockWritten;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mutable std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;  // guarded by m_mutex: a job is being run
    int m_pendingTraces = 0; // guarded by m_mutex
    Fault m_fault = Fault::None; // guarded by m_mutex
    bool m_writeFailed = false;  // guarded by m_mutex
    bool m_quit = false;     // guarded by m_mutex
    std::mutex m_notifyMutex;
    bool m_silenced = false; // guarded by m_notifyMutex
    std::thread m_thread;

    // Caller's thread only.
    bool m_open = false;
    qint64 m_startDateTime = 0;
    qint64 m_handedOver = 0;
};
