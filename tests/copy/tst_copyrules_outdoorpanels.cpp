/*
 * Checks the plans that CopyRules::planCopy makes for outdoor panel models 16, 18, 25, 26 and 28
 * and for the IP interface, model 23. A table test runs the options one by one and together and
 * compares the planned image, the files written before and after it, the amount to write and the
 * count of steps not done. Further tests patch single bytes of the fixture's images to reach
 * special cases: relay triggers aimed at the target, cascade rows, cloud links and a wrong image
 * size. Patches go in before planning, since the expected image is derived from the same input.
 */
#include "copyfixture.h"

#include "copy/copyrules.h"

#include <QtTest>

using namespace CopyFixture;

namespace {

const QString kOutgoing = QStringLiteral("action_settings__outcoming_call_started");
const QStringList kInputFiles = inputActionFiles();
// This is the order of the panel's file list, not the order of writing: the plan puts users_table
// and rfid_tags_table first and home_screen_image last.
const QStringList kKeypadTables{
    QStringLiteral("apartments_table"),      QStringLiteral("sip_address_book_table"),
    QStringLiteral("access_codes_table"),    QStringLiteral("rfid_tags_table"),
    QStringLiteral("users_table"),           QStringLiteral("home_screen_image"),
    QStringLiteral("cascade_settings_table")};
// The panels without a keypad list hold just these two; here list order and writing order agree.
const QStringList kLargeTables{QStringLiteral("users_table"), QStringLiteral("rfid_tags_table")};

// The files a panel of the model holds, in the order of its file list, each with its own bytes.
QVector<CopyRules::SourceFile> panelFiles(unsigned short modelId)
{
    // Models 18 and 26 take the long table list and end up with 12 files, the others with 7.
    QStringList names = (modelId == 18 || modelId == 26) ? kKeypadTables : kLargeTables;
    // The input action files lie between the others in the list: the copy keeps the list's order.
    names.insert(1, kInputFiles.at(2));
    names << kInputFiles.at(0) << kInputFiles.at(3) << kInputFiles.at(1) << kOutgoing;
    QVector<CopyRules::SourceFile> files;
    // Length and letter both depend on the position: for model 16, users_table is 64 times 'a',
    // the input file behind it 65 times 'b', rfid_tags_table 66 times 'c'. A file written under
    // another's name can't pass the content check.
    for (int i = 0; i < names.size(); ++i)
        files.append({names[i], settingFile(names[i], QByteArray(64 + i, char('a' + i)))});
    return files;
}

// Must stay below kInputFiles, since constants in one source file are initialised from top to
// bottom. The order 2, 0, 3, 1 repeats the one built in panelFiles, so a plan that sorted the
// input files would fail.
const QStringList kInputsInListOrder{kInputFiles.at(2), kInputFiles.at(0), kInputFiles.at(3),
                                     kInputFiles.at(1)};
// The two remote triggers are rules of their own so that a test can expect "relays" without them,
// as the relay test below does.
const QStringList kIo{QStringLiteral("relays"), QStringLiteral("relay1remote"),
                      QStringLiteral("relay2remote")};

} // namespace

// Each slot ending in _data supplies the rows for the test it is named after. The last two tests
// need no table.
class tst_copyrules_outdoorpanels : public QObject
{
    Q_OBJECT
private slots:
    void optionRules_data();
    void optionRules();
    void relayRemoteTriggerKeptWhenItPointsAtTheTarget_data();
    void relayRemoteTriggerKeptWhenItPointsAtTheTarget();
    void buttonsAndCascadeRows_data();
    void buttonsAndCascadeRows();
    void cloudLinkOfSourceOrTarget_data();
    void cloudLinkOfSourceOrTarget();
    void imageOfAnotherSizeIsRefused();
    void ipInterfaceTakesEverythingButItsIdentity();
};

