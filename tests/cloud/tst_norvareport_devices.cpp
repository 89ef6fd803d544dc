/*
 * Builds device images in memory, has NorvaReport turn them into cloud site reports, and checks
 * which elements and XML comments come out and in which order. Control runs the same way in the
 * tests: make an image from model and firmware, optionally fill a NorvaDevice_FileManager, then
 * StartDocument, Write_GeneralInfo, one device writer and EndDocument. The finished bytes are
 * parsed again by childrenOf, which lists what stands directly under one element path. Images,
 * file managers and reports are local to a test run, so rows share no state beyond the constant
 * name lists.
 */
#include "common/testimage.h"

#include "cloud/norvareport.h"
#include "registry/norvadevice_filemanager.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The pointer borrows the array's buffer, so the array must outlive the call that uses it and stay
// unmodified; the tests therefore keep the image in a named const variable.
const unsigned char* ptr(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// The children of one element path, in order: element names, and comments as "#" + text.
QStringList childrenOf(const QByteArray& document, const QStringList& path)
{
    // Text is ignored. A parse error also ends the loop, because atEnd() then turns true, so a
    // malformed document yields a shortened list and shows up as a failed comparison.
    QXmlStreamReader r(document);
    // Holds the names of the elements open at the current position, outermost first. Paths carry
    // no index, so two siblings with the same name both match and their children are joined in one
    // list.
    QStringList stack;
    QStringList out;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // The comparison comes before the push, so the stack still describes the parent. With
            // path {"SiteReport"}, a starting Devices element is listed; pushing first would
            // compare the element's own path and list nothing for it.
            if (stack == path)
                out << r.name().toString();
            stack << r.name().toString();
        } else if (r.isEndElement()) {
            // Must run for every end element, listed or not, or the later paths would be too deep
            // to match. An empty element such as <Inputs/> is also reported as a start and an end,
            // which keeps the stack balanced.
            stack.removeLast();
        } else if (r.isComment() && stack == path) {
            out << QLatin1Char('#') + r.text().toString();
        }
    }
    return out;
}

// A table file holding one 512-byte action record of type 1 (Disabled).
QByteArray actionFile()
{
    // 683 zero bytes; the record begins at offset 160, so the single byte set below is its type.
    QByteArray file(160 + 512 + 11, '\0');
    file[160] = 1;
    return file;
}

// Used both as a full path and as a prefix: kSpecific + {"Actions"} selects the children of the
// Actions element.
const QStringList kSpecific{"SiteReport", "Devices", "Device", "SpecificSettings"};
// The common head of the expected lists for models 17, 19 and 24. The order counts, since QCOMPARE
// compares the lists position by position, and the "#" entry is an XML comment that must sit
// directly after UiStyle.
const QStringList kVideoSettings{"PrivacyModeTime",   "StartMuteAudioFromMeInCameraRecall",
                                 "RingingMaxTime",    "CallingMaxTime",
                                 "NumberOfRings",     "RingMelodyIndex",
                                 "DeviceLanguageIdx", "UiStyle",
                                 "#(ID UI STYLE NERO = 1, ID UI STYLE BIANCO = 2)",
                                 "AdminPassword",     "NoiseAttenuation",
                                 "Actions",           "AddressBooks"};

} // namespace

// The Device elements of the intercoms and of the module: what stands in SpecificSettings, in
// which order, by model and firmware gate; the actions and address books from the device's files.
class tst_norvareport_devices : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data", runs the data slot first
    // and then calls the test once per row. Renaming one of a pair without the other breaks the
    // link.
    void sections_data();
    void sections();
    void intercomActionsAndBooks_data();
    void intercomActionsAndBooks();
    void panelSections_data();
    void panelSections();
    void panelRfidBlock();
};

