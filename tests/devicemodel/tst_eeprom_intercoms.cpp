/*
 * Runs one set of layout checks on three video-intercom model classes by way of function
 * templates. The _data slots add each case once per model with the tag prefix 8113, 8116 or 8117;
 * FOR_MODEL reads that prefix from the current tag and calls the template for the matching class.
 * Inside, the template fetches the row, builds its own model, and compares raw image bytes with a
 * snapshot or with computed bytes. Slots at the end cover what differs between the classes: the
 * SIP sections and the TZ8135 address bytes.
 */
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <cstring>
#include <memory>

using FieldCases::Order;

// The three video-intercom classes share one field layout; every shared case runs on each.
namespace {

// The values serve only as case labels between modelOf() and FOR_MODEL; Intercom is also the
// fallback.
enum Model
{
    Intercom = 0,
    Intercom8116 = 1,
    Intercom8117 = 2
};

const unsigned char OldIp[4] = {10, 0, 0, 5};
const unsigned char NewIp[4] = {10, 0, 0, 6};
// An address that matches neither the old nor the new device, for references that must be left
// alone.
const unsigned char OtherIp[4] = {10, 0, 0, 99};

// Each test builds its own model here, since the class depends on the row and no shared member
// could hold all three. The size comes from M::ImageSize, so the pattern fills the image of
// whichever class is under test.
template <typename M> std::unique_ptr<M> patternedModel()
{
    auto m = std::make_unique<M>();
    const QByteArray image = ImageFixture::patterned(int(M::ImageSize));
    m->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    return m;
}

// Takes the size from the model, so comparisons cover the full image of the class, including bytes
// far from the field being written.
template <typename M> QByteArray snapshot(M& m)
{
    return FieldCases::copy(m.Get_EepromMapPointer(), int(m.Get_EepromMapSize()));
}

// Has no branch for CallingMaxTime and MirtaPort, whose rows are marked readOnly and never come
// here. An unknown name fails the test, but QFAIL returns from this function only, so the caller
// carries on.
template <typename M> void setNumber(M& m, const QString& field, quint64 v)
{
    if (field == "RingingMaxTime")
        m.Set_RingingMaxTime(uint16_t(v));
    else if (field == "PrivacyModeTime")
        m.Set_PrivacyModeTime(uint32_t(v));
    else if (field == "NumberOfRings")
        m.Set_NumberOfRings(uchar(v));
    else if (field == "RingMelodyIndex")
        m.Set_RingMelodyIndex(uchar(v));
    else if (field == "StartMuteAudioFromMeInCameraRecall")
        m.Set_StartMuteAudioFromMeInCameraRecall(uchar(v));
    else if (field == "DeviceLanguageIdx")
        m.Set_DeviceLanguageIdx(uchar(v));
    else if (field == "UiStyle")
        m.Set_UiStyle(uchar(v));
    else if (field == "NoiseAttenuation")
        m.Set_NoiseAttenuation(uchar(v));
    else
        QFAIL(qPrintable("no setter for " + field));
}

template <typename M> quint64 getNumber(M& m, const QString& field)
{
    if (field == "CallingMaxTime")
        return m.Get_CallingMaxTime();
    if (field == "RingingMaxTime")
        return m.Get_RingingMaxTime();
    if (field == "PrivacyModeTime")
        return m.Get_PrivacyModeTime();
    if (field == "NumberOfRings")
        return m.Get_NumberOfRings();
    if (field == "RingMelodyIndex")
        return m.Get_RingMelodyIndex();
    if (field == "StartMuteAudioFromMeInCameraRecall")
        return m.Get_StartMuteAudioFromMeInCameraRecall();
    if (field == "DeviceLanguageIdx")
        return m.Get_DeviceLanguageIdx();
    if (field == "UiStyle")
        return m.Get_UiStyle();
    if (field == "NoiseAttenuation")
        return m.Get_NoiseAttenuation();
    if (field == "MirtaPort")
        return m.Get_MirtaPort();
    // Becomes the largest 64-bit number, which equals no value in the rows, so a name without a
    // branch fails the comparison in numberField().
    return quint64(-1);
}

template <typename M> void numberField()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(bool, littleEndian);
    QFETCH(bool, readOnly);
    QFETCH(quint64, value);
    auto m = patternedModel<M>();
    unsigned char* img = m->Get_EepromMapPointer();
    const int size = int(m->Get_EepromMapSize());
    const Order order = littleEndian ? Order::Little : Order::Big;
    // Without a setter the value is encoded by hand and copied into the image, which tests the
    // getter alone. MirtaPort 0x1F90 is big-endian and goes in as 1F 90; CallingMaxTime 0x0102 is
    // little-endian and goes in as 02 01.
    if (readOnly) {
        const QByteArray raw = FieldCases::encode(value, width, order);
        std::memcpy(img + offset, raw.constData(), size_t(width));
        QCOMPARE(getNumber(*m, field), value);
        return;
    }
    FieldCases::checkNumber(
        img, size, offset, width, order, value, [&](quint64 v) { setNumber(*m, field, v); },
        [&] { return getNumber(*m, field); });
}

