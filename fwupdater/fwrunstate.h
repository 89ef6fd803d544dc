#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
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
//   until <microseconds of CLOCK_MONOTONIC>    the run's sends ended: its last one left then
//   lease <microseconds of CLOCK_MONOTONIC>    the run was still sending
//   spoil <microseconds>                       a later write of the run failed: its time counts for
//                                              nothing (the word overwritten in place, see below)
// and then, when the run put devices into bootloader mode that it did not see released:
//   card <IPv4 address>                        the card its bootloader link used
//   device <ID> <MAC> <model> <IPv4 address>   one line for each device a 590 went to, written before
//                                              the 590 left, at most kMaxDevices
// CLOCK_MONOTONIC is one clock for every process of a boot (of a time namespace) and does not count a
// suspend, which can only make a wait longer.
//
// Why the record bounds every send, also one that left long after the record was last written. No
// check made before sendto() rules out a stall of the thread between the check and the call, so no
// time written ahead can bound a send by itself. What bounds it is the death of its process: the
// program runs one instance a machine (its single-instance guard, a lock of the machine's that the
// system frees once the holding process has died, and the program itself frees only after its senders
// were joined and its "until" written; taken before the program sets the run-state folder), so the run
// that wrote a lease has died, or sends no more, when the next run reads the record, and every send of
// it left before.
//  - A lease bounds its run's sends by the later of its time and the moment the next run read it: a
//    run that was killed, or ended without stopping its link, costs the next one the full horizon from
//    when it read the record, no more than its lease beyond.
//  - "until" is written when the link stops, with no send under way (a send holds the run state's lock
//    from its check to its end): it is the exact last send, and the run after it waits only for what
//    is left of the horizon after it. A later send first takes the lease again. An "until" ahead of
//    the reading is an earlier version's lease, taken as one.
// While the run sends, the lease is some seconds ahead (kLeaseUs), written again once less than
// kRenewUs of it is left: where no guard keeps a second process of the library out, it still bounds
// every send that did not stall past its renewal.
//
// What a renewal costs, and who pays it: a write is the staged file's fsync and the folder's, about
// 8 ms on ext4 (bench_fwrunstate prints it). No send waits for it: a thread of the run state renews
// the lease once less than kRenewUs is left, while the lease is held (from the host's note before its
// 590, or the first send, until the link stops), so a send finds at least kRenewUs - the write's time
// left of it. The bound above does not rest on the renewal: a send checks the lease it goes under
// (more than kSyncUs of it left, else it writes the lease itself first) and, having left, that it
// left within it (else it renews at once, as for a stall); the death of the process bounds it anyway.
// So a send waits for a file write only when the renewer has not renewed for kRenewUs - kSyncUs
// (4.8 s): a disk whose write stalls that long.
// Only a send with no lease held at all (a run that took none before its first send) writes it on
// the send path, once.
//
// A run that sends never leaves "no earlier run" behind. The record is made before the first send
// (before the host's first 590); a run that can neither write the record nor leave at its name
// something no run trusts (below) sends nothing. A host's note that the record cannot take is
// refused with what stood in the way (Trouble): that 590 does not go, and the host's procedure ends
// for that device at once, waiting for no device it never put into bootloader mode. And a reader that
// finds no record in a folder where no record could be made (an empty file cannot be created there)
// does not take it for "no earlier run": an earlier run may have sent there as well.
//
// The devices a record names are those its run put into bootloader mode and did not see released: a
// run that died while sending (its lease), or one whose last release went unconfirmed, may have left
// them at the shared address. The next run releases them, on the card the record names, before it
// puts any device into bootloader mode (NorvaFirmwareUpdater, fwleftrelease.h), and keeps them named
// in its own record until then (a run killed meanwhile leaves them to the one after). A name is
// dropped once its procedure ended with the device released (the next note, the program's end), and
// after that release whether the device answered or not (one that answers nothing is not there).
//
// A record is trusted only where it can be the last word of the run before:
//  - every folder from the root down to the record's, as the program's one walk reaches it name by
//    name (StagedFile::openFolder), is one that counts (FolderSharing::judged: root's, the running
//    user's or the user's who started the program through sudo or pkexec, with no group, ACL or
//    others' write): elsewhere another user may remove the record or put one at its name, and what
//    is found there (no record included) counts for nothing. Where the walk goes through a folder of
//    the sudo user, the record is read, written and spoilt with that user's rights;
//  - the folder can be written (a run in a read-only folder could have left no record);
//  - the record is a plain file of a user whose folders count, with one name (another name may be
//    anyone's, and may have been written through), neither immutable nor append-only (no run could
//    have replaced it), and reached without following a link.
// A record that cannot be trusted makes the run wait the full horizon after it read it, as one that
// cannot be read does. Where a folder on the way does not count (sharedWay(): a program folder in
// /tmp, say), that is so for every run there, and the names of a killed run are never taken: the host
// tells the installer so once at start, with what it costs.
//
// The record is written through the program's one safe writer (StagedFile: a new file staged beside
// it, read back, and put in place in one step) without a flush of the file: a process that is killed
// leaves what it wrote in the kernel, and a crash of the machine starts another boot, whose identity
// differs from the record's (or the record is torn: unreadable). The write reaches the folder by the
// one walk first (StagedFile::openFolder, each link on the way judged where it is, no path opened by
// its name) and looks at what stands at the record's name only then: a link there is never followed;
// our own link is replaced by the record only where every folder on the way counts, and a link in a
// folder that does not count, another user's file, a folder, a FIFO or any other kind of entry is left
// as it is, and the write refused with what stood there (Trouble, for the installer's text).
//
// A record that cannot be written leaves none that could be trusted, and loses no name it holds: the
// word of its time line ("until", "lease") is overwritten in place by "spoil", five bytes over five,
// which needs no new block (a full disk, no inode left) and keeps every device line. The next run
// reads a spoilt record as one it cannot trust (the full horizon after its reading, whatever boot it
// names: its run sent after it was spoilt) and still releases the devices it names: they are the ones
// the run before put into bootloader mode, or a superset (a name dropped after a release that could
// not be written stays; releasing a device not there costs a few seconds, nothing more). The device a
// refused note was for is not added: its 590 never went. What stands at the name that is no record
// (an empty or torn file) is emptied in place; with nothing there, an empty file is made at it; both
// are unreadable records. Where even that fails (no inode for the empty file), the run sends nothing.
class FwRunState
{
public:
    // This machine and this process, as the record is judged against them.
    struct Machine
    {
        QByteArray bootId;      // empty: not known
        QByteArray clockId;     // "monotonic" and the time namespace
        qint64 monotonicUs = 0; // now, CLOCK_MONOTONIC: when the record is read
        qint64 bootTimeUs = 0;  // now, CLOCK_BOOTTIME
    };
    enum class File
    {
        Absent, // no record in the folder
        Read,   // the record's bytes
        Unsafe, // not to be trusted: its folder, a link, another user's file, a second name, ...
    };
    enum class Kind
    {
        Ended,  // the run's last send ("until")
        Lease,  // a run still sending ("lease")
        Spoilt, // a run whose record could not be written ("spoil"): its time counts for nothing
    };
    // What kept a record from being written, for the installer (the debug line says more).
    enum class Trouble
    {
        None,
        NoSpace,     // no block left on its disk
        NoInode,     // no file can be added on its disk
        Quota,       // the user's disk quota is used up
        ReadOnly,    // its disk is read-only
        NoRight,     // the folder or the record may not be written
        NoFolder,    // the folder cannot be reached
        Folder,      // a folder at the record's name
        Fifo,        // a FIFO at the record's name
        Link,        // a link at the record's name (never followed)
        OtherKind,   // a device or a socket at the record's name
        ForeignFile, // another user's file at the record's name
        LinkedFile,  // a file with more than one name at the record's name
        Immutable,   // the record is immutable or append-only
        Unnamed,     // the device cannot be named (its MAC, model or address unknown)
        Other,       // anything else
    };
    // A folder on the record's way that another user can change: the record there counts for nothing.
    struct SharedWay
    {
        QString folder; // empty: every folder on the way counts
        int why = 0;    // FolderSharing::Why
        quint32 id = 0; // the user or group it names
        bool isShared() const { return !folder.isEmpty(); }
    };
    // No earlier run is known: nothing of one can still come. It orders before every time.
    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();
    // The lease: while sending, the record says "lease now + kLeaseUs", written again once less than
    // kRenewUs of it is left (a file write every kLeaseUs - kRenewUs of bootloader traffic at most).
    static constexpr qint64 kLeaseUs = 10000000;
    static constexpr qint64 kRenewUs = 5000000;
    // A send with less than this left of the lease (or half the renewal's margin, if less) writes it
    // again itself before it goes: the renewer had kRenewUs - kSyncUs to write it first (a slow disk's
    // fsync of seconds included). A send takes far less than this to leave.
    static constexpr qint64 kSyncUs = 200000;
    static constexpr int kMaxDevices = 8;