void tst_norvareport_devices::sections_data()
{
    // Column names and types must match the QFETCH calls in the test, which look them up by name
    // at run time.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("children");
    // This row and the next lie on both sides of a firmware gate. At 1.0.5 four parts are replaced
    // by comments in the places where 1.2.0 has Actions, Inputs, RingtoneRepeaterSettings and
    // HttpServerSettings, with Actions and Inputs becoming two separate comments.
    QTest::newRow("8127 1.0.5")
        << 20 << "1.0.5"
        << QStringList{"RingingMaxTime", "CallingMaxTime", "AddressBooks", "Mqtt",
                       "#SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW",
                       "#NUOVI SETTAGGI INGRESSI INTRODOTTI IN VERSIONE 1.2.0 NON SUPPORTATI IN QUESTA VERSIONE FW",
                       "Outputs", "AdvancedNetworkSettings", "#SETTAGGI RINGTONE_REPEATER NON PRESENTI",
                       "#SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE"};
    QTest::newRow("8127 1.2.0")
        << 20 << "1.2.0"
        << QStringList{"RingingMaxTime", "CallingMaxTime", "AddressBooks", "Mqtt", "Actions", "Inputs", "Outputs",
                       "AdvancedNetworkSettings", "RingtoneRepeaterSettings", "HttpServerSettings"};
    // Below its SIP gate the 8113 leaves a comment in the slot where the 8114 row has SipAccounts.
    QTest::newRow("8113 1.9.0")
        << 17 << "1.9.0"
        << kVideoSettings + QStringList{"RingtoneRepeaterSettings", "Inputs", "Outputs",
                                        "#CLIENT SIP NON PRESENTE IN QUESTA VEERSIONE FW", "AdvancedNetworkSettings"};
    QTest::newRow("8114 2.0.0")
        << 19 << "2.0.0"
        << kVideoSettings + QStringList{"RingtoneRepeaterSettings", "Inputs", "Outputs", "SipAccounts",
                                        "AdvancedNetworkSettings"};
    // The 8117 has neither SipAccounts nor a comment in its place, unlike the 8113 row.
    QTest::newRow("8117 1.3.9")
        << 24 << "1.3.9"
        << kVideoSettings + QStringList{"RingtoneRepeaterSettings", "Inputs", "Outputs", "AdvancedNetworkSettings"};
    // The 8118 has a layout of its own: Actions comes first, and language, UI style, address books
    // and outputs are absent without a replacing comment.
    QTest::newRow("8118 1.3.0")
        << 22 << "1.3.0"
        << QStringList{"Actions", "PrivacyModeTime", "RingingMaxTime", "CallingMaxTime", "NumberOfRings",
                       "RingMelodyIndex", "AdminPassword", "NoiseAttenuation", "RingtoneRepeaterSettings", "Inputs",
                       "SipAccounts", "AdvancedNetworkSettings"};
}

void tst_norvareport_devices::sections()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QStringList, children);
    // The firmware must have three numeric parts, as v[0] to v[2] are read unchecked. "1.0.5"
    // gives 1, 0 and 5; a part above 255 would be cut by the uint8_t cast.
    const QStringList v = firmware.split(QLatin1Char('.'));
    const QByteArray image = TestImage(uint16_t(model), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()),
                                       uint8_t(v[2].toUInt()));
    // Left empty on purpose of this test: Actions and AddressBooks are still expected as elements
    // when no device file has been added.
    NorvaDevice_FileManager files;
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({"1"});
    // Models 17 and 19 share the last branch. The 8127 writer takes no file manager, so its
    // sections come from the image alone.
    if (model == 20)
        report.Write_Device__8127(ptr(image));
    else if (model == 24)
        report.Write_Device__8117(ptr(image), files);
    else if (model == 22)
        report.Write_Device__8118(ptr(image), files);
    else
        report.Write_Device__Intercom(ptr(image), files);
    const QByteArray document = report.EndDocument();
    // Checks the frame first: a Device holds exactly these two children in this order, so a
    // failure here is told apart from a wrong section list below.
    QCOMPARE(childrenOf(document, {"SiteReport", "Devices", "Device"}),
             (QStringList{"BaseSettings", "SpecificSettings"}));
    QCOMPARE(childrenOf(document, kSpecific), children);
}

void tst_norvareport_devices::intercomActionsAndBooks_data()
{
    // The count in "actions" is buttons times two states plus two inputs times two states: 4*2 +
    // 2*2 = 12 for the models with four buttons, 5*2 + 2*2 = 14 for the 8118.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("books");
    QTest::addColumn<int>("actions");
    QTest::newRow("8113") << 17 << "2.3.0" << QStringList{"Intercoms", "DoorPanels", "RemoteOutputs"} << 12;
    // One step below the thermostat gate: a single comment stands where the 1.4.0 row has the two
    // thermostat books.
    QTest::newRow("8117 1.3.9")
        << 24 << "1.3.9"
        << QStringList{"Intercoms", "DoorPanels", "RemoteOutputs", "Integrations",
                       "#VERSIONE FW < 1.4.0  NON SONO PRESENTI LE RUBRICHE TERMOSTATO"}
        << 12;
    QTest::newRow("8117 1.4.0")
        << 24 << "1.4.0"
        << QStringList{"Intercoms", "DoorPanels", "RemoteOutputs", "Integrations", "ThermostatCold", "ThermostatHeat"}
        << 12;
    // An empty list is what childrenOf returns when the path does not occur, which fits the 8118
    // having no AddressBooks element in sections_data.
    QTest::newRow("8118") << 22 << "1.3.0" << QStringList() << 14;
}