// Each section of the model lies at its offset: a write through the section lands there.
template <typename M> void sectionPlacement()
{
    // The section name selects the write below and must be spelled as in sections_data(); a name
    // without a branch skips the row instead of failing it.
    QFETCH(QString, section);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    auto m = patternedModel<M>();
    const QByteArray before = snapshot(*m);
    if (section == "cloud")
        m->Set_NorvaCloudSettings__SiteId_Str("258");
    else if (section == "network advanced")
        m->Set_NetworkAdvancedSettings__KeepAliveMode(2);
    else if (section == "ringtone repeater")
        m->Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE3__DISABLED);
    else if (section == "IN1")
        m->IN1->Set_InputSettings__Mode(IN_MODE__DO_ACTION);
    else if (section == "IN2")
        m->IN2->Set_InputSettings__Mode(IN_MODE__LOCAL_BELL);
    else if (section == "OUT1")
        m->OUT1->Set_OutputSettings__Mode(OUTPUT_MODE_LATCH);
    else if (section == "OUT2")
        m->OUT2->Set_OutputSettings__Mode(OUTPUT_MODE_RINGTONE_REPEATER);
    else
        QSKIP("section not on this model");
    const QByteArray after = snapshot(*m);
    QCOMPARE(after.mid(at, bytes.size()).toHex(), bytes.toHex());
    // The range is as long as the expected bytes: for cloud, 258 = 0x00000102 takes four bytes
    // from 0x2E50, for the modes it is a single byte.
    FieldCases::checkOnlyChanged(before, m->Get_EepromMapPointer(), int(m->Get_EepromMapSize()), at,
                                 bytes.size());
}

