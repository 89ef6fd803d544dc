/*
 * Exercises a list of device records keyed by MAC text: adding and replacing, reading and changing
 * single fields by MAC, ID or address, finding duplicates, sorting, and proposing a free ID or IP
 * address. makeDevice() builds the records and macText() the matching keys, both from the same
 * last MAC byte. init() gives every run of a case a fresh program directory, and cases that need a
 * special setting write it after building the list, whose construction stores defaults. Lookups
 * that miss are expected to give fixed fallback values and to add nothing to the list. Expected
 * debug lines must be registered before the call that prints them.
 */
#include "common/testenv.h"
#include "devicemodel/eeprom__base.h"
#include "registry/appsettings.h"
#include "registry/genlib.h"
#include "registry/norvadevices.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Without an ip argument the last MAC byte is also the last IP byte: macLast 3 gives
// 00:1A:2B:3C:4D:03 and 192.168.1.3. The text forms of MAC and IP are not filled in here, as
// AddOrReplaceDevice() builds them from the bytes.
NorvaDevice makeDevice(int macLast, unsigned short id, unsigned char type, unsigned short model,
                       const QString& description, QByteArray ip = QByteArray())
{
    NorvaDevice d;
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, static_cast<unsigned char>(macLast)};
    memcpy(d.MacAddress, mac, 6);
    d.DeviceID = id;
    d.TypeOfDevice = type;
    d.ModelID = model;
    d.Description = description;
    if (ip.isEmpty()) {
        // These three bytes are 192, 168 and 1; the length is passed explicitly and the fourth
        // byte follows.
        ip = QByteArray("\xC0\xA8\x01", 3);
        ip += char(macLast);
    }
    // Four bytes are read, so an ip passed in must hold at least four; ipBytes() gives exactly
    // that.
    memcpy(d.IpAddress, ip.constData(), 4);
    memcpy(d.ConfigurationIpAddress, ip.constData(), 4);
    // Built from the bytes copied just above, so it has to come after them.
    d.ConfigurationIpAddress_Str = GENLIB__IpAddressToString(d.ConfigurationIpAddress);
    return d;
}

