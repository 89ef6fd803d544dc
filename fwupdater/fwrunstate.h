#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <limits>

// What a run of the library leaves for the next one: until when its bootloader requests may have
// left. Every device in bootloader mode answers at one address, so replies to an earlier run's
// requests can reach a run started right after it; a run that knows when the earlier one's sends
// ended waits for them only as long as they may still come, and one that knows none came waits not
// at all.
//
// The record, a small text file in the program's folder:
//   lumaq bootloader sends 1
//   boot <the kernel's boot id>
//   clock monotonic <the process's time namespace>
//   until <microseconds of CLOCK_MONOTONIC>
// "until" bounds every send of the run that wrote it. While the run sends, it is a lease some seconds
// ahead, renewed before it runs out, so that a run killed at any moment leaves a true bound; at a
// normal end it is the time the last send left. CLOCK_MONOTONIC is one clock for every process of a
// boot (of a time namespace) and does not count a suspend, which can only make a wait longer.
//
// The file is written whole (a new file renamed over the old one) without fsync: a process that is
// killed leaves what it wrote in the kernel, and a crash of the machine starts another boot, whose
// identity differs from the record's (or the record is torn: unreadable), so a record lost in a
// crash never makes a run wait less than it must. It is never read or replaced through a link, and
// a file of another user counts for nothing.
class FwRunState
{
public:
    // This machine and this process, as the record is judged against them.
    struct Machine
    {
        QByteArray bootId;       // empty: not known
        QByteArray clockId;      // "monotonic" and the time namespace
        qint64 monotonicUs = 0;  // now, CLOCK_MONOTONIC
        qint64 bootTimeUs = 0;   // now, CLOCK_BOOTTIME
        qint64 clockStartUs = 0; // CLOCK_MONOTONIC when this process's clock started
    };
    enum class File
    {
        Absent, // no record in the folder
        Read,   // the record's bytes
        Unsafe, // a link, another user's file, not a plain file, too long, unreadable
    };
    // No earlier run is known: nothing of one can still come.
    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();
    // The lease: while sending, the record says "until now + kLeaseUs", written again once less than
    // kRenewUs of it is left (a file write every kLeaseUs - kRenewUs of bootloader traffic at most).
    static constexpr qint64 kLeaseUs = 10000000;
    static constexpr qint64 kRenewUs = 5000000;

    static QString fileName();
    static Machine thisMachine(qint64 clockStartUs);

    // The last time (CLOCK_MONOTONIC) at which an earlier run may have sent, or kNone. `why` says
    // what was found, for the debug line.
    //  - no record: kNone; our boot not known: the clock's start (as for a record that cannot be read);
    //  - a record of this boot and clock: its "until" (one further ahead than a lease can be: corrupt);
    //  - a record of another boot: the earlier run ended before this boot began, so this boot's start;
    //    CLOCK_BOOTTIME gives it, the time since the boot with suspends counted: a datagram's lateness
    //    runs in real time, and CLOCK_MONOTONIC (which stops in a suspend) has no set zero anyway;
    //  - unsafe, unreadable or corrupt: the clock's start. What ran before this process ended before
    //    it began, as a program that runs one instance at a time has it.
    static qint64 lastSendUs(File file, const QByteArray& bytes, const Machine& here, QString* why);
    static QByteArray record(const Machine& here, qint64 untilUs);

    // The record in `folder` (the folder's own path is followed, the file's name is not).
    static File read(const QString& folder, QByteArray* bytes, QString* why);
    // Writes the record whole and reads it back; false, with the reason, when it was not so (another
    // user's entry at its name, a link or a file, is left as it is; a link of our own is replaced).
    static bool write(const QString& folder, const QByteArray& bytes, QString* why);
};