// Rows for one gate often set the other device's firmware to the opposite side. For example, an
// outgoing call on 8107 passes with source 2.6.0 and target 2.1.0 but fails with 2.5.9 and 2.8.0,
// which proves that the source decides.
void tst_copyrules_outdoorpanels::optionRules_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QByteArray>("sourceFirmware");
    QTest::addColumn<QByteArray>("targetFirmware");
    QTest::addColumn<bool>("targetReader");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("stepsNotDone");

    const QStringList none;
    // The rules are copied because "net" is appended: the network rule is expected in each row,
    // "nothing chosen" included. The values must be streamed in the order of the columns and with
    // their exact types.
    auto row = [](const char* name, int model, const QStringList& flags, const char* fwS, const char* fwT,
                  bool reader, QStringList rules, const QStringList& before, const QStringList& after,
                  int notDone) {
        rules << QStringLiteral("net");
        QTest::newRow(name) << model << flags << QByteArray(fwS) << QByteArray(fwT) << reader << rules
                            << before << after << notDone;
    };
    // 8107 (model 16): gates on the target's firmware, the voice language and the outgoing call on
    // the source's.
    row("8107 nothing chosen", 16, {}, "2.8.0", "2.8.0", true, {}, none, none, 0);
    row("8107 video quality", 16, {"VideoQuality"}, "2.8.0", "2.8.0", true, {"vq"}, none, none, 0);
    row("8107 levels", 16, {"Levels"}, "2.8.0", "2.8.0", true, {"levels"}, none, none, 0);
    row("8107 camera", 16, {"CameraSettings"}, "2.8.0", "2.8.0", true, {"camera"}, none, none, 0);
    // The firmware of the source decides about the voice language alone; "others" and "voice" come
    // over on both sides of 2.3.
    row("8107 others, source 2.3", 16, {"Others"}, "2.3.0", "2.8.0", true, {"others", "voice", "voicelang"},
        none, none, 0);
    row("8107 others, source 2.2.9", 16, {"Others"}, "2.2.9", "2.8.0", true, {"others", "voice"}, none, none,
        0);
    row("8107 outgoing call, source 2.6.0", 16, {"OutcomingCall"}, "2.6.0", "2.1.0", true, {}, {kOutgoing},
        none, 0);
    row("8107 outgoing call, source 2.5.9", 16, {"OutcomingCall"}, "2.5.9", "2.8.0", true, {}, none, none, 0);
    row("8107 users and tags, target 2.2.0", 16, {"Users", "RFID"}, "2.8.0", "2.2.0", true, {"reader"}, none,
        kLargeTables, 0);
    // Each table that the target can't take counts as one step not done: two for Users and RFID,
    // one for Users alone in the next row. The "reader" rule goes with them.
    row("8107 users and tags, target 2.1.9", 16, {"Users", "RFID"}, "2.8.0", "2.1.9", true, {}, none, none,
        2);
    row("8107 users, target without reader", 16, {"Users"}, "2.8.0", "2.8.0", false, {}, none, none, 1);
    row("8107 tags only", 16, {"RFID"}, "2.8.0", "2.8.0", true, {"reader"}, none, {"rfid_tags_table"}, 0);
    row("8107 I/O, target 2.4.0", 16, {"IO"}, "2.8.0", "2.4.0", true, kIo + QStringList{"inputs"},
        kInputsInListOrder, none, 0);
    // The four steps are the four input action files. The relay rules have no gate and still
    // apply.
    row("8107 I/O, target 2.3.9", 16, {"IO"}, "2.8.0", "2.3.9", true, kIo, none, none, 4);
    row("8107 HTTP, target 2.2.0", 16, {"HTTP"}, "2.8.0", "2.2.0", true, {"http"}, none, none, 0);
    // A gate on image settings alone adds no step not done, unlike the tables and input files
    // above.
    row("8107 HTTP, target 2.1.9", 16, {"HTTP"}, "2.8.0", "2.1.9", true, {}, none, none, 0);
    // Two gates overlap: from 2.1.2 the SIP group is copied, and from 2.7.0 the preview joins it.
    // The rows 2.6.9 and 2.1.2 lie at both ends of the middle range and expect the same.
    row("8107 SIP, target 2.7.0", 16, {"SIPSettings"}, "2.8.0", "2.7.0", true,
        {"sip", "dtmf", "codec", "preview", "sipElements"}, none, none, 0);
    row("8107 SIP, target 2.6.9", 16, {"SIPSettings"}, "2.8.0", "2.6.9", true,
        {"sip", "dtmf", "codec", "sipElements"}, none, none, 0);
    row("8107 SIP, target 2.1.2", 16, {"SIPSettings"}, "2.8.0", "2.1.2", true,
        {"sip", "dtmf", "codec", "sipElements"}, none, none, 0);
    row("8107 SIP, target 2.1.1", 16, {"SIPSettings"}, "2.8.0", "2.1.1", true, {}, none, none, 0);
    row("8107 RTSP, target 2.2.0", 16, {"RTSP"}, "2.8.0", "2.2.0", true, {"rtsp"}, none, none, 0);
    row("8107 RTSP, target 2.1.9", 16, {"RTSP"}, "2.8.0", "2.1.9", true, {}, none, none, 0);
    // Echo is chosen too, but each expected rule already belongs to another flag, so it adds
    // nothing.
    row("8107 everything", 16,
        {"VideoQuality", "Levels", "CameraSettings", "Others", "OutcomingCall", "Users", "RFID", "IO", "HTTP",
         "SIPSettings", "RTSP", "Echo"},
        "2.8.0", "2.8.0", true,
        kIo + QStringList{"vq", "levels", "camera", "others", "voice", "voicelang", "reader", "inputs",
                          "http", "sip", "dtmf", "codec", "preview", "sipElements", "rtsp"},
        QStringList{kOutgoing} + kInputsInListOrder, kLargeTables, 0);

    // 8102V (model 18): gates on the source's firmware, the media preview on the target's.
    row("8102 nothing chosen", 18, {}, "2.8.0", "2.8.0", false, {}, none, none, 0);
    row("8102 video quality, levels, camera", 18, {"VideoQuality", "Levels", "CameraSettings"}, "2.8.0",
        "2.8.0", false, {"vq", "levels", "camera"}, none, none, 0);
    row("8102 home screen", 18, {"HomeScreen"}, "2.8.0", "2.8.0", false, {"home"}, none,
        {"home_screen_image"}, 0);
    // Below source 2.3.0 three rules fall away together: "enter", "display" and "voicelang".
    row("8102 others, source 2.3.0", 18, {"Others"}, "2.3.0", "2.8.0", false,
        {"others", "voice", "bell", "enter", "display", "voicelang"}, none, none, 0);
    row("8102 others, source 2.2.9", 18, {"Others"}, "2.2.9", "2.8.0", false, {"others", "voice", "bell"},
        none, none, 0);
    row("8102 Wiegand, source 2.4.0", 18, {"Wiegand"}, "2.4.0", "2.1.0", false, {"wiegand"}, none, none, 0);
    row("8102 Wiegand, source 2.3.9", 18, {"Wiegand"}, "2.3.9", "2.8.0", false, {}, none, none, 0);
    row("8102 outgoing call, source 2.6.0", 18, {"OutcomingCall"}, "2.6.0", "2.8.0", false, {}, {kOutgoing},
        none, 0);
    row("8102 outgoing call, source 2.5.9", 18, {"OutcomingCall"}, "2.5.9", "2.8.0", false, {}, none, none,
        0);
    // Four flags bring five files. The flags are shuffled to show that the order of writing is
    // fixed, and the target has no reader here, which doesn't hold the tables back on this model.
    row("8102 tables in their order", 18, {"Codes", "Apt", "RFID", "Users"}, "2.8.0", "2.8.0", false, {},
        none,
        {"users_table", "rfid_tags_table", "access_codes_table", "apartments_table",
         "cascade_settings_table"},
        0);
    row("8102 I/O, source 2.4.0", 18, {"IO"}, "2.4.0", "2.1.0", false, kIo + QStringList{"inputs"},
        kInputsInListOrder, none, 0);
    row("8102 I/O, source 2.3.9", 18, {"IO"}, "2.3.9", "2.8.0", false, kIo, none, none, 4);
    row("8102 HTTP, source 2.2.0", 18, {"HTTP"}, "2.2.0", "2.1.0", false, {"http"}, none, none, 0);
    row("8102 HTTP, source 2.1.9", 18, {"HTTP"}, "2.1.9", "2.8.0", false, {}, none, none, 0);
    // Two firmwares count: 2.1.2 on the source opens the SIP group and its address book, 2.7.0 on
    // the target adds the preview.
    row("8102 SIP, source 2.1.2, target 2.7.0", 18, {"SIPSettings"}, "2.1.2", "2.7.0", false,
        {"sip", "dtmf", "codec", "preview"}, none, {"sip_address_book_table"}, 0);
    row("8102 SIP, target 2.6.9", 18, {"SIPSettings"}, "2.8.0", "2.6.9", false, {"sip", "dtmf", "codec"},
        none, {"sip_address_book_table"}, 0);
    // The address book file stays behind with the image rules, and it isn't counted as a step not
    // done.
    row("8102 SIP, source 2.1.1", 18, {"SIPSettings"}, "2.1.1", "2.8.0", false, {}, none, none, 0);
    row("8102 RTSP, source 2.2.0", 18, {"RTSP"}, "2.2.0", "2.1.0", false, {"rtsp"}, none, none, 0);

    // 8109 (model 25): readers for Wiegand, target gates for the outgoing call and media preview.
    row("8109 nothing chosen", 25, {}, "1.4.0", "1.4.0", true, {}, none, none, 0);
    row("8109 video quality, levels, camera", 25, {"VideoQuality", "Levels", "CameraSettings"}, "1.4.0",
        "1.4.0", true, {"vq", "levels", "camera"}, none, none, 0);
    row("8109 others", 25, {"Others"}, "1.0.0", "1.0.0", true, {"others", "voice", "voicelang"}, none, none,
        0);
    // Wiegand needs both a source from 1.2.0 and a target with a reader; each of the next two rows
    // takes one of these away.
    row("8109 Wiegand, source 1.2.0", 25, {"Wiegand"}, "1.2.0", "1.0.0", true, {"wiegand"}, none, none, 0);
    row("8109 Wiegand, source 1.1.9", 25, {"Wiegand"}, "1.1.9", "1.4.0", true, {}, none, none, 0);
    row("8109 Wiegand, target without reader", 25, {"Wiegand"}, "1.4.0", "1.4.0", false, {}, none, none, 0);
    // The outgoing call looks at the other side than on 8107 and 8102: source 1.0.0 is no
    // obstacle, while target 1.1.9 is.
    row("8109 outgoing call, target 1.2.0", 25, {"OutcomingCall"}, "1.0.0", "1.2.0", true, {}, {kOutgoing},
        none, 0);
    row("8109 outgoing call, target 1.1.9", 25, {"OutcomingCall"}, "1.4.0", "1.1.9", true, {}, none, none, 0);
    row("8109 users and tags", 25, {"Users", "RFID"}, "1.0.0", "1.0.0", true, {"reader"}, none, kLargeTables,
        0);
    row("8109 I/O", 25, {"IO"}, "1.0.0", "1.0.0", true, kIo + QStringList{"inputs"}, kInputsInListOrder, none,
        0);
    row("8109 HTTP and RTSP", 25, {"HTTP", "RTSP"}, "1.0.0", "1.0.0", true, {"http", "rtsp"}, none, none, 0);
    // The preview depends on the target alone: it passes with source 1.0.0 and fails at target
    // 1.2.9 with source 1.4.0.
    row("8109 SIP, target 1.3.0", 25, {"SIPSettings"}, "1.0.0", "1.3.0", true,
        {"sip", "dtmf", "codec", "preview", "sipElements"}, none, none, 0);
    row("8109 SIP, target 1.2.9", 25, {"SIPSettings"}, "1.4.0", "1.2.9", true,
        {"sip", "dtmf", "codec", "sipElements"}, none, none, 0);

    // 8101 (model 28): no video quality, camera, codecs or RTSP.
    row("8101 levels and others", 28, {"Levels", "Others"}, "1.0.0", "1.0.0", true,
        {"levels", "others", "voice", "voicelang"}, none, none, 0);
    row("8101 Wiegand, source 1.2.0", 28, {"Wiegand"}, "1.2.0", "1.0.0", true, {"wiegand"}, none, none, 0);
    row("8101 Wiegand, target without reader", 28, {"Wiegand"}, "1.2.0", "1.0.0", false, {}, none, none, 0);
    row("8101 outgoing call, target 1.2.0", 28, {"OutcomingCall"}, "1.0.0", "1.2.0", true, {}, {kOutgoing},
        none, 0);
    // The same target gate as on 8109, but without "codec" in the list.
    row("8101 SIP, target 1.3.0", 28, {"SIPSettings"}, "1.0.0", "1.3.0", true,
        {"sip", "dtmf", "preview", "sipElements"}, none, none, 0);
    row("8101 I/O and HTTP", 28, {"IO", "HTTP"}, "1.0.0", "1.0.0", true, kIo + QStringList{"inputs", "http"},
        kInputsInListOrder, none, 0);

    // 8106V (model 26): every rule always, the media preview from target 1.1.0.
    row("8106 others", 26, {"Others"}, "1.0.0", "1.0.0", false,
        {"others", "voice", "voicelang", "bell", "enter"}, none, none, 0);
    row("8106 home screen and camera", 26, {"HomeScreen", "CameraSettings"}, "1.0.0", "1.0.0", false,
        {"home", "camera"}, none, {"home_screen_image"}, 0);
    row("8106 Wiegand and outgoing call", 26, {"Wiegand", "OutcomingCall"}, "1.0.0", "1.0.0", false,
        {"wiegand"}, {kOutgoing}, none, 0);
    row("8106 SIP, target 1.1.0", 26, {"SIPSettings"}, "1.0.0", "1.1.0", false,
        {"sip", "dtmf", "codec", "preview"}, none, {"sip_address_book_table"}, 0);
    row("8106 SIP, target 1.0.9", 26, {"SIPSettings"}, "1.0.0", "1.0.9", false, {"sip", "dtmf", "codec"},
        none, {"sip_address_book_table"}, 0);
    // The target is at 1.0.0, below the preview's gate, so "preview" is missing although SIP is
    // chosen.
    row("8106 everything", 26,
        {"Apt", "Users", "Codes", "RFID", "IO", "SIPSettings", "HTTP", "RTSP", "VideoQuality", "Levels",
         "CameraSettings", "HomeScreen", "Echo", "Others", "Wiegand", "OutcomingCall"},
        "1.0.0", "1.0.0", false,
        kIo + QStringList{"vq", "levels", "camera", "home", "others", "voice", "voicelang", "bell", "enter",
                          "wiegand", "inputs", "http", "sip", "dtmf", "codec", "rtsp"},
        QStringList{kOutgoing} + kInputsInListOrder,
        {"users_table", "rfid_tags_table", "sip_address_book_table", "access_codes_table", "apartments_table",
         "cascade_settings_table", "home_screen_image"},
        0);
}