// The list's keys are upper case with two digits per byte, so 10 has to become "0A"; a lower-case
// key would miss the record.
QString macText(int macLast)
{
    return QStringLiteral("00:1A:2B:3C:4D:%1").arg(macLast, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray ipBytes(int a, int b, int c, int d)
{
    const char bytes[4] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

// A settings image of the model's size with ID, IP and description in its header.
QByteArray image(unsigned short model, unsigned short id, const QByteArray& ip, const QString& description)
{
    // The image must have the full size for the model, since the setters below write at fixed
    // places inside it.
    QByteArray img(int(GENLIB__GetEepromSizeFromModelID(model)), '\0');
    // The view writes straight into img's buffer, so img must not be resized or reassigned while
    // the view is in use.
    eeprom__base view(reinterpret_cast<unsigned char*>(img.data()), uint32_t(img.size()));
    view.Set_BaseSettings__Id(id);
    view.Set_BaseSettings__IpAddress(reinterpret_cast<const unsigned char*>(ip.constData()));
    // The text is filled up with zeros to 32 bytes, so "img2" gets 28 of them. Descriptions passed
    // in must not be longer than 32 characters.
    QByteArray desc = description.toLatin1();
    desc.append(QByteArray(32 - desc.size(), '\0'));
    view.Set_BaseSettings__Description(reinterpret_cast<const unsigned char*>(desc.constData()));
    return img;
}

// Versions are stored with the last number first: these bytes mean 2.8.0, just as {5, 2, 1} reads
// "1.2.5" in accessorsByMac().
const unsigned char kFw28[3] = {0, 8, 2};

} // namespace

// init() runs before every test slot, and for data-driven slots before every row, so the rows do
// not see each other's settings either.
class tst_norvadevices : public QObject
{
    Q_OBJECT
private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void init();
    void constructionWritesDefaults();
    void addOrReplace();
    void clearResetsCounter();
    void conversions();
    void getDeviceInfoMissLeavesListAlone();
    void accessorsByMac();
    void accessorsByMacMiss();
    void modelNames_data();
    void modelNames();
    void accessorsById();
    void accessorsByIdMiss();
    void zeroMacDeviceIsNotHitByMissingId();
    void eepromMapCopies();
    void eepromMapUnknownModelRefused();
    void eepromMapShortStoredImage();
    void otherKeys();
    void firstInitializedDevice();
    void questions();
    void duplicateChecks();
    void firmwareChecks();
    void notUsedByAnotherDevice();
    void notUsedByAnotherDeviceFromImage();
    void sortById();
    void sortedByTypeAndId();
    void firstFreeIp_data();
    void firstFreeIp();
    void firstFreeIpIgnoresConfigurationIp();
    void firstFreeId_data();
    void firstFreeId();
    void concurrentUse();

private:
    // Holds the directory of the current case. Resetting it destroys the previous QTemporaryDir,
    // which removes its files from disk.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Files written to the program directory by one case cannot reach the next, because the variable
// points to a new directory each time. It has to be set before the case builds its first list or
// settings object.
void tst_norvadevices::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

void tst_norvadevices::constructionWritesDefaults()
{
    NorvaDevices list;
    // The value is read through a separate AppSettings object, so the constructor must have stored
    // it and not merely kept it in the list.
    QCOMPARE(AppSettings().GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES")),
             QStringLiteral("100"));
    QVERIFY(list.GetDeviceList()->isEmpty());
    QCOMPARE(list.GetDeviceCounter(), 0u);
    // One record of the site's global times lives with the list.
    DevicesGlobalParams* params = list.GetDevicesGlobalParams();
    params->Set_CallingMaxTime(120);
    params->Set_RingingMaxTime(45);
    // The record is fetched again instead of reusing params, to show that both calls reach the
    // same one.
    QCOMPARE(int(list.GetDevicesGlobalParams()->Get_CallingMaxTime()), 120);
    QCOMPARE(int(list.GetDevicesGlobalParams()->Get_RingingMaxTime()), 45);
    // Clearing the devices must not reset the global times, which do not belong to any single
    // device.
    list.ClearDeviceList();
    QCOMPARE(int(list.GetDevicesGlobalParams()->Get_RingingMaxTime()), 45);
}

// Adding a device rebuilds the MAC and IP texts from the bytes and drops what the list keeps
// itself: the image, the update flag, the submodel and the files. ID, description and relay names
// are taken from the record passed in.
void tst_norvadevices::addOrReplace()
{
    NorvaDevices list;
    NorvaDevice d = makeDevice(0x5E, 7, 0xBB, 16, QStringLiteral("Gate"));
    // The wrong texts must not survive: if they were used as given, the record would be filed
    // under the key "stale" and not be found by its MAC.
    d.MacAddress_Str = QStringLiteral("stale");
    d.IpAddress_Str = QStringLiteral("stale");
    d.EepromMap = QByteArray(100, 'x');
    d.OfflineMode_UpdateEepromFlag = true;
    d.Submodel = 4;
    d.NumOfRelayNames = 2;
    d.Relay1_Name = QStringLiteral("R1");
    d.FileManager.AddFile(QStringLiteral("users_table"), QByteArray(10, 'u'));
    list.AddOrReplaceDevice(d);
    QCOMPARE(list.GetDeviceList()->size(), 1);
    QCOMPARE(list.GetDeviceCounter(), 1u);
    NorvaDevice stored = list.GetDeviceInfo(QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(stored.MacAddress_Str, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(stored.IpAddress_Str, QStringLiteral("192.168.1.94"));
    QVERIFY(stored.EepromMap.isEmpty());
    QVERIFY(!stored.OfflineMode_UpdateEepromFlag);
    // The 4 set above is not taken over; SetDeviceParameter_DeviceSubmodel() is the way to set it
    // on a stored record.
    QCOMPARE(int(stored.Submodel), 0);
    QCOMPARE(int(stored.FileManager.Get_NumOfFiles()), 0);
    QCOMPARE(int(stored.DeviceID), 7);
    QCOMPARE(stored.Relay1_Name, QStringLiteral("R1"));
    QCOMPARE(int(stored.NumOfRelayNames), 2);

    // The same MAC again: replaced, image and files gone, counter still counts the answer.
    list.SetDeviceParameter_DeviceEepromMap(stored.MacAddress_Str, QByteArray(0x8000, 'i'));
    // The returned pointer leads into the stored record, so this file really belongs to it before
    // it is replaced.
    list.GetDeviceParameter_OfflineMode_FileManager(stored.MacAddress_Str)
        ->AddFile(QStringLiteral("a"), QByteArray("1"));
    NorvaDevice again = makeDevice(0x5E, 8, 0xBB, 16, QStringLiteral("Gate 2"));
    list.AddOrReplaceDevice(again);
    QCOMPARE(list.GetDeviceList()->size(), 1);
    // The counter goes up with every AddOrReplaceDevice() call and not with the list size: two
    // calls for one MAC give 2, while the list holds 1.
    QCOMPARE(list.GetDeviceCounter(), 2u);
    stored = list.GetDeviceInfo(QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(int(stored.DeviceID), 8);
    QCOMPARE(stored.Description, QStringLiteral("Gate 2"));
    QVERIFY(stored.EepromMap.isEmpty());
    QCOMPARE(int(stored.FileManager.Get_NumOfFiles()), 0);
}

// Because replacements count too, the counter cannot be worked out from the list; clearing has to
// reset it as well as remove the records.
void tst_norvadevices::clearResetsCounter()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 1, 0xAA, 17, "a"));
    list.AddOrReplaceDevice(makeDevice(2, 2, 0xAA, 17, "b"));
    QCOMPARE(list.GetDeviceCounter(), 2u);
    list.ClearDeviceList();
    QCOMPARE(list.GetDeviceCounter(), 0u);
    QVERIFY(list.GetDeviceList()->isEmpty());
}

// MAC bytes become two upper-case digits each, so 0x0a gives "0A". IP bytes are plain decimal
// numbers without padding.
void tst_norvadevices::conversions()
{
    const unsigned char mac[6] = {0x00, 0x0a, 0xff, 0x10, 0x01, 0xab};
    QCOMPARE(NorvaDevices::ConvertMacAddressToString(mac), QStringLiteral("00:0A:FF:10:01:AB"));
    const unsigned char ip[4] = {10, 0, 200, 7};
    QCOMPARE(NorvaDevices::ConvertIpAddressToString(ip), QStringLiteral("10.0.200.7"));
}

// A miss returns a default record. The size check matters because operator[] on a Qt map inserts
// an entry for an unknown key, and a mere read must not do that.
void tst_norvadevices::getDeviceInfoMissLeavesListAlone()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 1, 0xAA, 17, "a"));
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceInfo");
    const NorvaDevice none = list.GetDeviceInfo(QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(int(none.DeviceID), 0);
    QVERIFY(none.MacAddress_Str.isEmpty());
    QCOMPARE(list.GetDeviceList()->size(), 1);
}

void tst_norvadevices::accessorsByMac()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(3, 30, 0xCC, 20, QStringLiteral("IO")));
    const QString mac = macText(3);
    list.SetDeviceParameter_DeviceID(mac, 31);
    QCOMPARE(int(list.GetDeviceParameter_DeviceID(mac)), 31);
    const unsigned char macBytes[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x03};
    // The form taking six MAC bytes must find the same record as the form taking the text.
    list.SetDeviceParameter_DeviceID(macBytes, 32);
    QCOMPARE(int(list.GetDeviceParameter_DeviceID(mac)), 32);
    const unsigned char fw[3] = {5, 2, 1};
    list.SetDeviceParameter_DeviceFirmwareVersion(mac, fw);
    // The bytes are shown last to first: 5, 2, 1 reads as 1.2.5. Setting the bytes must also
    // refresh this text.
    QCOMPARE(list.GetDeviceInfo(mac).FirmwareVersion_Str, QStringLiteral("1.2.5"));
    unsigned char out[3] = {};
    list.GetDeviceParameter_DeviceFirmwareVersion(mac, out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 3), QByteArray("\x05\x02\x01", 3));
    list.SetDeviceParameter_OfflineMode_UpdateEepromFlag(mac, true);
    QVERIFY(list.GetDeviceParameter_OfflineMode_UpdateEepromFlag(mac));
    // The cast picks the form that takes an ID. It finds the record under 32, the ID that was set
    // a few lines above.
    QVERIFY(list.GetDeviceParameter_OfflineMode_UpdateEepromFlag(static_cast<unsigned short>(32)));
    list.SetDeviceParameter_DeviceSubmodel(mac, 9);
    QCOMPARE(int(list.GetDeviceParameter_Submodel(mac)), 9);
    QCOMPARE(int(list.GetDeviceParameter_TypeOfDevice(mac)), 0xCC);
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(mac), QStringLiteral("IO"));
    list.SetDeviceParameter_DeviceModel(mac, 23);
    QCOMPARE(int(list.GetDeviceParameter_ModelID(mac)), 23);
    NorvaDevice_FileManager* fm = list.GetDeviceParameter_OfflineMode_FileManager(mac);
    QVERIFY(fm);
    fm->AddFile(QStringLiteral("x"), QByteArray("1"));
    // GetDeviceInfo() is asked afterwards to prove that the file went into the stored record and
    // not into a copy.
    QVERIFY(list.GetDeviceInfo(mac).FileManager.Is_FilePresent(QStringLiteral("x")));
}

