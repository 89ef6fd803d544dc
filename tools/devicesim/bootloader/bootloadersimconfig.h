#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

// Faults a simulated bootloader can show for one request code (counts apply to the first k requests).
struct BootloaderFault
{
    int drop = 0;          // no reply to the first k requests
    bool silent = false;   // never replies
    int refuse = 0;        // reply without "OK" to the first k requests
    int badDataCrc = 0;    // data-block CRC spoiled in the first k replies
    int badHeaderCrc = 0;  // header CRC spoiled in the first k replies
    int shortReply = 0;    // one data byte missing in the first k replies
    int longReply = 0;     // one data byte too many in the first k replies
    int otherAddress = 0;  // the first k replies come from another address
    int delayMs = 0;       // every reply this late
    int delayUs = 0;       // every reply this many microseconds late (a device slower than loopback)
    bool noEffect = false; // confirms but does not do it (erase, write)
    int silentAfter = -1;  // replies to the first k requests, then never again (a device failing half-way)
    // Replies that misbehave without holding up the others:
    int late = 0;         // the first k replies go out lateMs after their request
    int lateMs = 2500;    //   (longer than the client's wait, so it sends again)
    int duplicate = 0;    // the first k replies go out twice,
    int duplicateMs = 0;  //   the copy this much later (0: right behind)
    int hold = 0;         // the first k replies wait for the next reply and go out after it
    int paceMs = 0;       // every reply this much later, without holding up the device
    qint64 refuseAt = -1; // every request whose parameter 1 is this address is refused
    // Requests picked by their numbers among the requests of its code (1 = the first):
    QList<int> dropNth;   // lost on its way: the device never sees it
    QList<int> loseNth;   // acted on, its reply lost
    QList<int> dupNth;    // its reply goes out twice, the copy duplicateMs later
    QList<int> lateNth;   // its reply goes out lateMs after it, the others on time
    QList<int> badCrcNth; // its reply's data-block CRC spoiled
    // A LAN's faults, drawn from the device's network seed in the order requests arrive; each
    // datagram (request, reply or copy) is lost or not on its own.
    int lossPerMille = 0;        // each request lost on its way with this probability (per mille)
    int replyLossPerMille = 0;   // each reply and each copy of one lost with this probability
    int copies = 0;              // every reply goes out this many more times,
    int copyMs = 0;              //   the i-th copy i * copyMs after it,
    int copyJitterMs = 0;        //   plus 0..copyJitterMs
    QList<int> copyAt;           // or copies at these delays after it, in ms (replaces the three above)
    int requestCopyMs = -1;      // every request delivered again this much later (-1: never),
    int requestCopyJitterMs = 0; //   plus 0..requestCopyJitterMs; the device acts on it and answers it
    qint64 networkAt = -1;       // the LAN's faults hit only requests for this address (-1: every one)
    qint64 networkCover = -1;    // and only requests whose range holds this address (-1: every one)
    // On "RP": after a confirmed release, back in bootloader mode this much later (-1: never), as the
    // next device put into bootloader mode at the same address; replies still on their way go out.
    int rejoinMs = -1;
    // "TW": the timeout's lengths (-1: the configuration's).
    int idleMs = -1;
    int leaveMs = -1;
};

// What one simulated device in bootloader mode is and where it talks.
struct BootloaderSimConfig
{
    QHostAddress address = QHostAddress(QStringLiteral("127.0.0.1"));
    quint16 devicePort = 1001;
    quint16 pcPort = 1002;
    // Where "B?" goes: the limited broadcast on a site, a loopback address in loopback tests.
    QHostAddress announceTarget = QHostAddress(QHostAddress::Broadcast);
    int announceIntervalMs = 300;
    // A wildcard socket on the device port for limited broadcasts; loopback set-ups leave it out, as
    // it would hold the port on every loopback address.
    bool listenForBroadcasts = true;
    bool announce = true;
    // After "B!" the device speaks from the address one above the PC's (as real bootloaders do), when
    // that address can be bound; otherwise it stays on its own.
    bool moveToAssignedAddress = true;
    QHostAddress otherAddress; // source of the "other address" fault
    quint32 bootloaderId = 5;
    quint16 bootloaderVersion = 0x0103;
    quint32 flashStart = 0x08000000;
    quint32 flashSize = 64 * 1024;
    quint32 eepromSize = 0x8000;
    quint32 qspiSize = 64 * 1024;
    int timeoutWarningAfterIdleMs = 0; // "TW" once after this much silence (0: never)
    int timeoutAfterWarningMs = 0;     // then back to normal mode this much later, unheard (0: never)
    quint32 networkSeed = 46;          // seeds the LAN's faults: the same seed, the same pattern
    QHash<quint16, BootloaderFault> faults;
};