// Walks all 17 list entries in both directions, then tries a time that is not in the list and
// indexes outside it.
template <typename M> void privacyIndexFor()
{
    auto m = patternedModel<M>();
    unsigned char* img = m->Get_EepromMapPointer();
    for (int i = 0; i < 17; ++i) {
        const QByteArray before = snapshot(*m);
        m->Set_PrivacyModeTime_CmbIdx(i);
        QCOMPARE(FieldCases::bytes(img, 7522, 4),
                 FieldCases::encode(M::PrivacyModeTimeTable[i], 4, Order::Little));
        FieldCases::checkOnlyChanged(before, img, int(M::ImageSize), 7522, 4);
        // Reading back the same index for every entry also requires the table to hold no time
        // twice, since equal bytes could yield only one index.
        QCOMPARE(m->Get_PrivacyModeTime_CmbIdx(), i);
    }
    m->Set_PrivacyModeTime_CmbIdx(16);
    // Literal bytes check the last entry independently of the table: 86400 = 0x00015180, low byte
    // first.
    QCOMPARE(FieldCases::bytes(img, 7522, 4).toHex(' '), QByteArray("80 51 01 00"));
    QCOMPARE(m->Get_PrivacyModeTime(), 86400u);

    m->Set_PrivacyModeTime(7200);
    QCOMPARE(m->Get_PrivacyModeTime_CmbIdx(), 3);
    // One second more than the entry at index 3 has no match. The lookup is exact and does not
    // round to the nearest entry; it reports the error and gives 0.
    m->Set_PrivacyModeTime(7201);
    // The debug line carries the class name, so each model has to print its own and not that of a
    // class it shares code with.
    const QByteArray name = std::is_same<M, Eeprom_Intercom>::value        ? "Eeprom_Intercom"
                            : std::is_same<M, Eeprom_Intercom_8116>::value ? "Eeprom_Intercom_8116"
                                                                           : "Eeprom_Intercom_8117";
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN " + name + "::Get_PrivacyModeTime_CmbIdx()");
    QCOMPARE(m->Get_PrivacyModeTime_CmbIdx(), 0);

    // An index outside the list never reads past it or writes.
    for (int bad : {-1, 17, 1000}) {
        const QByteArray before = snapshot(*m);
        // The text includes the rejected index, for example index -1 outside 0 to 16, and must be
        // announced before the setter runs.
        QTest::ignoreMessage(QtDebugMsg, "ERROR IN " + name + "::Set_PrivacyModeTime_CmbIdx: index " +
                                             QByteArray::number(bad) + " outside 0 to 16");
        m->Set_PrivacyModeTime_CmbIdx(bad);
        QCOMPARE(snapshot(*m), before);
    }
}

template <typename M> void adminPasswordFor()
{
    auto m = patternedModel<M>();
    unsigned char* img = m->Get_EepromMapPointer();
    const int size = int(M::ImageSize);
    FieldCases::checkCutText(
        img, size, 11828, 4, [&](const QString& t) { m->Set_AdminPassword(t); },
        [&] { return m->Get_AdminPassword(); });
    // Six characters are cut to four, and the fifth byte compared is the terminating zero at
    // 11832.
    m->Set_AdminPassword("123456");
    QCOMPARE(FieldCases::bytes(img, 11828, 5), QByteArray("1234", 5));
    // A longer text stored by the device reads as its first 4 characters.
    std::memcpy(img + 11828, "98765\0", 6);
    QCOMPARE(m->Get_AdminPassword(), QString("9876"));
}

template <typename M> void onOffBytesFor()
{
    auto m = patternedModel<M>();
    unsigned char* img = m->Get_EepromMapPointer();
    // A stored 2 must read as off, so the getters compare with 1 and don't just test for nonzero.
    img[11762] = 2;
    img[11770] = 2;
    QVERIFY(!m->Get_StartMuteAudioFromMeInCameraRecall());
    QVERIFY(!m->Get_NoiseAttenuation());
    // The bytes still hold 2 here, so the checks below prove that the setters write exactly 1 over
    // it.
    m->Set_StartMuteAudioFromMeInCameraRecall(true);
    m->Set_NoiseAttenuation(true);
    QCOMPARE(int(img[11762]), 1);
    QCOMPARE(int(img[11770]), 1);
}

