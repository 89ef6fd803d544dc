/*
 * Checks the device lists that NorvaDevices returns for door panels, IO modules, intercoms and
 * their combinations. A test fills a Fixture with made-up records and calls a list function with
 * its last argument false to get values from the records, or true to get them from the stored
 * EEPROM images. The images carry other IDs, addresses and names than the records, so a result
 * shows which source was read.
 */
#include "common/genlib.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "registry/norvadevices.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray ip(int last)
{
    // The length has to be given, because the literal holds zero bytes and would otherwise be cut
    // after its first byte.
    QByteArray b("\x0A\x00\x00", 3);
    b += char(last);
    return b;
}

// Writes the common header of an image: ID, IP and description.
void header(eeprom__base& view, unsigned short id, int ipLast, const QString& description)
{
    view.Set_BaseSettings__Id(id);
    // The temporary array from ip() lives until the end of this statement, so the pointer is valid
    // for the call and no longer.
    view.Set_BaseSettings__IpAddress(reinterpret_cast<const unsigned char*>(ip(ipLast).constData()));
    QByteArray d = description.toLatin1();
    // The setter gets a bare pointer without a length, so the text is padded to 32 bytes: "Img
    // 8107" has 8 bytes and gets 24 zeros. Descriptions must not exceed 32 characters.
    d.append(QByteArray(32 - d.size(), '\0'));
    view.Set_BaseSettings__Description(reinterpret_cast<const unsigned char*>(d.constData()));
}

// Copies the bytes, so the result stays valid after the view is destroyed.
QByteArray imageOf(eeprom__base& view)
{
    return QByteArray(reinterpret_cast<const char*>(view.Get_EepromMapPointer()),
                      int(view.Get_EepromMapSize()));
}

template <typename Panel>
QByteArray panelImage(unsigned short id, int ipLast, const QString& description, const QString& r1,
                      const QString& r2)
{
    auto p = std::make_unique<Panel>();
    // Clearing must come before the setters, or it would wipe what they wrote.
    memset(p->Get_EepromMapPointer(), 0, p->Get_EepromMapSize());
    header(*p, id, ipLast, description);
    p->Set_OutputsSettings__Relay1_Name(r1);
    p->Set_OutputsSettings__Relay2_Name(r2);
    return imageOf(*p);
}

QByteArray ioImage(unsigned short id, int ipLast, const QString& description, const QString& o1,
                   const QString& o2)
{
    auto m = std::make_unique<Eeprom_IO_Module_8127>();
    memset(m->Get_EepromMapPointer(), 0, m->Get_EepromMapSize());
    header(*m, id, ipLast, description);
    m->OUT1->Set_OutputSettings__Name(o1);
    m->OUT2->Set_OutputSettings__Name(o2);
    return imageOf(*m);
}

QByteArray plainImage(unsigned short model, unsigned short id, int ipLast, const QString& description)
{
    QByteArray img(int(GENLIB__GetEepromSizeFromModelID(model)), '\0');
    // The view is given the buffer of img, not a copy, so img must keep its size and storage until
    // header() has run.
    eeprom__base view(reinterpret_cast<unsigned char*>(img.data()), uint32_t(img.size()));
    header(view, id, ipLast, description);
    return img;
}

struct Fixture
{
    NorvaDevices list;
    int next = 1;
    QString add(unsigned short id, unsigned char type, unsigned short model, const QString& description,
                const QByteArray& image = QByteArray(), const QString& r1 = QString(),
                const QString& r2 = QString())
    {
        NorvaDevice d;
        const unsigned char mac[6] = {2, 0, 0, 0, 0, static_cast<unsigned char>(next)};
        memcpy(d.MacAddress, mac, 6);
        memcpy(d.IpAddress, ip(next).constData(), 4);
        ++next;
        d.DeviceID = id;
        d.TypeOfDevice = type;
        d.ModelID = model;
        d.Description = description;
        // The first name alone decides the count: with an empty r1 it is 0, even if r2 is set.
        d.NumOfRelayNames = r1.isEmpty() ? 0 : 2;
        d.Relay1_Name = r1;
        d.Relay2_Name = r2;
        list.AddOrReplaceDevice(d);
        const QString macText = NorvaDevices::ConvertMacAddressToString(mac);
        if (!image.isEmpty())
            list.SetDeviceParameter_DeviceEepromMap(macText, image);
        return macText;
    }
};

