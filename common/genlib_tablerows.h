#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Table files: 160-byte header, rows, 11-byte trailer.
QByteArray GENLIB__Get_FileTableRows(const QByteArray& tableFile);
// Pointer to the first row inside `tableFile` (detached, so writes change the caller's array),
// or nullptr and count 0 when the rows are not a whole number of rows.
unsigned char* GENLIB__Get_TableSipAddressBook_Rows(QByteArray& tableFile, uint32_t* rowCount);
unsigned char* GENLIB__Get_TableApartments_Rows(QByteArray& tableFile, uint32_t* rowCount);

// "sip_address_book_table" rows (48 bytes).
unsigned char GENLIB__Get_TableSipAddressBookElement__Type(const unsigned char* rows, uint32_t index);
QString GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(const unsigned char* rows,
                                                                                uint32_t index);
void GENLIB__Clear_TableSipAddressBookElement(unsigned char* rows, uint32_t index);
void GENLIB__Set_TableSipAddressBookElement__SipID(unsigned char* rows, const QString& text, uint32_t index);
void GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(unsigned char* rows, const QString& text,
                                                             uint32_t index);

// "apartments_table" (172-byte rows).
bool GENLIB__Replace_DeviceIdAndIp_InTableApartments(QByteArray* tableFile, unsigned short oldId,
                                                     const unsigned char oldIp[4], unsigned short newId,
                                                     const unsigned char newIp[4]);
// Codes: 0 ok, 3 blank, 1 forbidden characters, 2 leading zero, 4 too long, 5 already used.
unsigned char GENLIB__ValidateApartmentNumber(const QString& text, bool leadingZeroAllowed, QString* message,
                                              const unsigned char* rows, uint32_t rowCount);
// Codes: 0 ok, 1 too long, 2 already used, 3 blank.
unsigned char GENLIB__ValidateApartmentName(const QString& text, QString* message, const unsigned char* rows,
                                            uint32_t rowCount);

// Compact tables (users, access codes, RFID tags): rows in use first.
void GENLIB__Delete_FileTable_Local_Row(unsigned char* rows, uint32_t rowSize, uint32_t rowIndex,
                                        uint32_t rowCapacity);
void GENLIB__RemoveOrphanRowsFromAccessCodesTable(const unsigned char* usersRows, uint32_t usersCapacity,
                                                  unsigned char* codeRows, uint32_t codeCapacity);
void GENLIB__RemoveOrphanRowsFromTagsTable(const unsigned char* usersRows, uint32_t usersCapacity,
                                           unsigned char* tagRows, uint32_t tagCapacity);

// Device references in 512-byte action records and address-book files. Names are 8-bit,
// NUL-terminated, at most 127 characters (longer ones are cut).
bool GENLIB__Action_ClearIfTargetsDevice(unsigned short deviceId, unsigned char* record);
bool GENLIB__Action_ReplaceTargetDevice(unsigned short oldId, const unsigned char oldIp[4],
                                        const char* oldName, unsigned short newId,
                                        const unsigned char newIp[4], const char* newName,
                                        unsigned char* record);
bool GENLIB__Action_UpdateRemoteRelayName(unsigned short deviceId, const unsigned char ip[4],
                                          const char* name, const char* relay1Name, const char* relay2Name,
                                          unsigned char* record);
bool GENLIB__AddressBook_ReplaceTargetDevice(unsigned short oldId, const unsigned char oldIp[4],
                                             const char* oldName, unsigned short newId,
                                             const unsigned char newIp[4], const char* newName,
                                             QByteArray* addressBookFile);
bool GENLIB__AddressBook_UpdateRemoteRelayName(unsigned short deviceId, const unsigned char ip[4],
                                               const char* name, const char* relay1Name,
                                               const char* relay2Name, QByteArray* addressBookFile);
