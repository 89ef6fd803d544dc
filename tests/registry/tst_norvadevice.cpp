#include "registry/norvadevice.h"

#include <QtTest>

namespace {

// Hand-built stream pieces in Qt 5's QDataStream encoding, so the record's file format is
// checked byte for byte and not against our own writer.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = char(v >> 24);
    b[1] = char(v >> 16);
    b[2] = char(v >> 8);
    b[3] = char(v);
    return b;
}
QByteArray text(const QString& s)
{
    if (s.isNull())
        return be32(0xFFFFFFFF);
    QByteArray out = be32(quint32(s.size() * 2));
    for (QChar c : s) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xFF);
    }
    return out;
}
QByteArray be16(quint16 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v >> 8);
    b[1] = char(v);
    return b;
}

// The record as the device list file stores it.
QByteArray streamed(const NorvaDevice& d)
{
    QByteArray written;
    QDataStream s(&written, QIODevice::WriteOnly);
    s << d;
    return written;
}

NorvaDevice sampleDevice()
{
    NorvaDevice d;
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    memcpy(d.MacAddress, mac, 6);
    d.MacAddress_Str = QStringLiteral("00:1A:2B:3C:4D:5E");
    const unsigned char ip[4] = {192, 168, 1, 10};
    memcpy(d.IpAddress, ip, 4);
    d.IpAddress_Str = QStringLiteral("192.168.1.10");
    const unsigned char cfg[4] = {172, 20, 0, 12};
    memcpy(d.ConfigurationIpAddress, cfg, 4);
    d.ConfigurationIpAddress_Str = QStringLiteral("172.20.0.12");
    d.DeviceID = 105;
    d.TypeOfDevice = 0xBB;
    d.ModelID = 16;
    d.Description = QStringLiteral("Main entrance");
    const unsigned char fw[3] = {0, 8, 2};
    memcpy(d.FirmwareVersion, fw, 3);
    d.FirmwareVersion_Str = QStringLiteral("2.8.0");
    d.Submodel = 3;
    d.NumOfRelayNames = 2;
    d.Relay1_Name = QStringLiteral("Door");
    d.Relay2_Name = QStringLiteral("Gate");
    d.EepromMap = QByteArray("\x01\x02\xFF", 3);
    d.OfflineMode_UpdateEepromFlag = true;
    d.FileManager.AddFile(QStringLiteral("users_table"), QByteArray(303, '\x07'));
    return d;
}

} // namespace

class tst_norvadevice : public QObject
{
    Q_OBJECT
private slots:
    void newRecordIsEmpty();
    void streamLayout();
    void uninitialisedIdStreamsAsFFFF();
    void roundTrip();
    void readKeepsFieldsTheStreamDoesNotCarry();
    void emptyImageReadsBackEmpty();
    void shortStreamLeavesRecordUnchanged();
    void copyOwnsItsFiles();
    void metaTypes();
    void firmwareText();
};

void tst_norvadevice::newRecordIsEmpty()
{
    NorvaDevice d;
    QCOMPARE(int(d.DeviceID), 0);
    QCOMPARE(int(d.ModelID), 0);
    QCOMPARE(int(d.TypeOfDevice), 0);
    QVERIFY(d.MacAddress_Str.isEmpty());
    QVERIFY(d.Description.isEmpty());
    QVERIFY(d.EepromMap.isEmpty());
    QVERIFY(!d.OfflineMode_UpdateEepromFlag);
    QCOMPARE(int(d.FileManager.Get_NumOfFiles()), 0);
    for (unsigned char b : d.MacAddress)
        QCOMPARE(int(b), 0);
}

void tst_norvadevice::streamLayout()
{
    const NorvaDevice d = sampleDevice();
    const QByteArray written = streamed(d);
    QByteArray expected;
    expected += text(QStringLiteral("172.20.0.12"));
    expected += text(QStringLiteral("Main entrance"));
    expected += text(QStringLiteral("2.8.0"));
    expected += be16(105);
    expected += text(QStringLiteral("192.168.1.10"));
    expected += text(QStringLiteral("00:1A:2B:3C:4D:5E"));
    expected += be16(16);
    expected += char(3);
    expected += char(0xBB);
    expected += char(2);
    expected += char(1);
    expected += be32(3) + QByteArray("\x01\x02\xFF", 3);
    QCOMPARE(written.toHex(' '), expected.toHex(' '));
}

void tst_norvadevice::uninitialisedIdStreamsAsFFFF()
{
    NorvaDevice d;
    d.DeviceID = 65535;
    d.ModelID = 0xFFEE;
    const QByteArray written = streamed(d);
    // Three null texts (4 bytes each) come first.
    QCOMPARE(written.mid(12, 2), QByteArray("\xFF\xFF", 2));
    NorvaDevice back;
    QDataStream in(written);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(back.DeviceID), 65535);
    QCOMPARE(int(back.ModelID), 0xFFEE);
}