// Keeps the list order, so comparing the result checks the sorting as well as which devices are
// present.
QStringList descriptions(const QVector<address_book_device_info_typedef>& v)
{
    QStringList out;
    for (const auto& e : v)
        out << e.Description;
    return out;
}

// Fixture addresses start with 10, so this one matches no device. Together with the unused ID 999
// it excludes nothing.
const unsigned char kNoIp[4] = {0, 0, 0, 0};

} // namespace

class tst_norvadevices_candidates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void fromRecords();
    void exclusionByIdOrIp();
    void intercomsNeverList8116();
    void intercomsAndIoModulesExcludeOnly8116();
    void fromImagesEveryPanelModel_data();
    void fromImagesEveryPanelModel();
    void fromImagesIoModule();
    void fromImagesUnknownModels();
    void orderedByDescription();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and before each row of a data-driven one. Replacing
// m_dir deletes the directory of the run before.
void tst_norvadevices_candidates::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

// The checks expect type 0xBB in the panel lists, 0xCC in the IO lists, 0xAA and 0xDD in the
// intercom lists, and 0xEE in none of them. "New panel" shares type and model with "Panel", so it
// is its ID 65535 that keeps it out.
void tst_norvadevices_candidates::fromRecords()
{
    Fixture f;
    f.add(10, 0xBB, 16, "Panel", QByteArray(), "Door", "Gate");
    f.add(11, 0xCC, 20, "IO", QByteArray(), "Out A", "Out B");
    f.add(12, 0xAA, 17, "Video");
    f.add(13, 0xDD, 22, "Audio");
    f.add(14, 0xEE, 23, "Bridge");
    f.add(65535, 0xBB, 16, "New panel");
    const auto panelsAndIo = f.list.GetDeviceList_DoorPanelsAndIoModules(999, kNoIp, false);
    QCOMPARE(descriptions(panelsAndIo), QStringList({"IO", "Panel"}));
    // "IO" sorts before "Panel", so index 1 is the panel, which was added first and has address
    // ip(1).
    QCOMPARE(int(panelsAndIo.at(1).DeviceID), 10);
    QCOMPARE(panelsAndIo.at(1).OutputNames[0], QStringLiteral("Door"));
    QCOMPARE(panelsAndIo.at(1).OutputNames[1], QStringLiteral("Gate"));
    QCOMPARE(int(panelsAndIo.at(1).NumOfOutputs), 2);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(panelsAndIo.at(1).IpAddress), 4), ip(1));
    QCOMPARE(descriptions(f.list.GetDeviceList_DoorPanels(999, kNoIp, false)), QStringList({"Panel"}));
    QCOMPARE(descriptions(f.list.GetDeviceList_IoModules(999, kNoIp, false)), QStringList({"IO"}));
    const auto intercoms = f.list.GetDeviceList_Intercoms(999, kNoIp, false);
    QCOMPARE(descriptions(intercoms), QStringList({"Audio", "Video"}));
    QCOMPARE(int(intercoms.at(0).NumOfOutputs), 0);
    QVERIFY(intercoms.at(0).OutputNames[0].isEmpty());
    QCOMPARE(descriptions(f.list.GetDeviceList_IntercomsAndIoModules(false)),
             QStringList({"Audio", "IO", "Video"}));
}

void tst_norvadevices_candidates::exclusionByIdOrIp()
{
    Fixture f;
    f.add(10, 0xBB, 16, "A");
    f.add(11, 0xBB, 16, "B");
    f.add(12, 0xBB, 16, "C");
    const QByteArray ipOfB = ip(2);
    QCOMPARE(descriptions(f.list.GetDeviceList_DoorPanels(
                 10, reinterpret_cast<const unsigned char*>(ipOfB.constData()), false)),
             QStringList({"C"}));
    QCOMPARE(descriptions(f.list.GetDeviceList_DoorPanels(12, kNoIp, false)), QStringList({"A", "B"}));
}