    // A device that a 590 of the run went to, as the record names it.
    struct Device
    {
        quint16 id = 0;
        QByteArray mac;   // "00:11:22:33:44:55"
        QByteArray model; // "8107"
        QByteArray ip;    // its configuration address
        bool operator==(const Device& o) const
        {
            return id == o.id && mac == o.mac && model == o.model && ip == o.ip;
        }
    };
    // What a record names besides its time.
    struct Named
    {
        QByteArray card; // the PC's card the devices were reached from
        QVector<Device> devices;
        bool isEmpty() const { return devices.isEmpty(); }
    };
    // A name's fields as the record may hold them (printable, no space, short); false for one that
    // cannot be written.
    static bool validDevice(const Device& device);

    static QString fileName();
    static Machine thisMachine();

    // The last time (CLOCK_MONOTONIC) at which an earlier run may have sent, or kNone. `why` says
    // what was found, for the debug line. here.monotonicUs is when the record was read (after the
    // single-instance guard was taken, so that the run that wrote it has died or sends no more):
    //  - no record: kNone;
    //  - "until" of this boot and clock: its time; "lease" (or an "until" ahead of the reading): the
    //    later of its time and the reading; further ahead than any lease: as a corrupt record;
    //  - a record of another boot: the earlier run ended before this boot began, so this boot's start;
    //    CLOCK_BOOTTIME gives it, the time since the boot with suspends counted: a datagram's lateness
    //    runs in real time, and CLOCK_MONOTONIC (which stops in a suspend) has no set zero anyway;
    //  - unsafe, unreadable or corrupt, or our boot not known: the reading. Whatever the run before
    //    sent, it sent before it died.
    static qint64 lastSendUs(File file, const QByteArray& bytes, const Machine& here, QString* why);
    static QByteArray record(const Machine& here, Kind kind, qint64 us, const Named& named = Named());
    // The kind and names of a record that lastSendUs can read (its boot and clock not judged); false
    // for one it cannot.
    static bool namesIn(const QByteArray& bytes, Kind* kind, Named* named);

    // The record in `folder`, and whether it can be trusted (see above). No record where not even an
    // empty file can be made is Unsafe: a run there could have left none.
    static File read(const QString& folder, QByteArray* bytes, QString* why);
    // The first folder on the way to `folder`, as the one walk reaches it, that another user can change.
    static SharedWay sharedWay(const QString& folder);
    // Writes the record whole through StagedFile and reads it back; false, with the reason (and what
    // kind of trouble it was), when it was not so. What stands at its name is judged after the walk
    // (see above); nothing is followed, and nothing but our own link in a folder whose whole way counts
    // is replaced.
    static bool write(const QString& folder, const QByteArray& bytes, QString* why,
                      Trouble* trouble = nullptr);
    // After a failed write: leaves at the name nothing that could be trusted, the names of a record
    // kept (its time spoilt in place; anything else of ours emptied; with nothing there, an empty
    // file). False, with the reason, when that too failed (an immutable file is not trusted anyway).
    static bool spoil(const QString& folder, QString* why);

    // Tests: StagedFile's commit hook for the record's writes (the library's own copy of the writer).
    static void setCommitHook(std::function<void(const QString& stagingPath)> hook);
};
