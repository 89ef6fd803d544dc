#include "devicemodel/eeprom__section_door_panel_common_settings.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <functional>

using FieldCases::Order;

namespace {

constexpr int ImageSize = 131072;
constexpr int Section = 0x4900; // 8101 and 8109
using Section_t = eeprom__section_door_panel_common_settings;

struct Accessor
{
    std::function<void(Section_t&, quint64)> set;
    std::function<quint64(Section_t&)> get;
};

#define FIELD(Name, Type)                                                                                    \
    {                                                                                                        \
#Name, Accessor                                                                                      \
        {                                                                                                    \
            [](Section_t& s, quint64 v) { s.Set_DoorPanelCommonSettings__##Name(Type(v)); },                 \
                [](Section_t& s) { return quint64(s.Get_DoorPanelCommonSettings__##Name()); }                \
        }                                                                                                    \
    }

const QHash<QString, Accessor>& accessors()
{
    static const QHash<QString, Accessor> table{
        FIELD(VideoQuality_ToTzMonitor, uint32_t),
        FIELD(VideoQuality_ToLanVoipClient, uint32_t),
        FIELD(VideoQuality_ToWanVoipClient, uint32_t),
        FIELD(NoiseAttenuation, bool),
        FIELD(VoiceAnnunciations, bool),
        FIELD(VoiceAnnunciations_Relay1_MessageIdx, uchar),
        FIELD(VoiceAnnunciations_Relay2_MessageIdx, uchar),
        FIELD(VoiceAnnunciations_LanguageIdx, uchar),
        FIELD(RingtoneVolume, uchar),
        FIELD(MicrophoneGain, uchar),
        FIELD(LoudspeakerGain, uchar),
        FIELD(DeviceLanguageIdx, uchar),
    };
    return table;
}

} // namespace

class tst_eeprom__section_door_panel_common_settings : public QObject
{
    Q_OBJECT

    QByteArray m_image;
    unsigned char* image() { return reinterpret_cast<unsigned char*>(m_image.data()); }
    QByteArray snapshot() { return FieldCases::copy(image(), ImageSize); }
    void setModelId(uint16_t id)
    {
        m_image[32] = char(id >> 8);
        m_image[33] = char(id & 0xFF);
    }

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void init()
    {
        m_image = ImageFixture::patterned(ImageSize);
        setModelId(25); // 8109
    }

    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint64>("value");
        struct Row
        {
            const char* field;
            int offset;
            int width;
            QList<quint64> values;
        };
        const QList<Row> rows{
            {"VideoQuality_ToTzMonitor", 0, 4, {0, 4, 0x01020304}},
            {"VideoQuality_ToLanVoipClient", 16, 4, {3}},
            {"VideoQuality_ToWanVoipClient", 24, 4, {2}},
            {"NoiseAttenuation", 36, 1, {1, 0}},
            {"VoiceAnnunciations", 48, 1, {1, 0}},
            {"VoiceAnnunciations_Relay1_MessageIdx", 52, 1, {5}},
            {"VoiceAnnunciations_Relay2_MessageIdx", 56, 1, {6}},
            {"VoiceAnnunciations_LanguageIdx", 80, 1, {4}},
            {"RingtoneVolume", 96, 1, {2}},
            {"MicrophoneGain", 100, 1, {1}},
            {"LoudspeakerGain", 104, 1, {2}},
            {"DeviceLanguageIdx", 112, 1, {6, 200}},
        };
        for (const Row& r : rows) {
            for (quint64 v : r.values)
                QTest::addRow("%s = %llu", r.field, v) << r.field << r.offset << r.width << v;
        }
    }

    // On an 8109 image every field reads and writes its own bytes, big-endian.
    void fields()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint64, value);
        QVERIFY(accessors().contains(field));
        Section_t s(image(), ImageSize, Section);
        const Accessor a = accessors().value(field);
        FieldCases::checkNumber(
            image(), ImageSize, Section + offset, width, Order::Big, value, [&](quint64 v) { a.set(s, v); },
            [&] { return a.get(s); });
    }

    void onOffNeedsExactlyOne()
    {
        Section_t s(image(), ImageSize, Section);
        m_image[Section + 36] = 2;
        m_image[Section + 48] = 2;
        QVERIFY(!s.Get_DoorPanelCommonSettings__NoiseAttenuation());
        QVERIFY(!s.Get_DoorPanelCommonSettings__VoiceAnnunciations());
        s.Set_DoorPanelCommonSettings__NoiseAttenuation(true);
        QCOMPARE(int(m_image[Section + 36]), 1);
    }

    void videoQualityByModel_data()
    {
        QTest::addColumn<int>("modelId");
        QTest::addColumn<bool>("notAvailable");
        QTest::newRow("8101") << 28 << true;
        QTest::newRow("8109") << 25 << false;
        QTest::newRow("8106") << 26 << false;
    }

    // An 8101 has no video quality: the three fields read 0 without looking at the image and are
    // never written; the other fields work as on every model.
    void videoQualityByModel()
    {
        QFETCH(int, modelId);
        QFETCH(bool, notAvailable);
        setModelId(uint16_t(modelId));
        m_image.replace(Section, 4, QByteArray::fromHex("00000003"));
        Section_t s(image(), ImageSize, Section);
        QCOMPARE(s.Get_DoorPanelCommonSettings__VideoQualityNotAvailable(), notAvailable);

        QCOMPARE(s.Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(), notAvailable ? 0u : 3u);
        const QByteArray before = snapshot();
        s.Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(4);
        s.Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(4);
        s.Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(4);
        if (notAvailable) {
            QCOMPARE(snapshot(), before);
            QCOMPARE(s.Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(), 0u);
        } else {
            QCOMPARE(m_image.mid(Section, 4), QByteArray::fromHex("00000004"));
            QCOMPARE(s.Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(), 4u);
        }
        s.Set_DoorPanelCommonSettings__RingtoneVolume(2);
        QCOMPARE(int(m_image[Section + 96]), 2);
    }

    // The flag is read once, when the section is built.
    void flagIsTakenAtConstruction()
    {
        setModelId(28);
        Section_t s(image(), ImageSize, Section);
        setModelId(25);
        QVERIFY(s.Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
        Section_t fresh(image(), ImageSize, Section);
        QVERIFY(!fresh.Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    }

    // A model object passes its own flag: the image may not be filled yet.
    void flagFromTheModelClass()
    {
        setModelId(25);
        Section_t asIn8101(image(), ImageSize, Section, true);
        QVERIFY(asIn8101.Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
        setModelId(28);
        Section_t asIn8109(image(), ImageSize, Section, false);
        QVERIFY(!asIn8109.Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    }

    // Built over a missing image it logs, reads as no 8101 and writes nothing.
    void noImage()
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ERROR IN eeprom__base::.*outside the image"));
        Section_t s(nullptr, 0, Section);
        QVERIFY(!s.Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    }
};

QTEST_GUILESS_MAIN(tst_eeprom__section_door_panel_common_settings)
#include "tst_eeprom__section_door_panel_common_settings.moc"