// Model 27 is left out with either value of the last argument, although model 24 with the same
// type byte is listed. The rule therefore goes by model, not by type.
void tst_norvadevices_candidates::intercomsNeverList8116()
{
    Fixture f;
    f.add(20, 0xAA, 27, "Big intercom");
    QVERIFY(f.list.GetDeviceList_Intercoms(999, kNoIp, false).isEmpty());
    QVERIFY(f.list.GetDeviceList_Intercoms(999, kNoIp, true).isEmpty());
    f.add(21, 0xAA, 24, "Other big intercom");
    QCOMPARE(descriptions(f.list.GetDeviceList_Intercoms(999, kNoIp, false)),
             QStringList({"Other big intercom"}));
}

void tst_norvadevices_candidates::intercomsAndIoModulesExcludeOnly8116()
{
    Fixture f;
    f.add(20, 0xAA, 17, "Edited intercom"); // the device being edited is listed too
    f.add(21, 0xAA, 27, "8116");
    f.add(22, 0xCC, 20, "IO");
    // Type and model equal those of the first record, so only the ID 65535 can keep this one out.
    f.add(65535, 0xAA, 17, "New");
    QCOMPARE(descriptions(f.list.GetDeviceList_IntercomsAndIoModules(false)),
             QStringList({"Edited intercom", "IO"}));
}

// The digits in the image texts must equal the first four characters of the model name, from which
// the test builds the texts it expects.
void tst_norvadevices_candidates::fromImagesEveryPanelModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("8107") << 16
                          << panelImage<Eeprom_OutdoorPanel__8107>(40, 40, "Img 8107", "R1 8107", "R2 8107");
    QTest::newRow("8102") << 18
                          << panelImage<Eeprom_OutdoorPanel__8102>(40, 40, "Img 8102", "R1 8102", "R2 8102");
    QTest::newRow("8109") << 25
                          << panelImage<Eeprom_OutdoorPanel__8109>(40, 40, "Img 8109", "R1 8109", "R2 8109");
    QTest::newRow("8106") << 26
                          << panelImage<Eeprom_OutdoorPanel__8106>(40, 40, "Img 8106", "R1 8106", "R2 8106");
    QTest::newRow("8101") << 28
                          << panelImage<Eeprom_OutdoorPanel__8101>(40, 40, "Img 8101", "R1 8101", "R2 8101");
}

void tst_norvadevices_candidates::fromImagesEveryPanelModel()
{
    QFETCH(int, model);
    QFETCH(QByteArray, image);
    Fixture f;
    f.add(10, 0xBB, static_cast<unsigned short>(model), "Record", image, "Rec R1", "Rec R2");
    const QString name = GENLIB__GetDeviceModelNameFromModelID(static_cast<unsigned short>(model)).left(4);
    for (const auto& list : {f.list.GetDeviceList_DoorPanels(999, kNoIp, true),
                             f.list.GetDeviceList_DoorPanelsAndIoModules(999, kNoIp, true)}) {
        // QCOMPARE leaves the function when it fails, so first() is not reached on an empty list.
        QCOMPARE(list.size(), 1);
        const address_book_device_info_typedef& e = list.first();
        QCOMPARE(int(e.DeviceID), 40);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(e.IpAddress), 4), ip(40));
        QCOMPARE(e.Description, QStringLiteral("Img ") + name);
        QCOMPARE(e.OutputNames[0], QStringLiteral("R1 ") + name);
        QCOMPARE(e.OutputNames[1], QStringLiteral("R2 ") + name);
        QCOMPARE(int(e.NumOfOutputs), 2);
    }
}

