#pragma once

#include <QString>

#include <functional>

// Where the settings groups report that the instrument did not take a value.
// By default a note through the message sink (a short-lived strip on the main
// window); tests install a handler of their own to read what was reported.
class SettingNotice
{
public:
    using Handler = std::function<void(const QString &)>;

    static void show(const QString &text);
    // An empty handler brings back the message strip.
    static void setHandler(Handler handler);
};
