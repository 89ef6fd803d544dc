#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Proof that the device answering at the shared bootloader address is the one a procedure is for.
// The read proof (readproof.h) makes a reply the bytes of a device; nothing in a reply says which:
// a "B?" carries no identity, and every device in bootloader mode takes the shared address from any
// "B!" that reaches it while it announces itself (one of another PC, one of this PC answering another
// device). The device's own memory names it: its settings EEPROM ends with the factory area, whose
// first six bytes are the MAC the factory gave it, the MAC the host knows the device by. The host
// names the device right before its 590 (NorvaFirmwareUpdater::NoteBootloaderModeCommand: its ID, MAC,
// model and the model's settings-image size): the procedure's target, taken by the next procedure.
//
// Premises, besides the fault model's 1-3 (readproof.h):
//  4. A request sent to the shared address reaches the device that the PC's neighbour entry for the
//     address names, or, on a LAN that floods, every device at the address; each answers it as the
//     model says. The entry names a device at the address, and names another only when a device takes
//     the address (it tells the LAN its hardware address as it does) or when the entry is flushed.
//  5. A factory area is its device's own: no two devices share a MAC, and no request of the library
//     changes it (rule S keeps it).
//
// Rules:
//  M. The identity read asks, in one request, the factory area less its last eight bytes (the start
//     words, which the firmware write changes), or as much of it from its start as a quiet length
//     allows, the MAC always in it (rule A: the longest quiet length from 120 down to 6), once no write
//     of that range may still land (so rule E compares its replies). The reply taken is the factory
//     area of the one device at the address that had the request (premise 4); read in two requests,
//     each part could be another device's. A MAC that is not the target's, or one that names no device
//     (all 0x00 or all 0xFF), is another device: the procedure fails. The target's MAC: the target had
//     the request.
//  N. Two answers: every reply to a read that comes within the model is compared with the one taken
//     for its request while the memory holds still (rule E), whoever reads it and whenever it comes;
//     one that differs can only be a second device answering the same request (no earlier request of
//     that length can still be answered, A), and fails the procedure as M does. Before the first erase
//     or write of a session, the copy window after the first identity read's answer has passed and the
//     socket has been read since: every reply the model allows to it has been judged. (The bootloader
//     check, with its flush, lies between the two and lasts longer than W: in the program this costs no
//     wait.)
//  O. The model: the device-table entry that the bootloader ID ("GM") selects must have the target's
//     settings-image size as its EEPROM size. Another entry is another model, and fails as M (so the
//     read of M is asked where the target keeps its factory area).
//  P. When: once the device is identified, before anything else is read (a backup fails early);
//     around every flush of the neighbour entry (the procedures' own: the bootloader check's, the QSPI
//     erase's, the release's): before it, when anything was sent since the last check (a flush may let
//     the entry name the target again and hide a device that took the address meanwhile), and after
//     it, before the next request; right before each erase (the QSPI's follows its flush; the flash's)
//     and before the start words, which make the device run the flash; before each write sequence of
//     a memory, its first and the whole write again after an erase (a device that took the address
//     unheard while the memory before was read back, every block of it matching, is seen before it is
//     written); before a block that read back otherwise than it was written is written again, or
//     erased to be (it may be another device's block); and before the release that ends a success
//     (around that release's own flush). While a target is being proven the request loop sends again
//     without flushing the entry: a flush is how the PC would come to send to another device at the
//     address, and the proven device is reached without one (its hardware address does not change
//     while it is in bootloader mode).
//  Q. What a success proves: every check named the target, no reply to one differed, and no device
//     announced itself during the session (rule K). No flush came between two checks (P), so by
//     premise 4 the requests between them reached the one device the entry named, the target at both,
//     unless a device took the address meanwhile. One that announces itself is heard (K: nothing more
//     is written). One whose every announcement was lost holds the entry from then on and is seen by
//     the next check, at the latest the one before success, or by a block that reads back otherwise,
//     which is not written again before a check (P): no success is reported, but what went to it
//     before that is not undone (a device that takes the address unheard can be seen, not kept out).
//     Every write sequence, erase, rewrite pass and the start words follow a check, so one that takes
//     the address while only reads are sent (a backup's, a read-back, the reads before the first write)
//     is written nothing; one that takes it after a check, before the read-back of what follows it,
//     receives what goes in between (an erase, the rest of a write sequence or rewrite pass), no more.
//     On a LAN that floods, a device whose replies to every check are lost is not seen at all; it had
//     every request the target had.
//  R. After a failure of M, N or O nothing more is written (a write needs a proven target), nothing
//     read is kept (a backup's arrays are emptied), the device the entry names is released and, as the
//     target may be at the address behind another device, a release is sent once more after a flush
//     (with one wait; so too after an announcement during the session, K: the announcer may have taken
//     the address from a copy of the "B!"); the final report names the target and says another device
//     answered, and the host can ask why (NorvaFirmwareUpdater::DidAnotherDeviceAnswer, true after K as
//     well). A procedure whose target was not named proves nothing: it reads and writes nothing and
//     fails once it has released the device it found. An announcement during the device wait ends the
//     wait at once (no device found after it can be told from the announcer). Those single releases
//     may be lost: before the host's next 590, its wait between sessions releases the shared address
//     in turns until no device answers there (NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces,
//     FwLeftRelease's rules with no announcement answered).
//  S. No write of the library reaches a factory area (the firmware write's start words aside, which
//     the identity read leaves out), so that a write that reaches another device, or every device at
//     the address, gives none another MAC (premise 5): a restore, and a package update that blanks the
//     EEPROM or loads the package's image, write the settings before the factory area only; the device
//     keeps its MAC, hardware version, submodel and the start words of the firmware it runs (a firmware
//     write that follows sets those anew), and a restore's array comes back with the device's own
//     factory area. A restore of a record whose factory area's MAC is not the target's (another
//     device's settings) is refused before anything is written.
// Why a correct single device still completes under the model's faults: its factory area names it at
// every check; without a second device every reply to one request carries the same bytes (premise 3:
// copies), so N never fires; a check is a read under rules A-F; and a request sent again without a
// flush is sent again all the same (a flush mends no lost datagram). Cost: one read of up to 120 bytes
// per check, a few checks per procedure (one more for each memory written), and in the program no wait
// of their own (bench_fwidentity prints it).
namespace FwIdentity {
constexpr quint32 kFactoryAreaSize = 128;
constexpr quint32 kStartWordsSize = 8;
// The identity read: from the factory area's start, all of it but the start words.
constexpr quint32 kIdentityReadSize = kFactoryAreaSize - kStartWordsSize;
constexpr int kMacSize = 6;

// The device a procedure is for, as the host named it.
struct Target
{
    quint16 id = 0;
    QByteArray mac; // 6 bytes, from the MAC text
    QString macText;
    QString model;
    quint32 settingsImageSize = 0;
    // Named in full: a MAC of six bytes that names a device, and a size to check the model by.
    bool named() const;
};

// "02:00:00:00:00:64" (or with '-'), either case: 6 bytes; false for anything else.
bool parseMac(const QString& text, QByteArray* mac);
// A MAC of all 0x00 or all 0xFF names no device (an unwritten factory area).
bool namesADevice(const QByteArray& mac);
Target makeTarget(quint16 id, const QString& macText, const QString& model, quint32 settingsImageSize);
// Whether a factory area (at least its first six bytes) names the target.
bool namesTarget(const Target& target, const QByteArray& factoryArea);
// "TZ 8107 (ID 100, MAC 02:00:00:00:00:64)"
QString deviceText(const Target& target);
// The installer's texts (translated, context "NorvaFirmwareUpdater").
QString anotherDeviceText(const Target& target);
QString notNamedText();
QString recordOfAnotherDeviceText(const Target& target, const QByteArray& recordMac);
QString macText(const QByteArray& mac);
} // namespace FwIdentity
