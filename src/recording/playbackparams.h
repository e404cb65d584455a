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
    // The name of the first field of a stored part that lies outside its
    // range; empty when the part may be restored. A folder that does not
    // exist here is no fault: the preset may come from another machine, and
    // the player keeps its own folder then.
    static QString faultyField(const char *part);
};