// The plan's image is compared with the fixture's own application of the named rules to the
// target, so a setting that changes without being chosen fails just like one that is missing.
void tst_copyrules_outdoorpanels::optionRules()
{
    QFETCH(int, model);
    QFETCH(QStringList, flags);
    QFETCH(QByteArray, sourceFirmware);
    QFETCH(QByteArray, targetFirmware);
    QFETCH(bool, targetReader);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, stepsNotDone);

    const Layout l = layout(quint16(model));
    CopyRules::Input in;
    in.sourceImage = image(l, true, {sourceFirmware, 10, "192.168.1.10", 128, 0});
    // A reader shows as a nonzero byte in the image, 200 here, and its absence as 0.
    in.targetImage = image(l, false, {targetFirmware, 20, "192.168.1.20", quint8(targetReader ? 200 : 0), 0});
    in.sourceFiles = panelFiles(quint16(model));
    in.options = choice(quint16(model), flags);
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");

    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(quint16(model)), in);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    const QString diff = difference(plan.targetImage, expected(l, in.targetImage, rules));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Models 16 and 18 write 32 KB, models 25, 26 and 28 write 128 KB. The casts here and below
    // are there because QCOMPARE wants the same type on both sides.
    QCOMPARE(plan.bytesToWrite, uint32_t(model == 16 || model == 18 ? 32768 : 131072));
    QCOMPARE(namesOf(plan.beforeImage), before);
    QCOMPARE(namesOf(plan.afterImage), after);
    QCOMPARE(plan.stepsNotDone, uint32_t(stepsNotDone));
    // Both images have site 0, so no row may report a cloud link.
    QVERIFY(!plan.cloudLinked);
    // Files go over as the source holds them.
    for (const CopyRules::FileWrite& w : plan.beforeImage + plan.afterImage) {
        bool same = false;
        // Name and content must match in the same source file. qAsConst keeps the loop from
        // detaching the shared vector.
        for (const CopyRules::SourceFile& s : qAsConst(in.sourceFiles))
            same = same || (s.name == w.name && s.content == w.content);
        QVERIFY2(same, qPrintable(w.name));
    }
}

