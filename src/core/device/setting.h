#pragma once

#include <QObject>
#include <QString>

class SysModeVariant;

// The process-wide values of the connected instrument: its identity reply
// and the four fields taken from it, the remembered CISPR project folder and
// the current system mode. The values are static; an object is built once at
// start-up only to load the folder.
class Setting : public QObject
{
    Q_OBJECT
public:
    explicit Setting(QObject *parent = nullptr);

    // Reads the CISPR project folder from the program's "config/Setting.ini".
    static void load();

    static QString identity();
    static QString manufacturer();
    static QString model();
    static QString serialNumber();
    static QString firmwareVersion();
    static QString absFilePath();
    static void setAbsFilePath(const QString &path);
    static SysModeVariant currentMode();
    static void setCurrentMode(const SysModeVariant &mode);

    // Always assigns, even a malformed reply.
    static void setIdentity(const QString &text);
    // These three keep the old value for a null or empty text.
    static void setManufacturer(const QString &text);
    static void setModel(const QString &text);
    static void setFirmwareVersion(const QString &text);
    // Accepts 1 to 20 characters; otherwise keeps the old value and returns false.
    static bool setSerialNumber(const QString &text);

    // Far more than any instrument's "*IDN?" reply (IEEE 488.2 allows 72
    // characters); a longer line is no identity and is never shown whole.
    static constexpr int MaxIdentityLength = 256;
    // The first MaxIdentityLength characters of text, "..." marking a cut.
    static QString boundedIdentity(const QString &text);

    // Stores a "*IDN?" reply: its text always (cut to boundedIdentity), the
    // four fields only when it has exactly four comma-separated fields and is
    // no longer than MaxIdentityLength. True when the fields were taken.
    static bool takeIdentityReply(const QString &reply);

    // The number a model name starts with, after an optional "TRQ" or "VKD"
    // prefix (any letter case); 0 when there is none or it does not fit.
    static quint64 parseModelNumber(const QString &model);
    // "V1.0.1.0.16" -> one byte per dotted part, the first part most significant.
    static quint64 parseVersion(const QString &version);
};
