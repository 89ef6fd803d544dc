#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_rfid_reader_settings.h"
#include "devicemodel/eeprom__section_ringtone_repeater_settings.h"
#include "devicemodel/eeprom__section_wiegand_settings.h"

#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <functional>

using FieldCases::Order;

namespace {

constexpr int ImageSize = 32768;
// Offsets the models use for these sections.
constexpr int Outputs = 0x1600;
constexpr int Out1 = 0x3500;
constexpr int In1 = 0x3400;
constexpr int In2 = 0x3450;
constexpr int Repeater = 0x3000;
constexpr int Wiegand = 0x3400;
constexpr int Rfid = 0x3E00;

// Every accessor pair works on a stand-alone section built over the image at the row's offset.
struct Accessor
{
    std::function<void(unsigned char*, uint32_t, uint32_t, quint64)> set;
    std::function<quint64(unsigned char*, uint32_t, uint32_t)> get;
};

#define FIELD(Section, Getter, Setter, Type)                                                                 \
    {                                                                                                        \
#Getter, Accessor                                                                                    \
        {                                                                                                    \
            [](unsigned char* i, uint32_t n, uint32_t o, quint64 v) { Section(i, n, o).Setter(Type(v)); },   \
                [](unsigned char* i, uint32_t n, uint32_t o) { return quint64(Section(i, n, o).Getter()); }  \
        }                                                                                                    \
    }

const QHash<QString, Accessor>& accessors()
{
    static const QHash<QString, Accessor> table{
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_IsRemotized,
              Set_OutputsSettings__Relay1_IsRemotized, bool),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_IsRemotized,
              Set_OutputsSettings__Relay2_IsRemotized, bool),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_RemoteDeviceToTrigId,
              Set_OutputsSettings__Relay1_RemoteDeviceToTrigId, uint16_t),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId,
              Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId, uchar),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_RemoteDeviceToTrigId,
              Set_OutputsSettings__Relay2_RemoteDeviceToTrigId, uint16_t),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId,
              Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId, uchar),
        FIELD(eeprom__section_outputs_settings,
              Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses,
              Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses, uchar),
        FIELD(eeprom__section_outputs_settings,
              Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses,
              Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses, uchar),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_ClosingTime,
              Set_OutputsSettings__Relay1_ClosingTime, uint16_t),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_ClosingTime,
              Set_OutputsSettings__Relay2_ClosingTime, uint16_t),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_Mode,
              Set_OutputsSettings__Relay1_Mode, uchar),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_Mode,
              Set_OutputsSettings__Relay2_Mode, uchar),
        FIELD(eeprom__section_outputs_settings, Get_OutputsSettings__CloseCallingAfterRelayActivationTime,
              Set_OutputsSettings__CloseCallingAfterRelayActivationTime, uint16_t),

        FIELD(eeprom__section_output_settings, Get_OutputSettings__RingToneRepeaterModeNumberOfPulses,
              Set_OutputSettings__RingToneRepeaterModeNumberOfPulses, uint16_t),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__ClosingTime,
              Set_OutputSettings__ClosingTime, uint16_t),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__Mode, Set_OutputSettings__Mode, uchar),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__IsRemotized,
              Set_OutputSettings__IsRemotized, bool),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__RemoteDeviceToTrigId,
              Set_OutputSettings__RemoteDeviceToTrigId, uint16_t),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__RemoteDeviceToTrigRelayId,
              Set_OutputSettings__RemoteDeviceToTrigRelayId, uint32_t),
        FIELD(eeprom__section_output_settings, Get_OutputSettings__CloseCallingAfterRelayActivationTime,
              Set_OutputSettings__CloseCallingAfterRelayActivationTime, uint16_t),

        FIELD(eeprom__section_input_settings, Get_InputSettings__Mode, Set_InputSettings__Mode, uchar),

        FIELD(eeprom__section_ringtone_repeater_settings, Get_RingtoneRepeaterSettings__Mode,
              Set_RingtoneRepeaterSettings__Mode, uchar),
        FIELD(eeprom__section_ringtone_repeater_settings, Get_RingtoneRepeaterSettings__OutputId,
              Set_RingtoneRepeaterSettings__OutputId, uint32_t),
        FIELD(eeprom__section_ringtone_repeater_settings, Get_RingtoneRepeaterSettings__DeviceId,
              Set_RingtoneRepeaterSettings__DeviceId, uint16_t),

        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__Enabled, Set_WiegandSettings__Enabled,
              bool),
        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__PulseLength,
              Set_WiegandSettings__PulseLength, uint32_t),
        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__DistanceBetweenPulses,
              Set_WiegandSettings__DistanceBetweenPulses, uint32_t),
        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__BitsToSend,
              Set_WiegandSettings__BitsToSend, uchar),
        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__KeyLength,
              Set_WiegandSettings__KeyLength, uchar),
        FIELD(eeprom__section_wiegand_settings, Get_WiegandSettings__LocalRelayToTrigID,
              Set_WiegandSettings__LocalRelayToTrigID, uchar),

        FIELD(eeprom__section_rfid_reader_settings, Get_RfidReaderSettings__Enabled,
              Set_RfidReaderSettings__Enabled, bool),
        FIELD(eeprom__section_rfid_reader_settings, Get_RfidReaderSettings__NumberOfBytesPerKey,
              Set_RfidReaderSettings__NumberOfBytesPerKey, uchar),
    };
    return table;
}

