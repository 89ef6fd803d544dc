/*
 * Provides check templates that the tests of several panel models instantiate with their own model
 * class and, where it differs, the offset of the outputs section. A check fills a model with
 * patterned bytes, plants button, relay or cascade data at raw offsets, calls one model method and
 * compares the whole image before and after. Planting and reading back bypass the model's own
 * table methods, so an error in those can't hide itself. A failed QVERIFY or QCOMPARE returns only
 * from the helper it stands in; the caller goes on, with the test already marked as failed.
 */
#pragma once

#include "sectioncheck.h"

#include <QByteArray>
#include <QtTest>

#include <functional>
#include <memory>

// Checks shared by the outdoor-panel model tests (8107, 8102, 8101, 8106, 8109). Models are
// created on the heap and filled with a patterned image, so that any stray byte shows.
namespace OutdoorPanelCases {

// The button map has 44 records of 97 bytes, 4268 in all, and so ends before offset 5420.
constexpr int kButtonMap = 1152;
// Room for 16 targets of 6 bytes each (0 to 95), then the target count in byte 96.
constexpr int kRecord = 97;
// 44 elements of 64 bytes, one per button, ending before offset 9248.
constexpr int kSipBook = 6432;
constexpr int kCascade = 10752;
// Within a row, byte 3 is the mode, two bytes of target mask per stage start at 4, the stage flags
// start at 36 and the ringing times at 52.
constexpr int kRow = 68;

// The pattern has no zero byte, so two adjacent bytes read as an ID give at least 257. Small IDs
// such as 7 therefore never turn up by accident in records a test didn't set. Flags and counts, on
// the other hand, are non-zero until a test writes them.
template <class Model> std::unique_ptr<Model> filledModel(uchar seed = 0x5A)
{
    auto model = std::make_unique<Model>();
    const QByteArray image = ImageFixture::patterned(int(Model::ImageSize), seed);
    model->Set_EepromMapData(reinterpret_cast<const uchar*>(image.constData()));
    return model;
}

// Takes a deep copy, so a snapshot stays as it was while the model goes on changing.
inline QByteArray imageOf(const eeprom__base& view)
{
    return QByteArray(reinterpret_cast<const char*>(view.Get_EepromMapPointer()),
                      int(view.Get_EepromMapSize()));
}

// Gives direct write access without a range check; the caller keeps offset and length within the
// image.
inline uchar* at(eeprom__base& view, int offset)
{
    return view.Get_EepromMapPointer() + offset;
}

// Stored with the lowest part first: 2.8.0 becomes 00 08 02 at offsets 48 to 50.
inline void setFirmware(eeprom__base& view, int major, int minor, int patch)
{
    view.Set_ByteOnEEPROM(48, uchar(patch));
    view.Set_ByteOnEEPROM(49, uchar(minor));
    view.Set_ByteOnEEPROM(50, uchar(major));
}

inline void setModelId(eeprom__base& view, int modelId)
{
    view.Set_UInt16OnEEPROM(32, uint16_t(modelId));
}

// Writes a button record with the given (ID, last address byte) targets: address 10.0.0.x.
inline void setButton(eeprom__base& view, int button, const QVector<QPair<int, int>>& targets)
{
    // The ID is little-endian here, unlike in the relay section. Target {300, 99} becomes 2C 01 0A
    // 00 00 63. Clearing the record first gives the two middle address bytes their zeros and
    // leaves unused slots empty. More than 16 targets would run over the count byte.
    uchar* record = at(view, kButtonMap + kRecord * button);
    memset(record, 0, kRecord);
    for (int k = 0; k < targets.size(); ++k) {
        record[6 * k] = uchar(targets[k].first);
        record[6 * k + 1] = uchar(targets[k].first >> 8);
        record[6 * k + 2] = 10;
        record[6 * k + 5] = uchar(targets[k].second);
    }
    record[96] = uchar(targets.size());
}

inline QVector<QPair<int, int>> buttonTargets(const eeprom__base& view, int button)
{
    const uchar* record = view.Get_EepromMapPointer() + kButtonMap + kRecord * button;
    QVector<QPair<int, int>> targets;
    // The limit of 16 keeps the reading inside the record when the count byte still holds pattern
    // bytes. Button 0, for example, has a count of 225 in a fresh model.
    for (int k = 0; k < record[96] && k < 16; ++k)
        targets << qMakePair(record[6 * k] | (record[6 * k + 1] << 8), int(record[6 * k + 5]));
    return targets;
}

// Relay r (1 or 2) of the outputs section at `outputs`: remotized flag, remote ID (big-endian),
// remote address, remote relay number.
inline void setRelay(eeprom__base& view, int outputs, int relay, bool remotized, int id, const QByteArray& ip,
                     int relayId)
{
    // The flags of both relays come first, at +0 and +1. Relay 1 then has its ID at +2, address at
    // +4 and relay number at +8; relay 2 has them at +10, +12 and +16.
    const int idAt = relay == 1 ? 2 : 10;
    view.Set_ByteOnEEPROM(uint32_t(outputs + relay - 1), remotized ? 1 : 0);
    view.Set_UInt16OnEEPROM(uint32_t(outputs + idAt), uint16_t(id));
    memcpy(at(view, outputs + idAt + 2), ip.constData(), 4);
    view.Set_ByteOnEEPROM(uint32_t(outputs + idAt + 6), uchar(relayId));
}

inline QString relayText(const eeprom__base& view, int outputs, int relay)
{
    const int idAt = relay == 1 ? 2 : 10;
    return QStringLiteral("%1/%2/%3/%4")
        .arg(view.Get_ByteFromEEPROM(uint32_t(outputs + relay - 1)))
        .arg(view.Get_UInt16FromEEPROM(uint32_t(outputs + idAt)))
        .arg(view.Get_IpAddressStringFromEEPROM(uint32_t(outputs + idAt + 2)))
        .arg(view.Get_ByteFromEEPROM(uint32_t(outputs + idAt + 6)));
}

inline const uchar* ip(const char* hex4)
{
    // The returned pointer refers to one of eight static buffers used in turn. It stays valid
    // until the eighth call after it, so one call of a model method can take two addresses.
    static QByteArray keep[8];
    static int next = 0;
    QByteArray& slot = keep[next++ % 8];
    slot = QByteArray::fromHex(hex4);
    return reinterpret_cast<const uchar*>(slot.constData());
}

// Writes through `write` into a filled model and checks that exactly [offset, offset + bytes)
// changed to `bytes` (or nothing when `bytes` is empty).
template <class Model>
void expectModelWrite(int offset, const QByteArray& bytes, const std::function<void(Model&)>& write)
{
    auto model = filledModel<Model>();
    const QByteArray before = imageOf(*model);
    write(*model);
    const QByteArray after = imageOf(*model);
    if (bytes.isEmpty()) {
        // Comparing with an empty list, rather than only testing for a change, prints the offsets
        // that were touched.
        QCOMPARE(ImageFixture::changedOffsets(before, after), QVector<int>());
        return;
    }
    QCOMPARE(after.mid(offset, bytes.size()).toHex(), bytes.toHex());
    for (int changed : ImageFixture::changedOffsets(before, after)) {
        QVERIFY2(changed >= offset && changed < offset + bytes.size(),
                 qPrintable(QStringLiteral("byte %1 outside the field changed").arg(changed)));
    }
}

template <class Model>
QString readModel(int offset, const QByteArray& raw, const std::function<QString(const Model&)>& read)
{
    auto model = filledModel<Model>();
    memcpy(at(*model, offset), raw.constData(), size_t(raw.size()));
    // Taken after the raw bytes are planted, so that only a change made by the getter itself
    // counts.
    const QByteArray before = imageOf(*model);
    const QString value = read(*model);
    // QVERIFY can't be used in a function that returns a value, so a getter that writes is
    // reported as a text that no expected value equals.
    if (imageOf(*model) != before)
        return QStringLiteral("<getter changed the image>");
    return value;
}

// ---- Call-button models (8107, 8101, 8109) -------------------------------------------------

template <class Model> void replaceInButtonsAndRelays(int outputs)
{
    auto m = filledModel<Model>();
    // Only ID and address together make a match: {7, 20} is replaced at both places, while {7, 21}
    // has the right ID but another address and stays.
    setButton(*m, 3, {{7, 20}, {9, 30}, {7, 20}, {7, 21}});
    // Button 43 is the last record, so a loop that ends one button early is noticed.
    setButton(*m, 43, {{7, 20}});
    setButton(*m, 10, {{8, 20}});
    setRelay(*m, outputs, 1, true, 7, QByteArray::fromHex("0a000014"), 2);
    setRelay(*m, outputs, 2, true, 7, QByteArray::fromHex("0a000099"), 2); // other address
    // The SIP book and the cascade rows hold no device references of this kind and must come
    // through a replacement unchanged.
    const QByteArray sipBefore = imageOf(*m).mid(kSipBook, 44 * 64);
    const QByteArray cascadeBefore = imageOf(*m).mid(kCascade, 44 * kRow);

    QVERIFY(m->Replace_DeviceInAllReferences(7, ip("0a000014"), "old", 300, ip("0a000063"), "new"));
    // 300 = 0x12C, stored as ID 300 with address 10.0.0.99 (0x63 = 99)
    QCOMPARE(buttonTargets(*m, 3), (QVector<QPair<int, int>>{{300, 99}, {9, 30}, {300, 99}, {7, 21}}));
    QCOMPARE(buttonTargets(*m, 43), (QVector<QPair<int, int>>{{300, 99}}));
    QCOMPARE(buttonTargets(*m, 10), (QVector<QPair<int, int>>{{8, 20}}));
    QCOMPARE(relayText(*m, outputs, 1), QStringLiteral("1/300/10.0.0.99/2"));
    // 0x99 is 153: relay 2 has the same ID but a different address and keeps all its fields.
    QCOMPARE(relayText(*m, outputs, 2), QStringLiteral("1/7/10.0.0.153/2"));
    QCOMPARE(imageOf(*m).mid(kSipBook, 44 * 64), sipBefore);
    QCOMPARE(imageOf(*m).mid(kCascade, 44 * kRow), cascadeBefore);
}

template <class Model> void replaceWithNothingChangedReturnsFalse(int outputs)
{
    auto m = filledModel<Model>();
    setButton(*m, 0, {{7, 20}});
    setRelay(*m, outputs, 1, true, 7, QByteArray::fromHex("0a000014"), 1);
    const QByteArray before = imageOf(*m);
    // ID and address are the same before and after; the different names alone don't count as a
    // change.
    QVERIFY(!m->Replace_DeviceInAllReferences(7, ip("0a000014"), "a", 7, ip("0a000014"), "b"));
    QCOMPARE(imageOf(*m), before);
    // A device that nothing points at: false as well, and nothing written.
    QVERIFY(!m->Replace_DeviceInAllReferences(55, ip("0a000037"), "a", 56, ip("0a000038"), "a"));
    QCOMPARE(imageOf(*m), before);
}

template <class Model, bool hasRemove = true> void relayNotRemotizedIsLeftAlone(int outputs)
{
    auto m = filledModel<Model>();
    // ID and address match the device in both relays, but with the flag at 0 they are leftovers,
    // not references.
    setRelay(*m, outputs, 1, false, 7, QByteArray::fromHex("0a000014"), 2);
    setRelay(*m, outputs, 2, false, 7, QByteArray::fromHex("0a000014"), 2);
    // Empties all button records, whose counts are otherwise pattern bytes, so that only the
    // relays are in question.
    for (int b = 0; b < 44; ++b)
        setButton(*m, b, {});
    const QByteArray before = imageOf(*m);
    QVERIFY(!m->Replace_DeviceInAllReferences(7, ip("0a000014"), "", 8, ip("0a000015"), ""));
    // The discarded branch isn't compiled for a model without the remove method; a plain if would
    // not build there.
    if constexpr (hasRemove)
        m->Remove_DeviceFromAllReferences(7);
    QCOMPARE(imageOf(*m), before);
}

// Targets get the IDs 100, 101 and so on, which makes the order of the rest visible. With count 3
// and target 1, the remaining IDs are 100 and 102.
template <class Model> void removeTarget(int count, int target, const QVector<int>& remaining)
{
    auto m = filledModel<Model>();
    QVector<QPair<int, int>> targets;
    for (int k = 0; k < count; ++k)
        targets << qMakePair(100 + k, k + 1);
    setButton(*m, 5, targets);
    const QByteArray before = imageOf(*m);
    m->Remove_ButtonsIntercomsMap_Element(5, uchar(target));
    const QByteArray after = imageOf(*m);

    QVector<int> ids;
    for (const auto& t : buttonTargets(*m, 5))
        ids << t.first;
    QCOMPARE(ids, remaining);
    for (int changed : ImageFixture::changedOffsets(before, after))
        QVERIFY(changed >= kButtonMap + kRecord * 5 && changed < kButtonMap + kRecord * 6);
    // With fewer targets left, the slot behind the last one must be cleared. For two left of three
    // it lies at 1152 + 485 + 12 = 1649. When the index names no target, nothing is freed and this
    // is skipped.
    if (remaining.size() < count) {
        // The freed slot is all zero.
        QCOMPARE(after.mid(kButtonMap + kRecord * 5 + 6 * remaining.size(), 6), QByteArray(6, '\0'));
    }
}

// The firmware version decides whether the model also adapts the cascade rows; the caller passes a
// version together with the outcome expected for it.
template <class Model>
void removeDeviceEverywhere(int outputs, int major, int minor, int patch, bool cascadeAdjusted)
{
    auto m = filledModel<Model>();
    setFirmware(*m, major, minor, patch);
    for (int b = 0; b < 44; ++b)
        setButton(*m, b, {});
    // After a removal the next target moves into the same slot, so a loop that steps on regardless
    // would leave the second 5 behind.
    setButton(*m, 1, {{5, 1}, {5, 2}, {6, 3}, {5, 4}}); // adjacent occurrences
    setButton(*m, 2, {{6, 1}, {5, 9}});
    setButton(*m, 40, {{7, 1}});
    setRelay(*m, outputs, 1, true, 5, QByteArray::fromHex("c0a80105"), 2);
    setRelay(*m, outputs, 2, true, 6, QByteArray::fromHex("c0a80106"), 2);

    uchar* rows = at(*m, kCascade);
    // Clears the pattern from all 44 rows, so that the bytes set below are the only ones with a
    // meaning.
    memset(rows, 0, 44 * kRow);
    // Button 1 in standard mode with 40 s, button 2 in advanced mode, button 40 off.
    rows[kRow * 1 + 3] = 1;
    rows[kRow * 1 + 52] = 40;
    rows[kRow * 2 + 3] = 2;
    // Bit n of the mask stands for target n of the button. Target 1 of button 2 is device 5, so
    // 0x03 has to shrink to 0x01.
    rows[kRow * 2 + 4] = 0x03; // stage 0: targets 0 and 1
    rows[kRow * 2 + 36] = 0x01;
    rows[kRow * 2 + 52] = 15;
    rows[kRow * 2 + 6] = 0x02; // stage 1: target 1 only, no flags: dropped when target 1 leaves
    rows[kRow * 2 + 53] = 25;
    const QByteArray cascadeBefore = imageOf(*m).mid(kCascade, 44 * kRow);

    m->Remove_DeviceFromAllReferences(5);

    QCOMPARE(buttonTargets(*m, 1), (QVector<QPair<int, int>>{{6, 3}}));
    QCOMPARE(buttonTargets(*m, 2), (QVector<QPair<int, int>>{{6, 1}}));
    QCOMPARE(buttonTargets(*m, 40), (QVector<QPair<int, int>>{{7, 1}}));
    // A cleared relay gets the relay number 1, not 0; flag, ID and address become zero.
    QCOMPARE(relayText(*m, outputs, 1), QStringLiteral("0/0/0.0.0.0/1"));
    QCOMPARE(relayText(*m, outputs, 2), QStringLiteral("1/6/192.168.1.6/2"));

    const QByteArray cascade = imageOf(*m).mid(kCascade, 44 * kRow);
    if (!cascadeAdjusted) {
        // For such a version the rows must stay byte for byte as they were, even though the
        // buttons lost targets.
        QCOMPARE(cascade, cascadeBefore);
        return;
    }
    // Standard row rebuilt for one target with the old first ringing time.
    const QByteArray row1 = cascade.mid(kRow * 1, kRow);
    QCOMPARE(int(row1[3]), 1);
    // The mask was 0 before the removal; 0x01 stands for the one target left, device 6.
    QCOMPARE(int(uchar(row1[4])), 0x01);
    QCOMPARE(int(uchar(row1[5])), 0x00);
    QCOMPARE(int(uchar(row1[6])), 0x00);
    QCOMPARE(int(uchar(row1[36])), 0x03);
    QCOMPARE(int(uchar(row1[52])), 40);
    QCOMPARE(int(uchar(row1[53])), 0);
    // Advanced row compacted: stage 0 keeps target 0, stage 1 (only the removed target) dropped.
    const QByteArray row2 = cascade.mid(kRow * 2, kRow);
    QCOMPARE(int(row2[3]), 2);
    QCOMPARE(int(uchar(row2[4])), 0x01);
    QCOMPARE(int(uchar(row2[6])), 0x00);
    QCOMPARE(int(uchar(row2[36])), 0x01);
    QCOMPARE(int(uchar(row2[52])), 15);
    // The time of the dropped stage goes from 25 to 20, whereas the unused second stage of the
    // standard row has 0.
    QCOMPARE(int(uchar(row2[53])), 20);
    // Rows of untouched buttons stay as they were.
    QCOMPARE(cascade.mid(kRow * 40, kRow), cascadeBefore.mid(kRow * 40, kRow));
    QCOMPARE(cascade.mid(0, kRow), cascadeBefore.mid(0, kRow));
}

template <class Model> void sipCallTargets(const char* className)
{
    auto m = filledModel<Model>();
    const QByteArray before = imageOf(*m);
    const int b = 7;
    // Element 7 starts at 6432 + 448 = 6880.
    const int element = kSipBook + 64 * b;

    m->Set_SipAddressBookElement__DirectIpAndPort_ToCall(b, QStringLiteral("10.0.0.7:5060"));
    // The address 0A 00 00 07 is followed by the port, high byte first: 5060 is 0x13C4. Then come
    // 57 zero bytes and a 1 in byte 63, which marks the direct form.
    QCOMPARE(imageOf(*m).mid(element, 64).toHex(),
             (QByteArray::fromHex("0a00000713c4") + QByteArray(57, '\0') + QByteArray(1, '\1')).toHex());
    for (int changed : ImageFixture::changedOffsets(before, imageOf(*m)))
        QVERIFY(changed >= element && changed < element + 64);
    QCOMPARE(int(m->Get_SipAddressBookElement__Type(b)), 2);
    QCOMPARE(m->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b),
             QStringLiteral("10.0.0.7:5060"));