// References to other devices: the ringtone repeater in remote mode and remotized outputs.
template <typename M> void replaceReferencesFor()
{
    QFETCH(int, repeaterMode);
    QFETCH(bool, repeaterAimedAtOld);
    QFETCH(bool, out1Remotized);
    QFETCH(bool, out2Remotized);
    QFETCH(int, newId);
    QFETCH(bool, newIpDiffers);
    QFETCH(QByteArray, newDescription);
    QFETCH(bool, result);
    QFETCH(bool, repeaterChanged);
    QFETCH(bool, out1Changed);
    QFETCH(bool, out2Changed);

    auto m = patternedModel<M>();
    m->Set_RingtoneRepeaterSettings__Mode(uchar(repeaterMode));
    // ID and address move together: either both name the old device or neither does. The case of a
    // matching ID with a foreign address is left to replaceNeedsIdAndAddress().
    m->Set_RingtoneRepeaterSettings__DeviceId(repeaterAimedAtOld ? 5 : 8);
    m->Set_RingtoneRepeaterSettings__DeviceIpAddress(repeaterAimedAtOld ? OldIp : OtherIp);
    // Both outputs get the old device's ID and address whatever the row says, so the IsRemotized
    // flag alone decides whether an output counts as a reference.
    for (eeprom__section_output_settings* out : {m->OUT1, m->OUT2}) {
        out->Set_OutputSettings__IsRemotized(out == m->OUT1 ? out1Remotized : out2Remotized);
        out->Set_OutputSettings__RemoteDeviceToTrigId(5);
        out->Set_OutputSettings__RemoteDeviceToTrigIp(OldIp);
        out->Set_OutputSettings__RemoteDeviceToTrigRelayId(2);
    }
    // Taken after the setup, so that the setup writes don't count as changes made by the
    // replacement.
    const QByteArray before = snapshot(*m);
    const unsigned char* newIp = newIpDiffers ? NewIp : OldIp;
    QCOMPARE(m->Replace_DeviceInAllReferences(5, OldIp, "Gate", uint16_t(newId), newIp,
                                              newDescription.constData()),
             result);

    // Exactly the retargeted ID and address bytes change, big-endian ID, dotted address.
    QByteArray expected = before;
    // For ID 9 these are the bytes 00 09, unlike the little-endian time fields of the same image.
    const QByteArray idBytes = FieldCases::encode(quint64(newId), 2, Order::Big);
    const QByteArray ipBytes(reinterpret_cast<const char*>(newIp), 4);
    // Each replacement has the length of what it replaces, so later offsets stay valid. The
    // repeater keeps its ID at 0x3010 and its address at 0x3018.
    if (repeaterChanged)
        expected.replace(0x3000 + 16, 2, idBytes).replace(0x3000 + 24, 4, ipBytes);
    // In an output section the address follows the ID directly: for OUT1 the ID is at 0x352A and
    // the address at 0x352C.
    if (out1Changed)
        expected.replace(0x3500 + 42, 2, idBytes).replace(0x3500 + 44, 4, ipBytes);
    if (out2Changed)
        expected.replace(0x3550 + 42, 2, idBytes).replace(0x3550 + 44, 4, ipBytes);
    const QByteArray after = snapshot(*m);
    // Comparing the whole image with the expected one catches missing and surplus writes alike. In
    // the description-only row for OUT2 the call returns true and yet no byte may differ.
    QCOMPARE(ImageFixture::changedOffsets(expected, after), QVector<int>());
}

