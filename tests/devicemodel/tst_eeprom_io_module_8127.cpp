/*
 * Checks a module's 8192-byte EEPROM image from two sides: values go in through the module's
 * setters and are read back as raw bytes at literal offsets, or raw bytes are planted and read
 * back through the getters. Each test starts from a newly patterned image, and many take a
 * snapshot before the call so that a write outside the expected range shows up. The later tests
 * fill the image with references to one remote device, then remove, readdress or rename that
 * device and check which references follow. Several of those outcomes depend on the firmware
 * version bytes stored in the same image.
 */
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/section__action_settings.h"

#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <cstring>
#include <memory>

using FieldCases::Order;

namespace {

// Offsets are in bytes from the start of the image and are spelled out here, so a section that
// moves in the module makes these tests fail. The spacing gives the record sizes used below: 1360
// - 1280 = 80 bytes for an output, 5376 - 4864 = 512 for an action.
constexpr int Size = 8192;
constexpr int Skyhold = 3584;
constexpr int Panels = Skyhold;
constexpr int Outputs = Skyhold + 320;
constexpr int Repeater = 2880;
constexpr int Out1 = 1280;
constexpr int Out2 = 1360;
constexpr int Action1 = 4864;
constexpr int Action2 = 5376;

// The three addresses differ in their last byte only, so a comparison that stops before the fourth
// byte would confuse them.
const unsigned char OldIp[4] = {10, 0, 0, 5};
const unsigned char NewIp[4] = {10, 0, 0, 6};
const unsigned char OtherIp[4] = {10, 0, 0, 7};

QByteArray ipBytes(const unsigned char* ip)
{
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

} // namespace

// The module in m is the only state shared by the tests. Qt Test calls init() before every test
// function and every data row, so no row sees the bytes left by another.
class tst_eeprom_io_module_8127 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Eeprom_IO_Module_8127> m;
    // Points into the current module's image, so writing through it changes what the getters
    // return. The pointer is good only until init() replaces m; use snapshot() for bytes that must
    // stay fixed while the module changes.
    unsigned char* img() { return m->Get_EepromMapPointer(); }
    QByteArray snapshot() { return FieldCases::copy(img(), Size); }