// The second column is where the model's output settings start in the image; the test counts its
// offsets from there.
void tst_copyrules_outdoorpanels::relayRemoteTriggerKeptWhenItPointsAtTheTarget_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("outputs");
    QTest::newRow("8107") << 16 << 5632;
    QTest::newRow("8109") << 25 << 17408;
    QTest::newRow("8106") << 26 << 4608;
}

// A remote trigger is a 7-byte record: a two-byte ID with the high byte first, four address bytes
// and a relay number. Relay 1's record starts at outputs + 2 and relay 2's at outputs + 10, so on
// 8107 at 5634 and 5642.
void tst_copyrules_outdoorpanels::relayRemoteTriggerKeptWhenItPointsAtTheTarget()
{
    QFETCH(int, model);
    QFETCH(int, outputs);
    const Layout l = layout(quint16(model));
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"2.8.0", 10, "192.168.1.10", 128, 0});
    in.targetImage = image(l, false, {"2.8.0", 20, "192.168.1.20", 128, 0});
    // Relay 1 of the source triggers the target itself (its ID); relay 2 of the target is already
    // aimed at the target's own address.
    in.sourceImage.replace(outputs + 2, 2, be16(20));
    // This one is found in the target's image, not the source's, and must also keep relay 2 from
    // being overwritten.
    in.targetImage.replace(outputs + 12, 4, ip("192.168.1.20"));
    in.options = choice(quint16(model), {"IO"});
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");

    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(quint16(model)), in);
    QVERIFY(plan.error.isEmpty());
    // Neither "relay1remote" nor "relay2remote" is named, so both records must keep the target's
    // bytes while the other relay settings still come over.
    const QString diff =
        difference(plan.targetImage, expected(l, in.targetImage, {"net", "relays", "inputs"}));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Both remote triggers kept the target's values: ID 400 / 401, its addresses, relay 1 / 2.
    QCOMPARE(plan.targetImage.mid(outputs + 2, 7), be16(400) + ip("192.168.1.40") + b(1));
    QCOMPARE(plan.targetImage.mid(outputs + 10, 7), be16(401) + ip("192.168.1.20") + b(2));
}

