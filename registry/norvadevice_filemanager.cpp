#include "norvadevice_filemanager.h"

#include "common/devicetablefile.h"
#include "norvadevice.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QMetaType>

#include <cstring>

namespace {

// A buffer of its own: never shares its bytes with the source array.
QByteArray ownCopy(const QByteArray& source)
{
    QByteArray copy(source.size(), Qt::Uninitialized);
    if (source.size() > 0)
        std::memcpy(copy.data(), source.constData(), size_t(source.size()));
    return copy;
}

bool allZero(const char* data, uint32_t length)
{
    for (uint32_t i = 0; i < length; ++i) {
        if (data[i] != 0)
            return false;
    }
    return true;
}

void registerDeviceVectorPointer()
{
    static const int id = qRegisterMetaType<QVector<NorvaDevice>*>("QVector<struct NorvaDevice> *");
    Q_UNUSED(id)
}

} // namespace

NorvaDevice_FileManager::NorvaDevice_FileManager()
    : m_length{}, m_forceRewrite{}, m_containsErrors{}, m_count(0)
{
    registerDeviceVectorPointer();
}

NorvaDevice_FileManager::NorvaDevice_FileManager(const NorvaDevice_FileManager& other)
    : m_length{}, m_forceRewrite{}, m_containsErrors{}, m_count(0)
{
    registerDeviceVectorPointer();
    copyFrom(other);
}

NorvaDevice_FileManager& NorvaDevice_FileManager::operator=(const NorvaDevice_FileManager& other)
{
    if (this != &other) {
        Clear();
        copyFrom(other);
    }
    return *this;
}

NorvaDevice_FileManager::~NorvaDevice_FileManager() = default;

void NorvaDevice_FileManager::copyFrom(const NorvaDevice_FileManager& other)
{
    m_count = other.m_count;
    for (int i = 0; i < m_count; ++i) {
        m_names[i] = other.m_names[i];
        m_local[i] = other.m_local[i].isNull() ? QByteArray() : ownCopy(other.m_local[i]);
        m_remote[i] = other.m_remote[i].isNull() ? QByteArray() : ownCopy(other.m_remote[i]);
        m_length[i] = other.m_length[i];
        m_forceRewrite[i] = other.m_forceRewrite[i];
        m_containsErrors[i] = other.m_containsErrors[i];
    }
}

int NorvaDevice_FileManager::indexOf(const QString& name) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_names[i] == name)
            return i;
    }
    return -1;
}

uint32_t NorvaDevice_FileManager::rowsLengthOf(uint32_t fileLength)
{
    return DeviceTableFile::rowAreaSizeOf(fileLength);
}

bool NorvaDevice_FileManager::AddFile(const QString& name, const QByteArray& data)
{
    if (m_count >= MaxFiles) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevice_FileManager::AddFile   TABLE FULL, FILE NOT ADDED:" << name;
        return false;
    }
    const int i = m_count;
    m_names[i] = name;
    // A zero-length file still has both copies (empty, not null).
    m_local[i] = ownCopy(data);
    m_remote[i] = ownCopy(data);
    if (m_local[i].isNull()) {
        m_local[i] = QByteArray("", 0);
        m_remote[i] = QByteArray("", 0);
    }
    m_length[i] = uint32_t(data.size());
    m_forceRewrite[i] = 0;
    m_containsErrors[i] = 0;
    ++m_count;
    return true;
}

void NorvaDevice_FileManager::Clear()
{
    for (int i = 0; i < MaxFiles; ++i) {
        m_names[i].clear();
        m_local[i] = QByteArray();
        m_remote[i] = QByteArray();
        m_length[i] = 0;
        m_forceRewrite[i] = 0;
        m_containsErrors[i] = 0;
    }
    m_count = 0;
}

void NorvaDevice_FileManager::UpdateFile(const QString& name, bool updateLocal, bool updateRemote,
                                         const QByteArray& data)
{
    qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile";
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile   ERROR FILE NOT FOUND";
        return;
    }
    if (uint32_t(data.size()) != m_length[i]) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile   ERROR NEW LEN IS DIFFERENT";
        return;
    }
    if (m_length[i] == 0)
        return;
    if (updateLocal) {
        std::memcpy(m_local[i].data(), data.constData(), m_length[i]);
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile  FILE LOCALE AGGIORNATO";
    }
    if (updateRemote) {
        std::memcpy(m_remote[i].data(), data.constData(), m_length[i]);
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile  FILE REMOTO AGGIORNATO";
    }
}