// For an unknown MAC the accessors fall back to 0, a fixed text, a null pointer or an untouched
// buffer. Most checks match only the start of the debug line, so they do not pin down which method
// name it carries.
void tst_norvadevices::accessorsByMacMiss()
{
    NorvaDevices list;
    const QString miss = QStringLiteral("AA:AA:AA:AA:AA:AA");
    // One registration covers one printed line, so it is repeated before each call that is
    // expected to print.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    list.SetDeviceParameter_DeviceID(miss, 5);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(int(list.GetDeviceParameter_TypeOfDevice(miss)), 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(list.GetDeviceParameter_ModelName(miss), QStringLiteral("NO_M_NAME"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(int(list.GetDeviceParameter_ModelID(miss)), 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(int(list.GetDeviceParameter_Submodel(miss)), 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(miss), QStringLiteral("ERROR getDEVDESCR"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QCOMPARE(int(list.GetDeviceParameter_DeviceID(miss)), 0);
    QTest::ignoreMessage(QtDebugMsg,
                         "ERROR in method NorvaDevices::GetDeviceParameter_DeviceEepromMap. Key not found");
    unsigned char buf[4] = {1, 2, 3, 4};
    // The result is the number of bytes copied; 0 goes with a buffer that still holds its old
    // content.
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(miss, buf), 0u);
    QCOMPARE(int(buf[0]), 1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    QVERIFY(list.GetDeviceParameter_OfflineMode_FileManager(miss) == nullptr);
    unsigned char fw[3] = {7, 7, 7};
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR in method NorvaDevices::"));
    list.GetDeviceParameter_DeviceFirmwareVersion(miss, fw);
    // The version getter does not write on a miss, so a caller has to fill its buffer beforehand
    // to recognise one.
    QCOMPARE(int(fw[0]), 7);
    QTest::ignoreMessage(
        QtDebugMsg,
        "ERROR in method NorvaDevices::SetDeviceParameter_OfflineMode_UpdateEepromFlag. Key not found");
    list.SetDeviceParameter_OfflineMode_UpdateEepromFlag(miss, true);
    // No debug line is expected from this call, only the fallback address.
    QCOMPARE(list.GetDeviceConfigurationIpAddress_StringFromMac(miss), QStringLiteral("0.0.0.0"));
    // After all these misses the list must still be empty: neither setters nor getters may create
    // a record.
    QVERIFY(list.GetDeviceList()->isEmpty());
}

void tst_norvadevices::modelNames_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("16") << 16 << "8107";
    QTest::newRow("18") << 18 << "8102V";
    QTest::newRow("26") << 26 << "8106V";
    QTest::newRow("28") << 28 << "8101";
    // Model numbers without a name, here 0 and 29, give the same fallback text as an unknown MAC.
    QTest::newRow("0") << 0 << "NO_M_NAME";
    QTest::newRow("29") << 29 << "NO_M_NAME";
}

void tst_norvadevices::modelNames()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 1, 0xBB, static_cast<unsigned short>(model), "a"));
    QCOMPARE(list.GetDeviceParameter_ModelName(macText(1)), name);
}

// The same fields are reached through the device ID. The record keeps its MAC key, and the running
// address and the configuration address are changed separately.
void tst_norvadevices::accessorsById()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xAA, 17, QStringLiteral("Int")));
    list.SetDeviceDescription(10, QStringLiteral("Intercom 10"));
    // The cast selects the form that takes an ID; the other one takes the MAC text.
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(static_cast<unsigned short>(10)),
             QStringLiteral("Intercom 10"));
    const unsigned char ip[4] = {10, 1, 2, 3};
    list.SetDeviceIpAddress(10, ip);
    QCOMPARE(list.GetDeviceIpAddress_String(10), QStringLiteral("10.1.2.3"));
    // The configuration address stays where it was.
    QCOMPARE(list.GetDeviceConfigurationIpAddress_String(10), QStringLiteral("192.168.1.1"));
    unsigned char out[4] = {};
    list.GetDeviceIpAddress(10, out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), ipBytes(10, 1, 2, 3));
    list.GetDeviceConfigurationIpAddress(10, out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), ipBytes(192, 168, 1, 1));
    QCOMPARE(int(list.GetDeviceType(10)), 0xAA);
    QCOMPARE(int(list.GetDeviceParameterModelID(10)), 17);
    QCOMPARE(list.GetDeviceMAC_StringFromDeviceID(10), macText(1));
    QVERIFY(list.GetDeviceParameter_OfflineMode_FileManager(static_cast<unsigned short>(10)) != nullptr);
}

