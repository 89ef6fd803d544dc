/*
 * Checks the audio intercom's settings model against fixed offsets in its 32768-byte image. Each
 * test starts from a model filled with patterned bytes, so a write to a wrong place shows up
 * against a snapshot taken beforehand. Number and text fields go through the shared FieldCases
 * checks, while the section, replace and remove cases call the model and then compare raw image
 * bytes. A data-driven test gets its rows from the slot of the same name ending in _data, and the
 * names or codes in those rows have to match the branches in the test body.
 */
#include "devicemodel/eeprom_audio_intercom.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <cstring>
#include <memory>

using FieldCases::Order;

namespace {

const unsigned char OldIp[4] = {10, 0, 0, 5};
const unsigned char NewIp[4] = {10, 0, 0, 6};

// Loads a pattern rather than keeping the zeros of a new model, because a stray write of zero
// would go unnoticed on a zeroed image.
std::unique_ptr<Eeprom_Audio_Intercom> patternedModel()
{
    auto m = std::make_unique<Eeprom_Audio_Intercom>();
    const QByteArray image = ImageFixture::patterned(int(Eeprom_Audio_Intercom::ImageSize));
    m->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    return m;
}

// Captures the bytes at one moment for a before-and-after comparison; the pointer from
// Get_EepromMapPointer() leads to the live image, so it can't stand for the earlier state.
QByteArray snapshot(Eeprom_Audio_Intercom& m)
{
    return FieldCases::copy(m.Get_EepromMapPointer(), int(m.Get_EepromMapSize()));
}

} // namespace

class tst_eeprom_audio_intercom : public QObject
{
    Q_OBJECT

    std::unique_ptr<Eeprom_Audio_Intercom> m;
    // Asks the current model on every use, because init() replaces m and a pointer kept from an
    // earlier test would dangle.
    unsigned char* img() { return m->Get_EepromMapPointer(); }
    static constexpr int Size = int(Eeprom_Audio_Intercom::ImageSize);

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // the writes of another.
    void init() { m = patternedModel(); }

