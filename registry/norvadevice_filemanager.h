#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>

// The setting files of one device, two copies each: the local copy that the editors change and
// the remote copy as last read from or written to the device. A file counts as modified while
// the two differ. Many files are tables: a 160-byte header, rows of a fixed size, an 11-byte
// trailer. Pointers handed out stay valid while the table holds the file; writing through them
// changes that copy in place. Two tables never share a buffer.
class NorvaDevice_FileManager
{
public:
    static constexpr int MaxFiles = 40;
    static constexpr uint32_t TableHeaderSize = 160;
    static constexpr uint32_t TableTrailerSize = 11;

    NorvaDevice_FileManager();
    NorvaDevice_FileManager(const NorvaDevice_FileManager& other);
    NorvaDevice_FileManager& operator=(const NorvaDevice_FileManager& other);
    ~NorvaDevice_FileManager();

    // Filling and emptying. AddFile refuses a 41st file (false).
    bool AddFile(const QString& name, const QByteArray& data);
    void Clear();
    void UpdateFile(const QString& name, bool updateLocal, bool updateRemote, const QByteArray& data);
    void UpdateFile(const QString& name, bool updateLocal, bool updateRemote, const QByteArray* data);
    void Copy_AllFilesLocal_ToRemote();

    // Flags
    void Set_ForceRewriteFlag(const QString& name);
    unsigned char Get_ForceRewriteFlag(const QString& name) const;
    bool Get_AtLeastOneFile_ForceRewriteFlag() const;
    void Mark_FileLocal_AsContainingErrors(const QString& name, unsigned char value);
    unsigned char Get_AtLeastOneFileLocal_ContainsErrors() const;

    // Queries
    bool Is_FilePresent(const QString& name) const;
    unsigned char Get_NumOfFiles() const;
    QString Get_FileNameFromIndex(unsigned char index) const;
    // 0 when found, 1 when missing. Pointers into the table's own copies.
    unsigned char Get_File(const QString& name, bool wantLocal, bool wantRemote, unsigned char** local,
                           unsigned char** remote, uint32_t* length);
    // 0 when found, 1 when missing. Copies into the caller's arrays.
    unsigned char Get_File(const QString& name, bool wantLocal, bool wantRemote, QByteArray* local,
                           QByteArray* remote) const;
    bool Is_FileLocal_DifferentFromRemote(const QString& name) const;
    bool Is_AtLeastOneFile_Modified() const;
    void PrintFilesPointer() const;

    // Table files. A file too short for header and trailer has no rows (null row pointers,
    // rows length 0).
    unsigned char Get_FileTable_Rows(const QString& name, bool wantLocal, bool wantRemote,
                                     unsigned char** localRows, unsigned char** remoteRows,
                                     uint32_t* rowsLength);
    uint32_t Get_FileTable_TotalNumOfRows(const QString& name, uint32_t rowSize) const;
    uint32_t Get_FileTable_Local_NumberOfElements(const QString& name, uint32_t rowSize) const;
    bool Is_FileTable_Local_Empty(const QString& name) const;
    void Clear_FileTable(const QString& name, bool clearLocal, bool clearRemote);

private:
    int indexOf(const QString& name) const;
    static uint32_t rowsLengthOf(uint32_t fileLength);
    void copyFrom(const NorvaDevice_FileManager& other);

    QString m_names[MaxFiles];
    QByteArray m_local[MaxFiles];
    QByteArray m_remote[MaxFiles];
    uint32_t m_length[MaxFiles];
    unsigned char m_forceRewrite[MaxFiles];
    unsigned char m_containsErrors[MaxFiles];
    unsigned char m_count;
};

// Option dialogs hand a device's file table to the network manager as a copy.
Q_DECLARE_METATYPE(NorvaDevice_FileManager)