void tst_norvadevices_candidates::fromImagesIoModule()
{
    Fixture f;
    f.add(10, 0xCC, 20, "Record", ioImage(50, 50, "Img IO", "Lock", "Light"));
    for (const auto& list : {f.list.GetDeviceList_IoModules(999, kNoIp, true),
                             f.list.GetDeviceList_DoorPanelsAndIoModules(999, kNoIp, true)}) {
        QCOMPARE(list.size(), 1);
        QCOMPARE(int(list.first().DeviceID), 50);
        QCOMPARE(list.first().Description, QStringLiteral("Img IO"));
        QCOMPARE(list.first().OutputNames[0], QStringLiteral("Lock"));
        QCOMPARE(list.first().OutputNames[1], QStringLiteral("Light"));
    }
    // The name-less lists read ID, IP and description from the image too.
    const auto all = f.list.GetDeviceList_IntercomsAndIoModules(true);
    QCOMPARE(all.size(), 1);
    QCOMPARE(int(all.first().DeviceID), 50);
    QCOMPARE(all.first().Description, QStringLiteral("Img IO"));
    // The count is 0 here although the image holds two output names.
    QCOMPARE(int(all.first().NumOfOutputs), 0);
}

// A model that doesn't fit the device type still gives an entry, but with ID 9000 and error texts
// instead of the image's values. The module reads "ERROR 7001" in the IO list and "ERROR 9000" in
// the combined one, so the text depends on the list called.
void tst_norvadevices_candidates::fromImagesUnknownModels()
{
    Fixture f;
    f.add(10, 0xBB, 17, "Panel with an intercom model", plainImage(17, 60, 60, "x"));
    f.add(11, 0xCC, 23, "Module with another model", plainImage(23, 61, 61, "y"));
    const auto panels = f.list.GetDeviceList_DoorPanels(999, kNoIp, true);
    QCOMPARE(panels.size(), 1);
    QCOMPARE(int(panels.first().DeviceID), 9000);
    QCOMPARE(panels.first().Description, QStringLiteral("ERROR 9000"));
    QCOMPARE(panels.first().OutputNames[0], QStringLiteral("ERROR 9000 1"));
    QCOMPARE(panels.first().OutputNames[1], QStringLiteral("ERROR 9000 2"));
    QCOMPARE(int(panels.first().NumOfOutputs), 2);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(panels.first().IpAddress), 4), QByteArray(4, '\0'));
    const auto modules = f.list.GetDeviceList_IoModules(999, kNoIp, true);
    QCOMPARE(modules.size(), 1);
    QCOMPARE(int(modules.first().DeviceID), 9000);
    QCOMPARE(modules.first().Description, QStringLiteral("ERROR 7001"));
    QCOMPARE(modules.first().OutputNames[1], QStringLiteral("ERROR 7001 2"));
    const auto both = f.list.GetDeviceList_DoorPanelsAndIoModules(999, kNoIp, true);
    QCOMPARE(descriptions(both), QStringList({"ERROR 9000", "ERROR 9000"}));
}

// While all descriptions end in a number, 2 comes before 10. Adding "Lobby", which has no number,
// changes the order of the others too: "Flat 10" now precedes "flat 2", as in a plain text
// comparison. Case is ignored both times.
void tst_norvadevices_candidates::orderedByDescription()
{
    Fixture f;
    f.add(1, 0xAA, 17, "Flat 10");
    f.add(2, 0xAA, 17, "flat 2");
    f.add(3, 0xAA, 17, "Flat 1");
    QCOMPARE(descriptions(f.list.GetDeviceList_Intercoms(999, kNoIp, false)),
             QStringList({"Flat 1", "flat 2", "Flat 10"}));
    f.add(4, 0xAA, 17, "Lobby");
    QCOMPARE(descriptions(f.list.GetDeviceList_Intercoms(999, kNoIp, false)),
             QStringList({"Flat 1", "Flat 10", "flat 2", "Lobby"}));
}

QTEST_GUILESS_MAIN(tst_norvadevices_candidates)
#include "tst_norvadevices_candidates.moc"