// Texts: setter, getter and name-bytes reader of each name field.
struct NameAccessor
{
    std::function<void(unsigned char*, uint32_t, uint32_t, const QString&)> set;
    std::function<QString(unsigned char*, uint32_t, uint32_t)> get;
    std::function<void(unsigned char*, uint32_t, uint32_t, unsigned char*)> bytes; // empty for inputs
};

#define NAME(Section, Getter, Setter, Bytes)                                                                 \
    {                                                                                                        \
#Getter, NameAccessor                                                                                \
        {                                                                                                    \
            [](unsigned char* i, uint32_t n, uint32_t o, const QString& t) { Section(i, n, o).Setter(t); },  \
                [](unsigned char* i, uint32_t n, uint32_t o) { return Section(i, n, o).Getter(); }, Bytes    \
        }                                                                                                    \
    }

const QHash<QString, NameAccessor>& names()
{
    static const QHash<QString, NameAccessor> table{
        NAME(eeprom__section_outputs_settings, Get_OutputsSettings__Relay1_Name,
             Set_OutputsSettings__Relay1_Name,
             ([](unsigned char* i, uint32_t n, uint32_t o, unsigned char* out) {
                 eeprom__section_outputs_settings(i, n, o).Get_OutputsSettings__Relay1_Name_Bytes(out);
             })),
        NAME(eeprom__section_outputs_settings, Get_OutputsSettings__Relay2_Name,
             Set_OutputsSettings__Relay2_Name,
             ([](unsigned char* i, uint32_t n, uint32_t o, unsigned char* out) {
                 eeprom__section_outputs_settings(i, n, o).Get_OutputsSettings__Relay2_Name_Bytes(out);
             })),
        NAME(eeprom__section_output_settings, Get_OutputSettings__Name, Set_OutputSettings__Name,
             ([](unsigned char* i, uint32_t n, uint32_t o, unsigned char* out) {
                 eeprom__section_output_settings(i, n, o).Get_OutputSettings__Name_Bytes(out);
             })),
        NAME(eeprom__section_input_settings, Get_InputSettings__Name, Set_InputSettings__Name, nullptr),
    };
    return table;
}

} // namespace

class tst_eeprom__sections_inputs_outputs_readers : public QObject
{
    Q_OBJECT

    QByteArray m_image;
    unsigned char* image() { return reinterpret_cast<unsigned char*>(m_image.data()); }
    QByteArray snapshot() { return FieldCases::copy(image(), ImageSize); }

private slots:
    void init() { m_image = ImageFixture::patterned(ImageSize); }

    void numberFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint64>("value");