    // A refused text leaves the element as it was.
    const QByteArray direct = imageOf(*m);
    // An address ending in 255 is refused; the valid target stored before must survive.
    m->Set_SipAddressBookElement__DirectIpAndPort_ToCall(b, QStringLiteral("10.0.0.255:5060"));
    QCOMPARE(imageOf(*m), direct);

    m->Set_SipAddressBookElement__SipID_ToCall(b, QString(40, 'x'));
    // 40 characters are cut to 30, and the other 34 bytes become zero. That also removes the mark
    // in byte 63, so the type changes from 2 to 1.
    QCOMPARE(imageOf(*m).mid(element, 64), QByteArray(30, 'x') + QByteArray(34, '\0'));
    QCOMPARE(int(m->Get_SipAddressBookElement__Type(b)), 1);
    QCOMPARE(m->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b), QString(30, 'x'));

    // UTF-8 bytes that arrived as Latin-1 characters are mended to the device's code page.
    m->Set_SipAddressBookElement__SipID_ToCall(b, QString::fromLatin1("Jos\xc3\xa9"));
    // The two characters C3 and A9 become the single byte E9. The length 5 is given so that the
    // closing NUL is compared too.
    QCOMPARE(imageOf(*m).mid(element, 5), QByteArray("Jos\xe9\0", 5));
    QCOMPARE(m->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b), QStringLiteral("Jos\u00e9"));

    m->Remove_SipAddressBookElement(b);
    QCOMPARE(imageOf(*m).mid(element, 64), QByteArray(64, '\0'));
    QCOMPARE(int(m->Get_SipAddressBookElement__Type(b)), 0);

    // Byte 0 empty means empty, whatever byte 63 says.
    m->Set_ByteOnEEPROM(uint32_t(element + 63), 1);
    // Must be announced before the call that logs it. The test also fails if the message doesn't
    // come, so this checks the log line as well.
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable(QStringLiteral("ERROR IN %1::Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_"
                                  "ToCall     0")
                       .arg(className)));
    QCOMPARE(m->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b), QStringLiteral("0"));
    QCOMPARE(int(m->Get_SipAddressBookElement__Type(b)), 0);

    // Neighbouring elements were never touched.
    QCOMPARE(imageOf(*m).mid(element - 64, 64), before.mid(element - 64, 64));
    QCOMPARE(imageOf(*m).mid(element + 64, 64), before.mid(element + 64, 64));
}