void tst_norvareport_devices::intercomActionsAndBooks()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QStringList, books);
    QFETCH(int, actions);
    const QStringList v = firmware.split(QLatin1Char('.'));
    const QByteArray image = TestImage(uint16_t(model), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()),
                                       uint8_t(v[2].toUInt()));
    NorvaDevice_FileManager files;
    // The 8118 has its own button set. The order inside each list is part of the expectation,
    // because the events are compared in sequence.
    const QStringList buttons = model == 22 ? QStringList{"key", "s1", "s2", "s3", "s4"}
                                            : QStringList{"answer", "key", "privacy", "service"};
    // Serves twice: as the names of the files to add and as the RelatedEvent texts expected back.
    // The loops therefore have to follow the report's order, buttons before inputs and the
    // conversation state before standby; the first name is
    // action_settings__button_answer__short_pressure__conversation_and_ringing_state.
    QStringList expectedEvents;
    for (const QString& b : buttons) {
        for (const char* state : {"conversation_and_ringing_state", "standby_state"})
            expectedEvents << QStringLiteral("action_settings__button_%1__short_pressure__%2").arg(b, QLatin1String(state));
    }
    for (const char* in : {"in1", "in2"}) {
        for (const char* state : {"conversation_and_ringing_state", "standby_state"})
            expectedEvents << QStringLiteral("action_settings__%1__status_changed_to_on__%2")
                                  .arg(QLatin1String(in), QLatin1String(state));
    }
    // Each event gets a file with the same content, so the events can be told apart by file name
    // alone. A refused file ends the test here, before a report is written.
    for (const QString& name : expectedEvents)
        QVERIFY(files.AddFile(name, actionFile()));
    // Added for every row although no expected list names a cameras book: its presence must not
    // add an element to AddressBooks.
    QVERIFY(files.AddFile(QStringLiteral("address_book__cameras"), QByteArray(160 + 1024 + 11, '\0')));
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({"1"});
    if (model == 24)
        report.Write_Device__8117(ptr(image), files);
    else if (model == 22)
        report.Write_Device__8118(ptr(image), files);
    else
        report.Write_Device__Intercom(ptr(image), files);
    const QByteArray document = report.EndDocument();
    // childrenOf also counts XML comments, so this size check fails if a comment appears among the
    // actions.
    QCOMPARE(childrenOf(document, kSpecific + QStringList{"Actions"}).size(), actions);
    QStringList events;
    // A second pass gathers the RelatedEvent texts wherever they stand in the document.
    // readElementText() moves the reader on to the matching end tag, from where the loop
    // continues.
    QXmlStreamReader r(document);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("RelatedEvent"))
            events << r.readElementText();
    }
    QCOMPARE(events, expectedEvents);
    QCOMPARE(childrenOf(document, kSpecific + QStringList{"AddressBooks"}), books);
}

namespace {

using PanelWriter = void (NorvaReport::*)(const unsigned char*, NorvaDevice_FileManager&);

// Maps a model number to the member function that writes it. The panel writers share one
// signature, which lets a single pointer type cover them; model 25 takes the default branch, and
// so would any number not listed.
PanelWriter panelWriter(int model)
{
    switch (model) {
    case 28:
        return &NorvaReport::Write_Device__8101;
    case 18:
        return &NorvaReport::Write_Device__8102;
    case 26:
        return &NorvaReport::Write_Device__8106;
    case 16:
        return &NorvaReport::Write_Device__8107;
    default:
        return &NorvaReport::Write_Device__8109;
    }
}

// Writes a whole one-device report for a panel. The writer is chosen from the image itself, so the
// caller cannot pass a model that disagrees with it.
QByteArray panelDocument(const QByteArray& image, NorvaDevice_FileManager& files)
{
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({"1"});
    // The model is stored high byte first at offsets 32 and 33: bytes 0 and 28 give 28, the 8101.
    // The quint8 casts keep a byte of 128 or more from turning negative where char is signed.
    const int model = (quint8(image.at(32)) << 8) | quint8(image.at(33));
    (report.*panelWriter(model))(ptr(image), files);
    return report.EndDocument();
}

} // namespace