    // The version is stored with the patch number first: 1.2.0 becomes 00 02 01 at offsets 48 to
    // 50. Tests whose result depends on the version must call this, since otherwise these bytes
    // come from the pattern.
    void setFirmware(int major, int minor, int patch)
    {
        img()[48] = uchar(patch);
        img()[49] = uchar(minor);
        img()[50] = uchar(major);
    }
    // An all-zero element counts as empty. The sizes make room for 256 / 8 = 32 panels and 640 /
    // 10 = 64 outputs; the 64 bytes between the two books are left as they are.
    void clearBooks()
    {
        std::memset(img() + Panels, 0, 256);
        std::memset(img() + Outputs, 0, 640);
    }
    // A panel element is 8 bytes: the device ID with its low byte first, then the address. The
    // last two bytes are not written, so they stay zero only if clearBooks() ran earlier.
    void putPanel(int index, uint16_t id, const unsigned char* ip)
    {
        unsigned char* e = img() + Panels + 8 * index;
        e[0] = uchar(id);
        e[1] = uchar(id >> 8);
        std::memcpy(e + 2, ip, 4);
    }
    // An output element is 10 bytes and ordered differently from a panel: output ID in four bytes,
    // low byte first, then the address, and the device ID last at offset 8.
    void putOutput(int index, uint16_t id, const unsigned char* ip, uint32_t outputId)
    {
        unsigned char* e = img() + Outputs + 10 * index;
        const QByteArray out = FieldCases::encode(outputId, 4, Order::Little);
        std::memcpy(e, out.constData(), 4);
        std::memcpy(e + 4, ip, 4);
        e[8] = uchar(id);
        e[9] = uchar(id >> 8);
    }
    uint16_t panelId(int index)
    {
        return uint16_t(img()[Panels + 8 * index] | (img()[Panels + 8 * index + 1] << 8));
    }
    uint16_t outputId(int index)
    {
        return uint16_t(img()[Outputs + 10 * index + 8] | (img()[Outputs + 10 * index + 9] << 8));
    }
    // The returned section works on the module's image and not on bytes of its own. That is why a
    // setter called on the temporary lasts, and why a record pointer obtained from it can still be
    // read after the temporary is gone.
    section__action_settings action(int offset)
    {
        section__action_settings a;
        a.Init(img(), Size, uint32_t(offset));
        return a;
    }
    // The references of a site where device 5 (10.0.0.5, "Gate") is used everywhere.
    void aimEverythingAt5()
    {
        m->Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY);
        m->Set_RingtoneRepeaterSettings__DeviceId(5);
        m->Set_RingtoneRepeaterSettings__DeviceIpAddress(OldIp);
        m->Set_RingtoneRepeaterSettings__OutputId(2);
        m->OUT1->Set_OutputSettings__IsRemotized(true);
        m->OUT1->Set_OutputSettings__RemoteDeviceToTrigId(5);
        m->OUT1->Set_OutputSettings__RemoteDeviceToTrigIp(OldIp);
        m->OUT1->Set_OutputSettings__RemoteDeviceToTrigRelayId(2);
        // OUT2 aims at device 7 with the same relay number, as a control that must survive
        // whatever is done to device 5.
        m->OUT2->Set_OutputSettings__IsRemotized(true);
        m->OUT2->Set_OutputSettings__RemoteDeviceToTrigId(7);
        m->OUT2->Set_OutputSettings__RemoteDeviceToTrigIp(OtherIp);
        m->OUT2->Set_OutputSettings__RemoteDeviceToTrigRelayId(2);
        // The books must be emptied first, or pattern bytes behind the planted elements would
        // count as further entries.
        clearBooks();
        // Panels hold devices 5, 5, 7, 5. The neighbouring pair catches a removal loop that closes
        // the gap and then steps past the element that moved into it; outputs 2 and 3 do the same
        // for the other book.
        putPanel(0, 5, OldIp);
        putPanel(1, 5, OldIp);
        putPanel(2, 7, OtherIp);
        putPanel(3, 5, OldIp);
        putOutput(0, 5, OldIp, 1);
        putOutput(1, 7, OtherIp, 1);
        putOutput(2, 5, OldIp, 2);
        putOutput(3, 5, OldIp, 3);
        action(Action1).Set_Action__TrigRemoteRelay_Settings(5, OldIp, "Gate", "Lock", 2);
        // Named variables are used here, while the call above passes literals directly.
        QString id = "100", desc;
        action(Action2).Set_Action__StartSipCall_Settings(id, desc, false);
    }