void NorvaDevice_FileManager::UpdateFile(const QString& name, bool updateLocal, bool updateRemote,
                                         const QByteArray* data)
{
    if (!data) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::UpdateFile   ERROR NEW LEN IS DIFFERENT";
        return;
    }
    UpdateFile(name, updateLocal, updateRemote, *data);
}

void NorvaDevice_FileManager::Copy_AllFilesLocal_ToRemote()
{
    for (int i = 0; i < m_count; ++i) {
        if (m_length[i] == 0 || m_local[i].isNull())
            continue;
        if (m_remote[i].isNull())
            m_remote[i] = QByteArray(int(m_length[i]), '\0');
        std::memcpy(m_remote[i].data(), m_local[i].constData(), m_length[i]);
    }
}

void NorvaDevice_FileManager::Set_ForceRewriteFlag(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Set_ForceRewriteFlag   ERROR FILE NOT FOUND";
        return;
    }
    m_forceRewrite[i] = 1;
}

unsigned char NorvaDevice_FileManager::Get_ForceRewriteFlag(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Get_ForceRewriteFlag   ERROR FILE NOT FOUND";
        return 0;
    }
    return m_forceRewrite[i];
}

bool NorvaDevice_FileManager::Get_AtLeastOneFile_ForceRewriteFlag() const
{
    for (int i = 0; i < m_count; ++i) {
        if (Get_ForceRewriteFlag(m_names[i]))
            return true;
    }
    return false;
}

void NorvaDevice_FileManager::Mark_FileLocal_AsContainingErrors(const QString& name, unsigned char value)
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Mark_FileLocal_AsContainingErrors   ERROR FILE NOT FOUND";
        return;
    }
    m_containsErrors[i] = value;
}

unsigned char NorvaDevice_FileManager::Get_AtLeastOneFileLocal_ContainsErrors() const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_containsErrors[i] != 0)
            return m_containsErrors[i];
    }
    return 0;
}

bool NorvaDevice_FileManager::Is_FilePresent(const QString& name) const
{
    return indexOf(name) >= 0;
}

unsigned char NorvaDevice_FileManager::Get_NumOfFiles() const
{
    return m_count;
}

QString NorvaDevice_FileManager::Get_FileNameFromIndex(unsigned char index) const
{
    if (index >= MaxFiles) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  1";
        return QString();
    }
    if (m_names[index].isEmpty()) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevice_FileManager::Get_FileNameFromIndex  2";
        return QString();
    }
    return m_names[index];
}

unsigned char NorvaDevice_FileManager::Get_File(const QString& name, bool wantLocal, bool wantRemote,
                                                unsigned char** local, unsigned char** remote,
                                                uint32_t* length)
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevice_FileManager::Get_File";
        return 1;
    }
    if ((wantLocal || wantRemote) && length)
        *length = m_length[i];
    if (wantLocal && local)
        *local = m_local[i].isNull() ? nullptr : reinterpret_cast<unsigned char*>(m_local[i].data());
    if (wantRemote && remote)
        *remote = m_remote[i].isNull() ? nullptr : reinterpret_cast<unsigned char*>(m_remote[i].data());
    return 0;
}

unsigned char NorvaDevice_FileManager::Get_File(const QString& name, bool wantLocal, bool wantRemote,
                                                QByteArray* local, QByteArray* remote) const
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "ERROR IN NorvaDevice_FileManager::Get_File";
        return 1;
    }
    if (wantLocal && local)
        *local = ownCopy(m_local[i]);
    if (wantRemote && remote)
        *remote = ownCopy(m_remote[i]);
    return 0;
}

bool NorvaDevice_FileManager::Is_FileLocal_DifferentFromRemote(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    if (m_length[i] == 0) {
        qCDebug(lumaqDebug) << "FILE LENGHT ERROR!!";
        return false;
    }
    if (m_local[i].isNull() || m_remote[i].isNull())
        return m_local[i].isNull() != m_remote[i].isNull();
    return std::memcmp(m_local[i].constData(), m_remote[i].constData(), m_length[i]) != 0;
}

bool NorvaDevice_FileManager::Is_AtLeastOneFile_Modified() const
{
    for (int i = 0; i < m_count; ++i) {
        if (Is_FileLocal_DifferentFromRemote(m_names[i]))
            return true;
    }
    return false;
}