void tst_norvareport_devices::panelSections_data()
{
    // The sections column leaves out the two entries that follow Outputs; panelSections adds them,
    // which keeps the rows short.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("submodel");
    QTest::addColumn<QStringList>("sections"); // after the model's own settings (which end with Mqtt)
    QTest::addColumn<QStringList>("account");  // the SipAccount's children
    const QStringList inputsToSip{"Inputs", "Outputs", "Sip", "SipAccounts"};
    const QStringList rfid{"Users", "Rfid"};
    const QStringList codes{"Users", "Rfid", "AccessCodes"};
    const QStringList withCodec{"Id", "SipClientSettings", "SipDtmfSettings", "SipCodecSettings",
                                "SipAddressBook"};
    const QString noInputs =
        "#NUOVI SETTAGGI INGRESSI INTRODOTTI IN VERSIONE 2.4.0 NON SUPPORTATI IN QUESTA VERSIONE FW";
    // The Wiegand writer's own gate: the 8102 has the section from 2.4.0.
    const QString noWiegand = "#SUPPORTO WIEGAND NON PRESENTE IN QUESTA VERSIONE FIRMWARE";
    // The tail shared by the 8102 2.3.9 and 8107 2.1.9 rows: the new inputs are replaced by a
    // comment, but SipAccounts is already there.
    const QStringList oldInputs{
        noInputs, "Outputs", "Sip", "SipAccounts", "AdvancedCameraSettings", "AdvancedNetworkSettings"};
    QTest::newRow("8109 without reader")
        << 25 << "1.2.0" << 0
        << inputsToSip + QStringList{"AdvancedCameraSettings", "AdvancedNetworkSettings",
                                     "RtspServerSettings", "HttpServerSettings", "WiegandSettings"}
        << withCodec;
    // Against the row above, sub-model 128 brings in Users and Rfid, placed between
    // AdvancedNetworkSettings and RtspServerSettings rather than at the end.
    QTest::newRow("8109 with reader")
        << 25 << "1.3.0" << 128
        << inputsToSip + QStringList{"AdvancedCameraSettings", "AdvancedNetworkSettings"} + rfid +
               QStringList{"RtspServerSettings", "HttpServerSettings", "WiegandSettings"}
        << withCodec;
    // The 8101 has no camera or RTSP section, and its account lacks SipCodecSettings. Sub-model
    // 254 counts as having a reader, just as 128 does for the 8109.
    QTest::newRow("8101 with reader")
        << 28 << "1.3.0" << 254
        << inputsToSip + QStringList{"AdvancedNetworkSettings"} + rfid +
               QStringList{"HttpServerSettings", "WiegandSettings"}
        << QStringList{"Id", "SipClientSettings", "SipDtmfSettings", "SipAddressBook"};
    // Users, Rfid and AccessCodes are expected here with sub-model 0, and they come last, after
    // WiegandSettings.
    QTest::newRow("8106, codes always")
        << 26 << "1.0.0" << 0
        << inputsToSip +
               QStringList{"AdvancedCameraSettings", "AdvancedNetworkSettings", "RtspServerSettings",
                           "HttpServerSettings", "WiegandSettings"} +
               codes
        << withCodec;
    QTest::newRow("8102 2.3.9") << 18 << "2.3.9" << 0
                                << oldInputs +
                                       QStringList{"RtspServerSettings", "HttpServerSettings", noWiegand} +
                                       codes
                                << withCodec;
    // Below the double SIP client gate a comment replaces SipAccounts, so the account list is
    // empty.
    QTest::newRow("8102 2.1.1") << 18 << "2.1.1" << 0
                                << QStringList{noInputs,
                                               "Outputs",
                                               "Sip",
                                               "#DOPPIO CLIENT SIP NON PRESENTE IN QUESTA VERSIONE FW",
                                               "AdvancedCameraSettings",
                                               "AdvancedNetworkSettings",
                                               "#SERVER RTSP NON PRESENTE IN QUESTA VERSIONE FIRMWARE",
                                               "#SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE",
                                               noWiegand} +
                                       codes
                                << QStringList();
    // Sub-model 128 alone is not enough on the 8107: at 2.1.9 there is no Users or Rfid, while the
    // 2.7.0 row with the same sub-model has both.
    QTest::newRow("8107 2.1.9 with reader")
        << 16 << "2.1.9" << 128
        << oldInputs + QStringList{"#SERVER RTSP NON PRESENTE IN QUESTA VERSIONE FIRMWARE",
                                   "#SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE"}
        << withCodec;
    // Comment texts are matched letter for letter, so VEERSIONE here and VERSIONE in the 8102
    // 2.1.1 row are two different expected strings.
    QTest::newRow("8107 2.1.1") << 16 << "2.1.1" << 128
                                << QStringList{noInputs,
                                               "Outputs",
                                               "Sip",
                                               "#DOPPIO CLIENT SIP NON PRESENTE IN QUESTA VEERSIONE FW",
                                               "AdvancedCameraSettings",
                                               "AdvancedNetworkSettings",
                                               "#SERVER RTSP NON PRESENTE IN QUESTA VERSIONE FIRMWARE",
                                               "#SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE"}
                                << QStringList();
    QTest::newRow("8107 2.7.0 with reader")
        << 16 << "2.7.0" << 128
        << inputsToSip + QStringList{"AdvancedCameraSettings", "AdvancedNetworkSettings"} + rfid +
               QStringList{"RtspServerSettings", "HttpServerSettings"}
        << withCodec;
}