// For an unknown ID the accessors return zeros, an empty text or null, each with its debug line,
// and the setter changes nothing.
void tst_norvadevices::accessorsByIdMiss()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xAA, 17, QStringLiteral("Int")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN NorvaDevices::"));
    QCOMPARE(list.GetDeviceIpAddress_String(99), QStringLiteral("0.0.0.0"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN NorvaDevices::"));
    QCOMPARE(list.GetDeviceConfigurationIpAddress_String(99), QStringLiteral("0.0.0.0"));
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceType (Device ID not Found)");
    QCOMPARE(int(list.GetDeviceType(99)), 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN NorvaDevices::"));
    QCOMPARE(int(list.GetDeviceParameterModelID(99)), 0);
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceMAC_StringFromDeviceID");
    QCOMPARE(list.GetDeviceMAC_StringFromDeviceID(99), QStringLiteral("00:00:00:00:00:00"));
    unsigned char ip[4] = {9, 9, 9, 9};
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceIpAddress");
    list.GetDeviceIpAddress(99, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), ipBytes(0, 0, 0, 0));
    memset(ip, 9, 4);
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceConfigurationIpAddress");
    list.GetDeviceConfigurationIpAddress(99, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), ipBytes(0, 0, 0, 0));
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceParameter_DeviceDescription_Str   AA");
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(static_cast<unsigned short>(99)), QString());
    // Two lines come from one call: the ID is first turned into a MAC, which fails, and then the
    // file manager is looked up by MAC, which fails too.
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceMAC_StringFromDeviceID");
    QTest::ignoreMessage(
        QtDebugMsg,
        "ERROR in method NorvaDevices::GetDeviceParameter_OfflineMode_FileManager. Key not found");
    QVERIFY(list.GetDeviceParameter_OfflineMode_FileManager(static_cast<unsigned short>(99)) == nullptr);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN NorvaDevices::"));
    list.SetDeviceDescription(99, QStringLiteral("x"));
    // The only record in the list keeps its description, so the setter did not fall back to some
    // other device.
    QCOMPARE(list.GetDeviceInfo(macText(1)).Description, QStringLiteral("Int"));
}

// The fallback MAC for an unknown ID is all zeros, and a record with an all-zero MAC has that very
// text as its key. Looking up a missing ID must still give null, not this device's file manager.
void tst_norvadevices::zeroMacDeviceIsNotHitByMissingId()
{
    NorvaDevices list;
    // The MAC is left as a default record has it, which gives the key 00:00:00:00:00:00.
    NorvaDevice zero;
    zero.DeviceID = 4;
    zero.ModelID = 17;
    list.AddOrReplaceDevice(zero);
    QCOMPARE(list.GetDeviceMAC_StringFromDeviceID(4), QStringLiteral("00:00:00:00:00:00"));
    QTest::ignoreMessage(QtDebugMsg, "ERROR IN NorvaDevices::GetDeviceMAC_StringFromDeviceID");
    QTest::ignoreMessage(
        QtDebugMsg,
        "ERROR in method NorvaDevices::GetDeviceParameter_OfflineMode_FileManager. Key not found");
    // ID 77 does not exist. A lookup that trusted the fallback MAC would hand out the files of
    // device 4.
    QVERIFY(list.GetDeviceParameter_OfflineMode_FileManager(static_cast<unsigned short>(77)) == nullptr);
}

void tst_norvadevices::eepromMapCopies()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xCC, 20, "IO"));
    const QString mac = macText(1);
    // The pointer form of the setter gets no length, so its source must hold at least the model's
    // image size; this one is far larger.
    QByteArray big(0x20000, '\x42');
    // Byte 0x2000 is the first one past the 8192-byte image. Its different value makes one byte
    // too many visible.
    big[0x2000] = '\x43';
    // Only the model's image size (8192 for the 8127) is taken.
    list.SetDeviceParameter_DeviceEepromMap(mac, reinterpret_cast<const unsigned char*>(big.constData()));
    QCOMPARE(list.GetDeviceInfo(mac).EepromMap.size(), 0x2000);
    // The QByteArray form knows its length but must cut the data to the same size.
    list.SetDeviceParameter_DeviceEepromMap(mac, big);
    QCOMPARE(list.GetDeviceInfo(mac).EepromMap.size(), 0x2000);

    QByteArray out(0x20000, '\0');
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(mac, reinterpret_cast<unsigned char*>(out.data())),
             0x2000u);
    QCOMPARE(out.left(0x2000), QByteArray(0x2000, '\x42'));
    // The copy must stop at the image size, although the output buffer is larger.
    QCOMPARE(out.at(0x2000), '\0');
    out.fill('\0');
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(static_cast<unsigned short>(10),
                                                     reinterpret_cast<unsigned char*>(out.data())),
             0x2000u);
    // 0x1FFF is the last byte of the image, so the copy by ID is complete too.
    QCOMPARE(out.at(0x1FFF), '\x42');
}