private slots:
    void init()
    {
        m = std::make_unique<Eeprom_IO_Module_8127>();
        const QByteArray image = ImageFixture::patterned(Size);
        m->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    }

    // Uses its own module, because m has already been loaded with the pattern. The factory area
    // starts at 8064, which leaves it the last 128 bytes of the image.
    void sizeAndZeroFill()
    {
        Eeprom_IO_Module_8127 fresh;
        QCOMPARE(fresh.Get_EepromMapSize(), 8192u);
        const unsigned char* p = fresh.Get_EepromMapPointer();
        QVERIFY(std::all_of(p, p + 8192, [](unsigned char b) { return b == 0; }));
        QCOMPARE(static_cast<const void*>(fresh.Get_FactoryAreaPointer()),
                 static_cast<const void*>(p + 8064));
    }

    // The bytes 2C 01 read as 0x012C = 300. The broker port further down is stored the other way
    // round, so byte order has to be checked field by field.
    void timesAreLittleEndian()
    {
        std::memcpy(img() + 1112, "\x2C\x01", 2);
        std::memcpy(img() + 1120, "\x02\x01", 2);
        QCOMPARE(m->Get_CallingMaxTime(), uint16_t(300));
        QCOMPARE(m->Get_RingingMaxTime(), uint16_t(0x0102));
    }

    void mqttClientEnabled()
    {
        // A stored 2 also reads as enabled, while the setter writes exactly 1.
        img()[2224] = 2;
        QVERIFY(m->Get_MqttClientIsEnabled());
        img()[2224] = 0;
        QVERIFY(!m->Get_MqttClientIsEnabled());
        const QByteArray before = snapshot();
        m->Set_MqttClientIsEnabled(true);
        QCOMPARE(int(img()[2224]), 1);
        FieldCases::checkOnlyChanged(before, img(), Size, 2224, 1);
        m->Set_MqttClientIsEnabled(false);
        QCOMPARE(int(img()[2224]), 0);
    }

    void mqttBrokerIp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("valid") << "192.168.1.20" << QByteArray::fromHex("c0a80114");
        QTest::newRow("invalid") << "300.1.1.1" << QByteArray(4, '\0');
        QTest::newRow("text") << "broker" << QByteArray(4, '\0');
    }

    void mqttBrokerIp()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const QByteArray before = snapshot();
        m->Set_MqttBrokerIp_Str(text);
        QCOMPARE(FieldCases::bytes(img(), 2225, 4).toHex(), stored.toHex());
        FieldCases::checkOnlyChanged(before, img(), Size, 2225, 4);
        // The byte FF must print as 255, which would fail if it were read as a signed char.
        std::memcpy(img() + 2225, "\x0a\x00\xff\x07", 4);
        QCOMPARE(m->Get_MqttBrokerIp_Str(), QString("10.0.255.7"));
    }

    void mqttBrokerPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("1883") << "1883" << QByteArray::fromHex("075b");
        QTest::newRow("65535") << "65535" << QByteArray::fromHex("ffff");
        // 70000 is 0x11170; dropping everything above 16 bits leaves 0x1170, which is 4464. Text
        // that is not a number gives 0.
        QTest::newRow("70000 keeps its low 16 bits") << "70000" << QByteArray::fromHex("1170");
        QTest::newRow("abc") << "abc" << QByteArray::fromHex("0000");
        QTest::newRow("empty") << "" << QByteArray::fromHex("0000");
    }

    void mqttBrokerPort()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const QByteArray before = snapshot();
        m->Set_MqttBrokerListenPort_Str(text);
        QCOMPARE(FieldCases::bytes(img(), 2240, 2).toHex(), stored.toHex());
        FieldCases::checkOnlyChanged(before, img(), Size, 2240, 2);
        // The high byte comes first. The casts to uchar matter for 65535, where a signed char of
        // FF would turn into -1 before the shift.
        QCOMPARE(m->Get_MqttBrokerListenPort(), uint16_t((uchar(stored[0]) << 8) | uchar(stored[1])));
    }

    // The topic slot ends where the cloud section begins: at most 111 characters.
    void mqttTopic()
    {
        FieldCases::checkCutText(
            img(), Size, 2256, 111, [&](const QString& t) { m->Set_MqttTopic(t); },
            [&] { return m->Get_MqttTopic(); });
        // 2256 + 112 = 2368, so the 300-character topic would run well into the next section if it
        // were not cut.
        const QByteArray cloud = FieldCases::bytes(img(), 2368, 16);
        m->Set_MqttTopic(QString(300, 't'));
        QCOMPARE(FieldCases::bytes(img(), 2368, 16), cloud);
    }

    // Each row names a setter by kind, the offset it must write to and the exact bytes expected
    // there. A new row needs a matching case in the switch, since an unknown kind falls into the
    // address book call.
    void sections_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cloud") << 0 << 2368 << QByteArray::fromHex("0000000c");
        QTest::newRow("network advanced") << 1 << 2816 << QByteArray::fromHex("02");
        QTest::newRow("http server") << 2 << 2944 << QByteArray::fromHex("01");
        QTest::newRow("ringtone repeater") << 3 << 2880 << QByteArray::fromHex("03");
        QTest::newRow("OUT1") << 4 << Out1 + 4 << QByteArray::fromHex("01");
        QTest::newRow("OUT2") << 5 << Out2 + 4 << QByteArray::fromHex("02");
        QTest::newRow("IN1") << 6 << 4608 << QByteArray::fromHex("02");
        QTest::newRow("IN2") << 7 << 4736 << QByteArray::fromHex("01");
        QTest::newRow("skyhold") << 8 << Outputs << QByteArray::fromHex("03000000 0a000005 0900");
    }

    void sections()
    {
        QFETCH(int, kind);
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        // With empty books the new element lands in slot 0, at the start of the outputs. Clearing
        // has to come before the snapshot, or the cleared bytes would count as changes made by the
        // setter.
        if (kind == 8)
            clearBooks();
        const QByteArray before = snapshot();
        switch (kind) {
        case 0:
            m->Set_NorvaCloudSettings__SiteId_Str("12");
            break;
        case 1:
            m->Set_NetworkAdvancedSettings__KeepAliveMode(2);
            break;
        case 2:
            m->Set_HttpServerSettings__Enabled(true);
            break;
        case 3:
            m->Set_RingtoneRepeaterSettings__Mode(3);
            break;
        case 4:
            m->OUT1->Set_OutputSettings__Mode(1);
            break;
        case 5:
            m->OUT2->Set_OutputSettings__Mode(2);
            break;
        case 6:
            m->IN1->Set_InputSettings__Mode(2);
            break;
        case 7:
            m->IN2->Set_InputSettings__Mode(1);
            break;
        default:
            m->Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(9, OldIp, 3);
            break;
        }
        QCOMPARE(FieldCases::bytes(img(), at, bytes.size()).toHex(), bytes.toHex());
        FieldCases::checkOnlyChanged(before, img(), Size, at, bytes.size());
    }

    void removeReferences_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("actionsCleared");
        // Patch 9 against patch 0 shows that the minor number decides first: 1.1.9 is still older
        // than 1.2.0.
        QTest::newRow("firmware 1.1.9") << 1 << 9 << false;
        QTest::newRow("firmware 1.2.0") << 2 << 0 << true;
    }

    // Resetting device 5 drops every reference to it, adjacent book entries included; the action
    // records only from firmware 1.2.0.
    void removeReferences()
    {
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, actionsCleared);
        setFirmware(1, minor, patch);
        aimEverythingAt5();
        const QByteArray before = snapshot();
        m->Remove_DeviceReferences(5);
        const QByteArray after = snapshot();

        QCOMPARE(int(m->Get_RingtoneRepeaterSettings__Mode()), 3);
        // Not everything goes to zero: these four bytes must hold 1, high byte first, and so must
        // those at Out1 + 48. The comparison is between hex texts, hence eight characters for four
        // bytes.
        QCOMPARE(after.mid(Repeater + 8, 4).toHex(), QByteArray("00000001"));
        QCOMPARE(after.mid(Repeater + 16, 2).toHex(), QByteArray("0000"));
        QCOMPARE(after.mid(Repeater + 24, 4).toHex(), QByteArray("00000000"));

        QCOMPARE(after.mid(Out1 + 40, 1).toHex(), QByteArray("00"));
        QCOMPARE(after.mid(Out1 + 42, 2).toHex(), QByteArray("0000"));
        QCOMPARE(after.mid(Out1 + 44, 4).toHex(), QByteArray("00000000"));
        QCOMPARE(after.mid(Out1 + 48, 4).toHex(), QByteArray("00000001"));
        QCOMPARE(after.mid(Out2, 80), before.mid(Out2, 80)); // aimed at device 7

        // Removal closes the gaps: the device 7 entry moves from slot 2 to slot 0 among the panels
        // and from slot 1 to slot 0 among the outputs. The three output slots behind it, 30 bytes,
        // must be zeroed so that no stale copy is counted.
        QCOMPARE(m->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(), uint16_t(1));
        QCOMPARE(panelId(0), uint16_t(7));
        QCOMPARE(m->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements(), uint16_t(1));
        QCOMPARE(outputId(0), uint16_t(7));
        QCOMPARE(after.mid(Outputs + 10, 30), QByteArray(30, '\0'));

        if (actionsCleared) {
            // A cleared action is not all zero: it begins with 01 00, followed by 510 zero bytes.
            QCOMPARE(after.mid(Action1, 512), QByteArray::fromHex("0100") + QByteArray(510, '\0'));
            QCOMPARE(after.mid(Action2, 512), before.mid(Action2, 512)); // a SIP call names no device
        } else {
            QCOMPARE(after.mid(Action1, 1024), before.mid(Action1, 1024));
        }
    }

    // Resetting device 0 keeps empty book elements empty and removes nothing else.
    void removeDeviceZero()
    {
        // At 1.2.0 the action records are handled too, so this covers them as well. Empty elements
        // carry ID 0, and a match on the ID alone would hit all 28 unused panels and 60 unused
        // outputs.
        setFirmware(1, 2, 0);
        aimEverythingAt5();
        const QByteArray before = snapshot();
        m->Remove_DeviceReferences(0);
        QCOMPARE(snapshot(), before);
    }

    void updateReferences_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("actionsFollow");
        QTest::newRow("firmware 1.1.0") << 1 << false;
        QTest::newRow("firmware 1.2.0") << 2 << true;
    }

    // Device 5 becomes device 9 at 10.0.0.6 named "Side gate": every reference that names 5 at
    // 10.0.0.5 follows; the action record only when it also names "Gate", and from 1.2.0.
    void updateReferences()
    {
        QFETCH(int, minor);
        QFETCH(bool, actionsFollow);
        setFirmware(1, minor, 0);
        aimEverythingAt5();
        putPanel(4, 5, OtherIp); // ID matches, address does not
        const QByteArray before = snapshot();
        QVERIFY(m->Update_RemoteDeviceReferences(5, OldIp, "Gate", 9, NewIp, "Side gate"));
        const QByteArray after = snapshot();

        QCOMPARE(m->Get_RingtoneRepeaterSettings__DeviceId(), uint16_t(9));
        QCOMPARE(after.mid(Repeater + 24, 4), ipBytes(NewIp));
        QCOMPARE(m->OUT1->Get_OutputSettings__RemoteDeviceToTrigId(), uint16_t(9));
        QCOMPARE(after.mid(Out1 + 44, 4), ipBytes(NewIp));
        QCOMPARE(m->OUT1->Get_OutputSettings__RemoteDeviceToTrigRelayId(), 2u);
        QCOMPARE(after.mid(Out2, 80), before.mid(Out2, 80));

        // Updating works in place, so unlike after a removal each element keeps its slot, and the
        // device 7 entries stay between the changed ones.
        for (int i : {0, 1, 3}) {
            QCOMPARE(panelId(i), uint16_t(9));
            QCOMPARE(after.mid(Panels + 8 * i + 2, 4), ipBytes(NewIp));
        }
        QCOMPARE(panelId(2), uint16_t(7));
        QCOMPARE(after.mid(Panels + 32, 8), before.mid(Panels + 32, 8));
        for (int i : {0, 2, 3}) {
            QCOMPARE(outputId(i), uint16_t(9));
            QCOMPARE(after.mid(Outputs + 10 * i + 4, 4), ipBytes(NewIp));
            QCOMPARE(after.mid(Outputs + 10 * i, 4), before.mid(Outputs + 10 * i, 4)); // output IDs stay
        }
        QCOMPARE(outputId(1), uint16_t(7));

        auto* record = action(Action1).Get_Action__TrigRemoteRelay_Settings();
        if (actionsFollow) {
            QCOMPARE(uint16_t(record->RemoteDeviceId), uint16_t(9));
            QCOMPARE(ipBytes(record->RemoteDeviceIp), ipBytes(NewIp));
            QCOMPARE(QByteArray(record->RemoteDeviceDescription), QByteArray("Side gate"));
        } else {
            QCOMPARE(after.mid(Action1, 512), before.mid(Action1, 512));
        }
        QCOMPARE(after.mid(Action2, 512), before.mid(Action2, 512));
    }

    void actionWithOtherDescriptionStays()
    {
        setFirmware(1, 2, 0);
        aimEverythingAt5();
        // Replaces the record planted just above, leaving the description as the only difference
        // from a match.
        action(Action1).Set_Action__TrigRemoteRelay_Settings(5, OldIp, "Back door", "Lock", 2);
        const QByteArray before = snapshot();
        m->Update_RemoteDeviceReferences(5, OldIp, "Gate", 9, NewIp, "Side gate");
        // Only the action is compared, because the other references match on ID and address and do
        // change in this call.
        QCOMPARE(snapshot().mid(Action1, 512), before.mid(Action1, 512));
    }

    // A change of description alone changes nothing here.
    void updateDescriptionOnly()
    {
        setFirmware(1, 2, 0);
        aimEverythingAt5();
        const QByteArray before = snapshot();
        // False reports that nothing was changed. The action record keeps the old name "Gate",
        // even at a version where records can be updated.
        QVERIFY(!m->Update_RemoteDeviceReferences(5, OldIp, "Gate", 5, OldIp, "Side gate"));
        QCOMPARE(snapshot(), before);
    }

    // An old identity of ID 0 and 0.0.0.0 never fills the empty book elements.
    void updateNeverFillsEmptyElements()
    {
        setFirmware(1, 1, 0);
        clearBooks();
        // One real entry sits in slot 0, so the empty elements after it are the ones a match on
        // zeros would wrongly fill.
        putPanel(0, 4, OtherIp);
        const unsigned char none[4] = {0, 0, 0, 0};
        const QByteArray before = snapshot();
        m->Update_RemoteDeviceReferences(0, none, "", 9, NewIp, "x");
        const QByteArray after = snapshot();
        QCOMPARE(after.mid(Panels, 256), before.mid(Panels, 256));
        QCOMPARE(after.mid(Outputs, 640), before.mid(Outputs, 640));
    }

    void updateRelayNames_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("result");
        QTest::newRow("firmware 1.1.0") << 1 << false;
        QTest::newRow("firmware 1.2.0") << 2 << true;
    }

    // A type-3 record aimed at relay 2 of the device takes the new relay-2 name.
    void updateRelayNames()
    {
        QFETCH(int, minor);
        QFETCH(bool, result);
        setFirmware(1, minor, 0);
        aimEverythingAt5();
        const QByteArray before = snapshot();
        QCOMPARE(m->Update_RemoteOutputNameReferences(5, OldIp, "Gate", "Relay A", "Relay B"), result);
        auto* record = action(Action1).Get_Action__TrigRemoteRelay_Settings();
        if (result) {
            QCOMPARE(QByteArray(record->OutputName), QByteArray("Relay B"));
            // The second call finds the name already in place and returns false, so the result
            // tells whether something changed and not whether a reference was found.
            QVERIFY(!m->Update_RemoteOutputNameReferences(5, OldIp, "Gate", "Relay A", "Relay B"));
        } else {
            QCOMPARE(snapshot(), before);
        }
    }

    // OUT2 of the copy must work on the copy's own image. If copying merely duplicated the
    // section's pointer, the new name would be written into the original, and the check on m would
    // fail.
    void copyOwnsItsImage()
    {
        Eeprom_IO_Module_8127 copy(*m);
        QCOMPARE(FieldCases::copy(copy.Get_EepromMapPointer(), Size), snapshot());
        copy.OUT2->Set_OutputSettings__Name("Copy");
        QVERIFY(m->OUT2->Get_OutputSettings__Name() != QString("Copy"));
        QCOMPARE(copy.OUT2->Get_OutputSettings__Name(), QString("Copy"));
    }
};

QTEST_GUILESS_MAIN(tst_eeprom_io_module_8127)
#include "tst_eeprom_io_module_8127.moc"
