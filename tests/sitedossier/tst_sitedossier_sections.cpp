// Each model's section, from images, table windows and setting files built with literal offsets,
// at the firmware gates that change what it shows.
#include "dossierfixtures.h"

#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "sitedossier/sitedossier.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace DossierFixture;

namespace {

const QByteArray Ip12 = QByteArray::fromHex("0A00000C");
const QByteArray Ip77 = QByteArray::fromHex("0A00004D");
// The builders write this ID into the image and report() uses it as the key of the file map.
// Changed in one place alone, it would file the settings under another ID than the image carries.
constexpr uint16_t DeviceId = 40;

// One device as the report receives it: the image with its table windows appended in raw, and the
// setting files by name. report() hands out mutable pointers into both members, so a Fixture has
// to outlive that call.
struct Fixture
{
    QByteArray raw;
    NorvaDevice_FileManager files;
};

// Each pair is a byte offset in the action record and the bytes put there; without pairs the
// record carries its type alone, which is enough for actions that need no target.
QByteArray actionFile(uint16_t type, std::initializer_list<std::pair<uint32_t, QByteArray>> fields = {})
{
    return tableFile(action(type, fields));
}

// The expected labels follow from these records: type 2 with 2 at offset 4 reads "Trig local
// output 2", type 10 reads "Accept incoming call or close conversation", and type 7 with "900"
// reads "Start SIP Call to id: 900". The file names are the lookup keys, so a misspelt one would
// look like a missing setting.
void addInputFiles(NorvaDevice_FileManager& files)
{
    files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"), actionFile(2, {{4, le32(2)}}));
    files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
                  actionFile(10));
    files.AddFile(QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"), actionFile(1));
    files.AddFile(QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
                  actionFile(1));
    files.AddFile(QStringLiteral("action_settings__outcoming_call_started"), actionFile(7, {{2, "900"}}));
}

// The two relays of a door panel's outputs section: relay 1 "Gate1" in pulse mode (3 s, 4 pulses),
// relay 2 "Door2" remotized to relay 2 of device 12.
void putRelays(QByteArray& img, uint32_t s)
{
    // Offsets are relative to the section start s, which differs by model and image size, so one
    // routine serves the button and the keypad panels. Numbers wider than a byte are big-endian
    // here, whereas the table rows use little-endian.
    putText(img, s + 208, "Gate1");
    putText(img, s + 256, "Door2");
    put8(img, s + 98, 2);
    put16be(img, s + 81, 3);
    put8(img, s + 18, 4);
    put8(img, s + 99, 0);
    put16be(img, s + 96, 5);
    // Byte s + 1 makes relay 2 remote; device 12 and its relay 2 then come from s + 10 and s + 16.
    // The list names that relay "Door", which gives "Device : 12  |  Hall & Co Relay: Door".
    put8(img, s + 1, 1);
    put16be(img, s + 10, 12);
    put8(img, s + 16, 2);
}

QByteArray usersWindow()
{
    // The row with user ID 0 sits between two used ones on purpose: "Nobody" must be skipped
    // without ending the table. Padding to 10000 bytes gives the window its full size, so that
    // whatever follows starts at a fixed distance.
    return tableFile(row(44, {{2, le16(5)}, {4, "Anna & Co"}, {41, "\x01"}}) +
                     row(44, {{2, le16(0)}, {4, "Nobody"}}) + row(44, {{2, le16(6)}, {4, "Bruno"}}))
        .leftJustified(10000, '\0');
}

QByteArray tagsWindow()
{
    // Site code 7, user code 12345 (bytes 39 30 07 00), relay 1, owner 5; a free row with owner 0.
    return tableFile(row(32, {{0, QByteArray::fromHex("39300700")}, {4, "\x01"}, {5, "\x01"}, {6, le16(5)}}) +
                     row(32, {{0, QByteArray::fromHex("01000100")}, {5, "\x02"}, {6, le16(0)}}))
        .leftJustified(10000, '\0');
}

// A call-button panel (8107, 8101, 8109): button 0 calls device 12 and SIP ID 1001, button 41
// calls the unlisted device 77 without SIP; relays; users and tags windows.
Fixture buttonPanel(const QString& model, unsigned char major, unsigned char minor, unsigned char patch,
                    unsigned char submodel, unsigned char voiceLanguage)
{
    Fixture f;
    QByteArray img = modelImage(model, major, minor, patch, DeviceId, QByteArray::fromHex("0A000028"), "Panel");
    const uint32_t size = uint32_t(img.size());
    // The submodel is found from the end of the image, so the same expression fits both image
    // sizes. With submodel 1 the report must leave out users and tags; see the row without RFID
    // reader.
    put8(img, size - 119, submodel);
    // Button records are 97 bytes apart: a little-endian device ID, the address, and at byte 96 a
    // flag set to 1. Button 41 therefore starts at 1152 + 41 * 97 = 5129. The report numbers the
    // two differently, button 0 as "EXT 1" and button 41 as "2".
    putBytes(img, 1152, le16(12) + Ip12);
    put8(img, 1152 + 96, 1);
    putBytes(img, 1152 + 41 * 97, le16(77) + Ip77);
    put8(img, 1152 + 41 * 97 + 96, 1);
    putText(img, 6432, "1001");
    putBytes(img, 6432 + 64 * 2, QByteArray::fromHex("0A000032") + QByteArray::fromHex("13C4"));
    put8(img, 6432 + 64 * 2 + 63, 1);
    // The relay, language and Wiegand positions depend on the image size; the button and SIP
    // tables above lie at the same offsets in both.
    const bool large = size == 131072;
    putRelays(img, large ? 17408 : 5632);
    if (large) {
        put8(img, 18688 + 80, voiceLanguage);
        const uint32_t w = 19712;
        put8(img, w, 1);
        // The two timings are 32-bit big-endian and come out as "40 us" and "2000 us". The smaller
        // image gets no such block.
        put32be(img, w + 4, 40);
        put32be(img, w + 8, 2000);
        put8(img, w + 12, 1);
        put8(img, w + 14, 2);
        put8(img, w + 16, 2);
    } else {
        put8(img, 6048, voiceLanguage);
    }
    // Both windows are appended whatever options a row asks for, tags first. The five extra zero
    // bytes bring the tags window to a stride of 10005, so the users start 10005 bytes after the
    // image.
    f.raw = img + tagsWindow() + QByteArray(5, '\0') + usersWindow();
    addInputFiles(f.files);
    return f;
}

// A keypad panel (8102, 8106): two apartments (one with an empty ID), users with a code and a
// tag, the SIP book, relays; windows for the options given.
Fixture keypadPanel(const QString& model, unsigned char major, unsigned char minor, unsigned char patch,
                    const choice_report_typedef& options)
{
    Fixture f;
    QByteArray img = modelImage(model, major, minor, patch, DeviceId, QByteArray::fromHex("0A000028"), "Keypad");
    const bool large = img.size() == 131072;
    putRelays(img, large ? 4608 : 5632);
    putText(img, large ? 1344 : 1160, "12");
    if (large)
        putText(img, 1280, "7&8");
    // The options of the two keypad models are the same run shifted by 12: apartments are option
    // 10 or 22, users 11 or 23, codes 12 or 24, tags 13 or 25, and the SIP book 15 or 27.
    const int first = large ? 22 : 10;
    // A row has the ID at 0, the name at 8, the device count at 40 and 8-byte device slots from
    // 44. As 44 + 16 * 8 = 172, exactly 16 slots fit in a row. The third apartment claims 32
    // devices to prove that reading stops at the end of its row; the second has an empty ID and
    // must not be listed.
    const QByteArray apartments =
        tableFile(row(172, {{0, "12"}, {8, "Rossi & Bianchi"}, {40, "\x02"}, {41, "\x01"},
                            {44, le16(12) + Ip12}, {52, le16(77) + Ip77}}) +
                  row(172, {{0, ""}, {8, "Hidden"}, {40, "\x01"}, {44, le16(12) + Ip12}}) +
                  row(172, {{0, "14"}, {8, QByteArray(24, 'N')}, {40, "\x20"}}));
    const QByteArray users = tableFile(row(44, {{2, le16(5)}, {4, "Anna"}, {41, "\x01"}}) + row(44, {{2, le16(6)}, {4, "Bruno"}}));
    // Byte 13 is the relay and 14 the owner, so code 4321 belongs to user 5 and relay 1. The
    // second code has owner 0 and must stay out of the report, as must the digits of both.
    const QByteArray codes = tableFile(row(32, {{0, "4321"}, {12, "\x01"}, {13, "\x01"}, {14, le16(5)}}) +
                                       row(32, {{0, "9999"}, {13, "\x02"}, {14, le16(0)}}));
    const QByteArray tags = tableFile(row(32, {{0, QByteArray::fromHex("39300700")}, {4, "\x01"}, {5, "\x02"}, {6, le16(5)}}));
    // There are as many SIP entries as apartment rows. The first, 2001, is expected with apartment
    // 12, the first apartment.
    const QByteArray sip = tableFile(row(48, {{0, "2001"}}) + row(48, {}) + row(48, {}));
    // Window order and strides: apartments 10000, users 10003, tags 10005, codes 10005, SIP book.
    const struct
    {
        int option;
        QByteArray file;
        int stride;
    } windows[] = {{first, apartments, 10000}, {first + 1, users, 10003}, {first + 3, tags, 10005},
                   {first + 2, codes, 10005}, {first + 5, sip, 10000}};
    // Unlike buttonPanel, this appends a window only when its option is set, so later windows move
    // up. With options 12 and 13 alone the tags start right after the image and the codes 10005
    // bytes further on. The options given here must therefore be the ones given to report().
    f.raw = img;
    for (const auto& w : windows) {
        // The table is padded to 10000 bytes and the rest of the stride is zeros: 3 for users, 5
        // for tags and codes, none for apartments and the SIP book. Tags come before codes
        // although their option number is higher, so the order of this array must not be sorted by
        // option.
        if (options.bytes()[w.option] != 0)
            f.raw += w.file.leftJustified(10000, '\0') + QByteArray(w.stride - 10000, '\0');
    }
    addInputFiles(f.files);
    return f;
}

// A video intercom: OUT1 in pulse mode, OUT2 remotized to device 12 relay 1, IN1 local bell,
// the four buttons' files, IN1 both disabled, and four address books.
Fixture videoIntercom(const QString& model, unsigned char major, unsigned char minor, unsigned char patch)
{
    Fixture f;
    QByteArray img = modelImage(model, major, minor, patch, DeviceId, QByteArray::fromHex("0A000028"), "Flat 4");
    // Output records are 80 bytes apart. From the record start, the pulse count is at 0, the
    // seconds at 2, the mode at 4 and the name at 6, so OUT1 reads as 3 seconds and 4 pulses.
    putText(img, 13568 + 6, "Lock");
    put8(img, 13568 + 4, 2);
    put16be(img, 13568 + 2, 3);
    put16be(img, 13568 + 0, 4);
    putText(img, 13648 + 6, "Light");
    // The flag at 40 makes OUT2 remote, with the device at 42 and its relay at 48. Relay 1 of
    // device 12 is "Gate" in the list, while the output keeps its own name "Light".
    put8(img, 13648 + 40, 1);
    put16be(img, 13648 + 42, 12);
    put32be(img, 13648 + 48, 1);
    put8(img, 13312, 1);
    put8(img, 13392, 2);
    put8(img, 12288, 1);
    put32be(img, 12288 + 8, 2);
    put8(img, 11764, 1);
    put8(img, 11766, 1);
    f.raw = img;
    // The button name is spliced into the file name, as in
    // action_settings__button_answer__short_pressure__standby_state. Type 5 with device 12 gives
    // "Start camera recall to Hall & Co", so the name comes from the device list and not from the
    // file.
    for (const char* button : {"answer", "key", "privacy", "service"}) {
        const QString prefix = QStringLiteral("action_settings__button_%1__short_pressure__").arg(QLatin1String(button));
        f.files.AddFile(prefix + QStringLiteral("standby_state"), actionFile(5, {{2, le16(12)}}));
        f.files.AddFile(prefix + QStringLiteral("conversation_and_ringing_state"), actionFile(10));
    }
    f.files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"), actionFile(1));
    f.files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
                    actionFile(1));
    f.files.AddFile(QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"), actionFile(1));
    f.files.AddFile(QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
                    actionFile(1));
    // The field offsets differ by element: an intercom has its address at 4 and its name at 8, a
    // camera its URL at 2 and its name at 130. The books are added for any model and version, so
    // whether one is printed depends on options and firmware alone.
    f.files.AddFile(QStringLiteral("address_book__intercoms"), tableFile(bookElement(2, {{4, Ip12}, {8, "Next door"}})));
    f.files.AddFile(QStringLiteral("address_book__cameras"), tableFile(bookElement(4, {{2, "rtsp://cam"}, {130, "Yard"}})));
    // This element gets a name but no address, and the report is expected to place the output " of
    // current device".
    f.files.AddFile(QStringLiteral("address_book__outputs"), tableFile(bookElement(6, {{8, "Stairs"}})));
    f.files.AddFile(QStringLiteral("address_book__integrations"), tableFile(bookElement(16, {{2, "http://web"}})));
    f.files.AddFile(QStringLiteral("address_book__thermostat_heat"), tableFile(bookElement(5, {{2, "heat"}, {130, "Boiler"}})));
    f.files.AddFile(QStringLiteral("address_book__thermostat_cold"), tableFile(bookElement(5, {{2, "cold"}, {130, "Chiller"}})));
    return f;
}

Fixture audioIntercom(unsigned char major, unsigned char minor, unsigned char patch)
{
    Fixture f;
    QByteArray img = modelImage(QStringLiteral("8118"), major, minor, patch, DeviceId, QByteArray::fromHex("0A000028"), "Porter");
    put8(img, 0x0B00, 1);
    put8(img, 0x0980, 3);
    f.raw = img;
    // The 8118 has its own set of button names. Type 8 reads "Enable or disable privacy" and type
    // 11 "Reject incoming call or close conversation", so standby and conversation can be told
    // apart in the output.
    for (const char* button : {"key", "s1", "s2", "s3", "s4"}) {
        const QString prefix = QStringLiteral("action_settings__button_%1__short_pressure__").arg(QLatin1String(button));
        f.files.AddFile(prefix + QStringLiteral("standby_state"), actionFile(8));
        f.files.AddFile(prefix + QStringLiteral("conversation_and_ringing_state"), actionFile(11));
    }
    f.files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"), actionFile(1));
    f.files.AddFile(QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
                    actionFile(1));
    return f;
}

Fixture ioModule(unsigned char major, unsigned char minor, unsigned char patch)
{
    // The file manager stays empty: everything the 8127 report shows is taken from the image.
    Fixture f;
    QByteArray img = modelImage(QStringLiteral("8127"), major, minor, patch, DeviceId, QByteArray::fromHex("0A000028"), "Relays");
    putText(img, 1280 + 6, "Pump");
    put8(img, 1280 + 4, 2);
    put16be(img, 1280 + 2, 3);
    put16be(img, 1280 + 0, 5);
    putText(img, 1360 + 6, "Fan");
    // Mode 9 has no text in the report and must come out as "!! Error !!", next to "Pump" with a
    // valid mode.
    put8(img, 1360 + 4, 9);
    // The action records lie bare in the image, 512 bytes apart, without the table wrapping that
    // actionFile adds.
    putBytes(img, 4864, action(2, {{4, le32(1)}}));
    // The record carries a stored name, "Old", yet the expected text is "Trig relay 2 of Hall &
    // Co": the current description in the device list is the one to show.
    putBytes(img, 5376, action(3, {{2, le16(12)}, {4, le32(2)}, {12, "Old"}}));
    // Skyhold: one door panel (device 12), two outputs (device 12 output 2, device 77 output 1).
    putBytes(img, 3584, le16(12) + Ip12);
    // Output entries are 10 bytes, little-endian: output number, address, device ID. Output 2 of
    // device 12 resolves to "Door"; output 1 of the unlisted device 77 has no name to show and
    // leaves a bare "     Relay: ".
    putBytes(img, 3584 + 320, le32(2) + Ip12 + le16(12));
    putBytes(img, 3584 + 330, le32(1) + Ip77 + le16(77));
    f.raw = img;
    return f;
}

} // namespace

