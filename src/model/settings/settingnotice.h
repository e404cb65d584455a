#pragma once

#include <QString>

#include <functional>

// Where the settings groups report that the instrument did not take a value.
// By default a short-lived message strip on the main window; headless runs
// and tests install a handler of their own, so no model code creates widgets
// behind their back.
class SettingNotice
{
public:
    using Handler = std::function<void(const QString &)>;

    static void show(const QString &text);
    // An empty handler brings back the message strip.
    static void setHandler(Handler handler);
};