void tst_norvadevice::roundTrip()
{
    const NorvaDevice d = sampleDevice();
    const QByteArray written = streamed(d);
    NorvaDevice back;
    QDataStream in(written);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.ConfigurationIpAddress_Str, d.ConfigurationIpAddress_Str);
    QCOMPARE(back.Description, d.Description);
    QCOMPARE(back.FirmwareVersion_Str, d.FirmwareVersion_Str);
    QCOMPARE(back.DeviceID, d.DeviceID);
    QCOMPARE(back.IpAddress_Str, d.IpAddress_Str);
    QCOMPARE(back.MacAddress_Str, d.MacAddress_Str);
    QCOMPARE(back.ModelID, d.ModelID);
    QCOMPARE(back.Submodel, d.Submodel);
    QCOMPARE(back.TypeOfDevice, d.TypeOfDevice);
    QCOMPARE(back.NumOfRelayNames, d.NumOfRelayNames);
    QCOMPARE(back.OfflineMode_UpdateEepromFlag, true);
    QCOMPARE(back.EepromMap, d.EepromMap);
    QVERIFY(in.atEnd());
}

void tst_norvadevice::readKeepsFieldsTheStreamDoesNotCarry()
{
    const NorvaDevice source = sampleDevice();
    QByteArray written;
    {
        QDataStream s(&written, QIODevice::WriteOnly);
        NorvaDevice other;
        other.DeviceID = 7;
        s << other;
    }
    NorvaDevice target = source;
    QDataStream in(written);
    in >> target;
    QCOMPARE(int(target.DeviceID), 7);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(target.MacAddress), 6),
             QByteArray(reinterpret_cast<const char*>(source.MacAddress), 6));
    QCOMPARE(int(target.IpAddress[0]), 192);
    QCOMPARE(int(target.ConfigurationIpAddress[1]), 20);
    QCOMPARE(int(target.FirmwareVersion[2]), 2);
    QCOMPARE(target.Relay1_Name, QStringLiteral("Door"));
    QCOMPARE(target.Relay2_Name, QStringLiteral("Gate"));
    QVERIFY(target.FileManager.Is_FilePresent(QStringLiteral("users_table")));
}

void tst_norvadevice::emptyImageReadsBackEmpty()
{
    NorvaDevice d = sampleDevice();
    d.EepromMap = QByteArray();
    const QByteArray written = streamed(d);
    NorvaDevice back = sampleDevice();
    QDataStream in(written);
    in >> back;
    QVERIFY(back.EepromMap.isEmpty());
}

void tst_norvadevice::shortStreamLeavesRecordUnchanged()
{
    QByteArray written;
    {
        QDataStream s(&written, QIODevice::WriteOnly);
        NorvaDevice other;
        other.DeviceID = 7;
        other.Description = QStringLiteral("other");
        s << other;
    }
    written.chop(2);
    NorvaDevice target = sampleDevice();
    QDataStream in(written);
    in >> target;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(int(target.DeviceID), 105);
    QCOMPARE(target.Description, QStringLiteral("Main entrance"));
}

void tst_norvadevice::copyOwnsItsFiles()
{
    NorvaDevice first = sampleDevice();
    {
        NorvaDevice copy(first);
        NorvaDevice assigned;
        assigned = first;
        unsigned char* p = nullptr;
        uint32_t len = 0;
        copy.FileManager.Get_File(QStringLiteral("users_table"), true, false, &p, nullptr, &len);
        p[0] = 0x55;
        QVERIFY(copy.FileManager.Is_AtLeastOneFile_Modified());
        QVERIFY(!assigned.FileManager.Is_AtLeastOneFile_Modified());
    }
    QByteArray local;
    QCOMPARE(int(first.FileManager.Get_File(QStringLiteral("users_table"), true, false, &local, nullptr)), 0);
    QCOMPARE(local, QByteArray(303, '\x07'));
    QVERIFY(!first.FileManager.Is_AtLeastOneFile_Modified());
}

void tst_norvadevice::metaTypes()
{
    registerNorvaDeviceMetaTypes();
    registerNorvaDeviceMetaTypes();
    QVERIFY(QMetaType::type("NorvaDevice") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<struct NorvaDevice>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<struct NorvaDevice> *") != QMetaType::UnknownType);

    const NorvaDevice d = sampleDevice();
    const QVariant v = QVariant::fromValue(d);
    const NorvaDevice back = v.value<NorvaDevice>();
    QCOMPARE(back.Description, d.Description);
    QVERIFY(back.FileManager.Is_FilePresent(QStringLiteral("users_table")));
    // A variant that holds no record gives a default record.
    QCOMPARE(int(QVariant(42).value<NorvaDevice>().DeviceID), 0);

    // Saved through the meta type's stream operators (as a QVariant in a QDataStream).
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s << v;
    }
    QVariant loaded;
    QDataStream in(bytes);
    in >> loaded;
    QCOMPARE(loaded.value<NorvaDevice>().MacAddress_Str, d.MacAddress_Str);
}

void tst_norvadevice::firmwareText()
{
    const unsigned char fw[3] = {3, 10, 2};
    QCOMPARE(NorvaDevice::firmwareText(fw), QStringLiteral("2.10.3"));
}

QTEST_GUILESS_MAIN(tst_norvadevice)
#include "tst_norvadevice.moc"