// Qt Test stores column values in QVariant, so the builder type has to be a known metatype before
// addColumn and QFETCH use it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::function<Fixture()>)

class tst_sitedossier_sections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sections_data();
    void sections();
    void buttonOrder_data();
    void buttonOrder();
    void apartmentNameFont();

private:
    QStringList report(Fixture& fixture, const choice_report_typedef& options, QString* xml = nullptr);
    // Holds the PDF target and the isolated folders for the whole run; the directory is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Filled once in initTestCase and shared by all rows. A row that added devices would change
    // the names later rows expect.
    NorvaDevices m_devices;
};

// Prepares the state every report relies on. The directory is checked first because the isolated
// folders and the PDF path depend on it. The ampersand in the description makes each label with
// this name pass through XML escaping.
void tst_sitedossier_sections::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateFolders(m_dir);
    NorvaDevice listed;
    listed.MacAddress[5] = 12;
    listed.DeviceID = 12;
    listed.Description = QStringLiteral("Hall & Co");
    listed.Relay1_Name = QStringLiteral("Gate");
    listed.Relay2_Name = QStringLiteral("Door");
    m_devices.AddOrReplaceDevice(listed);
}

// Runs one whole report and returns the texts of its labels. The result is empty when the header
// cannot be created, and one "INVALID TEMPLATE: " string when the XML does not parse, so callers
// can tell the cases apart.
QStringList tst_sitedossier_sections::report(Fixture& fixture, const choice_report_typedef& options, QString* xml)
{
    SiteDossier dossier(&m_devices, {}, {}, {});
    if (!dossier.createHeader(m_dir.filePath(QStringLiteral("s.pdf")), options))
        return {};
    QMap<unsigned short, NorvaDevice_FileManager*> files{{DeviceId, &fixture.files}};
    // The header has to exist before the device is written, and the template is read only after
    // closeFile. The checks work on that XML copy, not on the PDF.
    dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(fixture.raw.data()), fixture.raw.size(), files);
    dossier.closeFile();
    const QString text = readFile(SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFCopy_1.xml"));
    // Assigned before the parse check, so the caller has the raw text even when it is malformed.
    if (xml != nullptr)
        *xml = text;
    QString error;
    // Called for its error alone; the parsed elements are not used.
    elements(text, &error);
    if (!error.isEmpty())
        return {QStringLiteral("INVALID TEMPLATE: ") + error};
    return labelTexts(text);
}

