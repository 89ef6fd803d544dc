#pragma once

#include "copy/choice_copy_device.h"
#include "copy/copyrules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Source and target images of every model with copy rules, built from the documented layouts at
// literal offsets: each field the copy may carry has a source value, a target value and (where the
// copy does not simply take the source's bytes) the bytes the target must end with. The rest of
// each image is a background pattern of its own (source and target differ), so a copy that touches
// a byte no rule names shows up as a changed byte.
namespace CopyFixture {

QByteArray b(int value);
QByteArray be16(int value);
QByteArray le16(int value);
QByteArray be32(quint32 value);
QByteArray le32(quint32 value);
QByteArray text(const char* value); // the characters and a NUL
QByteArray ip(const char* dotted);
QByteArray fill(int size, char value);

struct Field
{
    QString rules; // "|"-separated tags; the field is carried when the test expects one of them
    int offset = 0;
    QByteArray source;
    QByteArray target;
    QByteArray expect; // empty: the source's bytes
};

struct Layout
{
    unsigned short modelId = 0;
    int size = 0;
    unsigned char type = 0;
    int cloudSection = 0;
    QVector<Field> fields;
};

// Layouts of the models 16 (8107), 17 (8113), 18 (8102V), 22 (8118), 24 (8117), 25 (8109),
// 26 (8106V), 27 (8116) and 28 (8101).
Layout layout(unsigned short modelId);

struct Identity
{
    QByteArray firmware; // "major.minor.patch"
    unsigned short id = 0;
    QByteArray ip;
    unsigned char submodel = 0; // 128: the panel has an RFID reader
    quint32 cloudSite = 0;      // non-zero: linked to the cloud
};

// The image with its identity header and the source's or the target's field values.
QByteArray image(const Layout& layout, bool source, const Identity& identity);
// `target` with the fields of the given rules carried.
QByteArray expected(const Layout& layout, const QByteArray& target, const QStringList& rules);
// "" when equal; otherwise where the first difference lies and what the bytes are.
QString difference(const QByteArray& actual, const QByteArray& expected);

// Options with the named flags set in the group of the model (names as in the copy options).
CHOICE_COPY_DEVICE choice(unsigned short modelId, const QStringList& flags);

// A setting file: 160-byte header (name at 8, data length at 140), the data, an 11-byte trailer.
QByteArray settingFile(const QString& name, const QByteArray& data);
// An action file whose record has the type and, for types 3 and 6, the aimed device.
QByteArray actionFile(const QString& name, quint16 type, quint16 deviceId = 0,
                      const char* deviceIp = "0.0.0.0");
// An address book of `rows` rows; the given (type, device ID) pairs fill the first rows.
QByteArray addressBook(const QString& name, const QVector<QPair<quint16, quint16>>& used, int rows);
// A book made of the given rows of `book`, in this order, then all-zero rows; the header and the
// trailer of `book`.
QByteArray reordered(const QByteArray& book, const QVector<int>& order);

// File names of the devices: the four input action files, and the two action files (conversation
// and ringing, standby) of each named button ("answer", "key", "s1" ...).
QStringList inputActionFiles();
QStringList buttonActionFiles(const QStringList& buttons);
// The names of planned writes, in order.
QStringList namesOf(const QVector<CopyRules::FileWrite>& writes);

} // namespace CopyFixture