// The last column tells whether cascade rows are expected at all: 8107 takes them from target
// 2.1.2 on, 8109 and 8101 at 1.0.0 already.
void tst_copyrules_outdoorpanels::buttonsAndCascadeRows_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("targetFirmware");
    QTest::addColumn<int>("buttonCount"); // byte 5808 of the source (8107 only)
    QTest::addColumn<bool>("cascade");
    QTest::newRow("8107, target 2.1.2, 3 buttons") << 16 << QByteArray("2.1.2") << 3 << true;
    QTest::newRow("8107, target 2.1.1") << 16 << QByteArray("2.1.1") << 3 << false;
    QTest::newRow("8107, damaged button count") << 16 << QByteArray("2.8.0") << 200 << true;
    QTest::newRow("8109") << 25 << QByteArray("1.0.0") << 3 << true;
    QTest::newRow("8101") << 28 << QByteArray("1.0.0") << 3 << true;
}

// The call-button table is expected whole in each row, whatever the count or firmware. The cascade
// table goes row by row, and a row depends on how many devices its button calls and on its mode.
void tst_copyrules_outdoorpanels::buttonsAndCascadeRows()
{
    QFETCH(int, model);
    QFETCH(QByteArray, targetFirmware);
    QFETCH(int, buttonCount);
    QFETCH(bool, cascade);
    const Layout l = layout(quint16(model));
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"2.8.0", 10, "192.168.1.10", 128, 0});
    in.targetImage = image(l, false, {targetFirmware, 20, "192.168.1.20", 128, 0});
    // Call-button table (1152, 44 records of 97 bytes, count at 96) and cascade rows (10752, 68
    // bytes, mode at 3). Source buttons: 0 calls 2 devices in standard cascade, 1 calls nobody
    // (advanced), 2 calls one device without cascade, 3 calls three devices (advanced), 43 calls one
    // device (standard).
    in.sourceImage.replace(1152, 4268, fill(4268, 0x61));
    in.targetImage.replace(1152, 4268, fill(4268, 0x62));
    const int counts[44] = {2, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int button = 0; button < 44; ++button)
        in.sourceImage[1152 + 97 * button + 96] = char(counts[button]);
    in.sourceImage.replace(10752, 2992, fill(2992, 0x71));
    in.targetImage.replace(10752, 2992, fill(2992, 0x72));
    // Buttons 1 and 4 have a cascade mode but call nobody, so their rows must stay the target's.
    const int modes[44] = {1, 2, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int button = 0; button < 44; ++button)
        in.sourceImage[10752 + 68 * button + 3] = char(modes[button]);
    // The bytes behind the cascade table: a button count past 44 must not reach them.
    if (model == 16)
        in.sourceImage[5808] = char(buttonCount);
    in.options = choice(quint16(model), {"Buttons"});
    in.targetId = 20;
    in.targetIp = QStringLiteral("192.168.1.20");

    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(quint16(model)), in);
    QVERIFY(plan.error.isEmpty());
    // The base is the target with the network rule alone; what the Buttons option adds is laid
    // over it by hand below.
    QByteArray want = expected(l, in.targetImage, {"net"});
    want.replace(1152, 4268, in.sourceImage.mid(1152, 4268));
    // The count is capped at 44: with 200 the last row touched is 43, which starts at 13676, and
    // nothing from 13744 on may change. Models other than 16 work with all 44 buttons.
    const int buttons = model == 16 ? qMin(buttonCount, 44) : 44;
    // The mode byte comes over in both cases, the 64 bytes behind it just for a whole row. Bytes 0
    // to 2 of the row stay the target's.
    auto carryRow = [&](int button, bool whole) {
        const int row = 10752 + 68 * button;
        want[row + 3] = in.sourceImage.at(row + 3);
        if (whole)
            want.replace(row + 4, 64, in.sourceImage.mid(row + 4, 64));
    };
    // With a count of 3 the rows end at button 2, so button 3 keeps the target's row although it
    // calls three devices.
    if (cascade) {
        carryRow(0, true);  // standard, calls two devices
        carryRow(2, false); // no cascade: the mode only
        if (buttons > 3)
            carryRow(3, true); // advanced
        if (buttons > 43)
            carryRow(43, true); // standard
    }
    const QString diff = difference(plan.targetImage, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// A link on either side is enough. The sites 1 and 0x01000000 set just the last and just the first
// of the four bytes, so a check that reads part of the number would miss one of them.
void tst_copyrules_outdoorpanels::cloudLinkOfSourceOrTarget_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<quint32>("sourceSite");
    QTest::addColumn<quint32>("targetSite");
    QTest::addColumn<bool>("linked");
    QTest::newRow("8107 neither") << 16 << 0u << 0u << false;
    QTest::newRow("8107 source") << 16 << 77u << 0u << true;
    QTest::newRow("8102 target") << 18 << 0u << 1u << true;
    QTest::newRow("8106 target") << 26 << 0u << 0x01000000u << true;
}

