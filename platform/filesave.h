#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

class StagedFile;
class UserFileRights;

// The program's one way to write a file whole: "these bytes at this path, read back, or why not".
// Every file goes through StagedFile (the path walked name by name, nothing another user planted
// followed or replaced, staged beside the destination, read back through its own descriptor before it
// is put in place), with the rights its kind asks for. Each refusal names the file or folder at fault,
// in the same words for every file the program writes (the texts are built here).
//
// The kinds of file and the beginning that tells a leftover of an interrupted save of each (see
// StagedFile):
//   backup file ".sbk"                "TZBP"        the user's
//   PDF site report, QR code sheet    "%PDF-"       the user's
//   site XML (cloud site report)      "<?xml"       the user's, 0600 (it holds the installer's login)
//   report templates ("PDFCopy.xml",  "<?xml"       the program's own, 0600 (a site's settings, a
//     its copy, "PDFQRCopy.xml")                    device's cloud code)
//   error report ".txt"               "##########"  the user's, but the program's own in a program
//   error report ".csv"               "ID;IP ADDR;"   folder that only root can change
//   settings files ("Settings.ini",   "["           the program's own (see SettingsFile,
//     "language.ini", "setting_pdf.ini")              platform/settingsfile.h)
// An error report that was never created has rows without a header, so no fixed beginning: its
// leftovers are not taken for ours and stay (the rule of an empty magic), which can only keep a file,
// never remove one that might be another's.
class FileSave
{
public:
    enum class Rights
    {
        // The user who started the program through sudo or pkexec, when there is one (refused when
        // the user is unknown to the system or the rights cannot be taken); else the program's own.
        User,
        // As User, except in a folder that only the users who count can change
        // (StagedFile::everyFolderCounts), where nobody else can put anything and the program's own
        // rights write.
        UserOutsideRootFolders,
        // The program's own: files it keeps for itself (in a folder of the sudo user's, that user's
        // rights all the same: StagedFile's walk takes them there).
        Program,
    };

    struct Kind
    {
        QByteArray magic; // what every file of the kind begins with; empty: nothing fixed
        Rights rights = Rights::User;
        mode_t mode = 0; // the file's mode whatever it replaces; 0: StagedFile's rule
    };

    // `bytes` written whole at `path` and read back; false with the reason in `problem`, the file
    // that was there left as it was.
    static bool write(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem);
    // The same with what `source` (open for reading, and seekable) holds from its start: a large file
    // made elsewhere first (read once, never held in memory).
    static bool write(const QString& path, QIODevice& source, const Kind& kind, QString* problem);
    // The file's content (empty when there is none) followed by `bytes`, written whole as write()
    // does; a file whose content cannot be read (or is longer than a text in memory can be) is left as
    // it is.
    static bool append(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem);
    // The file at `path` removed on the terms of a save (StagedFile::remove). True when a file was
    // removed; false with `problem` empty when there was none, with the reason when it was refused.
    static bool remove(const QString& path, const Kind& kind, QString* problem);

    enum class Found
    {
        File,       // read
        None,       // there is no file (nor a folder on the way to it)
        Refused,    // what is there is not taken for the file: a save would refuse it the same way
        Unreadable, // it could not be read
        TooLarge,   // it holds more than the most asked for: not read
    };
    // What the file at `path` holds, read on the terms of a save with the rights of its kind: the path
    // walked and judged as write() judges it, so that nothing another user put there (their link or
    // file in a folder they can change, a file with more than one name there) is taken for the file,
    // and read through the descriptor of the file that was checked, when it holds no more than
    // `maxBytes` (its size looked at before anything that size is read or held). `bytes` holds the
    // content of a File (else it is empty); `problem` says why for Refused (the writer's own refusal),
    // Unreadable and TooLarge; `status`, when given, is the status of the file read (File, TooLarge).
    static Found read(const QString& path, const Kind& kind, qint64 maxBytes, QByteArray* bytes,
                      QString* problem, struct stat* status = nullptr);
    // The folder `folder` made with every folder missing on its way, on the terms of a save and with
    // the rights of `kind` (nothing is made through a link a save would not follow); true when it is a
    // folder afterwards, false with the reason in `problem`.
    static bool makeFolder(const QString& folder, const Kind& kind, QString* problem);
    // The lock every process takes for a read-change-write of the file at `path`: the lock file
    // "<name>.flock" beside it (StagedFile::lockBeside: the path reached and judged as read() judges it,
    // with the rights of `kind`; the lock file opened without following a link, made 0600 when
    // missing, never written or removed), locked (flock) within `waitMs` while another process holds
    // it. A descriptor the caller closes to release it; -1 with the reason in `problem` (the writer's
    // refusal; "another save is writing it" when the wait ran out).
    static int lock(const QString& path, const Kind& kind, int waitMs, QString* problem);
    // What the file holds once the lock is taken, as read() reads it (at most `maxBytes`), through the
    // walk that reached the lock: a read-change-write costs one walk less. `known` false when the name
    // no longer holds what that walk judged (another process replaced it during the wait): read() it.
    struct Held
    {
        bool known = false;
        Found found = Found::None;
        QByteArray bytes;
        QString problem;
        struct stat status
        {
        };
    };
    static int lock(const QString& path, const Kind& kind, int waitMs, qint64 maxBytes, Held* held,
                    QString* problem);

    // Why a file was not written at `path`, after StagedFile failed: the file or folder at fault
    // named, and where anyone may move or replace what the save made, a line that says so.
    static QString refusal(const QString& path, const StagedFile& staged);
    // `problem` with that line about the folder, where it applies.
    static QString withFolder(const QString& problem, const StagedFile& staged);
    // Why nothing can be written for the user who started the program (`rights` failed()).
    static QString rightsRefusal(const QString& path, const UserFileRights& rights);

    class Stream;
};

// A file written piece by piece, for one that grows over a long time (a report's template): staged as
// write() stages it, written straight into the staging file (never held in memory), proven as every
// file is (StagedFile::prove) and put in place by finish(). The rights of its kind
// are taken for each step that reaches the folder (start, finish, the removal of an unfinished file),
// never in between, so the thread keeps its own rights while the file grows.
class FileSave::Stream : public QIODevice
{
public:
    Stream(const QString& path, const Kind& kind);
    ~Stream() override; // a file not put in place is removed
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // The destination checked and the staging file made; false with the reason in `problem`.
    bool start(QString* problem);
    // Read back and put in place; false with the reason in `problem` (the first failed write's, when
    // one failed), the file that was there left as it was.
    bool finish(QString* problem);
    // After finish(): a new descriptor of the file written, for reading from its start (the caller
    // closes it); -1 when there is none.
    int readHandle() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString m_path;
    Kind m_kind;
    std::unique_ptr<StagedFile> m_staged;
    QString m_problem; // of the first write that failed
    bool m_finished = false;
};
