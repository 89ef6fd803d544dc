#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// Faults of one simulated device, keyed by the code of the request they spoil (0: every code).
//   silent               answers nothing at all
//   drop:CODE:K          no answer to the first K requests of CODE
//   dropat:CODE:P1[:K]   no answer to requests of CODE whose param1 is P1 (the first K, or all);
//                        the device still acts on them
//   delay:CODE:MS        every answer to CODE MS milliseconds late
//   badcrc:CODE[:K]      header CRC spoiled (first K answers, or all)
//   short:CODE[:K]       one byte missing at the end of the answer (payload or header)
//   wrongid:CODE:ID      answers to CODE carry source ID ID
//   badpayloadcrc:CODE[:K]  the CRC inside the payload (576, 601, 615) spoiled
//   badpayloadcrcnth:CODE:N only the N-th answer's payload CRC spoiled (the ones before pass)
//   shortnth:CODE:N      only the N-th answer one byte short
//   novep                the virtual settings memory (620/621) is not supported
//   refuseopen[:K]       file opens (600) refused with 0xFFFFFFFF
//   qspiburst:N          the QSPI area (617) goes out N datagrams per millisecond (default 32)
//   nobackup             an 8116/8117 asked for a backup (590 with param1 1) acknowledges it but
//                        makes no backup file
//   backupsize:N         an 8116/8117's backup file is made N bytes long (N at least its real size),
//                        the bytes added after the archive being a fixed pseudo-random pattern
//   bl:CODE:KIND=N       a fault of the bootloader personality for bootloader request CODE ("WF",
//                        "RE", "0x5746"), as BootloaderPersonality::parseFault takes it, e.g.
//                        bl:WF:silentafter=40 (the device stops answering flash writes half-way)
//   dup:CODE[:K]         every answer to CODE sent twice (the first K, or all)
//   restart:MS           after a factory reset (585) the device answers nothing for MS ms (default 2000)
//   qspiswap             the QSPI pieces go out in swapped pairs (the second before the first)
//   qspidup:N            every N-th QSPI piece goes out twice
//   qspiskip:OFFSET      the QSPI piece at OFFSET never goes out
//   filecount:N          the file list (614) announces N files, whatever the device holds
//   ftp:OPTION           the FTP peer (8116, 8117) misbehaves: refuse-size (SIZE refused),
//                        truncate-downloads (half of each file served as if whole), cut-uploads
//                        (half of each upload kept, the transfer ended as if whole); start-up only
// CODE may be "*" for every code.
class SimFaults
{
public:
    bool parse(const QString& spec, QString* error);
    void clear();
    QStringList describe() const;

    bool silent() const { return m_silent; }
    bool virtualMemorySupported() const { return !m_noVep; }
    int qspiBurst() const { return m_qspiBurst; }
    bool noBackupFile() const { return m_noBackup; }
    long long backupFileSize() const { return m_backupSize; } // -1: the archive's own
    // "CODE:KIND=N" texts for the bootloader personality.
    QStringList bootloaderFaults() const { return m_bootloader; }
    int restartMs() const { return m_restartMs; }
    bool qspiSwap() const { return m_qspiSwap; }
    int qspiDuplicateEvery() const { return m_qspiDup; }
    long long qspiSkippedOffset() const { return m_qspiSkip; }   // -1: none
    long long announcedFileCount() const { return m_fileCount; } // -1: the real one
    // Options of the FTP peer ("--refuse-size", ...).
    QStringList ftpPeerArguments() const { return m_ftpArguments; }

    // Consumed per answer: true when this answer is to be dropped.
    bool takeDrop(unsigned short code);
    bool takeDropAt(unsigned short code, uint32_t param1);
    int delayMs(unsigned short code) const;
    bool takeBadCrc(unsigned short code);
    bool takeShort(unsigned short code);
    bool wrongId(unsigned short code, unsigned short* id) const;
    bool takeBadPayloadCrc(unsigned short code);
    bool takeRefuseOpen();
    bool takeDuplicate(unsigned short code);

private:
    // Count left per code: -1 = always.
    static bool take(QHash<int, int>& counts, unsigned short code);
    // True for the answer that brings the count down to 0.
    static bool takeNth(QHash<int, int>& countdowns, unsigned short code);

    bool m_silent = false;
    bool m_noVep = false;
    bool m_noBackup = false;
    long long m_backupSize = -1;
    QStringList m_bootloader;
    int m_refuseOpen = 0;
    int m_qspiBurst = 32;
    int m_restartMs = 2000;
    QHash<int, int> m_duplicate;
    bool m_qspiSwap = false;
    int m_qspiDup = 0;
    long long m_qspiSkip = -1;
    long long m_fileCount = -1;
    QStringList m_ftpArguments;
    QHash<int, int> m_drop;
    QHash<int, int> m_delay;
    QHash<int, int> m_badCrc;
    QHash<int, int> m_short;
    QHash<int, int> m_wrongId;
    QHash<int, int> m_badPayloadCrc;
    QHash<int, int> m_badPayloadCrcNth; // answers left before the spoiled one, counting it
    QHash<int, int> m_shortNth;
    QHash<quint64, int> m_dropAt; // (code << 32 | param1) -> count left, -1 always
};
