#pragma once

#include "address_book_device_info_typedef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QLineEdit;

// Text filters and tests.
void GENLIB__RemoveNotAllowedCharacters(QString& text);
// Widget helper: built into the GUI layer, not the common helpers.
void GENLIB__RemoveSpacesFromLineEdit(QLineEdit* lineEdit);
void GENLIB__RemoveNonHexCharacters(QString& text);
bool GENLIB__IsStringBlank(const QString& text);
bool GENLIB__IsStringNotBlank(const QString& text);

// Pick-list label "<id> -  <description>" -> id and a NUL-terminated description (<= 31 bytes).
void GENLIB__SplitIdAndDescription(unsigned short* id, char description[32], const QString& label);
QString GENLIB__GetCurrentDateTimeString(const QString& format);
QStringList GENLIB__GetCountryNamesSorted();

// Ordering of candidate devices by description.
void GENLIB__SortDeviceInfoListByDescription(address_book_device_info_typedef* elements, int count);
bool GENLIB__AreAllDescriptionsNumbers(const address_book_device_info_typedef* elements, int count);
bool GENLIB__DoAllDescriptionsEndWithNumber(const address_book_device_info_typedef* elements, int count);
bool GENLIB__DoAllDescriptionsStartWithNumber(const address_book_device_info_typedef* elements, int count);
// Numbers too large for 64 bits saturate.
qint64 GENLIB__GetTrailingNumber(const QByteArray& text);
qint64 GENLIB__GetLeadingNumber(const QByteArray& text);
