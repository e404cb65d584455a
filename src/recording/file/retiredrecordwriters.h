#pragma once

#include <memory>

class BackgroundRecordWriter;

// Writers whose owner went while their files were still being written, as
// when the program closes during or just after a recording: the owner
// returns at once, and each file is completed on its writer's own thread.
// The program's end waits for them, with a bound, and says what it left.
class RetiredRecordWriters
{
public:
    // How long the program's end waits for the files still being written.
    static constexpr int CloseWaitMs = 30000;

    // Takes the writer over; writers found idle meanwhile are deleted.
    static void take(std::unique_ptr<BackgroundRecordWriter> writer);
    // Waits up to `ms` for every file taken over; false when some were not
    // complete by then: their threads are left to run until the process
    // ends, and what they had not written is lost.
    static bool finishAll(int ms);
    // Writers taken over and not yet deleted.
    static int count();
};