        struct Row
        {
            const char* field;
            int section;
            int offset;
            int width;
            QList<quint64> values;
        };
        const QList<Row> rows{
            {"Get_OutputsSettings__Relay1_IsRemotized", Outputs, 0, 1, {1, 0}},
            {"Get_OutputsSettings__Relay2_IsRemotized", Outputs, 1, 1, {1, 0}},
            {"Get_OutputsSettings__Relay1_RemoteDeviceToTrigId", Outputs, 2, 2, {0x1234, 0, 0xFFFF}},
            {"Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId", Outputs, 8, 1, {1, 2, 0xFF}},
            {"Get_OutputsSettings__Relay2_RemoteDeviceToTrigId", Outputs, 10, 2, {0xBEEF}},
            {"Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId", Outputs, 16, 1, {2}},
            {"Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses", Outputs, 18, 1, {16}},
            {"Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses", Outputs, 19, 1, {1}},
            {"Get_OutputsSettings__Relay1_ClosingTime", Outputs, 81, 2, {300, 1, 180}},
            {"Get_OutputsSettings__Relay2_ClosingTime", Outputs, 96, 2, {0x0102}},
            {"Get_OutputsSettings__Relay1_Mode", Outputs, 98, 1, {0, 1, 2}},
            {"Get_OutputsSettings__Relay2_Mode", Outputs, 99, 1, {2}},
            {"Get_OutputsSettings__CloseCallingAfterRelayActivationTime", Outputs, 192, 2, {0, 0x1E0F}},

            {"Get_OutputSettings__RingToneRepeaterModeNumberOfPulses", Out1, 0, 2, {0x0A0B}},
            {"Get_OutputSettings__ClosingTime", Out1, 2, 2, {300}},
            {"Get_OutputSettings__Mode", Out1, 4, 1, {0, 2}},
            {"Get_OutputSettings__IsRemotized", Out1, 40, 1, {1, 0}},
            {"Get_OutputSettings__RemoteDeviceToTrigId", Out1, 42, 2, {0x0405}},
            {"Get_OutputSettings__RemoteDeviceToTrigRelayId", Out1, 48, 4, {2, 0x01020304}},
            {"Get_OutputSettings__CloseCallingAfterRelayActivationTime", Out1, 192, 2, {0x0708}},

            {"Get_InputSettings__Mode", In1, 0, 1, {1, 2, 7}},

            {"Get_RingtoneRepeaterSettings__Mode", Repeater, 0, 1, {1, 2, 3}},
            {"Get_RingtoneRepeaterSettings__OutputId", Repeater, 8, 4, {2, 0xA1B2C3D4}},
            {"Get_RingtoneRepeaterSettings__DeviceId", Repeater, 16, 2, {0x0910}},

            {"Get_WiegandSettings__Enabled", Wiegand, 0, 1, {1, 0}},
            {"Get_WiegandSettings__PulseLength", Wiegand, 4, 4, {50, 0x01020304}},
            {"Get_WiegandSettings__DistanceBetweenPulses", Wiegand, 8, 4, {2000}},
            {"Get_WiegandSettings__BitsToSend", Wiegand, 12, 1, {1, 2}},
            {"Get_WiegandSettings__KeyLength", Wiegand, 14, 1, {3}},
            {"Get_WiegandSettings__LocalRelayToTrigID", Wiegand, 16, 1, {2}},

            {"Get_RfidReaderSettings__Enabled", Rfid, 0, 1, {1, 0}},
            {"Get_RfidReaderSettings__NumberOfBytesPerKey", Rfid, 1, 1, {4}},
        };
        for (const Row& r : rows) {
            for (quint64 v : r.values)
                QTest::addRow("%s = %llu", r.field, v) << r.field << r.section << r.offset << r.width << v;
        }
    }

    // Big-endian numbers at the offsets of the section's table; no neighbour changes.
    void numberFields()
    {
        QFETCH(QString, field);
        QFETCH(int, section);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint64, value);
        QVERIFY(accessors().contains(field));
        const Accessor a = accessors().value(field);
        unsigned char* img = image();
        FieldCases::checkNumber(
            img, ImageSize, section + offset, width, Order::Big, value,
            [&](quint64 v) { a.set(img, ImageSize, uint32_t(section), v); },
            [&] { return a.get(img, ImageSize, uint32_t(section)); });
    }

    void onOffGetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("on");
        // Most flags are on only when the byte is 1; the RFID reader is on for any non-zero byte.
        QTest::newRow("relay 1 remotized 2")
            << "Get_OutputsSettings__Relay1_IsRemotized" << Outputs << 0 << 2 << false;
        QTest::newRow("relay 2 remotized 255")
            << "Get_OutputsSettings__Relay2_IsRemotized" << Outputs << 1 << 255 << false;
        QTest::newRow("output remotized 2") << "Get_OutputSettings__IsRemotized" << Out1 << 40 << 2 << false;
        QTest::newRow("wiegand 2") << "Get_WiegandSettings__Enabled" << Wiegand << 0 << 2 << false;
        QTest::newRow("rfid 2") << "Get_RfidReaderSettings__Enabled" << Rfid << 0 << 2 << true;
        QTest::newRow("rfid 255") << "Get_RfidReaderSettings__Enabled" << Rfid << 0 << 255 << true;
        QTest::newRow("rfid 0") << "Get_RfidReaderSettings__Enabled" << Rfid << 0 << 0 << false;
    }

    void onOffGetters()
    {
        QFETCH(QString, field);
        QFETCH(int, section);
        QFETCH(int, offset);
        QFETCH(int, stored);
        QFETCH(bool, on);
        m_image[section + offset] = char(stored);
        QCOMPARE(accessors().value(field).get(image(), ImageSize, uint32_t(section)) != 0, on);
    }

    void ipFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("at");
        QTest::newRow("relay 1 remote") << 0 << Outputs + 4;
        QTest::newRow("relay 2 remote") << 1 << Outputs + 12;
        QTest::newRow("output remote") << 2 << Out1 + 44;
        QTest::newRow("ringtone repeater") << 3 << Repeater + 24;
    }

    // IPv4 fields: 4 bytes in dotted order through the byte setter, the byte getter and the text
    // getter.
    void ipFields()
    {
        QFETCH(int, kind);
        QFETCH(int, at);
        unsigned char* img = image();
        eeprom__section_outputs_settings outputs(img, ImageSize, Outputs);
        eeprom__section_output_settings out1(img, ImageSize, Out1);
        eeprom__section_ringtone_repeater_settings repeater(img, ImageSize, Repeater);
        const unsigned char addr[4] = {192, 168, 1, 20};
        const QByteArray before = snapshot();
        switch (kind) {
        case 0:
            outputs.Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp(addr);
            break;
        case 1:
            outputs.Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp(addr);
            break;
        case 2:
            out1.Set_OutputSettings__RemoteDeviceToTrigIp(addr);
            break;
        default:
            repeater.Set_RingtoneRepeaterSettings__DeviceIpAddress(addr);
            break;
        }
        QCOMPARE(m_image.mid(at, 4), QByteArray::fromHex("c0a80114"));
        FieldCases::checkOnlyChanged(before, img, ImageSize, at, 4);

        m_image.replace(at, 4, QByteArray::fromHex("0a00ff07"));
        unsigned char read[4] = {};
        QString text;
        switch (kind) {
        case 0:
            outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp(read);
            text = outputs.Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp_Str();
            break;
        case 1:
            outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp(read);
            text = outputs.Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp_Str();
            break;
        case 2:
            out1.Get_OutputSettings__RemoteDeviceToTrigIp(read);
            text = out1.Get_OutputSettings__RemoteDeviceToTrigIp_Str();
            break;
        default:
            repeater.Get_RingtoneRepeaterSettings__DeviceIpAddress(read);
            text = repeater.Get_RingtoneRepeaterSettings__DeviceIpAddress_Str();
            break;
        }
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(read), 4), QByteArray::fromHex("0a00ff07"));
        QCOMPARE(text, QString("10.0.255.7"));
    }

    void ringtoneRepeaterAddressText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("valid") << "192.168.1.20" << QByteArray::fromHex("c0a80114");
        QTest::newRow("number too large") << "999.1.1.1" << QByteArray(4, '\0');
        QTest::newRow("not an address") << "abc" << QByteArray(4, '\0');
        QTest::newRow("three parts") << "10.0.0" << QByteArray(4, '\0');
        QTest::newRow("empty") << "" << QByteArray(4, '\0');
    }

    void ringtoneRepeaterAddressText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        eeprom__section_ringtone_repeater_settings s(image(), ImageSize, Repeater);
        const QByteArray before = snapshot();
        s.Set_RingtoneRepeaterSettings__DeviceIpAddress_Str(text);
        QCOMPARE(m_image.mid(Repeater + 24, 4).toHex(), stored.toHex());
        FieldCases::checkOnlyChanged(before, image(), ImageSize, Repeater + 24, 4);
    }

    void nameFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("offset");
        QTest::newRow("relay 1") << "Get_OutputsSettings__Relay1_Name" << Outputs << 208;
        QTest::newRow("relay 2") << "Get_OutputsSettings__Relay2_Name" << Outputs << 256;
        QTest::newRow("output") << "Get_OutputSettings__Name" << Out1 << 6;
        QTest::newRow("input") << "Get_InputSettings__Name" << In1 << 2;
    }

    // Names are cut to 31 characters: at, under and over the limit.
    void nameFields()
    {
        QFETCH(QString, field);
        QFETCH(int, section);
        QFETCH(int, offset);
        const NameAccessor a = names().value(field);
        unsigned char* img = image();
        FieldCases::checkCutText(
            img, ImageSize, section + offset, 31,
            [&](const QString& t) { a.set(img, ImageSize, uint32_t(section), t); },
            [&] { return a.get(img, ImageSize, uint32_t(section)); });
    }

    void relayNameOf40Characters()
    {
        eeprom__section_outputs_settings s(image(), ImageSize, Outputs);
        const QString name(40, 'n');
        s.Set_OutputsSettings__Relay1_Name(name);
        QCOMPARE(m_image.mid(Outputs + 208, 32), QByteArray(31, 'n') + QByteArray(1, '\0'));
        QCOMPARE(s.Get_OutputsSettings__Relay1_Name(), QString(31, 'n'));
    }

    void damagedNames_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        const QString damaged(32, 'x');
        QTest::newRow("relay 1") << "Get_OutputsSettings__Relay1_Name" << Outputs << 208
                                 << "ERROR_RELAY_NAME";
        QTest::newRow("relay 2") << "Get_OutputsSettings__Relay2_Name" << Outputs << 256
                                 << "ERROR_RELAY_NAME";
        QTest::newRow("output") << "Get_OutputSettings__Name" << Out1 << 6 << "ERROR_RELAY_NAME";
        // The input name is returned as read.
        QTest::newRow("input") << "Get_InputSettings__Name" << In1 << 2 << damaged;
    }

    // A slot of 32 non-zero characters and a NUL is damaged: relay and output names read as
    // "ERROR_RELAY_NAME", in text and in bytes.
    void damagedNames()
    {
        QFETCH(QString, field);
        QFETCH(int, section);
        QFETCH(int, offset);
        QFETCH(QString, expected);
        m_image.replace(section + offset, 33, QByteArray(32, 'x') + QByteArray(1, '\0'));
        const NameAccessor a = names().value(field);
        QCOMPARE(a.get(image(), ImageSize, uint32_t(section)), expected);
        if (a.bytes) {
            unsigned char out[32];
            memset(out, 0xEE, sizeof out);
            a.bytes(image(), ImageSize, uint32_t(section), out);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 17), QByteArray("ERROR_RELAY_NAME", 17));
        }
    }

    // Name bytes: one byte per character in the local 8-bit code page, then a NUL.
    void nameBytes()
    {
        eeprom__section_outputs_settings outputs(image(), ImageSize, Outputs);
        eeprom__section_output_settings out1(image(), ImageSize, Out1);
        outputs.Set_OutputsSettings__Relay2_Name(QString::fromUtf8("Porte d'entrée"));
        out1.Set_OutputSettings__Name(QString::fromUtf8("Gate €"));
        unsigned char out[32];
        memset(out, 0xEE, sizeof out);
        outputs.Get_OutputsSettings__Relay2_Name_Bytes(out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 15), QByteArray("Porte d'entr\xe9"
                                                                                "e",
                                                                                15));
        memset(out, 0xEE, sizeof out);
        out1.Get_OutputSettings__Name_Bytes(out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 7), QByteArray("Gate \x80", 7));
        QCOMPARE(out1.Get_OutputSettings__Name(), QString::fromUtf8("Gate €"));
    }

    // Two inputs over one image at their own offsets read and write disjoint bytes.
    void twoInputsAreDisjoint()
    {
        eeprom__section_input_settings in1(image(), ImageSize, In1);
        eeprom__section_input_settings in2(image(), ImageSize, In2);
        const QByteArray before = snapshot();
        in1.Set_InputSettings__Mode(IN_MODE__LOCAL_BELL);
        in1.Set_InputSettings__Name("Bell");
        in2.Set_InputSettings__Mode(IN_MODE__DO_ACTION);
        in2.Set_InputSettings__Name("Door contact");
        QCOMPARE(in1.Get_InputSettings__Mode(), uchar(1));
        QCOMPARE(in2.Get_InputSettings__Mode(), uchar(2));
        QCOMPARE(in1.Get_InputSettings__Name(), QString("Bell"));
        QCOMPARE(in2.Get_InputSettings__Name(), QString("Door contact"));
        for (int off : ImageFixture::changedOffsets(before, snapshot())) {
            QVERIFY((off >= In1 && off < In1 + 7) || (off >= In2 && off < In2 + 15));
        }
    }

    void modeConstants()
    {
        QCOMPARE(int(RELAY_MODE_TIMED), 0);
        QCOMPARE(int(RELAY_MODE_LATCH), 1);
        QCOMPARE(int(RELAY_MODE_RINGTONE_REPEATER), 2);
        QCOMPARE(int(OUTPUT_MODE_TIMED), 0);
        QCOMPARE(int(OUTPUT_MODE_LATCH), 1);
        QCOMPARE(int(OUTPUT_MODE_RINGTONE_REPEATER), 2);
        QCOMPARE(int(IN_MODE__LOCAL_BELL), 1);
        QCOMPARE(int(IN_MODE__DO_ACTION), 2);
        QCOMPARE(int(RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY), 1);
        QCOMPARE(int(RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY), 2);
        QCOMPARE(int(RINGTONE_REPEATER__MODE3__DISABLED), 3);
    }
};

QTEST_GUILESS_MAIN(tst_eeprom__sections_inputs_outputs_readers)
#include "tst_eeprom__sections_inputs_outputs_readers.moc"