void NorvaDevice_FileManager::PrintFilesPointer() const
{
    qCDebug(lumaqDebug).noquote() << QString(49, QLatin1Char('-'));
    qCDebug(lumaqDebug) << "NorvaDevice_FileManager::PrintFilesPointer";
    for (int i = 0; i < m_count; ++i) {
        qCDebug(lumaqDebug).noquote() << m_names[i];
        qCDebug(lumaqDebug).noquote() << "PUNTATORE FILE LOCAL =0x" +
                                  QString::number(quintptr(m_local[i].constData()), 16);
        qCDebug(lumaqDebug).noquote() << "PUNTATORE FILE REMOTE=0x" +
                                  QString::number(quintptr(m_remote[i].constData()), 16);
    }
}

unsigned char NorvaDevice_FileManager::Get_FileTable_Rows(const QString& name, bool wantLocal,
                                                          bool wantRemote, unsigned char** localRows,
                                                          unsigned char** remoteRows, uint32_t* rowsLength)
{
    unsigned char* local = nullptr;
    unsigned char* remote = nullptr;
    uint32_t length = 0;
    if (Get_File(name, wantLocal, wantRemote, &local, &remote, &length) != 0)
        return 1;
    const uint32_t rows = rowsLengthOf(length);
    if (wantLocal && localRows)
        *localRows = (rows > 0 && local) ? local + TableHeaderSize : nullptr;
    if (wantRemote && remoteRows)
        *remoteRows = (rows > 0 && remote) ? remote + TableHeaderSize : nullptr;
    if (rowsLength)
        *rowsLength = rows;
    return 0;
}

uint32_t NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows(const QString& name, uint32_t rowSize) const
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows";
        return 0;
    }
    if (DeviceTableFile::shapeOf(m_length[i], rowSize) == DeviceTableFile::Shape::PartialRow) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Get_FileTable_TotalNumOfRows  DIMENSIONE FILE NON CORRETTA";
        return 0;
    }
    return DeviceTableFile::rowCountOf(m_length[i], rowSize);
}

uint32_t NorvaDevice_FileManager::Get_FileTable_Local_NumberOfElements(const QString& name,
                                                                       uint32_t rowSize) const
{
    const int i = indexOf(name);
    if (i < 0) {
        qCDebug(lumaqDebug) << "NorvaDevice_FileManager::Get_FileTable_Local_NumberOfElements";
        return 0;
    }
    if (DeviceTableFile::shapeOf(m_length[i], rowSize) == DeviceTableFile::Shape::PartialRow) {
        qCDebug(lumaqDebug)
            << "NorvaDevice_FileManager::Get_FileTable_Local_NumberOfElements  DIMENSIONE FILE NON CORRETTA";
        return 0;
    }
    const uint32_t total = DeviceTableFile::rowCountOf(m_length[i], rowSize);
    if (m_local[i].isNull())
        return 0;
    const char* base = m_local[i].constData() + TableHeaderSize;
    for (uint32_t r = 0; r < total; ++r) {
        if (allZero(base + size_t(r) * rowSize, rowSize))
            return r;
    }
    return total;
}

bool NorvaDevice_FileManager::Is_FileTable_Local_Empty(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    const uint32_t rows = rowsLengthOf(m_length[i]);
    if (rows == 0 || m_local[i].isNull())
        return true;
    return allZero(m_local[i].constData() + TableHeaderSize, rows);
}

void NorvaDevice_FileManager::Clear_FileTable(const QString& name, bool clearLocal, bool clearRemote)
{
    if (name.isEmpty())
        return;
    const int i = indexOf(name);
    if (i < 0)
        return;
    const uint32_t rows = rowsLengthOf(m_length[i]);
    if (rows == 0)
        return;
    if (clearLocal && !m_local[i].isNull())
        std::memset(m_local[i].data() + TableHeaderSize, 0, rows);
    if (clearRemote && !m_remote[i].isNull())
        std::memset(m_remote[i].data() + TableHeaderSize, 0, rows);
}

// The view over a held file lives with the file table, a layer above the view itself.
DeviceTableFile DeviceTableFile::over(NorvaDevice_FileManager* files, const QString& name, Copy copy,
                                      uint32_t rowSize)
{
    if (!files)
        return DeviceTableFile();
    unsigned char* local = nullptr;
    unsigned char* remote = nullptr;
    uint32_t length = 0;
    const bool wantLocal = copy == Copy::Local;
    if (files->Get_File(name, wantLocal, !wantLocal, &local, &remote, &length) != 0)
        return DeviceTableFile();
    return DeviceTableFile(wantLocal ? local : remote, length, rowSize);
}
