#pragma once

#include <QCoreApplication>
#include <QString>

class UserParamBlock;

// A "*.user" file: the block's length as a big-endian uint32 followed by the
// block, byte for byte.
class UserParamFile
{
    Q_DECLARE_TR_FUNCTIONS(UserParamFile)
public:
    enum Result
    {
        Ok,
        NoPath,
        CannotOpen,
        WrongLength, // the file or its length field is not one block long
        CrcMismatch,
        WriteFailed // the file could not be written completely
    };

    // Writes into a temporary file beside the target and renames it over the
    // target only once everything is written, so a full disk or a failing
    // medium leaves an existing file as it was.
    static Result save(const QString &path, const UserParamBlock &block);
    // Accepts only a file of exactly one block with a matching CRC; `block`
    // is changed only then.
    static Result load(const QString &path, UserParamBlock *block);
    // The reason for the user, translated; empty for Ok.
    static QString describe(Result result);
};