// A row is a builder, the options to print, and labels that must or must not appear. Storing the
// builder instead of a Fixture means an image is made only when its row runs. Many rows come in
// pairs on either side of a firmware gate.
void tst_sitedossier_sections::sections_data()
{
    QTest::addColumn<std::function<Fixture()>>("fixture");
    QTest::addColumn<choice_report_typedef>("options");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Labels are compared whole, so spelling and runs of spaces have to be exactly those of the
    // report, "lenght" included.
    const QString pulses = QStringLiteral("PULSES / R.REPEATER with pulse/s lenght: 3 seconds with: 4 pulses");
    const QString remote = QStringLiteral("Device : 12  |  Hall & Co Relay: Door");
    const QStringList buttons = {"Button No: EXT 1 Call indoor station        |  SIP Call Id: 1001",
                                 "|       Hall & Co", "IP: 10.0.0.12",
                                 "Button No: 2 Call indoor station        |  SIP Call Disabled",
                                 "|       Device not found  ( 77 - 10.0.0.77 )"};
    // These follow from the tables: user 5 is "Anna & Co", and tag bytes 39 30 07 00 give user
    // code 0x3039 = 12345 and site code 7.
    const QStringList usersTags = {"Anna & Co", "User ID: 5", "Site Code ", "7", "12345", "   Gate1"};
    const QStringList io = {"Gate1", pulses, remote, "Trig local output 2", "Accept incoming call or close conversation"};

    QTest::newRow("8107 at 2.6.0, all")
        << std::function<Fixture()>([] { return buttonPanel("8107", 2, 6, 0, 128, 2); })
        << options({0, 1, 2, 3, 4, 5, 6, 7, 9})
        << buttons + usersTags + io + QStringList{"English", "Italian", "Start SIP Call to id: 900"}
        << QStringList{"Nobody", "!! Error !!", "WIEGAND"};
    // One step below 2.6.0 the same image gives "!! Error !!" in place of the pulse mode, and the
    // action for an outgoing call is not listed, while the other input actions remain.
    QTest::newRow("8107 at 2.5.9")
        << std::function<Fixture()>([] { return buttonPanel("8107", 2, 5, 9, 128, 0); }) << options({1, 9})
        << QStringList{"!! Error !!", "Trig local output 2"} << QStringList{pulses, "Start SIP Call to id: 900"};
    // Relay names are still printed at this version, but users, tags, inputs and language are not,
    // although their options are set.
    QTest::newRow("8107 at 2.1.9")
        << std::function<Fixture()>([] { return buttonPanel("8107", 2, 1, 9, 128, 0); }) << options({1, 5, 6, 7})
        << QStringList{"Gate1"} << QStringList{"User ID: 5", "12345", "Trig local output 2", "English"};
    // Without the users option a tag is still listed, only without its owner. The 8102 behaves
    // differently; see its row for codes without users.
    QTest::newRow("8107 tags without users")
        << std::function<Fixture()>([] { return buttonPanel("8107", 2, 6, 0, 128, 0); }) << options({6})
        << QStringList{"12345", "TAG "} << QStringList{"User ID: 5"};
    QTest::newRow("8107 without RFID reader")
        << std::function<Fixture()>([] { return buttonPanel("8107", 2, 6, 0, 1, 0); }) << options({5, 6})
        << QStringList{} << QStringList{"User ID: 5", "12345"};
    QTest::newRow("8101 at 1.2.0")
        << std::function<Fixture()>([] { return buttonPanel("8101", 1, 2, 0, 200, 5); })
        << options({44, 45, 48, 49, 50, 51, 52})
        << buttons + usersTags + io +
               QStringList{"Button No: EXT 3 Call indoor station        |  SIP Direct Call : 10.0.0.50:5060",
                           "ERROR 7718", "26 BIT", "3 Bytes", "40 us", "2000 us", "Start SIP Call to id: 900"}
        << QStringList{"!! Error !!"};
    QTest::newRow("8101 at 1.1.9")
        << std::function<Fixture()>([] { return buttonPanel("8101", 1, 1, 9, 200, 1); }) << options({45, 51, 52})
        << QStringList{"!! Error !!"} << QStringList{"WIEGAND", "Start SIP Call to id: 900"};
    // Language value 5 must print an error label instead of a name: ERROR 7717 here, ERROR 7718 in
    // the 8101 row that passes the same value.
    QTest::newRow("8109 voice language")
        << std::function<Fixture()>([] { return buttonPanel("8109", 1, 3, 0, 200, 5); }) << options({41})
        << QStringList{"ERROR 7717"} << QStringList{"User ID: 5"};

    // The code 4321 must show as asterisks. "   Gate1" is the relay of the code and "   Door2"
    // that of the tag, so both tables are seen to reach the relay names.
    const QStringList keypad = {" Apartment Id:  12", "Rossi & Bianchi", "SIP Call Id: 2001", " Enabled: YES",
                                " 12", "|       Hall & Co", " 77", "|       Device not found  ( 77 - 10.0.0.77 )",
                                "User ID: 5", "ACCESS CODE", "********", "   Gate1", "TAG ", "12345", "   Door2"};
    QTest::newRow("8102 at 2.6.0, all")
        << std::function<Fixture()>([] { return keypadPanel("8102V", 2, 6, 0, allOptions()); }) << allOptions()
        << keypad + QStringList{pulses, remote, "Trig local output 2", " Enter Button Call Apt: ", "12",
                                "English (COMBINED)", "No", "Start SIP Call to id: 900"}
        << QStringList{"Hidden", "4321", "9999", "!! Error !!", "ENTER\n BUTTON"};
    // None of these three options has a table window, so the builder appends nothing to the image.
    QTest::newRow("8102 at 2.3.0")
        << std::function<Fixture()>([] { return keypadPanel("8102V", 2, 3, 0, options({14, 19, 20})); })
        << options({14, 19, 20}) << QStringList{"English (COMBINED)", "!! Error !!"}
        << QStringList{" Enter Button Call Apt: ", "WIEGAND", "Trig local output 2"};
    // On this model neither codes nor tags are listed unless users are asked for too, even though
    // both windows are there.
    QTest::newRow("8102 codes without users")
        << std::function<Fixture()>([] { return keypadPanel("8102V", 2, 6, 0, options({12, 13})); })
        << options({12, 13}) << QStringList{} << QStringList{"ACCESS CODE", "TAG ", "User ID: 5"};
    // Without the SIP book the report must say nothing about SIP; "SIP Call Disabled" would be a
    // false statement.
    QTest::newRow("8102 apartments without SIP book")
        << std::function<Fixture()>([] { return keypadPanel("8102V", 2, 6, 0, options({10})); }) << options({10})
        << QStringList{" Apartment Id:  12", "|       Hall & Co"} << QStringList{"SIP Call Id: 2001", "SIP Call Disabled"};
    QTest::newRow("8106 at 0.9.9")
        << std::function<Fixture()>([] { return keypadPanel("8106V", 0, 9, 9, allOptions()); }) << allOptions()
        << keypad + QStringList{pulses, " Bell Button Call Apt: ", "7&8", "Enter Button", "Trig local output 2"}
        << QStringList{"Start SIP Call to id: 900"};
    // Together with the row above this fixes the gate: the outgoing call action appears from 1.0.0
    // on.
    QTest::newRow("8106 at 1.0.0")
        << std::function<Fixture()>([] { return keypadPanel("8106V", 1, 0, 0, options({33})); }) << options({33})
        << QStringList{"Start SIP Call to id: 900"} << QStringList{};

    const QStringList video = {"Answer \n  button", "Start camera recall to Hall & Co",
                               "Accept incoming call or close conversation", "Privacy \n  button"};
    const QStringList outputs = {"Lock", "Pulses / Ringtone Repeater with pulses lenght 3 seconds and pulses: 4",
                                 "Light", "Device : 12  |  Hall & Co Relay: Gate"};
    const QString bar = QStringLiteral("       |       ");
    const QStringList books = {" Intercoms ", bar + "IP: 10.0.0.12", "Next door", " Cameras ", bar + "URL: rtsp://cam",
                               " Operate service ", bar + "Relay: Stairs", " of current device"};
    QTest::newRow("8113 at 1.2.1")
        << std::function<Fixture()>([] { return videoIntercom("8113", 1, 2, 1); })
        << options({53, 54, 55, 56, 58, 59, 60})
        << video + outputs + books + QStringList{"Local Bell", "Disabled", "2 of this intercom"}
        << QStringList{"Italian", "Black"};
    // Outputs are shown at 1.2.0, inputs not before 1.2.1; the next row shows that at 1.1.9 the
    // outputs are gone as well.
    QTest::newRow("8113 at 1.2.0")
        << std::function<Fixture()>([] { return videoIntercom("8113", 1, 2, 0); }) << options({55, 56})
        << outputs << QStringList{"Local Bell", "2 of this intercom"};
    QTest::newRow("8113 at 1.1.9")
        << std::function<Fixture()>([] { return videoIntercom("8113", 1, 1, 9); }) << options({55})
        << QStringList{} << QStringList{"Lock", "Local Bell"};
    // The 8114 prints these labels already at 1.0.0, while the 8113 lacks "Italian" at 1.2.1 and
    // has it at 1.3.0: the gate depends on the model, not on the version alone.
    QTest::newRow("8114 language")
        << std::function<Fixture()>([] { return videoIntercom("8114", 1, 0, 0); }) << options({58})
        << QStringList{"Italian", "Black"} << QStringList{};
    QTest::newRow("8113 at 1.3.0 language")
        << std::function<Fixture()>([] { return videoIntercom("8113", 1, 3, 0); }) << options({58})
        << QStringList{"Italian"} << QStringList{};
    QTest::newRow("8117 at 1.4.0")
        << std::function<Fixture()>([] { return videoIntercom("8117", 1, 4, 0); }) << options({58, 61, 62})
        << QStringList{"Italian", " Web Service ", "       |       URL: http://web", " Thermostat Heating ", "Boiler",
                       " Thermostat Cooling ", "Chiller"}
        << QStringList{" Intercoms "};
    QTest::newRow("8117 at 1.3.9")
        << std::function<Fixture()>([] { return videoIntercom("8117", 1, 3, 9); }) << options({62})
        << QStringList{} << QStringList{" Thermostat Heating "};
    QTest::newRow("8116 at 1.2.0")
        << std::function<Fixture()>([] { return videoIntercom("8116", 1, 2, 0); })
        << options({63, 64, 65, 66, 67, 68, 69, 70, 71})
        << video + outputs + books + QStringList{"Local Bell", " Web Service ", " Thermostat Heating "}
        << QStringList{"SIP SETTINGS"};
    QTest::newRow("8116 at 1.1.9")
        << std::function<Fixture()>([] { return videoIntercom("8116", 1, 1, 9); }) << options({65, 71})
        << QStringList{} << QStringList{"Lock", "Local Bell", " Thermostat Heating "};
    // The 8116 has options of its own, from 63 up. Options 53 to 55 belong to the other video
    // models and must print nothing here, although the image and files hold the data.
    QTest::newRow("8116 ignores the other group")
        << std::function<Fixture()>([] { return videoIntercom("8116", 1, 2, 0); }) << options({53, 54, 55})
        << QStringList{} << QStringList{"Lock", "Answer \n  button"};

    QTest::newRow("8118")
        << std::function<Fixture()>([] { return audioIntercom(1, 3, 0); }) << options({72, 73, 74})
        << QStringList{"Open \n  button", " S1 \n  button", " S4 \n  button", "Enable or disable privacy",
                       "Reject incoming call or close conversation", "Local Bell", "Ringtone Repeater Disabled"}
        << QStringList{};

    QTest::newRow("8127 at 1.2.0")
        << std::function<Fixture()>([] { return ioModule(1, 2, 0); }) << options({77, 78, 79, 80, 82})
        << QStringList{"Pump", "Pulse/s Lenght : 3 seconds  Pulses : 5", "Fan", "!! Error !!", "-",
                       "Trig local output 1", "Trig relay 2 of Hall & Co", " Action: ", "1) ", "Hall & Co", "Door Panel",
                       "2) ", "Hall & Co     Relay: Door", "     Relay: ", " Output "}
        << QStringList{};
    QTest::newRow("8127 at 1.1.9")
        << std::function<Fixture()>([] { return ioModule(1, 1, 9); }) << options({77})
        << QStringList{} << QStringList{" Action: "};
}