// Others and SIPSettings are chosen so that the cloud bytes are proved untouched by a plan that
// does copy settings.
void tst_copyrules_outdoorpanels::cloudLinkOfSourceOrTarget()
{
    QFETCH(int, model);
    QFETCH(quint32, sourceSite);
    QFETCH(quint32, targetSite);
    QFETCH(bool, linked);
    const Layout l = layout(quint16(model));
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"2.8.0", 10, "192.168.1.10", 128, sourceSite});
    in.targetImage = image(l, false, {"2.8.0", 20, "192.168.1.20", 128, targetSite});
    in.options = choice(quint16(model), {"Others", "SIPSettings"});
    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(quint16(model)), in);
    QCOMPARE(plan.cloudLinked, linked);
    // The cloud settings never come from the source.
    QCOMPARE(plan.targetImage.mid(l.cloudSection, 4), be32(targetSite));
}

// The target is the source cut to 32767 bytes, one less than a model 16 plan writes, so the size
// is the one thing wrong. A refused plan must hold neither an image nor files that a caller could
// write.
void tst_copyrules_outdoorpanels::imageOfAnotherSizeIsRefused()
{
    const Layout l = layout(16);
    CopyRules::Input in;
    in.sourceImage = image(l, true, {"2.8.0", 10, "192.168.1.10", 128, 0});
    in.targetImage = in.sourceImage.left(32767);
    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::Family::Pdc8107, in);
    QVERIFY(!plan.error.isEmpty());
    QVERIFY(plan.targetImage.isEmpty());
    QVERIFY(plan.beforeImage.isEmpty() && plan.afterImage.isEmpty());
}