// Checks where the bytes live and who shares them: the image is part of the object, its sections
// are views on it, and copies or assignments get separate bytes with views of their own.
template <typename M> void ownImageAndViewsFor()
{
    auto m = std::make_unique<M>();
    QCOMPARE(m->Get_EepromMapSize(), M::ImageSize);
    const unsigned char* img = m->Get_EepromMapPointer();
    // The image must lie between the start of the object and its end, which rules out a separately
    // allocated buffer.
    QVERIFY(img >= reinterpret_cast<const unsigned char*>(m.get()) &&
            img + M::ImageSize <= reinterpret_cast<const unsigned char*>(m.get()) + sizeof(M));
    // The factory area is the last 128 bytes of the image, so its offset moves with the image size
    // of the class.
    QCOMPARE(static_cast<const void*>(m->Get_FactoryAreaPointer()),
             static_cast<const void*>(img + M::ImageSize - 128));
    QVERIFY(std::all_of(img, img + M::ImageSize, [](unsigned char b) { return b == 0; }));

    // One shared view: a write through the base is seen through every section.
    m->Set_ByteOnEEPROM(0x3000, RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY);
    QCOMPARE(m->Get_RingtoneRepeaterSettings__Mode(), uchar(2));
    // Site ID 77 is written as a 32-bit number at 0x2E50 and read through the cloud section, so
    // both must use the same byte order.
    m->Set_UInt32OnEEPROM(0x2E50, 77);
    QCOMPARE(m->Get_NorvaCloudSettings__SiteId(), 77u);
    m->Set_ByteOnEEPROM(0x3504, 2);
    QCOMPARE(m->OUT1->Get_OutputSettings__Mode(), uchar(2));

    // A copy owns its own bytes.
    M copy(*m);
    QVERIFY(copy.Get_EepromMapPointer() != m->Get_EepromMapPointer());
    QCOMPARE(snapshot(copy), snapshot(*m));
    // OUT1 is a pointer, so copying it as it stands would make this write land in the original.
    // The checks on m below would then see 0 in place of 2.
    copy.OUT1->Set_OutputSettings__Mode(0);
    copy.Set_NorvaCloudSettings__SiteId_Str("1");
    QCOMPARE(m->OUT1->Get_OutputSettings__Mode(), uchar(2));
    QCOMPARE(m->Get_NorvaCloudSettings__SiteId(), 77u);
    M assigned;
    assigned = copy;
    QCOMPARE(assigned.OUT1->Get_OutputSettings__Mode(), uchar(0));
    // Assignment must leave the target's OUT1 on its own image and bring over only the bytes,
    // which is why the mode reads 0 while the pointers differ.
    QVERIFY(assigned.OUT1 != copy.OUT1);
}

// Turns one case into three by calling addRow with tags such as 8116 OUT1. The prefix is not
// decoration: modelOf() picks the class by it, so rows for FOR_MODEL slots should be added through
// here.
void addModelRows(const char* what, const std::function<void(const QByteArray&)>& addRow)
{
    for (const char* model : {"8113", "8116", "8117"})
        addRow(QByteArray(model) + " " + what);
}

// Any tag without the prefix 8116 or 8117 means Intercom, and so does a test without data rows,
// where the tag is null and t is empty.
int modelOf(const char* tag)
{
    const QByteArray t(tag);
    return t.startsWith("8116") ? Intercom8116 : t.startsWith("8117") ? Intercom8117 : Intercom;
}

} // namespace

// Expands to a complete switch, so slots use it without a semicolon. The argument is the bare name
// of a template, and each case supplies the class. A failed check returns from the template only,
// so code placed after the macro in a slot would still run.
#define FOR_MODEL(fn)                                                                                        \
    switch (modelOf(QTest::currentDataTag())) {                                                              \
    case Intercom8116:                                                                                       \
        fn<Eeprom_Intercom_8116>();                                                                          \
        break;                                                                                               \
    case Intercom8117:                                                                                       \
        fn<Eeprom_Intercom_8117>();                                                                          \
        break;                                                                                               \
    default:                                                                                                 \
        fn<Eeprom_Intercom>();                                                                               \
        break;                                                                                               \
    }

