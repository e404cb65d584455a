#pragma once

#include <QString>
#include <QtGlobal>

// The player's settings as a user preset keeps them, in the player's part
// of the preset block:
//
//   offset  type      content
//        0  double    playback interval, ns
//        8  uint8     partial playback
//       12  int32     capacity of the folder buffer (300)
//       16  char[300] playback folder, UTF-8 with a terminating zero
//
// The layout is part of the "*.user" file format.
struct PlaybackParams
{
    static constexpr int Interval = 0;
    static constexpr int PartialPlayback = 8;
    static constexpr int Folder = 12; // the capacity field, then the buffer

    double interval = 0;
    bool partialPlayback = false;
    QString folder;

    // Field by field. A folder that does not fit the buffer with its zero
    // leaves the buffer's bytes as they were.
    void write(char *part) const;
    static PlaybackParams read(const char *part);
};