// Without a known model there is no image size and so no safe number of bytes to copy: both
// setters and the getter refuse.
void tst_norvadevices::eepromMapUnknownModelRefused()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xBB, 99, "?"));
    const QString mac = macText(1);
    const QByteArray data(64, 'x');
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("UNKNOWN MODEL ID"));
    list.SetDeviceParameter_DeviceEepromMap(mac, reinterpret_cast<const unsigned char*>(data.constData()));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("UNKNOWN MODEL ID"));
    list.SetDeviceParameter_DeviceEepromMap(mac, data);
    QVERIFY(list.GetDeviceInfo(mac).EepromMap.isEmpty());
    // A stored image of an unknown model is never copied out.
    (*list.GetDeviceList())[mac].EepromMap = data;
    // The image was put into the record directly, past the setters, so here it is the getter's own
    // check of the model that has to refuse.
    unsigned char out[64] = {};
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("UNKNOWN MODEL ID"));
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(mac, out), 0u);
    QCOMPARE(int(out[0]), 0);
}

// The getter copies the smaller of the stored length and the model's size and returns that number.
// Callers must go by the result, because bytes beyond it are left over from before.
void tst_norvadevices::eepromMapShortStoredImage()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xAA, 17, "Int"));
    const QString mac = macText(1);
    // Before the first read the image is empty: nothing is copied, the buffer keeps its bytes.
    QByteArray out(0x8000, '\x11');
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(mac, reinterpret_cast<unsigned char*>(out.data())), 0u);
    QCOMPARE(out, QByteArray(0x8000, '\x11'));
    // A short image is copied as far as it goes.
    list.SetDeviceParameter_DeviceEepromMap(mac, QByteArray(100, '\x22'));
    QCOMPARE(list.GetDeviceParameter_DeviceEepromMap(mac, reinterpret_cast<unsigned char*>(out.data())),
             100u);
    QCOMPARE(out.left(100), QByteArray(100, '\x22'));
    // Byte 100 is the first one after the copied part and keeps the old fill.
    QCOMPARE(out.at(100), '\x11');
}

// Here records are found by raw MAC bytes or by configuration address instead of ID or MAC text,
// and the second device must change while the first stays as it is.
void tst_norvadevices::otherKeys()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 10, 0xAA, 17, "a"));
    list.AddOrReplaceDevice(makeDevice(2, 11, 0xAA, 17, "b"));
    const unsigned char mac2[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x02};
    const unsigned char service[4] = {172, 20, 0, 12};
    list.SetDeviceConfigurationIpAddress(mac2, service);
    QCOMPARE(list.GetDeviceConfigurationIpAddress_StringFromMac(macText(2)), QStringLiteral("172.20.0.12"));
    QCOMPARE(list.GetDeviceConfigurationIpAddress_String(11), QStringLiteral("172.20.0.12"));

    const unsigned char own[4] = {192, 168, 1, 50};
    list.SetDeviceIpAddress_FromConfigurationIpAddress(service, own);
    QCOMPARE(list.GetDeviceIpAddress_String(11), QStringLiteral("192.168.1.50"));
    // The other device keeps its address, so only the match was changed.
    QCOMPARE(list.GetDeviceIpAddress_String(10), QStringLiteral("192.168.1.1"));
    list.SetDeviceDescription_FromConfigurationIpAddress(service, QStringLiteral("Flat 2"));
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(macText(2)), QStringLiteral("Flat 2"));

    // No match: nothing changes.
    const unsigned char nowhere[4] = {1, 2, 3, 4};
    list.SetDeviceDescription_FromConfigurationIpAddress(nowhere, QStringLiteral("x"));
    list.SetDeviceIpAddress_FromConfigurationIpAddress(nowhere, nowhere);
    const unsigned char unknownMac[6] = {1, 2, 3, 4, 5, 6};
    // An unknown MAC must not create a record with this address.
    list.SetDeviceConfigurationIpAddress(unknownMac, nowhere);
    QCOMPARE(list.GetDeviceParameter_DeviceDescription_Str(macText(1)), QStringLiteral("a"));
    QCOMPARE(list.GetDeviceConfigurationIpAddress_String(10), QStringLiteral("192.168.1.1"));
}

// ID 65535 marks a device that has not been initialised yet, so the search skips it. When nothing
// is found the result is false and the ID passed in stays unchanged.
void tst_norvadevices::firstInitializedDevice()
{
    NorvaDevices list;
    unsigned short id = 1;
    unsigned char ip[4] = {9, 9, 9, 9};
    QVERIFY(!list.GetFirstInitializedDevice(&id, ip));
    QCOMPARE(int(id), 1);
    list.AddOrReplaceDevice(makeDevice(1, 65535, 0xAA, 17, "new"));
    // One device is in the list now, but it has ID 65535, so the answer is still no.
    QVERIFY(!list.GetFirstInitializedDevice(&id, ip));
    list.AddOrReplaceDevice(makeDevice(2, 12, 0xAA, 17, "old"));
    QVERIFY(list.GetFirstInitializedDevice(&id, ip));
    // The second device is the first one with a real ID, and both its ID and its IP address are
    // handed out.
    QCOMPARE(int(id), 12);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), ipBytes(192, 168, 1, 2));
}

void tst_norvadevices::questions()
{
    NorvaDevices list;
    // On an empty list "all devices are" is true and "at least one is" is false, so a caller that
    // needs a device to be present has to check for that separately.
    QVERIFY(list.CheckIfAllDevicesAreIpInterfaces());
    QVERIFY(!list.CheckIfAtLeastOneDeviceIsNotInitialized());
    // Type 0xEE counts as an IP interface; the 0xAA device added next turns the answer around.
    list.AddOrReplaceDevice(makeDevice(1, 1, 0xEE, 23, "a"));
    QVERIFY(list.CheckIfAllDevicesAreIpInterfaces());
    list.AddOrReplaceDevice(makeDevice(2, 65535, 0xAA, 17, "b"));
    QVERIFY(!list.CheckIfAllDevicesAreIpInterfaces());
    QVERIFY(list.CheckIfAtLeastOneDeviceIsNotInitialized());
}

