#include "devicemodel/section__action_settings.h"

#include "common/testenv.h"
#include "imagefixture.h"

#include <QtTest>

#include <functional>

using Writer = std::function<void(section__action_settings&)>;
Q_DECLARE_METATYPE(Writer)

namespace {

// The record sits at an odd place inside a larger patterned buffer: a writer that spills
// over either end, or leaves an old byte behind, changes a byte it must not.
constexpr int BufferSize = 2048;
constexpr int RecordOffset = 701;

const unsigned char Ip10_0_0_7[4] = {10, 0, 0, 7};
const unsigned char Ip192_168_1_20[4] = {192, 168, 1, 20};
const unsigned char Ip8_8_4_4[4] = {8, 8, 4, 4};
const unsigned char Ip1_2_3_4[4] = {1, 2, 3, 4};

// Expected records, built field by field.
struct Rec
{
    QByteArray b = QByteArray(512, '\0');

    explicit Rec(uint16_t type) { u16(0, type); }
    Rec& u8(int at, uint8_t v)
    {
        b[at] = char(v);
        return *this;
    }
    Rec& u16(int at, uint16_t v) { return u8(at, uint8_t(v)).u8(at + 1, uint8_t(v >> 8)); }
    Rec& u32(int at, uint32_t v) { return u16(at, uint16_t(v)).u16(at + 2, uint16_t(v >> 16)); }
    Rec& ip(int at, const unsigned char v[4])
    {
        for (int i = 0; i < 4; ++i)
            u8(at + i, v[i]);
        return *this;
    }
    Rec& text(int at, const QByteArray& t)
    {
        b.replace(at, t.size(), t);
        return *this;
    }
};

struct DebugCapture
{
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& msg) { lines() << msg; }
    QtMessageHandler previous;
    DebugCapture()
    {
        lines().clear();
        previous = qInstallMessageHandler(&DebugCapture::handler);
    }
    ~DebugCapture() { qInstallMessageHandler(previous); }
};

QString repeated(QChar c, int n)
{
    return QString(n, c);
}

} // namespace

class tst_section__action_settings : public QObject
{
    Q_OBJECT

private:
    QByteArray m_buffer;
    section__action_settings m_view;

    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_buffer.data()); }
    QByteArray recordBytes() const { return m_buffer.mid(RecordOffset, 512); }
    // A deep copy: the view writes through a raw pointer, which a shared copy would follow.
    QByteArray snapshot() const { return QByteArray(m_buffer.constData(), m_buffer.size()); }

    // Bytes outside the record never change.
    void checkOnlyRecordChanged(const QByteArray& before)
    {
        for (int off : ImageFixture::changedOffsets(before, m_buffer)) {
            QVERIFY2(off >= RecordOffset && off < RecordOffset + 512,
                     qPrintable(QStringLiteral("byte %1 outside the record changed").arg(off)));
        }
    }