void tst_sitedossier_sections::sections()
{
    QFETCH(std::function<Fixture()>, fixture);
    QFETCH(choice_report_typedef, options);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Fixture f = fixture();
    QString xml;
    const QStringList texts = report(f, options, &xml);
    // Many rows expect nothing present, and an empty result would satisfy all their absence
    // checks. This makes a failed report count as a failure there too.
    QVERIFY(!texts.isEmpty());
    QVERIFY2(!texts.first().startsWith(QStringLiteral("INVALID")), qPrintable(texts.first()));
    for (const QString& p : present)
        QVERIFY2(texts.contains(p), qPrintable(QStringLiteral("missing: ") + p));
    for (const QString& a : absent)
        QVERIFY2(!texts.contains(a), qPrintable(QStringLiteral("unexpected: ") + a));
    // Stored codes and passwords never reach the template.
    QVERIFY(!xml.contains(QStringLiteral("4321")));
}

void tst_sitedossier_sections::buttonOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<choice_report_typedef>("options");
    QTest::addColumn<bool>("wiegandFirst");
    // The two models print the same two sections in opposite order: language before Wiegand on the
    // 8101, after it on the 8109.
    QTest::newRow("8101") << "8101" << options({50, 51}) << false;
    QTest::newRow("8109") << "8109" << options({41, 42}) << true;
}