// Two families of questions are compared: the CheckIf... ones search the list for any duplicate,
// while the ...UsedMoreThanOnce ones count a given value.
void tst_norvadevices::duplicateChecks()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 65535, 0xAA, 17, "same", ipBytes(10, 0, 0, 5)));
    list.AddOrReplaceDevice(makeDevice(2, 65535, 0xAA, 17, "same", ipBytes(10, 0, 0, 5)));
    // Uninitialised devices are left out of the CheckIf... questions but counted by IsUsedMoreThanOnce.
    QVERIFY(!list.CheckIfThereAreDevicesWithSameDescription());
    QVERIFY(!list.CheckIfThereAreDevicesWithSameID());
    QVERIFY(!list.CheckIfThereAreDevicesWithSameIP());
    QVERIFY(list.IsDeviceDescriptionUsedMoreThanOnce(QStringLiteral("same")));
    QVERIFY(list.IsDeviceIDUsedMoreThanOnce(65535));
    QVERIFY(list.IsDeviceIpUsedMoreThanOnce(QStringLiteral("10.0.0.5")));

    // Devices 3 and 4 share only the ID 20, so exactly one of the three questions may turn true.
    list.AddOrReplaceDevice(makeDevice(3, 20, 0xAA, 17, "x", ipBytes(10, 0, 0, 6)));
    list.AddOrReplaceDevice(makeDevice(4, 20, 0xAA, 17, "y", ipBytes(10, 0, 0, 7)));
    QVERIFY(list.CheckIfThereAreDevicesWithSameID());
    QVERIFY(!list.CheckIfThereAreDevicesWithSameIP());
    QVERIFY(!list.CheckIfThereAreDevicesWithSameDescription());
    // This device shares its IP address with device 3 and its description with device 4, while its
    // ID 21 is its own.
    list.AddOrReplaceDevice(makeDevice(5, 21, 0xAA, 17, "y", ipBytes(10, 0, 0, 6)));
    QVERIFY(list.CheckIfThereAreDevicesWithSameIP());
    QVERIFY(list.CheckIfThereAreDevicesWithSameDescription());
    QVERIFY(!list.IsDeviceIDUsedMoreThanOnce(21));
}

// Each device is compared with the version expected for its model. The question about old firmware
// skips devices with ID 65535, the one about newer firmware does not.
void tst_norvadevices::firmwareChecks()
{
    NorvaDevices list;
    QVERIFY(!list.CheckIfAtLeastOneDeviceHasNewerFirmware());
    QVERIFY(!list.CheckIfAtLeastOneDeviceHasOldFirmware());
    NorvaDevice ok = makeDevice(1, 1, 0xBB, 16, "ok");
    // 2.8.0 counts as neither old nor newer for model 16.
    memcpy(ok.FirmwareVersion, kFw28, 3);
    list.AddOrReplaceDevice(ok);
    QVERIFY(!list.CheckIfAtLeastOneDeviceHasNewerFirmware());
    QVERIFY(!list.CheckIfAtLeastOneDeviceHasOldFirmware());

    // Too old but not initialised: not counted as old.
    NorvaDevice oldNew = makeDevice(2, 65535, 0xAA, 17, "old"); // 0.0.0 on an 8113
    list.AddOrReplaceDevice(oldNew);
    QVERIFY(!list.CheckIfAtLeastOneDeviceHasOldFirmware());
    // Only the ID changes here, the firmware stays at 0.0.0, so the new answer comes from the
    // device now being initialised.
    list.SetDeviceParameter_DeviceID(macText(2), 2);
    QVERIFY(list.CheckIfAtLeastOneDeviceHasOldFirmware());

    // Newer firmware counts whatever the ID.
    NorvaDevice newer = makeDevice(3, 65535, 0xBB, 16, "new");
    // 2.9.0, one step above the 2.8.0 accepted for the same model.
    const unsigned char fw29[3] = {0, 9, 2};
    memcpy(newer.FirmwareVersion, fw29, 3);
    list.AddOrReplaceDevice(newer);
    QVERIFY(list.CheckIfAtLeastOneDeviceHasNewerFirmware());
}

// The MAC names the device that wants to use the value, and its own record is left out of the
// search. The last argument chooses where the other devices' values come from: false for their
// records, true for their stored images.
void tst_norvadevices::notUsedByAnotherDevice()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 5, 0xAA, 17, "one", ipBytes(10, 0, 0, 1)));
    QVERIFY(list.IsDeviceIDNotUsedByAnotherDevice(5, macText(1), false));
    QVERIFY(list.IsDeviceDescriptionNotUsedByAnotherDevice(QStringLiteral("one"), macText(1), false));
    QVERIFY(list.IsDeviceIpNotUsedByAnotherDevice(QStringLiteral("10.0.0.1"), macText(1), false));
    list.AddOrReplaceDevice(makeDevice(2, 65535, 0xAA, 17, "two", ipBytes(10, 0, 0, 2)));
    // Unlike the CheckIf... duplicate questions, this one does count devices with ID 65535.
    QVERIFY(!list.IsDeviceIDNotUsedByAnotherDevice(65535, macText(1), false));
    QVERIFY(!list.IsDeviceDescriptionNotUsedByAnotherDevice(QStringLiteral("two"), macText(1), false));
    QVERIFY(!list.IsDeviceIpNotUsedByAnotherDevice(QStringLiteral("10.0.0.2"), macText(1), false));
    list.SetDeviceParameter_DeviceID(macText(2), 5);
    // Device 2 has just been given ID 5, so the value that was free for device 1 at the start is
    // now taken.
    QVERIFY(!list.IsDeviceIDNotUsedByAnotherDevice(5, macText(1), false));
    QVERIFY(list.IsDeviceIDNotUsedByAnotherDevice(6, macText(1), false));
}

