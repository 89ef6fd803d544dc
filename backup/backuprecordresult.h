#pragma once

#include <QMetaType>
#include <QString>

// What the backup manager did with one device's record: written; refused, with the reason that
// goes into the report of the failed devices (the backup goes on without that device); or not
// written because the backup's own file failed (reported already; the backup cannot go on).
struct BackupRecordResult
{
    enum class Outcome
    {
        Written,
        Refused,
        FileFailed,
    };
    Outcome outcome = Outcome::FileFailed;
    QString reason;

    explicit operator bool() const { return outcome == Outcome::Written; }
};

Q_DECLARE_METATYPE(BackupRecordResult)