template <class Model> void buttonIndexOutsideTheTables(const char* className)
{
    // Valid buttons are 0 to 43. Index 44 is the first one outside: unchecked, its SIP element
    // would start at 9248, right behind the book.
    auto m = filledModel<Model>();
    const QByteArray before = imageOf(*m);
    const QString prefix = QStringLiteral("ERROR IN %1::").arg(className);
    // The pattern fixes only the start of the message, class and method name; what follows may
    // vary. The class name is escaped so that it is matched literally.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(prefix) +
                                                        "Set_SipAddressBookElement__SipID_ToCall"));
    m->Set_SipAddressBookElement__SipID_ToCall(44, QStringLiteral("x"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(prefix) +
                                                        "Set_SipAddressBookElement__DirectIpAndPort_ToCall"));
    m->Set_SipAddressBookElement__DirectIpAndPort_ToCall(1000, QStringLiteral("10.0.0.1:5060"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(prefix) +
                                                        "Remove_SipAddressBookElement"));
    m->Remove_SipAddressBookElement(44);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(prefix) +
                                                        "Set_NorvaCloud_ButtonCallEnabled"));
    // One byte per button from 9332 on, so index 44 would hit offset 9376, behind the table.
    m->Set_NorvaCloud_ButtonCallEnabled(44, true);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(prefix) +
                                                        "Remove_ButtonsIntercomsMap_Element"));
    m->Remove_ButtonsIntercomsMap_Element(44, 0);
    QCOMPARE(imageOf(*m), before);
}

