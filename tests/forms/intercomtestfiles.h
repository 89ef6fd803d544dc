#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// Action setting files of the intercoms as the devices keep them: a 160-byte header, one 512-byte
// action record (type code little-endian in its first two bytes) and an 11-byte trailer, built
// from that layout with literal offsets.
namespace IntercomTestFiles {

constexpr int RecordOffset = 160;
constexpr int RecordSize = 512;

// A file whose record has `type` and zeros after it.
QByteArray actionFile(uint16_t type);
// The record as the dialogs leave a slot they disable: 01 00, then 510 zeros.
QByteArray disabledRecord();
// Every name given, each with an action file of `type`.
QHash<QString, QByteArray> actionFiles(const QStringList& names, uint16_t type);

} // namespace IntercomTestFiles