// With the last argument true, the values are read out of the stored images of the other devices
// and their records are ignored.
void tst_norvadevices::notUsedByAnotherDeviceFromImage()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 5, 0xAA, 17, "rec1", ipBytes(10, 0, 0, 1)));
    list.AddOrReplaceDevice(makeDevice(2, 6, 0xAA, 17, "rec2", ipBytes(10, 0, 0, 2)));
    list.SetDeviceParameter_DeviceEepromMap(macText(2),
                                            image(17, 40, ipBytes(10, 0, 0, 40), QStringLiteral("img2")));
    // The image holds other values than the record: the image is what counts.
    QVERIFY(!list.IsDeviceIDNotUsedByAnotherDevice(40, macText(1), true));
    // 6 stands only in the record, so it counts as free here.
    QVERIFY(list.IsDeviceIDNotUsedByAnotherDevice(6, macText(1), true));
    QVERIFY(!list.IsDeviceDescriptionNotUsedByAnotherDevice(QStringLiteral("img2"), macText(1), true));
    QVERIFY(list.IsDeviceDescriptionNotUsedByAnotherDevice(QStringLiteral("rec2"), macText(1), true));
    QVERIFY(!list.IsDeviceIpNotUsedByAnotherDevice(QStringLiteral("10.0.0.40"), macText(1), true));
    QVERIFY(list.IsDeviceIpNotUsedByAnotherDevice(QStringLiteral("10.0.0.2"), macText(1), true));
    // The own device's image is never compared.
    QVERIFY(list.IsDeviceIDNotUsedByAnotherDevice(40, macText(2), true));
    // A device without a stored image holds no value.
    QVERIFY(list.IsDeviceIDNotUsedByAnotherDevice(5, macText(2), true));
}

void tst_norvadevices::sortById()
{
    QVector<NorvaDevice> v;
    // b and d share ID 10, which tests what happens to equal IDs.
    v << makeDevice(1, 30, 0xAA, 17, "a") << makeDevice(2, 10, 0xAA, 17, "b")
      << makeDevice(3, 20, 0xAA, 17, "c") << makeDevice(4, 10, 0xAA, 17, "d");
    NorvaDevices::SortDevicesByID(v);
    QStringList order;
    for (const NorvaDevice& d : v)
        order << d.Description;
    // Equal IDs keep their order: b stood before d and still does. A sort that is not stable could
    // swap them.
    QCOMPARE(order, QStringList({"b", "d", "c", "a"}));
    // An empty vector must pass through unchanged.
    QVector<NorvaDevice> empty;
    NorvaDevices::SortDevicesByID(empty);
    QVERIFY(empty.isEmpty());
}

// Groups come in a fixed order of types, 0xBB, 0xDD, 0xAA, 0xCC, 0xEE, with rising IDs inside each
// group. Devices with ID 65535 follow at the end whatever their type, and an initialised device
// without a known type is left out.
void tst_norvadevices::sortedByTypeAndId()
{
    NorvaDevices list;
    list.AddOrReplaceDevice(makeDevice(1, 50, 0xEE, 23, "ipif"));
    list.AddOrReplaceDevice(makeDevice(2, 40, 0xCC, 20, "io"));
    list.AddOrReplaceDevice(makeDevice(3, 30, 0xAA, 17, "video30"));
    list.AddOrReplaceDevice(makeDevice(4, 20, 0xAA, 17, "video20"));
    list.AddOrReplaceDevice(makeDevice(5, 60, 0xDD, 22, "audio"));
    list.AddOrReplaceDevice(makeDevice(6, 90, 0xBB, 16, "panel90"));
    list.AddOrReplaceDevice(makeDevice(7, 80, 0xBB, 16, "panel80"));
    list.AddOrReplaceDevice(makeDevice(8, 10, 0x00, 0, "typeless"));
    list.AddOrReplaceDevice(makeDevice(9, 65535, 0x00, 0, "new typeless"));
    list.AddOrReplaceDevice(makeDevice(10, 65535, 0xBB, 16, "new panel"));
    const QVector<NorvaDevice> v = list.GetDevicesSortedByTypeAndID();
    QStringList order;
    for (const NorvaDevice& d : v)
        order << d.Description;
    // panel80 comes before video20 although its ID is higher: the type decides first, and the ID
    // only within a type.
    QCOMPARE(order.mid(0, 7),
             QStringList({"panel80", "panel90", "audio", "video20", "video30", "io", "ipif"}));
    // Ten devices go in and nine come out; "typeless" is the missing one.
    QCOMPARE(order.size(), 9);
    QVERIFY(!order.contains("typeless"));
    // Only the presence of the two new devices is checked, since no order among them is promised.
    QVERIFY(order.mid(7).contains("new typeless"));
    QVERIFY(order.mid(7).contains("new panel"));
}

void tst_norvadevices::firstFreeIp_data()
{
    QTest::addColumn<QString>("setting");
    // Last bytes of the addresses in use, all in 192.168.1.x.
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("first free") << "192.168.1.100" << QList<int>{} << ipBytes(192, 168, 1, 100);
    // The search goes upwards from the setting: 100 and 101 are taken, so 102 is the first free
    // address.
    QTest::newRow("skips taken") << "192.168.1.100" << QList<int>{100, 101} << ipBytes(192, 168, 1, 102);
    // .255 and .0 are no device addresses: the search wraps on to .1.
    QTest::newRow("wraps past .255 and .0") << "192.168.1.254" << QList<int>{254} << ipBytes(192, 168, 1, 1);
    QList<int> all;
    for (int i = 1; i < 255; ++i)
        all << i;
    QTest::newRow("all taken") << "192.168.1.100" << all << ipBytes(0, 0, 0, 0);
    QTest::newRow("unreadable setting") << "not an address" << QList<int>{} << ipBytes(0, 0, 0, 0);
}