void tst_sitedossier_sections::buttonOrder()
{
    QFETCH(QString, model);
    QFETCH(choice_report_typedef, options);
    QFETCH(bool, wiegandFirst);
    Fixture f = buttonPanel(model, 1, 2, 0, 200, 0);
    const QStringList texts = report(f, options);
    const int wiegand = texts.indexOf(QStringLiteral("WIEGAND"));
    const int language = texts.indexOf(QStringLiteral("LANGUAGE"));
    // indexOf gives -1 for a missing label, which would pass as "comes first" in the comparison
    // below, so both have to be found beforehand.
    QVERIFY(wiegand >= 0);
    QVERIFY(language >= 0);
    QCOMPARE(wiegand < language, wiegandFirst);
}

void tst_sitedossier_sections::apartmentNameFont()
{
    // The fixture's third apartment has a 24-character name and claims 32 devices, with all its
    // slots zero; it serves both the font check and the count of 16 entries at the end.
    Fixture f = keypadPanel(QStringLiteral("8102V"), 2, 6, 0, options({10}));
    QString xml;
    report(f, options({10}), &xml);
    QHash<QString, QString> fonts;
    for (const Element& e : labels(xml))
        fonts.insert(e[QStringLiteral("value")], e[QStringLiteral("fontSize")]);
    // The length is taken after escaping and without the outer spaces: "Rossi & Bianchi" has 15
    // characters and "&amp;" adds 4, giving 19 and font size 9. The 24-character name drops to 6.
    QCOMPARE(fonts.value(QStringLiteral(" Rossi & Bianchi ")), QStringLiteral("9")); // 19 escaped characters
    QCOMPARE(fonts.value(QStringLiteral(" ") + QString(24, QLatin1Char('N')) + QStringLiteral(" ")), QStringLiteral("6"));
    // An apartment of 32 devices reads no more than its 16 entries.
    QVERIFY(xml.count(QStringLiteral("Device not found  ( 0 - 0.0.0.0 )")) == 16);
}

QTEST_MAIN(tst_sitedossier_sections)
#include "tst_sitedossier_sections.moc"