    void numberFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint64>("value");
        QTest::newRow("RingingMaxTime 300") << "RingingMaxTime" << 1056 << 2 << quint64(300);
        QTest::newRow("NumberOfRings 3") << "NumberOfRings" << 1280 << 1 << quint64(3);
        QTest::newRow("RingMelodyIndex 2") << "RingMelodyIndex" << 1281 << 1 << quint64(2);
        QTest::newRow("PrivacyModeTime 21600") << "PrivacyModeTime" << 6656 << 4 << quint64(21600);
        // Four different bytes expose a wrong byte order: little-endian storage is 04 03 02 01
        // from offset 6656 on.
        QTest::newRow("PrivacyModeTime 0x01020304") << "PrivacyModeTime" << 6656 << 4 << quint64(0x01020304);
        QTest::newRow("NoiseAttenuation 1") << "NoiseAttenuation" << 1312 << 1 << quint64(1);
        QTest::newRow("NoiseAttenuation 0") << "NoiseAttenuation" << 1312 << 1 << quint64(0);
    }

    // The model fields are little-endian; none of them lies at the video intercoms' offsets.
    void numberFields()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint64, value);
        // The last branch takes NoiseAttenuation without testing the name, so a row for a new
        // field needs its own branch both here and in get.
        const auto set = [&](quint64 v) {
            if (field == "RingingMaxTime")
                m->Set_RingingMaxTime(uint16_t(v));
            else if (field == "NumberOfRings")
                m->Set_NumberOfRings(uchar(v));
            else if (field == "RingMelodyIndex")
                m->Set_RingMelodyIndex(uchar(v));
            else if (field == "PrivacyModeTime")
                m->Set_PrivacyModeTime(uint32_t(v));
            else
                m->Set_NoiseAttenuation(uchar(v));
        };
        const auto get = [&]() -> quint64 {
            if (field == "RingingMaxTime")
                return m->Get_RingingMaxTime();
            if (field == "NumberOfRings")
                return m->Get_NumberOfRings();
            if (field == "RingMelodyIndex")
                return m->Get_RingMelodyIndex();
            if (field == "PrivacyModeTime")
                return m->Get_PrivacyModeTime();
            return m->Get_NoiseAttenuation();
        };
        // Passing the image and offset along with both lambdas holds setter and getter to the
        // stated place, not merely to agreement with each other.
        FieldCases::checkNumber(img(), Size, offset, width, Order::Little, value, set, get);
    }

    void callingMaxTime()
    {
        // The bytes are placed directly, low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
        img()[1046] = 0x2C;
        img()[1047] = 0x01;
        QCOMPARE(m->Get_CallingMaxTime(), uint16_t(300));
    }

    void privacyIndex()
    {
        // The bytes 60 54 00 00 form 0x5460, which is 21600, the entry at index 7.
        std::memcpy(img() + 6656, "\x60\x54\x00\x00", 4);
        QCOMPARE(m->Get_PrivacyModeTime(), 21600u);
        QCOMPARE(m->Get_PrivacyModeTime_CmbIdx(), 7);
        // Index 16 is the last one and stands for 86400 = 0x00015180, hence the bytes 80 51 01 00.
        m->Set_PrivacyModeTime_CmbIdx(16);
        QCOMPARE(FieldCases::bytes(img(), 6656, 4).toHex(' '), QByteArray("80 51 01 00"));
        // A stored time of 1 is not in the list, so the getter prints a debug line and falls back
        // to index 0. A result of 0 alone therefore doesn't prove that the first entry is stored.
        m->Set_PrivacyModeTime(1);
        // An expected message must be announced before the call that prints it; the test fails if
        // the line never comes.
        QTest::ignoreMessage(QtDebugMsg, "ERROR IN Eeprom_Audio_Intercom::Get_PrivacyModeTime_CmbIdx()");
        QCOMPARE(m->Get_PrivacyModeTime_CmbIdx(), 0);
        const QByteArray before = snapshot(*m);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Set_PrivacyModeTime_CmbIdx: index"));
        // One past the last index: the call has to leave the whole image as it was.
        m->Set_PrivacyModeTime_CmbIdx(17);
        QCOMPARE(snapshot(*m), before);
    }

    void setsNothingAtVideoIntercomOffsets()
    {
        const QByteArray before = snapshot(*m);
        m->Set_NumberOfRings(3);
        m->Set_RingMelodyIndex(2);
        m->Set_NoiseAttenuation(1);
        m->Set_AdminPassword("4321");
        m->Set_PrivacyModeTime_CmbIdx(2);
        QCOMPARE(int(img()[1280]), 3);
        QCOMPARE(int(img()[1281]), 2);
        const QByteArray after = snapshot(*m);
        // The 80 bytes from 11760 reach 11839 and so take in the video models' ring, noise and
        // password fields; 7522 is where those models keep the privacy time.
        QCOMPARE(after.mid(11760, 80), before.mid(11760, 80));
        QCOMPARE(after.mid(7522, 4), before.mid(7522, 4));
    }

    void noiseAttenuationNeedsOne()
    {
        // On means exactly 1: the nonzero value 2 still has to read as off.
        img()[1312] = 2;
        QVERIFY(!m->Get_NoiseAttenuation());
    }

    void adminPassword()
    {
        FieldCases::checkCutText(
            img(), Size, 1344, 4, [&](const QString& t) { m->Set_AdminPassword(t); },
            [&] { return m->Get_AdminPassword(); });
    }

    void sections_data()
    {
        // The number in kind selects the case in sections(), so both lists must stay in step; 6
        // lands in the default case.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("network advanced") << 0 << 0x0900 << QByteArray::fromHex("01");
        QTest::newRow("ringtone repeater") << 1 << 0x0980 << QByteArray::fromHex("02");
        // The site ID is passed as text but stored as a four-byte big-endian number, so the text 9
        // becomes 00 00 00 09.
        QTest::newRow("cloud") << 2 << 0x1100 << QByteArray::fromHex("00000009");
        // A length of 3 takes in the terminating zero, so the setter must write that byte after
        // the two digits.
        QTest::newRow("sip") << 3 << 0x1200 << QByteArray("77", 3);
        QTest::newRow("dtmf") << 4 << 0x1800 << QByteArray("5", 2);
        QTest::newRow("IN1") << 5 << 0x0B00 << QByteArray::fromHex("02");
        QTest::newRow("IN2") << 6 << 0x0B40 << QByteArray::fromHex("01");
    }

    void sections()
    {
        QFETCH(int, kind);
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        const QByteArray before = snapshot(*m);
        switch (kind) {
        case 0:
            m->Set_NetworkAdvancedSettings__KeepAliveMode(1);
            break;
        case 1:
            m->Set_RingtoneRepeaterSettings__Mode(2);
            break;
        case 2:
            m->Set_NorvaCloudSettings__SiteId_Str("9");
            break;
        case 3:
            m->Set_SipSettings__UserId("77");
            break;
        case 4:
            m->Set_SipSettingsDtmf__Dtmf_Relay_1("5");
            break;
        case 5:
            m->IN1->Set_InputSettings__Mode(2);
            break;
        default:
            m->IN2->Set_InputSettings__Mode(1);
            break;
        }
        QCOMPARE(FieldCases::bytes(img(), at, bytes.size()).toHex(), bytes.toHex());
        FieldCases::checkOnlyChanged(before, img(), Size, at, bytes.size());
    }

    void replace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("storedId");
        QTest::addColumn<bool>("storedAddressIsOld");
        QTest::addColumn<int>("newId");
        QTest::addColumn<QByteArray>("newDescription");
        QTest::addColumn<bool>("result");
        QTest::newRow("remote mode, match") << 2 << 5 << true << 9 << QByteArray("Gate") << true;
        QTest::newRow("remote mode, other address") << 2 << 5 << false << 9 << QByteArray("Gate") << false;
        QTest::newRow("local mode") << 1 << 5 << true << 9 << QByteArray("Gate") << false;
        // A reference that matches but would receive the same ID, address and description counts
        // as no change, so the call returns false.
        QTest::newRow("nothing changed") << 2 << 5 << true << 5 << QByteArray("Gate") << false;
        QTest::newRow("description only") << 2 << 5 << true << 5 << QByteArray("New gate") << true;
    }

    void replace()
    {
        QFETCH(int, mode);
        QFETCH(int, storedId);
        QFETCH(bool, storedAddressIsOld);
        QFETCH(int, newId);
        QFETCH(QByteArray, newDescription);
        QFETCH(bool, result);
        const unsigned char other[4] = {10, 0, 0, 77};
        m->Set_RingtoneRepeaterSettings__Mode(uchar(mode));
        m->Set_RingtoneRepeaterSettings__DeviceId(uint16_t(storedId));
        m->Set_RingtoneRepeaterSettings__DeviceIpAddress(storedAddressIsOld ? OldIp : other);
        // Rows that keep ID 5 also keep the old address, which leaves the description as the only
        // possible difference.
        const unsigned char* newIp = newId == 5 ? OldIp : NewIp;
        const QByteArray before = snapshot(*m);
        QCOMPARE(m->Replace_DeviceInAllReferences(5, OldIp, "Gate", uint16_t(newId), newIp,
                                                  newDescription.constData()),
                 result);
        if (result) {
            QCOMPARE(int(m->Get_RingtoneRepeaterSettings__DeviceId()), newId);
            QCOMPARE(FieldCases::bytes(img(), 0x0980 + 24, 4),
                     QByteArray(reinterpret_cast<const char*>(newIp), 4));
            // Twelve bytes from +16 span the ID at +16 and +17 and the address at +24 to +27.
            FieldCases::checkOnlyChanged(before, img(), Size, 0x0980 + 16, 12);
        } else {
            QCOMPARE(snapshot(*m), before);
        }
    }

    void remove_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("storedId");
        QTest::addColumn<bool>("released");
        QTest::newRow("remote mode, matching ID") << 2 << 5 << true;
        QTest::newRow("local mode, matching ID") << 1 << 5 << false;
        QTest::newRow("remote mode, other ID") << 2 << 6 << false;
    }

    // A repeater aimed at the removed device is disabled and aimed at nothing, whatever its
    // stored address was.
    void remove()
    {
        QFETCH(int, mode);
        QFETCH(int, storedId);
        QFETCH(bool, released);
        m->Set_RingtoneRepeaterSettings__Mode(uchar(mode));
        // The address is left at its pattern bytes, so a release can rest on the mode and the ID
        // only.
        m->Set_RingtoneRepeaterSettings__DeviceId(uint16_t(storedId));
        // Output 2 differs from the 1 that a removal must leave at +8, which makes the reset
        // visible.
        m->Set_RingtoneRepeaterSettings__OutputId(2);
        const QByteArray before = snapshot(*m);
        m->Remove_DeviceFromAllReferences(5);
        if (!released) {
            QCOMPARE(snapshot(*m), before);
            return;
        }
        QCOMPARE(int(m->Get_RingtoneRepeaterSettings__Mode()), 3);
        QCOMPARE(FieldCases::bytes(img(), 0x0980 + 8, 4).toHex(), QByteArray("00000001"));
        QCOMPARE(FieldCases::bytes(img(), 0x0980 + 16, 2).toHex(), QByteArray("0000"));
        QCOMPARE(FieldCases::bytes(img(), 0x0980 + 24, 4).toHex(), QByteArray("00000000"));
    }

    void ownImage()
    {
        Eeprom_Audio_Intercom fresh;
        QCOMPARE(fresh.Get_EepromMapSize(), 32768u);
        QCOMPARE(fresh.Get_NumberOfRings(), uchar(0));
        Eeprom_Audio_Intercom copy(*m);
        QCOMPARE(snapshot(copy), snapshot(*m));
        // IN1 of the copy must lead into the copy's own bytes; if it still led to the original,
        // the new name would appear in m.
        copy.IN1->Set_InputSettings__Name("x");
        QVERIFY(m->IN1->Get_InputSettings__Name() != QString("x"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here for
// its meta-object code to be built.
QTEST_GUILESS_MAIN(tst_eeprom_audio_intercom)
#include "tst_eeprom_audio_intercom.moc"
