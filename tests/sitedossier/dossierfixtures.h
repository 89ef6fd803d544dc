#pragma once

#include "registry/choice_report_typedef.h"

#include <QByteArray>
#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>

class NorvaDevices;
class SiteDossier;

// Fixtures of the report tests, written from the documented layouts with literal offsets (never
// through the model classes): settings images, table files, action records, address-book
// elements, and readers of the template.
namespace DossierFixture {

// --- Images ------------------------------------------------------------------------------
// A zeroed image of `size` bytes with the common header: model ID (big-endian at 32), firmware
// patch/minor/major at 48..50, IPv4 at 272, device ID (little-endian at 288), description at 304,
// MAC at size - 128, submodel at size - 119.
QByteArray image(uint32_t size, uint16_t modelId, unsigned char major, unsigned char minor, unsigned char patch,
                 uint16_t id, const QByteArray& ip, const QByteArray& description, const QByteArray& mac,
                 unsigned char submodel = 0);
// The same for a known model (its image size), MAC 00:1A:2B:3C:4D:<id low byte>.
QByteArray modelImage(const QString& model, unsigned char major, unsigned char minor, unsigned char patch,
                      uint16_t id, const QByteArray& ip, const QByteArray& description);
uint32_t imageSize(const QString& model);
uint16_t modelId(const QString& model);

void put8(QByteArray& data, uint32_t offset, unsigned char value);
void put16be(QByteArray& data, uint32_t offset, uint16_t value);
void put16le(QByteArray& data, uint32_t offset, uint16_t value);
void put32be(QByteArray& data, uint32_t offset, uint32_t value);
void put32le(QByteArray& data, uint32_t offset, uint32_t value);
void putBytes(QByteArray& data, uint32_t offset, const QByteArray& bytes);
// NUL-terminated text (Latin-1 / Windows-1252 bytes as given).
void putText(QByteArray& data, uint32_t offset, const QByteArray& text);

// --- Files ---------------------------------------------------------------------------------
// A table file: 160-byte header, the rows, 11-byte trailer.
QByteArray tableFile(const QByteArray& rows);
QByteArray row(int size, std::initializer_list<std::pair<uint32_t, QByteArray>> fields);
// A 512-byte action record of `type` with byte fields.
QByteArray action(uint16_t type, std::initializer_list<std::pair<uint32_t, QByteArray>> fields = {});
// A 1024-byte address-book element.
QByteArray bookElement(uint16_t type, std::initializer_list<std::pair<uint32_t, QByteArray>> fields = {});
QByteArray le16(uint16_t value);
QByteArray le32(uint32_t value);

// --- Options -------------------------------------------------------------------------------
choice_report_typedef options(std::initializer_list<int> bytes);
choice_report_typedef allOptions();

// --- Template readers -------------------------------------------------------------------------
// The attributes of every element (TContainerField / TContainerLine) of a template text, in
// document order. Fragments are wrapped in a root first.
struct Element
{
    QString tag;
    QHash<QString, QString> attributes;
    QString operator[](const QString& name) const { return attributes.value(name); }
};
QList<Element> elements(const QString& xml, QString* error = nullptr);
QList<Element> labels(const QString& xml);
QStringList labelValues(const QString& xml);
// Label values with the one space the writer puts on either side removed.
QStringList labelTexts(const QString& xml);
QString readFile(const QString& path);

// Runs a poppler or zbar tool; its standard output, or a null text when it failed.
QString tool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

// A program folder and application-data folder of the test's own (XDG_DATA_HOME).
void isolateFolders(QTemporaryDir& dir);

} // namespace DossierFixture