private slots:
    // Some cases read the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void init()
    {
        m_buffer = ImageFixture::patterned(BufferSize);
        m_view = section__action_settings();
        m_view.Init(data(), BufferSize, RecordOffset);
    }

    void writers_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("Set_ActionType")
            << Writer([](section__action_settings& v) { v.Set_ActionType(7); }) << Rec(7).b;
        QTest::newRow("1 Disabled") << Writer([](section__action_settings& v) {
            v.Set_Action__Disabled_Settings();
        }) << Rec(1).b;
        QTest::newRow("2 TrigLocalRelay")
            << Writer([](section__action_settings& v) { v.Set_Action__TrigLocalRelay_Settings(0x01020304); })
            << Rec(2).u32(4, 0x01020304).b;
        QTest::newRow("3 TrigRemoteRelay") << Writer([](section__action_settings& v) {
            v.Set_Action__TrigRemoteRelay_Settings(0x1234, Ip10_0_0_7, "Main door", "Gate", 2);
        })
                                           << Rec(3)
                                                  .u16(2, 0x1234)
                                                  .u32(4, 2)
                                                  .ip(8, Ip10_0_0_7)
                                                  .text(12, "Main door")
                                                  .text(140, "Gate")
                                                  .u16(268, 1002)
                                                  .b;
        QTest::newRow("4 TrigCurrentDoorPanelRelay") << Writer([](section__action_settings& v) {
            v.Set_Action__TrigCurrentDoorPanelRelay_Settings(2);
        }) << Rec(4).u32(4, 2).b;
        QTest::newRow("5 StartCameraRecall") << Writer([](section__action_settings& v) {
            v.Set_Action__StartCameraRecall_Settings(0x0102, Ip192_168_1_20, "Panel A");
        }) << Rec(5).u16(2, 0x0102).ip(4, Ip192_168_1_20).text(8, "Panel A").u16(136, 1002).b;
        QTest::newRow("6 StartIntercomCall") << Writer([](section__action_settings& v) {
            v.Set_Action__StartIntercomCall_Settings(65534, Ip10_0_0_7, "Flat 3");
        }) << Rec(6).u16(2, 65534).ip(4, Ip10_0_0_7).text(8, "Flat 3").u16(136, 1002).b;
        QTest::newRow("7 StartSipCall video") << Writer([](section__action_settings& v) {
            QString id = "100", desc = "Reception";
            v.Set_Action__StartSipCall_Settings(id, desc, true);
        }) << Rec(7).text(2, "100").text(130, "Reception").u8(258, 1).u8(259, 1).b;
        QTest::newRow("7 StartSipCall no video") << Writer([](section__action_settings& v) {
            QString id = "sip:200@pbx", desc;
            v.Set_Action__StartSipCall_Settings(id, desc, false);
        }) << Rec(7).text(2, "sip:200@pbx").u8(258, 1).b;
        QTest::newRow("8 EnableDisablePrivacy")
            << Writer([](section__action_settings& v) { v.Set_Action__EnableDisablePrivacy_Settings(); })
            << Rec(8).b;
        QTest::newRow("9 SendDtmf") << Writer([](section__action_settings& v) {
            QString dtmf = "*12#", desc = "Open";
            v.Set_Action__SendDtmf_Settings(dtmf, desc);
        }) << Rec(9).text(2, "*12#").text(130, "Open").b;
        QTest::newRow("10 Accept") << Writer([](section__action_settings& v) {
            v.Set_Action__AcceptIncomingCallCloseConversation_Settings();
        }) << Rec(10).b;
        QTest::newRow("11 Reject") << Writer([](section__action_settings& v) {
            v.Set_Action__RejectIncomingCallCloseConversation_Settings();
        }) << Rec(11).b;
        // Loggers 2 and 4 are disabled: what was passed for them is not stored.
        QTest::newRow("12 SendMessageToLumaqLogger") << Writer([](section__action_settings& v) {
            v.Set_Action__SendMessageToLumaqLogger_Settings("Door open", true, 50000, Ip192_168_1_20, false,
                                                            50010, Ip8_8_4_4, true, 0x0102, Ip1_2_3_4, false,
                                                            7, Ip10_0_0_7);
        })
                                                     << Rec(12)
                                                            .text(4, "Door open")
                                                            .u8(132, 1)
                                                            .u8(134, 1)
                                                            .u16(136, 50000)
                                                            .u16(140, 0x0102)
                                                            .ip(144, Ip192_168_1_20)
                                                            .ip(152, Ip1_2_3_4)
                                                            .b;
        QTest::newRow("13 CallAptId")
            << Writer([](section__action_settings& v) { v.Set_Action__CallAptId_Settings("A12F"); })
            << Rec(13).text(4, "A12F").b;
        QTest::newRow("14 CallAptIdx")
            << Writer([](section__action_settings& v) { v.Set_Action__CallAptIdx_Settings(0x0203); })
            << Rec(14).u16(2, 0x0203).b;
        QTest::newRow("15 StartSipDirectCall") << Writer([](section__action_settings& v) {
            QString desc = "Desk";
            v.Set_Action__StartSipDirectCall_Settings(Ip192_168_1_20, 5062, desc, true);
        }) << Rec(15).ip(2, Ip192_168_1_20).u16(6, 5062).text(8, "Desk").u8(136, 1).u8(137, 1).b;
        QTest::newRow("16 StartCameraRecall_TZ8135")
            << Writer([](section__action_settings& v) { v.Set_Action__StartCameraRecall_TZ8135_Settings(7); })
            << Rec(16).u8(2, 7).b;
        QTest::newRow("17 TrigRemoteRelay_TZ8135")
            << Writer([](section__action_settings& v) { v.Set_Action__TrigRemoteRelay_TZ8135_Settings(3); })
            << Rec(17).u8(2, 3).b;
        QTest::newRow("18 TrigCurrentDoorPanelRelay_TZ8135") << Writer([](section__action_settings& v) {
            v.Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings();
        }) << Rec(18).u8(3, 1).b;
        QTest::newRow("19 SendHttpRequest POST") << Writer([](section__action_settings& v) {
            QString a1 = "user", a2 = "secret", desc = "Notify", url = "http://10.0.0.9/hook", body = "{}";
            v.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, desc, url, body);
        })
                                                 << Rec(19)
                                                        .u8(2, 2)
                                                        .text(4, "user")
                                                        .text(68, "secret")
                                                        .text(132, "Notify")
                                                        .text(164, "http://10.0.0.9/hook")
                                                        .text(292, "{}")
                                                        .b;
        // GET still stores a body that is passed; the editors clear it.
        QTest::newRow("19 SendHttpRequest GET with body") << Writer([](section__action_settings& v) {
            QString a1, a2, desc, url = "/x", body = "b";
            v.Set_Action__SendHttpRequest_Settings(1, 0, a1, a2, desc, url, body);
        }) << Rec(19).u8(2, 1).text(164, "/x").text(292, "b").b;
    }

    // Every writer replaces the whole record (the patterned bytes before it all go) and
    // touches nothing outside it.
    void writers()
    {
        QFETCH(Writer, writer);
        QFETCH(QByteArray, expected);
        const QByteArray before = snapshot();
        writer(m_view);
        QCOMPARE(recordBytes().toHex(' '), expected.toHex(' '));
        checkOnlyRecordChanged(before);
    }

    void writeOverAnotherType()
    {
        m_view.Set_Action__TrigRemoteRelay_Settings(5, Ip10_0_0_7, "Old", "Relay", 1);
        m_view.Set_Action__CallAptIdx_Settings(0x0007);
        const QByteArray rec = recordBytes();
        QCOMPARE(uchar(rec[0]), uchar(0x0E));
        QCOMPARE(uchar(rec[1]), uchar(0x00));
        QCOMPARE(uchar(rec[2]), uchar(0x07));
        QCOMPARE(uchar(rec[3]), uchar(0x00));
        QCOMPARE(rec.mid(4), QByteArray(508, '\0'));
    }

    void tz8135Sequence()
    {
        m_view.Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings();
        QCOMPARE(recordBytes(), QByteArray::fromHex("12000001") + QByteArray(508, '\0'));
    }

    void tz8135Ranges_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("complains");
        QTest::newRow("16: 0") << 16 << 0 << false;
        QTest::newRow("16: 15") << 16 << 15 << false;
        QTest::newRow("16: 16") << 16 << 16 << true;
        QTest::newRow("16: 20") << 16 << 20 << true;
        QTest::newRow("16: 255") << 16 << 255 << true;
        QTest::newRow("17: 8") << 17 << 8 << false;
        QTest::newRow("17: 9") << 17 << 9 << true;
    }

    // Out of range: one debug line, and the value is stored all the same.
    void tz8135Ranges()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(bool, complains);
        QStringList lines;
        {
            DebugCapture capture;
            if (type == 16)
                m_view.Set_Action__StartCameraRecall_TZ8135_Settings(uchar(value));
            else
                m_view.Set_Action__TrigRemoteRelay_TZ8135_Settings(uchar(value));
            lines = DebugCapture::lines();
        }
        const QString expectedLine =
            type == 16 ? "error in section__action_settings::Set_Action__StartCameraRecall_TZ8135_Settings"
                       : "error in section__action_settings::Set_Action__TrigRemoteRelay_TZ8135_Settings";
        QCOMPARE(lines, complains ? QStringList{expectedLine} : QStringList{});
        QCOMPARE(m_view.Get_ActionType(), uint16_t(type));
        QCOMPARE(int(uchar(recordBytes()[2])), value);
    }

    void cutTexts_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<int>("fieldOffset");
        QTest::addColumn<int>("fieldSize");
        QTest::addColumn<int>("storedLength");

        // Types 7, 9 and 15 cut at 126; the other texts at their field minus its NUL.
        for (int len : {125, 126, 127, 200}) {
            const QString t = repeated('s', len);
            QTest::addRow("7 IdToCall %d", len) << Writer([t](section__action_settings& v) {
                QString id = t, d;
                v.Set_Action__StartSipCall_Settings(id, d, false);
            }) << 2 << 128 << qMin(len, 126);
            QTest::addRow("7 Description %d", len) << Writer([t](section__action_settings& v) {
                QString id, d = t;
                v.Set_Action__StartSipCall_Settings(id, d, false);
            }) << 130 << 128 << qMin(len, 126);
            QTest::addRow("9 DtmfString %d", len) << Writer([t](section__action_settings& v) {
                QString dtmf = t, d;
                v.Set_Action__SendDtmf_Settings(dtmf, d);
            }) << 2 << 128 << qMin(len, 126);
            QTest::addRow("15 Description %d", len) << Writer([t](section__action_settings& v) {
                QString d = t;
                v.Set_Action__StartSipDirectCall_Settings(Ip1_2_3_4, 5060, d, false);
            }) << 8 << 128 << qMin(len, 126);
        }
        for (int len : {126, 127, 128, 300}) {
            const QString t = repeated('d', len);
            QTest::addRow("3 RemoteDeviceDescription %d", len) << Writer([t](section__action_settings& v) {
                v.Set_Action__TrigRemoteRelay_Settings(1, Ip1_2_3_4, t, "R", 1);
            }) << 12 << 128 << qMin(len, 127);
            QTest::addRow("3 OutputName %d", len) << Writer([t](section__action_settings& v) {
                v.Set_Action__TrigRemoteRelay_Settings(1, Ip1_2_3_4, "D", t, 1);
            }) << 140 << 128 << qMin(len, 127);
            QTest::addRow("5 DoorPanelDescription %d", len) << Writer([t](section__action_settings& v) {
                v.Set_Action__StartCameraRecall_Settings(1, Ip1_2_3_4, t);
            }) << 8 << 128 << qMin(len, 127);
            QTest::addRow("6 IntercomDescription %d", len) << Writer([t](section__action_settings& v) {
                v.Set_Action__StartIntercomCall_Settings(1, Ip1_2_3_4, t);
            }) << 8 << 128 << qMin(len, 127);
            QTest::addRow("12 MessageToSend %d", len) << Writer([t](section__action_settings& v) {
                v.Set_Action__SendMessageToLumaqLogger_Settings(t, true, 1, Ip1_2_3_4, true, 2, Ip1_2_3_4,
                                                                true, 3, Ip1_2_3_4, true, 4, Ip1_2_3_4);
            }) << 4 << 128 << qMin(len, 127);
        }
        QTest::addRow("13 AptId 6") << Writer([](section__action_settings& v) {
            v.Set_Action__CallAptId_Settings("AAAAAA");
        }) << 4 << 508 << 6;
        QTest::addRow("13 AptId 600") << Writer([](section__action_settings& v) {
            v.Set_Action__CallAptId_Settings(repeated('9', 600));
        }) << 4 << 508 << 507;
        for (int len : {30, 31, 32, 64, 80}) {
            const QString t = repeated('a', len);
            QTest::addRow("19 AuthParam1 %d", len) << Writer([t](section__action_settings& v) {
                QString a1 = t, a2, d, u, b;
                v.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, d, u, b);
            }) << 4 << 64 << qMin(len, 31);
            QTest::addRow("19 AuthParam2 %d", len) << Writer([t](section__action_settings& v) {
                QString a1, a2 = t, d, u, b;
                v.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, d, u, b);
            }) << 68 << 64 << qMin(len, 31);
            QTest::addRow("19 Description %d", len) << Writer([t](section__action_settings& v) {
                QString a1, a2, d = t, u, b;
                v.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, d, u, b);
            }) << 132 << 32 << qMin(len, 31);
        }
        for (int len : {126, 127, 128, 200}) {
            const QString t = repeated('u', len);
            QTest::addRow("19 Url %d", len) << Writer([t](section__action_settings& v) {
                QString a1, a2, d, u = t, b;
                v.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, d, u, b);
            }) << 164 << 128 << qMin(len, 127);
        }
        for (int len : {190, 191, 192, 300}) {
            const QString t = repeated('b', len);
            QTest::addRow("19 Body %d", len) << Writer([t](section__action_settings& v) {
                QString a1, a2, d, u, b = t;
                v.Set_Action__SendHttpRequest_Settings(3, 0, a1, a2, d, u, b);
            }) << 292 << 192 << qMin(len, 191);
        }
    }

    // A text fills its field at most up to the byte before the field's end, its NUL follows,
    // and the rest of the field and everything behind it stay as the writer built them.
    void cutTexts()
    {
        QFETCH(Writer, writer);
        QFETCH(int, fieldOffset);
        QFETCH(int, fieldSize);
        QFETCH(int, storedLength);
        const QByteArray before = snapshot();
        writer(m_view);
        checkOnlyRecordChanged(before);
        const QByteArray field = recordBytes().mid(fieldOffset, fieldSize);
        QCOMPARE(field.indexOf('\0'), storedLength);
        QVERIFY(field.left(storedLength).count(field.at(0)) == storedLength);
        QCOMPARE(field.mid(storedLength), QByteArray(fieldSize - storedLength, '\0'));
    }

    // The four writers that cut in place leave the caller holding what was stored.
    void cutInPlace()
    {
        QString id = repeated('i', 200), desc = repeated('d', 127);
        m_view.Set_Action__StartSipCall_Settings(id, desc, false);
        QCOMPARE(id.size(), 126);
        QCOMPARE(desc.size(), 126);
        QCOMPARE(uchar(recordBytes()[128]), uchar(0));

        QString dtmf = repeated('1', 130), dtmfDesc = "short";
        m_view.Set_Action__SendDtmf_Settings(dtmf, dtmfDesc);
        QCOMPARE(dtmf.size(), 126);
        QCOMPARE(dtmfDesc, QString("short"));

        QString direct = repeated('x', 300);
        m_view.Set_Action__StartSipDirectCall_Settings(Ip1_2_3_4, 1, direct, false);
        QCOMPARE(direct.size(), 126);

        QString a1 = repeated('a', 40), a2 = repeated('b', 40), d = repeated('c', 40), u = repeated('u', 200),
                b = repeated('y', 300);
        m_view.Set_Action__SendHttpRequest_Settings(2, 0, a1, a2, d, u, b);
        QCOMPARE(a1.size(), 31);
        QCOMPARE(a2.size(), 31);
        QCOMPARE(d.size(), 31);
        QCOMPARE(u.size(), 127);
        QCOMPARE(b.size(), 191);
        const QByteArray rec = recordBytes();
        QCOMPARE(rec.mid(292, 191), QByteArray(191, 'y'));
        QCOMPARE(uchar(rec[483]), uchar(0));
        QCOMPARE(rec.mid(484), QByteArray(28, '\0'));
    }

    void localEightBitTexts()
    {
        m_view.Set_Action__StartCameraRecall_Settings(1, Ip1_2_3_4, QString::fromUtf8("Entrée €"));
        QCOMPARE(recordBytes().mid(8, 9), QByteArray::fromHex("456e7472e9652080") + QByteArray(1, '\0'));
    }

    void getActionType_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::newRow("19") << QByteArray::fromHex("1300") << 19;
        QTest::newRow("little-endian") << QByteArray::fromHex("0102") << 0x0201;
        QTest::newRow("0") << QByteArray::fromHex("0000") << 0;
    }

    void getActionType()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        m_buffer.replace(RecordOffset, 2, bytes);
        QCOMPARE(int(m_view.Get_ActionType()), type);
    }

    // Every typed accessor is the record itself, read through its type's layout whatever the
    // stored type.
    void typedAccessorsPointAtRecord()
    {
        const void* rec = data() + RecordOffset;
        QCOMPARE(static_cast<void*>(m_view.Get_Action__Disabled_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__TrigLocalRelay_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__TrigRemoteRelay_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__TrigCurrentDoorPanelRelay_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__StartCameraRecall_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__StartIntercomCall_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__StartSipCall_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__EnableDisablePrivacy_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__SendDtmf_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__AcceptIncomingCallCloseConversation_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__RejectIncomingCallCloseConversation_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__SendMessageToLumaqLogger_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__CallAptId_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__CallAptIdx_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__StartSipDirectCall_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__StartCameraRecall_TZ8135_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__TrigRemoteRelay_TZ8135_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings()), rec);
        QCOMPARE(static_cast<void*>(m_view.Get_Action__SendHttpRequest_Settings()), rec);
    }

    // The layouts read what the writers wrote and write the device's byte order.
    void typedAccessorsReadAndWrite()
    {
        m_view.Set_Action__TrigRemoteRelay_Settings(0x1234, Ip10_0_0_7, "Gate panel", "Lock", 2);
        auto* remote = m_view.Get_Action__TrigRemoteRelay_Settings();
        QCOMPARE(uint16_t(remote->RemoteDeviceId), uint16_t(0x1234));
        QCOMPARE(uint32_t(remote->OutputId), 2u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(remote->RemoteDeviceIp), 4),
                 QByteArray::fromHex("0a000007"));
        QCOMPARE(QByteArray(remote->RemoteDeviceDescription), QByteArray("Gate panel"));
        QCOMPARE(QByteArray(remote->OutputName), QByteArray("Lock"));
        QCOMPARE(uint16_t(remote->RemoteDeviceListenPort), uint16_t(1002));
        remote->OutputId = 0x0A0B0C0D;
        QCOMPARE(recordBytes().mid(4, 4), QByteArray::fromHex("0d0c0b0a"));

        m_view.Set_Action__SendMessageToLumaqLogger_Settings("m", false, 0, nullptr, false, 0, nullptr, true,
                                                             50010, Ip8_8_4_4, false, 0, nullptr);
        auto* logger = m_view.Get_Action__SendMessageToLumaqLogger_Settings();
        QCOMPARE(int(logger->LumaqLoggerEnabled[2]), 1);
        QCOMPARE(uint16_t(logger->LumaqLoggerListenPort[2]), uint16_t(50010));
        QCOMPARE(int(logger->LumaqLoggerIpAddress[2][0]), 8);
        QCOMPARE(uint16_t(logger->LumaqLoggerListenPort[0]), uint16_t(0));

        QString desc = "Desk";
        m_view.Set_Action__StartSipDirectCall_Settings(Ip192_168_1_20, 5062, desc, false);
        auto* direct = m_view.Get_Action__StartSipDirectCall_Settings();
        QCOMPARE(uint16_t(direct->PortToCall), uint16_t(5062));
        QCOMPARE(int(direct->ClientToUseId), 1);
        QCOMPARE(int(direct->EnableVideo), 0);
        QCOMPARE(int(direct->IpAddressToCall[3]), 20);
    }

    // A second view over the same buffer sees the first one's write at once.
    void twoViewsShareTheRecord()
    {
        section__action_settings other;
        other.Init(data(), BufferSize, RecordOffset);
        m_view.Set_Action__CallAptIdx_Settings(41);
        QCOMPARE(other.Get_ActionType(), uint16_t(14));
        QCOMPARE(uint16_t(other.Get_Action__CallAptIdx_Settings()->AptIdx), uint16_t(41));
    }

    void unboundView_data()
    {
        QTest::addColumn<bool>("bind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::newRow("never bound") << false << 0 << 0;
        QTest::newRow("buffer shorter than a record") << true << 511 << 0;
        // A file of 160 header bytes and a cut record: 512 bytes are there, not from 160 on.
        QTest::newRow("record running past the buffer") << true << 671 << 160;
        QTest::newRow("offset past the buffer") << true << 600 << 700;
    }

    // No record to work on: neutral results, one debug line, no byte written.
    void unboundView()
    {
        QFETCH(bool, bind);
        QFETCH(int, size);
        QFETCH(int, offset);
        section__action_settings view;
        if (bind)
            view.Init(data(), uint32_t(size), uint32_t(offset));
        const QByteArray before = snapshot();
        QTest::ignoreMessage(QtDebugMsg,
                             "ERROR IN section__action_settings::Get_ActionType: no action record bound");
        QCOMPARE(view.Get_ActionType(), uint16_t(0));
        QTest::ignoreMessage(QtDebugMsg,
                             "ERROR IN section__action_settings::Get_Action__SendHttpRequest_Settings: "
                             "no action record bound");
        QVERIFY(view.Get_Action__SendHttpRequest_Settings() == nullptr);
        QTest::ignoreMessage(
            QtDebugMsg,
            "ERROR IN section__action_settings::Set_Action__Disabled_Settings: no action record bound");
        view.Set_Action__Disabled_Settings();
        QCOMPARE(m_buffer, before);
    }
};

QTEST_GUILESS_MAIN(tst_section__action_settings)
#include "tst_section__action_settings.moc"
