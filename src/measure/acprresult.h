#pragma once

#include <limits>

// The last powers of one adjacent-channel offset, dBm: its lower and upper
// band and the values they replaced. Not a number until a pass has measured
// the band, so a comparison with an unmeasured value always finds it new.
struct AcprResult
{
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = std::numeric_limits<double>::quiet_NaN();
    double previousLower = std::numeric_limits<double>::quiet_NaN();
    double previousUpper = std::numeric_limits<double>::quiet_NaN();
};
