#pragma once

// Where each measurement's fields sit inside its record in the suite's part
// of the user preset block (the records' own offsets are in
// hub/preset/userparamlayout.h). The measurement that writes a record and
// the judge that refuses a bad one both read the layout from here; it is
// the "*.user" file format and never moves.
namespace SuiteRecordLayout {

namespace TraceMath {
constexpr int offset = 0; // dB, double
constexpr int on = 8;
constexpr int firstTrace = 9; // operands 1 and 2 and the result, a byte each
constexpr int secondTrace = 10;
constexpr int resultTrace = 11;
constexpr int operation = 12;
} // namespace TraceMath

namespace Toi {
constexpr int lowTone = 0;
constexpr int highTone = 8;
constexpr int trace = 16;    // 1-based trace number
constexpr int switches = 20; // on, then the two tones' auto, a byte each
constexpr int lowToneAuto = 21;
constexpr int highToneAuto = 22;
} // namespace Toi

namespace PhaseNoise {
constexpr int amptAuto = 0;
constexpr int on = 1;
constexpr int carrier = 8;
} // namespace PhaseNoise

namespace Harmonics {
constexpr int on = 0;
constexpr int orders = 4;
constexpr int fundamental = 8;
} // namespace Harmonics

// The emission mask.
namespace Mask {
constexpr int on = 0;
constexpr int centre = 8;
constexpr int refLevel = 16;
constexpr int ibw = 24;
constexpr int channelSpan = 32;
constexpr int channelRbw = 40;
constexpr int channelRbwAuto = 48;
constexpr int refType = 49;
constexpr int totalPower = 56;
constexpr int totalPowerAuto = 64;
constexpr int psd = 72;
constexpr int psdAuto = 80;
constexpr int selectedOffset = 84;
constexpr int passfail = 88;
constexpr int offsets = 96;
constexpr int offsetSize = 64;
constexpr int offsetCount = 5;
constexpr int standards = 416; // five switches
constexpr int duplex = 421;
constexpr int fddTransmission = 422;
constexpr int fddPowerClass = 424;
constexpr int fddAdditionalPower = 428;
constexpr int tddTransmission = 432;
constexpr int chipRate = 436;
constexpr int tddPowerClass = 440;
constexpr int gModulation = 444;
constexpr int nBandwidth = 448;
constexpr int bandwidth16 = 452;
// Inside one offset's entry.
constexpr int offsetOn = 0;
constexpr int start = 8;
constexpr int stop = 16;
constexpr int rbwIndex = 24;
constexpr int rbwAuto = 28;
constexpr int absStart = 32; // the four limit levels, dBm
constexpr int absStop = 40;
constexpr int relStart = 48;
constexpr int relStop = 56;
} // namespace Mask

} // namespace SuiteRecordLayout
