/*
 * Looks up a link's pair of waits in one of three tables, chosen by link kind and keyed by level;
 * the tables are built together on the first call and only read after that.
 */
#include "link/worker/timeoutprofile.h"

#include <QMap>

namespace {
using ProfileTable = QMap<int, QPair<int, int>>;

struct ProfileTables
{
    ProfileTable serial;
    ProfileTable usb;
    ProfileTable other;

    ProfileTables()
    {
        serial = {{0, {1500, 5000}}, {1, {4000, 15000}}, {2, {8000, 30000}}, {3, {15000, 60000}}};
        other = {{0, {500, 2000}}, {1, {2000, 8000}}, {2, {4000, 16000}}, {3, {8000, 30000}}};
        // USB transfers go through the instrument's slower USBTMC firmware path:
        // one base, scaled per level.
        const int usbBase = 2530;
        // Indexed by level, so the loop below must not run past its last pair. Level 2 gives 2530
        // * 6 = 15180 ms and 2530 * 25 = 63250 ms.
        const QPair<int, int> usbFactors[] = {{1, 3}, {3, 12}, {6, 25}, {12, 50}};
        for (int level = 0; level < 4; ++level)
            usb.insert(level,
                       {usbBase * usbFactors[level].first, usbBase * usbFactors[level].second});
    }
};

const ProfileTables &tables()
{
    static const ProfileTables instance; // thread-safe one-time initialisation
    return instance;
}
} // namespace

QPair<int, int> timeoutProfile(int interfaceType, int level)
{
    const ProfileTables &t = tables();
    const ProfileTable &table = interfaceType == 1   ? t.serial
                                : interfaceType == 2 ? t.usb
                                                     : t.other;
    // value() inserts nothing for an unknown level, so the shared table stays unchanged.
    return table.value(level, qMakePair(3000, 12000));
}
