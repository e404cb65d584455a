#pragma once

#include <QtGlobal>

// The USB identifiers our instruments enumerate with. The wizard searches for
// them and stores them in every USB profile; the driver installer is given
// the same pair.
namespace InstrumentUsbId {
constexpr quint16 VendorId = 0x1209;
constexpr quint16 ProductId = 0x0001;
} // namespace InstrumentUsbId