class tst_eeprom_intercoms : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void numberFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<quint64>("value");
        // The members must keep the order of the braces in rows below, because the entries are
        // filled by position.
        struct Row
        {
            const char* field;
            int offset;
            int width;
            bool le;
            bool readOnly;
            QList<quint64> values;
        };
        // Each value becomes a row of its own for each model: 20 values give 60 rows. Values such
        // as 0x01020304 have unequal bytes and so reveal a swapped byte order, while 0xFFFF tests
        // the full width.
        const QList<Row> rows{
            {"CallingMaxTime", 1046, 2, true, true, {0x0102, 90}},
            {"RingingMaxTime", 1056, 2, true, false, {300, 0xFFFF, 0}},
            {"PrivacyModeTime", 7522, 4, true, false, {86400, 0x01020304, 7201}},
            {"NumberOfRings", 11760, 1, true, false, {3, 0}},
            {"RingMelodyIndex", 11761, 1, true, false, {2, 9}},
            {"StartMuteAudioFromMeInCameraRecall", 11762, 1, true, false, {1, 0}},
            {"DeviceLanguageIdx", 11764, 1, true, false, {6}},
            {"UiStyle", 11766, 1, true, false, {1, 2}},
            {"NoiseAttenuation", 11770, 1, true, false, {1, 0}},
            {"MirtaPort", 12136, 2, false, true, {0x1F90}},
        };
        for (const Row& r : rows) {
            for (quint64 v : r.values) {
                // The lambda may capture r and v by reference because addModelRows() calls it
                // before it returns.
                addModelRows(r.field, [&](const QByteArray& tag) {
                    // The value is part of the tag to keep rows of the same field apart, as in
                    // 8117 UiStyle = 2.
                    QTest::addRow("%s = %llu", tag.constData(), v)
                        << r.field << r.offset << r.width << r.le << r.readOnly << v;
                });
            }
        }
    }

    void numberFields() { FOR_MODEL(numberField) }

    void sections_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        // The offsets are those of the written field, not always of the section: an output's mode
        // lies 4 bytes in, so OUT1 at 0x3500 is checked at 0x3504 and OUT2 at 0x3554.
        const QList<std::tuple<const char*, int, QByteArray>> rows{
            {"cloud", 0x2E50, QByteArray::fromHex("00000102")},
            {"network advanced", 0x2F00, QByteArray::fromHex("02")},
            {"ringtone repeater", 0x3000, QByteArray::fromHex("03")},
            {"IN1", 0x3400, QByteArray::fromHex("02")},
            {"IN2", 0x3450, QByteArray::fromHex("01")},
            {"OUT1", 0x3504, QByteArray::fromHex("01")},
            {"OUT2", 0x3554, QByteArray::fromHex("02")},
        };
        for (const auto& r : rows) {
            addModelRows(std::get<0>(r), [&](const QByteArray& tag) {
                QTest::newRow(tag.constData()) << std::get<0>(r) << std::get<1>(r) << std::get<2>(r);
            });
        }
    }

    void sections() { FOR_MODEL(sectionPlacement) }

    // The SIP sections exist only on the 8113/8114/8115 class.
    void sipSectionsOf8113()
    {
        auto m = patternedModel<Eeprom_Intercom>();
        const unsigned char* img = m->Get_EepromMapPointer();
        const QByteArray before = snapshot(*m);
        m->Set_SipSettings__UserId("201");
        // Four bytes are three digits and the terminating zero, which must be written too.
        QCOMPARE(FieldCases::bytes(img, 0x0500, 4), QByteArray("201", 4));
        m->Set_SipSettingsDtmf__Dtmf_Relay_1("12");
        QCOMPARE(FieldCases::bytes(img, 0x0A00, 3), QByteArray("12", 3));
        m->Set_SipSettingsCodec__H263P_Payload_Type(99);
        QCOMPARE(int(img[0x0BD0 + 16]), 99);
        // Allows changes only in the three written ranges, the last being 0x0BD0 + 16 = 0x0BE0. It
        // doesn't demand that every byte there differs, since a pattern byte may already have the
        // new value.
        for (int off : ImageFixture::changedOffsets(before, snapshot(*m)))
            QVERIFY((off >= 0x0500 && off < 0x0504) || (off >= 0x0A00 && off < 0x0A03) || off == 0x0BE0);
    }

    void privacyIndex_data()
    {
        // Qt Test wants a column before any row can be added. These rows matter for their tags
        // alone, so the value is never fetched.
        QTest::addColumn<int>("unused");
        addModelRows("privacy", [](const QByteArray& tag) { QTest::newRow(tag.constData()) << 0; });
    }
    void privacyIndex() { FOR_MODEL(privacyIndexFor) }

    // Borrows the three model rows, so the template runs once per class; without a _data slot
    // FOR_MODEL would only ever pick Eeprom_Intercom.
    void adminPassword_data() { privacyIndex_data(); }
    void adminPassword() { FOR_MODEL(adminPasswordFor) }

    void onOffBytes_data() { privacyIndex_data(); }
    void onOffBytes() { FOR_MODEL(onOffBytesFor) }

    void ownImageAndViews_data() { privacyIndex_data(); }
    void ownImageAndViews() { FOR_MODEL(ownImageAndViewsFor) }

    void replaceReferences_data()
    {
        QTest::addColumn<int>("repeaterMode");
        QTest::addColumn<bool>("repeaterAimedAtOld");
        QTest::addColumn<bool>("out1Remotized");
        QTest::addColumn<bool>("out2Remotized");
        QTest::addColumn<int>("newId");
        QTest::addColumn<bool>("newIpDiffers");
        QTest::addColumn<QByteArray>("newDescription");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("repeaterChanged");
        QTest::addColumn<bool>("out1Changed");
        QTest::addColumn<bool>("out2Changed");
        // The first half of a row describes the setup and the call, the last four flags the
        // outcome: the return value, then whether the repeater, OUT1 and OUT2 are rewritten. The
        // old description is Gate in every row.
        struct Row
        {
            const char* name;
            int mode;
            bool aimed, out1, out2;
            int newId;
            bool ipDiffers;
            const char* desc;
            bool result, rep, o1, o2;
        };
        const QList<Row> rows{
            {"nothing changed", 2, true, true, true, 5, false, "Gate", false, false, false, false},
            {"repeater in remote mode", 2, true, false, false, 9, true, "Gate", true, true, false, false},
            {"repeater in local mode", 1, true, false, false, 9, true, "Gate", false, false, false, false},
            {"repeater aimed elsewhere", 2, false, false, false, 9, true, "Gate", false, false, false, false},
            {"OUT1 only", 3, false, true, false, 9, true, "Gate", true, false, true, false},
            {"both outputs", 3, false, true, true, 9, false, "Gate", true, false, true, true},
            {"description only, OUT2", 3, false, false, true, 5, false, "Side gate", true, false, false,
             false},
            {"description only, no reference", 3, false, false, false, 5, false, "Side gate", false, false,
             false, false},
        };
        for (const Row& r : rows) {
            addModelRows(r.name, [&](const QByteArray& tag) {
                QTest::newRow(tag.constData())
                    << r.mode << r.aimed << r.out1 << r.out2 << r.newId << r.ipDiffers << QByteArray(r.desc)
                    << r.result << r.rep << r.o1 << r.o2;
            });
        }
    }
    void replaceReferences() { FOR_MODEL(replaceReferencesFor) }

    // A mismatch in the stored address leaves the repeater alone.
    void replaceNeedsIdAndAddress()
    {
        // A new model is all zeros, so neither output is remotized and the repeater is the only
        // candidate for a match.
        Eeprom_Intercom m;
        m.Set_RingtoneRepeaterSettings__Mode(2);
        m.Set_RingtoneRepeaterSettings__DeviceId(5);
        m.Set_RingtoneRepeaterSettings__DeviceIpAddress(OtherIp);
        QVERIFY(!m.Replace_DeviceInAllReferences(5, OldIp, "a", 6, NewIp, "a"));
        QCOMPARE(m.Get_RingtoneRepeaterSettings__DeviceId(), uint16_t(5));
    }

    void tz8135Fields_data()
    {
        QTest::addColumn<bool>("videophone");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        // The values sit on both sides of each limit: 1 to 99 for the videophone address, 1 to 8
        // for the extension number.
        QTest::newRow("videophone 0") << true << 0 << false;
        QTest::newRow("videophone 1") << true << 1 << true;
        QTest::newRow("videophone 99") << true << 99 << true;
        QTest::newRow("videophone 100") << true << 100 << false;
        QTest::newRow("videophone 255") << true << 255 << false;
        QTest::newRow("extension 0") << false << 0 << false;
        QTest::newRow("extension 1") << false << 1 << true;
        QTest::newRow("extension 8") << false << 8 << true;
        QTest::newRow("extension 9") << false << 9 << false;
    }

    // The 8116's TZ8135 address: stored in range, refused with a debug line outside it; a stored
    // value out of range reads as 1.
    void tz8135Fields()
    {
        QFETCH(bool, videophone);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        auto m = patternedModel<Eeprom_Intercom_8116>();
        unsigned char* img = m->Get_EepromMapPointer();
        // The two bytes lie next to each other directly after the first 64 KiB, 65536 being
        // 0x10000.
        const int at = videophone ? 65536 : 65537;
        // Starting from 5, which is valid for both fields and not among the tested values, shows
        // whether a refused call kept the old byte.
        img[at] = 5;
        const QByteArray before = snapshot(*m);
        const QByteArray name = videophone ? "VideophoneAddress" : "ExtensionNumber";
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, "ERROR IN   Eeprom_Intercom_8116::Set_TZ8135_" + name);
        if (videophone)
            m->Set_TZ8135_VideophoneAddress(uchar(value));
        else
            m->Set_TZ8135_ExtensionNumber(uchar(value));
        QCOMPARE(int(img[at]), accepted ? value : 5);
        FieldCases::checkOnlyChanged(before, img, int(m->Get_EepromMapSize()), at, 1);

        // Goes around the setter to plant even a refused value, so that the getter's own range
        // check is tested: 100 as videophone address must read as 1.
        img[at] = uchar(value);
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, "ERROR IN   Eeprom_Intercom_8116::Get_TZ8135_" + name);
        const int read = videophone ? m->Get_TZ8135_VideophoneAddress() : m->Get_TZ8135_ExtensionNumber();
        QCOMPARE(read, accepted ? value : 1);
    }

    void freshExtensionByteFF()
    {
        auto m = std::make_unique<Eeprom_Intercom_8116>();
        // 0xFF is 255 and so outside 1 to 8; the getter must report it and answer 1 rather than
        // pass the raw byte on.
        m->Get_EepromMapPointer()[65537] = 0xFF;
        QTest::ignoreMessage(QtDebugMsg, "ERROR IN   Eeprom_Intercom_8116::Get_TZ8135_ExtensionNumber");
        QCOMPARE(m->Get_TZ8135_ExtensionNumber(), uchar(1));
    }

    // The 8116 and the 8113 read the same shared fields from equal bytes; the 8117 class never
    // touches the 8116's two-wire bytes.
    void sharedLayoutIsByteForByte()
    {
        // Comparing the getters of two classes needs no expected values: with the same pattern
        // below them, different results mean that a field sits elsewhere or is decoded
        // differently.
        auto small = patternedModel<Eeprom_Intercom>();
        auto large = patternedModel<Eeprom_Intercom_8116>();
        for (const char* f : {"CallingMaxTime", "RingingMaxTime", "PrivacyModeTime", "NumberOfRings",
                              "RingMelodyIndex", "StartMuteAudioFromMeInCameraRecall", "DeviceLanguageIdx",
                              "UiStyle", "NoiseAttenuation", "MirtaPort"})
            QCOMPARE(getNumber(*large, f), getNumber(*small, f));
        QCOMPARE(large->Get_AdminPassword(), small->Get_AdminPassword());

        auto m8117 = patternedModel<Eeprom_Intercom_8117>();
        const QByteArray before = snapshot(*m8117);
        // These setters write to the low part of the image, and the two bytes at 65536 and 65537,
        // which hold the TZ8135 address on the 8116, must come through unchanged.
        m8117->Set_RingingMaxTime(1);
        m8117->Set_PrivacyModeTime_CmbIdx(5);
        m8117->Set_AdminPassword("0000");
        m8117->Set_NumberOfRings(4);
        const QByteArray after = snapshot(*m8117);
        QCOMPARE(after.mid(65536, 2), before.mid(65536, 2));
    }
};

QTEST_GUILESS_MAIN(tst_eeprom_intercoms)
#include "tst_eeprom_intercoms.moc"
