#pragma once

// What a probe step makes of the instrument's reply.
enum class StepResult
{
    Success = 0, // the step is done, go on with the next one
    Retry = 1,   // send the same step again (its command is rebuilt)
    Failure = 2, // the run fails
};