// Works on plain 1024-byte images, with no fixture layout and no options: this family copies the
// whole image and puts back what belongs to the target.
void tst_copyrules_outdoorpanels::ipInterfaceTakesEverythingButItsIdentity()
{
    QByteArray source(1024, '\0');
    QByteArray target(1024, '\0');
    // The source's bytes run from 0x30 to 0x58 and the target's from 0x90 to 0xB4, so the two
    // never share a value and each byte gives away its origin.
    for (int i = 0; i < 1024; ++i) {
        source[i] = char(0x30 + i % 41);
        target[i] = char(0x90 + i % 37);
    }
    CopyRules::Input in;
    in.sourceImage = source;
    in.targetImage = target;
    // Both bytes of the ID differ, so a swapped order shows: it must be stored as 34 01, low byte
    // first.
    in.targetId = 0x0134;
    const CopyRules::Plan plan = CopyRules::planCopy(CopyRules::familyOf(23), in);
    QVERIFY(plan.error.isEmpty());
    QCOMPARE(plan.bytesToWrite, 1024u);
    // Starting from the source makes the lines below the full list of exceptions: any other byte
    // that isn't the source's fails.
    QByteArray want = source;
    // The ID comes from the input, not from the target's image, where the fill left other bytes.
    // The remaining exceptions are read from the image, the address included, since targetIp isn't
    // set here.
    want.replace(288, 2, le16(0x0134));         // the target's ID
    want.replace(304, 32, target.mid(304, 32)); // its description
    want.replace(272, 4, target.mid(272, 4));   // its address
    want[16] = target.at(16);                   // its type, model and firmware
    want.replace(32, 2, target.mid(32, 2));
    want.replace(48, 3, target.mid(48, 3));
    // This area runs to the very end of the image, 896 + 128 = 1024.
    want.replace(896, 128, target.mid(896, 128)); // its factory area (MAC first)
    const QString diff = difference(plan.targetImage, want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Subnet mask, gateway and DNS come from the source.
    QCOMPARE(plan.targetImage.mid(352, 20), source.mid(352, 20));
}

// Starts a QCoreApplication without a GUI. The moc output is included below it because the test
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_copyrules_outdoorpanels)
#include "tst_copyrules_outdoorpanels.moc"