template <class Model> void damagedTargetCountStaysInTheRecord()
{
    auto m = filledModel<Model>();
    setButton(*m, 0, {{1, 1}, {2, 2}});
    // Taken literally, 255 targets would cover 1530 bytes and reach far into the following
    // records.
    m->Set_ByteOnEEPROM(kButtonMap + 96, 0xFF); // unwritten count
    const QByteArray before = imageOf(*m);
    m->Remove_ButtonsIntercomsMap_Element(0, 0);
    for (int changed : ImageFixture::changedOffsets(before, imageOf(*m)))
        QVERIFY(changed >= kButtonMap && changed < kButtonMap + kRecord);
    // The count is treated as the full 16, and one removal leaves 15.
    QCOMPARE(int(m->Get_ByteFromEEPROM(kButtonMap + 96)), 15);
}

template <class Model> void tablePointers()
{
    auto m = filledModel<Model>();
    QCOMPARE(m->Get_ButtonsIntercomsMap_Ptr(), m->Get_EepromMapPointer() + kButtonMap);
    QCOMPARE(m->Get_CascadeSettings_Ptr(), m->Get_EepromMapPointer() + kCascade);
    // 4268 bytes are 44 records of 97. The 8 bytes of 0x77 behind them reveal a copy that writes
    // too far.
    QByteArray copy(4268 + 8, '\x77');
    m->Get_ButtonsIntercomsMap(reinterpret_cast<uchar*>(copy.data()));
    QCOMPARE(copy.left(4268), imageOf(*m).mid(kButtonMap, 4268));
    QCOMPARE(copy.mid(4268), QByteArray(8, '\x77'));

    expectModelWrite<Model>(9332 + 43, QByteArray::fromHex("01"),
                            [](Model& model) { model.Set_NorvaCloud_ButtonCallEnabled(43, true); });
    // The pattern byte here isn't zero, so writing 0 is a real change and not a value that was
    // there already.
    expectModelWrite<Model>(9332, QByteArray::fromHex("00"),
                            [](Model& model) { model.Set_NorvaCloud_ButtonCallEnabled(0, false); });
}

