#pragma once

// Common head of every link parameter group. No transport reads `timeout`:
// command time-outs come from the timing profile.
struct CommParams
{
    int commType = 0;   // 1 serial, 2 USB, 3 LAN, 4 VXI-11
    int timeout = 3000; // ms
};