void tst_norvareport_devices::panelSections()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(int, submodel);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, account);
    const QStringList v = firmware.split(QLatin1Char('.'));
    const QByteArray image =
        TestImage(uint16_t(model), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()), uint8_t(v[2].toUInt()))
            .subModel(uint8_t(submodel));
    NorvaDevice_FileManager files;
    const QByteArray document = panelDocument(image, files);
    QCOMPARE(childrenOf(document, {"SiteReport", "Devices", "Device"}),
             (QStringList{"BaseSettings", "SpecificSettings"}));
    const QStringList all = childrenOf(document, kSpecific);
    // Guards the cut below: without Mqtt, indexOf gives -1, mid(0) returns the whole list, and the
    // comparison would fail with a misleading difference.
    QVERIFY(all.contains(QStringLiteral("Mqtt")));
    // The panels' relay layout puts the call closing time beside Outputs.
    QStringList expected;
    // Expands the row into the real sequence: Inputs, Outputs, Sip becomes Inputs, Outputs, the
    // closing time element, its comment, Sip.
    for (const QString& section : sections) {
        expected << section;
        if (section == QLatin1String("Outputs"))
            expected << "CloseCallingAfterRelayActivationTime"
                     << "#CloseCallingAfterRelayActivationTime E' ESPRESSO IN SECONDI";
    }
    QCOMPARE(all.mid(all.indexOf(QStringLiteral("Mqtt")) + 1), expected);
    // Because childrenOf joins the children of equal siblings, a second SipAccount would double
    // this list; the check thus also pins the number of accounts to one where a list is given.
    QCOMPARE(childrenOf(document, kSpecific + QStringList{"SipAccounts", "SipAccount"}), account);
}

void tst_norvareport_devices::panelRfidBlock()
{
    // An 8109 with a reader (sub-model 128), its reader section at 0x3E00 enabled by a byte of 2 and
    // 4 bytes per key; a users table of 100 row bytes: two whole 44-byte rows.
    const QByteArray image = TestImage(25, 1, 3, 0).subModel(128).pokeByte(0x3E00, 2).pokeByte(0x3E01, 4);
    // Rows start at 160 and are 44 bytes apart, so the two writes below hit byte 2 of row 0 (162)
    // and of row 1 (204 + 2 = 206). The 12 bytes left over from 100 - 88 must not produce a third
    // User.
    QByteArray users(160 + 100 + 11, '\0');
    users[160 + 2] = 7;
    users[160 + 44 + 2] = 8;
    QByteArray keys(160 + 32 + 11, '\0');
    keys[160] = 1;
    NorvaDevice_FileManager files;
    QVERIFY(files.AddFile(QStringLiteral("users_table"), users));
    QVERIFY(files.AddFile(QStringLiteral("rfid_tags_table"), keys));
    const QByteArray document = panelDocument(image, files);
    QCOMPARE(childrenOf(document, kSpecific + QStringList{"Users"}), (QStringList{"User", "User"}));
    // ReaderSettings comes from the image and RfidKeys follows it, so the order of the two is
    // fixed here as well.
    QCOMPARE(childrenOf(document, kSpecific + QStringList{"Rfid"}),
             (QStringList{"ReaderSettings", "RfidKeys"}));
    // Any non-zero byte enables the reader.
    QVERIFY(document.contains("<ReaderSettings>\n                        <Enabled>YES</Enabled>\n"
                              "                        <NumberOfBytesPerKey>4</NumberOfBytesPerKey>"));
}

// Supplies main() for this test program. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_norvareport_devices)
#include "tst_norvareport_devices.moc"