void tst_norvadevices::firstFreeIp()
{
    QFETCH(QString, setting);
    QFETCH(QList<int>, taken);
    QFETCH(QByteArray, expected);
    NorvaDevices list;
    // Written after the list is built, because building it stores default settings, and before the
    // search that reads it.
    AppSettings().SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"), setting);
    int mac = 0;
    // The running number is used as MAC byte and as ID, so every record gets a key of its own. It
    // goes up to 254 in the "all taken" row, which still fits into one byte.
    for (int last : taken) {
        ++mac;
        list.AddOrReplaceDevice(
            makeDevice(mac, static_cast<unsigned short>(mac), 0xAA, 17, "d", ipBytes(192, 168, 1, last)));
    }
    unsigned char out[4] = {9, 9, 9, 9};
    list.GetFirstFreeIpAddress_ForNewDevice(out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), expected);
}

void tst_norvadevices::firstFreeIpIgnoresConfigurationIp()
{
    NorvaDevices list;
    NorvaDevice d = makeDevice(1, 1, 0xAA, 17, "d", ipBytes(192, 168, 1, 50));
    d.ConfigurationIpAddress[3] = 100; // configuration IP equals the candidate, IP differs
    list.AddOrReplaceDevice(d);
    unsigned char out[4];
    // This case writes no setting, so the search starts at the default, 192.168.1.100. That
    // address appears only as a configuration address and therefore counts as free.
    list.GetFirstFreeIpAddress_ForNewDevice(out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 4), ipBytes(192, 168, 1, 100));
}

// The search starts at the setting, raised to 2 if it is lower or cannot be read, goes upwards
// past the taken IDs and ends at 65530. A result of 0 means that there is no free ID.
void tst_norvadevices::firstFreeId_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("expected");
    QTest::newRow("default") << "100" << QList<int>{} << 100;
    // 102 is the gap between the taken IDs; 103 is never reached.
    QTest::newRow("skips taken") << "100" << QList<int>{100, 101, 103} << 102;
    // Never an ID the device table refuses (2 to 65530).
    QTest::newRow("65534") << "65534" << QList<int>{} << 0;
    QTest::newRow("65533 free: above the table's IDs") << "65533" << QList<int>{} << 0;
    QTest::newRow("65531 free: above the table's IDs") << "65531" << QList<int>{} << 0;
    // The highest ID that may still be proposed.
    QTest::newRow("65530 free") << "65530" << QList<int>{} << 65530;
    // Both remaining IDs are taken. The search gives 0 and does not start again from below.
    QTest::newRow("65529 and 65530 taken") << "65529" << QList<int>{65529, 65530} << 0;
    QTest::newRow("59999, the highest first ID") << "59999" << QList<int>{59999} << 60000;
    QTest::newRow("abc starts at 2") << "abc" << QList<int>{} << 2;
    QTest::newRow("0 starts at 2") << "0" << QList<int>{} << 2;
    // 1 is raised to 2, and as 2 is taken the answer is 3.
    QTest::newRow("1 with 2 taken") << "1" << QList<int>{2} << 3;
    // 70000 does not fit into 16 bits and counts as unreadable. It must not be cut down to 4464,
    // which would look like a valid start.
    QTest::newRow("not 16-bit") << "70000" << QList<int>{0, 1} << 2;
}

void tst_norvadevices::firstFreeId()
{
    QFETCH(QString, setting);
    QFETCH(QList<int>, taken);
    QFETCH(int, expected);
    NorvaDevices list;
    // As with the IP setting, this must follow the construction of the list, which stores 100 as
    // the default.
    AppSettings().SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), setting);
    int mac = 0;
    for (int id : taken) {
        ++mac;
        // The MAC number only keeps the keys apart; the taken value goes into the ID.
        list.AddOrReplaceDevice(makeDevice(mac, static_cast<unsigned short>(id), 0xAA, 17, "d"));
    }
    QCOMPARE(int(list.GetFirstFreeID_ForNewDevice()), expected);
}

void tst_norvadevices::concurrentUse()
{
    // The transport adds records while the GUI thread reads and walks the list.
    NorvaDevices list;
    // Atomic because the writer thread sets it while this thread reads it in the loop condition.
    std::atomic<bool> stop{false};
    // The lambda uses list and stop by reference, so both have to outlive the thread; the wait()
    // below takes care of that.
    QThread* writer = QThread::create([&] {
        for (int round = 0; round < 200; ++round) {
            for (int i = 1; i <= 20; ++i)
                list.AddOrReplaceDevice(makeDevice(i, static_cast<unsigned short>(i), 0xAA, 17, "d"));
            // Clears after rounds 49, 99, 149 and 199. The last of these is also the final round,
            // so the writer always ends with an empty list.
            if (round % 50 == 49)
                list.ClearDeviceList();
        }
        stop = true;
    });
    writer->start();
    int reads = 0;
    while (!stop) {
        // Called without holding the mutex, so these calls have to guard themselves against the
        // writer.
        list.GetDevicesSortedByTypeAndID();
        list.CheckIfThereAreDevicesWithSameID();
        {
            // GetDeviceList() gives access to the live container, so the mutex must be held for
            // the whole walk; otherwise an add or a clear could change it under the loop.
            QMutexLocker locker(list.GetMutex());
            // qAsConst makes the loop use const iterators, so walking the container does not
            // detach it.
            for (const NorvaDevice& d : qAsConst(*list.GetDeviceList()))
                QVERIFY(!d.MacAddress_Str.isEmpty());
        }
        ++reads;
    }
    // Waits up to 30 seconds. The thread must have finished before it is deleted, since destroying
    // a running QThread aborts the program.
    QVERIFY(writer->wait(30000));
    delete writer;
    QVERIFY(reads > 0);
    // 0 because the writer's last action was a clear, which resets the counter as well.
    QCOMPARE(list.GetDeviceCounter(), 0u);
}

// No window system is needed here either, as the guiless main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(tst_norvadevices)
#include "tst_norvadevices.moc"