// ---- Relay-only models (8102, 8106) --------------------------------------------------------

template <class Model> void relaysOnlyReplace(int outputs)
{
    auto m = filledModel<Model>();
    // Bytes where the call-button models keep their tables hold a look-alike of device 7.
    setButton(*m, 0, {{7, 20}});
    setRelay(*m, outputs, 1, true, 7, QByteArray::fromHex("0a000014"), 2);
    // Same address as relay 1 but another ID, so it must not be replaced.
    setRelay(*m, outputs, 2, true, 8, QByteArray::fromHex("0a000014"), 2);
    const QByteArray before = imageOf(*m);

    QVERIFY(m->Replace_DeviceInAllReferences(7, ip("0a000014"), "", 9, ip("0a000015"), ""));
    QCOMPARE(relayText(*m, outputs, 1), QStringLiteral("1/9/10.0.0.21/2"));
    QCOMPARE(relayText(*m, outputs, 2), QStringLiteral("1/8/10.0.0.20/2"));
    // Offsets +2 to +7 are the ID and address of relay 1. Its flag at +0 and relay number at +8
    // stay, and so does the look-alike in the button area.
    for (int changed : ImageFixture::changedOffsets(before, imageOf(*m)))
        QVERIFY(changed >= outputs + 2 && changed < outputs + 8);

    // Nothing points at device 30: false, and nothing written anywhere.
    const QByteArray replaced = imageOf(*m);
    // The address is the one relay 2 still holds, but the ID isn't: a matching address alone is no
    // reference.
    QVERIFY(!m->Replace_DeviceInAllReferences(30, ip("0a000014"), "", 31, ip("0a000015"), ""));
    QCOMPARE(imageOf(*m), replaced);
}

} // namespace OutdoorPanelCases
