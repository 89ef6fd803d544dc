/*
 * Runs the base settings panel inside a stand-alone window and checks how it loads a device image,
 * judges the fields, hands over the changes and takes in the result of a write. A Fixture supplies
 * what the caller owns: ID, address, the two image buffers, the device list, the file list and the
 * window. Field edits go to the work buffer and come back as a report of changed and valid. Apply
 * sends a signal with the data, and the test plays the other side by calling
 * OnWrite_EepromAndFiles_Esit(); after a success the panel updates the buffers and variables of
 * its caller. Dialogs are answered and recorded by ScriptedPrompts.
 */
#include "common/appsettings.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_options_base.h"
#include "registry/norvadevices.h"
#include "sitedevices.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Header of every image: model ID 32-33 (big-endian), firmware 48 patch, 49 minor, 50 major, IP
// 272-275, ID 288-289 (little-endian), description 304 (32 bytes), subnet 352, gateway 356, gateway
// enabled 360, DNS 1 362, DNS 2 368; hardware version size - 122, sub-model size - 119, MAC at
// size - 128. The cloud section of the 8107 at 9984 (site ID +0), of the 8116 at 11856.
constexpr int kIp = 272;
// The byte order differs from that of the model ID: device ID 100 is stored as 64 00, while model
// 16 is stored as 00 10.
constexpr int kId = 288;
constexpr int kDescription = 304;
constexpr int kGateway = 356;
constexpr int kDns1 = 362;

// The byte literals are given with their length because some contain a zero, at which a plain C
// string would end. ID, address and description repeat those of the fixture's first device, so a
// fresh load collides with nothing. The MAC is placed from the end, since images of different
// models differ in size.
QByteArray baseImage(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch, uint8_t subModel = 0)
{
    TestImage image(model, major, minor, patch);
    image.subModel(subModel)
        .hardwareVersion(3)
        .deviceId(100)
        .ip(192, 168, 1, 100)
        .pokeText(kDescription, "Gate")
        .poke(352, QByteArray("\xFF\xFF\xFF\x00", 4))
        .poke(kGateway, QByteArray("\xC0\xA8\x01\x01", 4))
        .pokeByte(360, 1)
        .poke(kDns1, QByteArray("\x08\x08\x08\x08", 4))
        .poke(image.size() - 128, QByteArray("\x00\x1A\x2B\x3C\x4D\x01", 6));
    return image;
}

// The panel gets the addresses of id, ip, ipText and of both buffers and writes to them later.
// They are declared before owner, whose destruction deletes the panel, so the pointers stay good
// for as long as the panel lives.
struct Fixture
{
    NorvaDevices devices;
    unsigned short id = 100;
    unsigned char ip[4] = {192, 168, 1, 100};
    QString ipText = QStringLiteral("192.168.1.100");
    QByteArray work;
    QByteArray device;
    NorvaDevice_FileManager files;
    QWidget owner;
    // Panel and placeholder are not deleted by hand: placeholder is a child of owner, and the
    // layout in the constructor makes the panel a child of placeholder.
    QWidget* placeholder = new QWidget(&owner);
    widget_options_base* panel = new widget_options_base;
    QSignalSpy changed{panel, &widget_options_base::EepromDevice__BaseParametersChanged};

    explicit Fixture(const QByteArray& image, bool offline = false)
    {
        // The first device is the one being edited. The second is there for the collisions: ID
        // 101, its address and the description "Porch" must be refused as used by another device.
        addSiteDevice(devices, {1, 0xBB, 16, 100, {192, 168, 1, 100}, "Gate", "R1", "R2"});
        addSiteDevice(devices, {2, 0xBB, 16, 101, {192, 168, 1, 101}, "Porch", "R1", "R2"});
        // The arrays share their bytes until load() calls the non-const data() on them. From then
        // on the panel edits work, while device keeps the state it compares with.
        work = image;
        device = image;
        (new QVBoxLayout(&owner))->addWidget(placeholder);
        (new QVBoxLayout(placeholder))->addWidget(panel); // the dialog's placeholder becomes the parent
        load(offline);
        GuiTest::showActive(&owner);
    }
    void load(bool offline = false)
    {
        panel->SetWidgetParameters(&id, ip, &ipText, reinterpret_cast<unsigned char*>(work.data()),
                                   reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), &devices,
                                   &owner, &files, offline);
    }
    QLineEdit* edit(const char* name) { return panel->findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return panel->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(name); }
};

} // namespace

// The base settings panel: loading by model, the field checks, the change report, the progress dialog,
// Apply, the write result and the firmware update button.
class TestWidgetOptionsBase : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. QSignalSpy can record just those argument types that the
    // meta-type system knows, so without these lines the file manager sent by Apply could not be
    // read back.
    void initTestCase()
    {
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<NorvaDevice_FileManager>("NorvaDevice_FileManager");
    }

    // Sub-model 200 adds an X to the name on models 16 and 25, and sub-model 1 an R on models 18
    // and 26. Values without a meaning, here 2 and 255, give the plain name. For an unknown model
    // the labels keep the texts they had before loading.
    void modelTexts_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("subModel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("8107") << 16 << 0 << "8107" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8107X") << 16 << 200 << "8107X" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8107 sub-model 255") << 16 << 255 << "8107" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8102RV") << 18 << 1 << "8102RV" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8102V sub-model 2") << 18 << 2 << "8102V" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8109X") << 25 << 200 << "8109X" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8109 sub-model 255") << 25 << 255 << "8109" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8106RV") << 26 << 1 << "8106RV" << "OUTDOOR PANEL SETTINGS";
        QTest::newRow("8113") << 17 << 0 << "8113" << "INTERCOM SETTINGS";
        QTest::newRow("8127") << 20 << 0 << "8127" << "I/O MODULE SETTINGS";
        QTest::newRow("8128") << 23 << 0 << "8128" << "8128 SETTINGS";
        QTest::newRow("unknown: unchanged") << 99 << 0 << "model_name" << "<DEVICETYPE> OPTIONS";
    }

    void modelTexts()
    {
        QFETCH(int, model);
        QFETCH(int, subModel);
        QFETCH(QString, name);
        QFETCH(QString, title);
        // For model 99 an image of model 16 is built and its ID overwritten with 00 63, so the
        // rest of the image stays well formed and the unknown ID is the one thing that differs.
        const QByteArray image = model == 99 ? baseImage(16, 2, 1, 1).replace(32, 2, QByteArray("\x00\x63", 2))
                                             : baseImage(uint16_t(model), 2, 1, 1, uint8_t(subModel));
        Fixture f(image);
        QCOMPARE(f.label("lblDeviceModelName")->text(), name);
        QCOMPARE(f.label("lbl_FormTitle")->text(), title);
        // The firmware version is stored patch first, from offset 48, but shown major first. The
        // hardware version 3 is shown padded to three digits.
        QCOMPARE(f.label("lblFirmwareVersion")->text(), QString("2.1.1"));
        QCOMPARE(f.label("lblHardwareVersion")->text(), QString("003"));
        // Loading is not an edit: it sends no report and leaves Apply off. Tests that want to see
        // Apply being switched off therefore have to switch it on first.
        QCOMPARE(f.changed.count(), 0);
        QVERIFY(!f.button("btnApplyAllChanges")->isEnabled());
        QVERIFY(!f.button("btnSaveDeviceEEPROM_ToFile")->isVisible());
    }

    void loadOnlineAndOffline()
    {
        QByteArray image = baseImage(16, 2, 1, 1);
        // Six letters and the terminating zero replace seven bytes, so the image keeps its length.
        // Now the image says "Garden" and the device list "Gate", which shows where the
        // description is taken from.
        image.replace(kDescription, 7, TestBytes::text("Garden"));
        Fixture online(image);
        QCOMPARE(online.edit("txtDeviceDescription")->text(), QString("Gate")); // from the device list
        QCOMPARE(online.edit("txtDeviceIP")->text(), QString("192.168.1.100"));
        QCOMPARE(online.button("btnApplyAllChanges")->text(), QString("Apply All Changes"));
        QCOMPARE(online.edit("txtGatewayIP")->text(), QString("192.168.1.1"));
        QCOMPARE(online.edit("txtSubnetMask")->text(), QString("255.255.255.0"));
        Fixture offline(image, true);
        QCOMPARE(offline.edit("txtDeviceDescription")->text(), QString("Garden")); // from the image
        QCOMPARE(offline.button("btnApplyAllChanges")->text(), QString("Confirm Changes"));
    }

    // Mind the column order of minor, patch, major: 1, 0, 2 is firmware 2.1.0. The DNS fields open
    // up with 2.1.1 on model 16 and with 1.2.1 on model 17, tried at the limit and one patch
    // below. Model 19 has no limit, as even 0.0.0 is accepted.
    void dnsByFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("editable");
        QTest::newRow("8107 2.1.0") << 16 << 1 << 0 << 2 << false;
        QTest::newRow("8107 2.1.1") << 16 << 1 << 1 << 2 << true;
        QTest::newRow("8113 1.2.0") << 17 << 2 << 0 << 1 << false;
        QTest::newRow("8113 1.2.1") << 17 << 2 << 1 << 1 << true;
        QTest::newRow("8114 any") << 19 << 0 << 0 << 0 << true;
    }

    void dnsByFirmware()
    {
        QFETCH(int, model);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(int, major);
        QFETCH(bool, editable);
        ScriptedPrompts prompts;
        Fixture f(baseImage(uint16_t(model), uint8_t(major), uint8_t(minor), uint8_t(patch)));
        QLineEdit* dns1 = f.edit("txtDNS_1");
        // The image holds a DNS 1 address in both cases, but a locked field stays blank instead of
        // showing it. DNS 2 is blank in both because its four bytes were not set.
        QCOMPARE(dns1->text(), QString(editable ? "8.8.8.8" : ""));
        QCOMPARE(f.edit("txtDNS_2")->text(), QString());
        QCOMPARE(GuiTest::isFirmwareLocked(dns1), !editable);
        // Click, focus and key are tried one after the other. On a locked field the three together
        // bring up a single box, and the typed 9 reaches neither the field nor the image.
        GuiTest::click(dns1);
        dns1->setFocus();
        QTest::keyClicks(dns1, "9");
        if (editable) {
            QVERIFY(prompts.texts().isEmpty());
        } else {
            QCOMPARE(prompts.texts(), QStringList{"To edit this setting please update the firmware on the device to the "
                                                  "latest version (This feature is not available with the current "
                                                  "firmware)"});
            QCOMPARE(dns1->text(), QString());
            QCOMPARE(f.work, f.device);
        }
    }

    // The accepted range is 3 to 65500, stored low byte first: 65500 = 0xFFDC gives DC FF. An ID
    // used by another device is a special case: 101 is in range and is stored, but the report is
    // invalid. The device's own 100 neither collides nor counts as a change.
    void deviceId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Report>("report");
        const QByteArray old("\x64\x00", 2);
        QTest::newRow("2") << "2" << old << "ID NOT VALID" << Report(true, false);
        QTest::newRow("65501") << "65501" << old << "ID NOT VALID" << Report(true, false);
        QTest::newRow("letters") << "abc" << old << "ID NOT VALID" << Report(true, false);
        QTest::newRow("empty") << "" << old << "ID NOT VALID" << Report(true, false);
        QTest::newRow("3") << "3" << QByteArray("\x03\x00", 2) << "" << Report(true, true);
        QTest::newRow("65500") << "65500" << QByteArray("\xDC\xFF", 2) << "" << Report(true, true);
        QTest::newRow("another device's") << "101" << QByteArray("\x65\x00", 2) << "ID USED BY ANOTHER DEVICE"
                                          << Report(true, false);
        QTest::newRow("its own") << "100" << old << "" << Report(false, true);
    }

    void deviceId()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        QFETCH(Report, report);
        Fixture f(baseImage(16, 2, 1, 1));
        // Apply is off after loading, so without this line the check below that a bad ID switches
        // it off would prove nothing.
        f.panel->EnableApplyChangesButton(true, true);
        GuiTest::pasteInto(f.edit("txtDeviceID"), text);
        QCOMPARE(f.work.mid(kId, 2), stored);
        QCOMPARE(lastReport(f.changed), report);
        QCOMPARE(f.label("lblDeviceID__Warnings")->isVisible(), !message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(f.label("lblDeviceID__Warnings")->text(), message);
            QVERIFY(!f.button("btnApplyAllChanges")->isEnabled());
        }
        // The red is set on the label in the accepted cases too, where the label is hidden.
        QCOMPARE(f.label("lblDeviceID__Warnings")->styleSheet(), QString("QLabel { color : red }"));
    }

    // An address used by another device is not stored, unlike an ID in use. Among the refused ones
    // are a multicast address, host parts of 0 and 255, a text with three numbers and one with a
    // number above 255. Also refused is the address that the PC needs for firmware updates, as it
    // would then exist twice on the network.
    void deviceIp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("message");
        const QByteArray old("\xC0\xA8\x01\x64", 4);
        for (const char* refused : {"172.20.0.1", "1.1.1.1", "255.255.255.255", "224.1.1.1", "192.168.1.0",
                                    "192.168.1.255", "192.168.1", "192.168.1.300"})
            QTest::newRow(refused) << refused << old << "IP NOT VALID";
        QTest::newRow("another device's") << "192.168.1.101" << old << "IP USED BY ANOTHER DEVICE";
        QTest::newRow("10.0.0.1") << "10.0.0.1" << QByteArray("\x0A\x00\x00\x01", 4) << "";
        QTest::newRow("192.168.254.254") << "192.168.254.254" << QByteArray("\xC0\xA8\xFE\xFE", 4) << "";
    }

    void deviceIp()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        Fixture f(baseImage(16, 2, 1, 1));
        GuiTest::pasteInto(f.edit("txtDeviceIP"), text);
        QCOMPARE(f.work.mid(kIp, 4), stored);
        // A refused address reports changed as true although the bytes are the old ones; the
        // caller has to look at the second value to know whether it may be applied.
        QCOMPARE(lastReport(f.changed), Report(true, message.isEmpty()));
        QCOMPARE(f.label("lblDeviceIP__Warnings")->isVisible(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.label("lblDeviceIP__Warnings")->text(), message);
    }

    // The changed flag comes from the comparison with the device buffer and is no memory of past
    // edits: typing the loaded address again takes it back to false.
    void ipAwayAndBack()
    {
        Fixture f(baseImage(16, 2, 1, 1));
        GuiTest::pasteInto(f.edit("txtDeviceIP"), "10.0.0.1");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        GuiTest::pasteInto(f.edit("txtDeviceIP"), "192.168.1.100");
        QCOMPARE(lastReport(f.changed), Report(false, true));
    }

    // 31 characters and a terminating zero fill the 32 bytes of the field, so a longer text is cut
    // in the field itself and stays valid. The refused texts remain visible as typed while the
    // image keeps "Gate".
    void description_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("message");
        const QByteArray old = TestBytes::text("Gate");
        QTest::newRow("40 characters cut to 31") << QString(40, 'd') << QString(31, 'd') << TestBytes::text(QByteArray(31, 'd')) << "";
        // In the Windows-1252 code page é is E9 and € is 80. The literal is split because the e
        // after \xE9 is itself a hex digit and would be read as part of the escape.
        QTest::newRow("code page letters") << QString::fromUtf8("Entrée €") << QString::fromUtf8("Entrée €")
                                           << TestBytes::text("Entr\xE9" "e \x80") << "";
        QTest::newRow("empty") << "" << "" << old << "DESCR. CANNOT BE EMPTY";
        QTest::newRow("another device's") << "Porch" << "Porch" << old << "DESCR. USED BY ANOTHER DEVICE";
        // ś has no place in the code page, and the message names the character so that the user
        // can find it.
        QTest::newRow("a letter the code page lacks") << QString::fromUtf8("Wejście") << QString::fromUtf8("Wejście") << old
                                                      << "THE CHARACTER \"ś\" CANNOT BE STORED ON THE DEVICE";
    }

    void description()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        Fixture f(baseImage(16, 2, 1, 1));
        GuiTest::pasteInto(f.edit("txtDeviceDescription"), text);
        QCOMPARE(f.edit("txtDeviceDescription")->text(), shown);
        QCOMPARE(f.work.mid(kDescription, stored.size()), stored);
        QCOMPARE(lastReport(f.changed), Report(true, message.isEmpty()));
        if (!message.isEmpty())
            QCOMPARE(f.label("lblDeviceDescription__Warnings")->text(), message);
    }

    void gatewaySubnetAndDns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("valid");
        QTest::newRow("gateway blank") << "txtGatewayIP" << "" << kGateway << QByteArray(4, '\0') << true;
        QTest::newRow("gateway 10.0.0.254") << "txtGatewayIP" << "10.0.0.254" << kGateway << QByteArray("\x0A\x00\x00\xFE", 4) << true;
        QTest::newRow("gateway 192.168.1.300") << "txtGatewayIP" << "192.168.1.300" << kGateway << QByteArray(4, '\0') << false;
        QTest::newRow("mask 255.255.255.255") << "txtSubnetMask" << "255.255.255.255" << 352 << QByteArray("\xFF\xFF\xFF\xFF", 4) << true;
        QTest::newRow("mask 128.0.0.0") << "txtSubnetMask" << "128.0.0.0" << 352 << QByteArray("\x80\x00\x00\x00", 4) << true;
        QTest::newRow("mask 255.0.255.0") << "txtSubnetMask" << "255.0.255.0" << 352 << QByteArray("\xFF\xFF\xFF\x00", 4) << false;
        QTest::newRow("mask 0.0.0.0") << "txtSubnetMask" << "0.0.0.0" << 352 << QByteArray("\xFF\xFF\xFF\x00", 4) << false;
        QTest::newRow("mask 255.255.256.0") << "txtSubnetMask" << "255.255.256.0" << 352 << QByteArray("\xFF\xFF\xFF\x00", 4) << false;
        QTest::newRow("DNS 1 blank") << "txtDNS_1" << "" << kDns1 << QByteArray(4, '\0') << true;
        QTest::newRow("DNS 1 refused") << "txtDNS_1" << "8.8.8" << kDns1 << QByteArray(4, '\0') << false;
        QTest::newRow("DNS 2 9.9.9.9") << "txtDNS_2" << "9.9.9.9" << 368 << QByteArray("\x09\x09\x09\x09", 4) << true;
    }

    void gatewaySubnetAndDns()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(bool, valid);
        Fixture f(baseImage(16, 2, 1, 1));
        // Switched on by hand, as in deviceId(), so that a refused text can be seen to switch it
        // off.
        f.panel->EnableApplyChangesButton(true, true);
        GuiTest::pasteInto(f.edit(qPrintable(field)), text);
        QCOMPARE(f.work.mid(offset, 4), stored);
        if (valid) {
            QCOMPARE(lastReport(f.changed).second, true);
        } else {
            QCOMPARE(f.changed.count(), 0); // no report, but Apply is off and the next report is invalid
            QVERIFY(!f.button("btnApplyAllChanges")->isEnabled());
            // A valid edit in another field brings the next report, and the text refused before
            // still makes it invalid: validity covers the whole panel and not just the field
            // edited last.
            GuiTest::pasteInto(f.edit("txtDeviceIP"), "10.0.0.1");
            QCOMPARE(lastReport(f.changed), Report(true, false));
        }
    }

    // Walks one dialog through its life: closing without one does nothing, the first call with
    // true creates it, the next one updates it and a call with false removes it.
    void progressDialog()
    {
        Fixture f(baseImage(16, 2, 1, 1));
        f.panel->OnShow_DeviceSettingsWindow_ProgressDialog(false, "x", "y", 0, 1, 0); // none: nothing
        QVERIFY(!f.panel->findChild<QProgressDialog*>());
        f.panel->OnShow_DeviceSettingsWindow_ProgressDialog(true, "Lumaq Revura", "Saving Settings..", 0, 32, 3);
        QProgressDialog* dialog = f.panel->findChild<QProgressDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Lumaq Revura"));
        QCOMPARE(dialog->labelText(), QString("Saving Settings.."));
        QCOMPARE(dialog->size(), QSize(300, 100));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->value(), 3);
        // The second call reuses the dialog. Label, range and value follow the new arguments, but
        // the title stays the one given at creation, so "Other" does not appear.
        f.panel->OnShow_DeviceSettingsWindow_ProgressDialog(true, "Other", "Reading Settings..", 0, 64, 40);
        QCOMPARE(f.panel->findChildren<QProgressDialog*>().size(), 1);
        QCOMPARE(dialog->windowTitle(), QString("Lumaq Revura"));
        QCOMPARE(dialog->labelText(), QString("Reading Settings.."));
        QCOMPARE(dialog->maximum(), 64);
        QCOMPARE(dialog->value(), 40);
        f.panel->OnShow_DeviceSettingsWindow_ProgressDialog(false, QString(), QString(), 0, 0, 0);
        // The removal may take a few turns of the event loop, so this polls for up to two seconds.
        // The dialog pointer must not be used from here on.
        QTRY_VERIFY_WITH_TIMEOUT(!f.panel->findChild<QProgressDialog*>(), 2000);
    }

    // Follows the arguments of the Apply signal: device ID, MAC, image flag, image, image size and
    // files. The receiver gets the complete image even when the flag is false.
    void applyHandsOverCopies()
    {
        Fixture f(baseImage(16, 2, 1, 1));
        f.files.AddFile("users_table", QByteArray(171 + 44, '\0'));
        QSignalSpy write(f.panel, &widget_options_base::WriteAllDeviceEEPROM_AndFiles);
        GuiTest::pasteInto(f.edit("txtDeviceIP"), "10.0.0.1");
        // This comes after the address edit on purpose: the flag sent is the one given here, even
        // though the new address makes work differ from device.
        f.panel->EnableApplyChangesButton(true, false); // only files changed: the image flag is false
        GuiTest::click(f.button("btnApplyAllChanges"));
        QCOMPARE(write.count(), 1);
        QCOMPARE(write.first().at(0).value<unsigned short>(), (unsigned short)100);
        QCOMPARE(write.first().at(1).toString(), QString("00:1A:2B:3C:4D:01"));
        QCOMPARE(write.first().at(2).toBool(), false);
        QCOMPARE(write.first().at(3).toByteArray(), f.work);
        QCOMPARE(write.first().at(4).toUInt(), uint(f.work.size()));
        QCOMPARE(write.first().at(5).value<NorvaDevice_FileManager>().Get_NumOfFiles(), (unsigned char)1);
        // The click alone does not switch the button off. That is left to a successful result;
        // writeResult() shows that a failed write keeps it on.
        QVERIFY(f.panel->IsApplyChangesButtonEnabled()); // until the result arrives
    }

    // boxes holds the messages in the order they appear. A site ID other than zero, here 5, means
    // linked and brings the reminder on model 16, but not on model 27, whose site ID lies at
    // 11856. With the unknown model the update still counts as done and an error box follows. The
    // replace() calls swap equal lengths, so the offsets behind them stay.
    void writeResult_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("boxes");
        const QString updated("Device Correctly Updated");
        const QString reminder("Remember to repeat the 'Link to Norva Cloud' process to update the site information on the cloud "
                               "when you finish editing all device settings (Failure to do this may result in the Skyvane App "
                               "not working correctly)");
        QTest::newRow("written") << baseImage(16, 2, 1, 1) << false << true << QStringList{updated};
        QTest::newRow("a linked 8107") << baseImage(16, 2, 1, 1).replace(9984, 4, QByteArray("\x00\x00\x00\x05", 4)) << false << true
                                       << QStringList{updated, reminder};
        QTest::newRow("a linked 8116") << baseImage(27, 1, 0, 0).replace(11856, 4, QByteArray("\x00\x00\x00\x05", 4)) << false << true
                                       << QStringList{updated};
        QTest::newRow("an unknown model") << baseImage(16, 2, 1, 1).replace(32, 2, QByteArray("\x00\x63", 2)) << false << true
                                          << QStringList{updated, "DEVICE MODEL NOT FOUND    ERR 56"};
        QTest::newRow("offline") << baseImage(16, 2, 1, 1) << true << true
                                 << QStringList{"Settings Changed (Apply these settings to the device from main window)"};
        QTest::newRow("failed") << baseImage(16, 2, 1, 1) << false << false << QStringList{"Error Updating Device"};
    }

    void writeResult()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, offline);
        QFETCH(bool, ok);
        QFETCH(QStringList, boxes);
        ScriptedPrompts prompts;
        Fixture f(image, offline);
        QSignalSpy row(f.panel, &widget_options_base::Update_MainWindow_TableRow);
        // ID, address and description are all changed, so that the caller's variables, the table
        // row and the device list can each be checked for new values.
        GuiTest::pasteInto(f.edit("txtDeviceID"), "120");
        GuiTest::pasteInto(f.edit("txtDeviceIP"), "10.0.0.120");
        GuiTest::pasteInto(f.edit("txtDeviceDescription"), "Cancello");
        f.panel->EnableApplyChangesButton(true, true);
        // The window is locked here as it would be during a write; the result has to unlock it
        // after a success and after a failure alike.
        f.owner.setEnabled(false);
        const QByteArray deviceBefore = f.device;

        // Results are matched by device ID. 101 is not the device of this panel, so no box may
        // appear.
        f.panel->OnWrite_EepromAndFiles_Esit(101, true); // another device: ignored
        QVERIFY(prompts.texts().isEmpty());
        // The result comes in under the old ID 100 although 120 is already typed in, because the
        // caller's id changes once the write has succeeded.
        f.panel->OnWrite_EepromAndFiles_Esit(100, ok);
        QCOMPARE(prompts.texts(), boxes);
        QVERIFY(f.owner.isEnabled());
        // After a failure the user can try again: the ID stays 100, Apply stays on and no table
        // row is sent.
        if (!ok) {
            QCOMPARE(f.device, deviceBefore);
            QCOMPARE(f.id, (unsigned short)100);
            QVERIFY(f.panel->IsApplyChangesButtonEnabled());
            QCOMPARE(row.count(), 0);
            return;
        }
        // The written image becomes the new reference, so later edits are compared with what has
        // just been saved.
        QCOMPARE(f.device, f.work);
        QVERIFY(!f.panel->IsApplyChangesButtonEnabled());
        // These are the caller's own variables, written through the pointers given to
        // SetWidgetParameters(). The last address byte 0x78 is 120.
        QCOMPARE(f.id, (unsigned short)120);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.ip), 4), QByteArray("\x0A\x00\x00\x78", 4));
        QCOMPARE(f.ipText, QString("10.0.0.120"));
        QCOMPARE(row.count(), 1);
        // The MAC comes first because it is the one value of the row that the edits leave
        // unchanged; new ID, address and description follow as text.
        QCOMPARE(row.first().at(0).toString(), QString("00:1A:2B:3C:4D:01"));
        QCOMPARE(row.first().at(1).toString(), QString("120"));
        QCOMPARE(row.first().at(2).toString(), QString("10.0.0.120"));
        QCOMPARE(row.first().at(3).toString(), QString("Cancello"));
        // Record 1 is the edited device. Online it takes the new values. Offline it keeps the old
        // ones, as the changes still have to be applied to the device from the main window.
        const NorvaDevice record = f.devices.GetDeviceInfo(siteMac(1));
        if (offline) {
            QCOMPARE(record.DeviceID, (unsigned short)100);
            QCOMPARE(record.Description, QString("Gate"));
        } else {
            QCOMPARE(record.DeviceID, (unsigned short)120);
            QCOMPARE(record.IpAddress_Str, QString("10.0.0.120"));
            QCOMPARE(record.Description, QString("Cancello"));
        }
    }

    // sent names the signal expected, with an empty text for none. file is the answer given to the
    // file dialog, where an empty one means cancel, and an empty filter means that no dialog may
    // open. Shift skips address check and file choice and sends the bootloader signal together
    // with the one that closes the application.
    void firmwareUpdate_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("serviceAddress");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sent");
        QTest::newRow("offline") << 16 << true << false << true << "" << true << "" << "";
        QTest::newRow("not at the service address") << 16 << false << false << false << "" << true << "" << "";
        QTest::newRow("HEX file, yes") << 16 << false << false << true << "/fw/a/pack.hex" << true
                                       << "Norva Update Files (*.tzfw; *.hex)" << "update";
        QTest::newRow("file dialog cancelled") << 16 << false << false << true << "" << true
                                               << "Norva Update Files (*.tzfw; *.hex)" << "";
        QTest::newRow("answered no") << 16 << false << false << true << "/fw/a/pack.hex" << false
                                     << "Norva Update Files (*.tzfw; *.hex)" << "";
        QTest::newRow("8117: no address check") << 24 << false << false << false << "/fw/b/x.tgz" << true
                                                << "Norva Update Files (*.tgz)" << "rpi";
        QTest::newRow("Shift: bootloader and close") << 16 << false << true << false << "" << true << "" << "bootloader";
    }

    void firmwareUpdate()
    {
        QFETCH(int, model);
        QFETCH(bool, offline);
        QFETCH(bool, shift);
        QFETCH(bool, serviceAddress);
        QFETCH(QString, file);
        QFETCH(bool, yes);
        QFETCH(QString, filter);
        QFETCH(QString, sent);
        // Set again for each row, because a row that starts an update stores the folder of its
        // file here.
        AppSettings().SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH), "/start");
        ScriptedPrompts prompts;
        prompts.setDefaultQuestionAnswer(yes);
        // An answer is prepared just for rows that expect a dialog. The cancelled one has no file
        // but does have a filter, so its empty answer is still handed over.
        if (!file.isEmpty() || !filter.isEmpty())
            prompts.answerFile(file);
        Fixture f(baseImage(uint16_t(model), 2, 1, 1), offline);
        f.panel->EnableApplyChangesButton(true, true);
        int checks = 0;
        // The panel asks its question through a signal with a return value: in a direct connection
        // the result of the slot comes back to the code that emits. The lambda takes the place of
        // the main window, answers as the row says and counts how often it is asked.
        QObject::connect(f.panel, &widget_options_base::CheckIfCurrentNetworkCardHasTheTzMagicIP, f.panel,
                         [&] {
                             ++checks;
                             return serviceAddress;
                         });
        QSignalSpy bootloader(f.panel, &widget_options_base::PutDeviceInBootloaderMode);
        QSignalSpy update(f.panel, &widget_options_base::PutDeviceInBootloaderModeAndStartUpdateProcess);
        QSignalSpy rpi(f.panel, &widget_options_base::PutDeviceInBootloaderModeAndStartUpdateProcessRPI);
        QSignalSpy close(f.panel, &widget_options_base::CloseApplication);
        // QTest::mouseClick() is used directly because Shift has to travel with the mouse event.
        QTest::mouseClick(f.button("btnUpdateDevice"), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);

        QCOMPARE(bootloader.count(), sent == "bootloader" ? 1 : 0);
        QCOMPARE(close.count(), sent == "bootloader" ? 1 : 0);
        QCOMPARE(update.count(), sent == "update" ? 1 : 0);
        QCOMPARE(rpi.count(), sent == "rpi" ? 1 : 0);
        // The address is asked for once at most. Offline mode, Shift and model 24 get by without
        // the question.
        QCOMPARE(checks, (!offline && !shift && model != 24) ? 1 : 0);
        QList<ScriptedPrompts::Shown> dialogs;
        for (const ScriptedPrompts::Shown& s : prompts.shown()) {
            // The recorded prompts include message boxes, so the file dialogs are picked out by
            // their kind before they are counted.
            if (s.kind == QLatin1String("open"))
                dialogs << s;
        }
        QCOMPARE(dialogs.size(), filter.isEmpty() ? 0 : 1);
        if (!filter.isEmpty()) {
            QCOMPARE(dialogs.first().title, QString("Open Firmware File"));
            QCOMPARE(dialogs.first().filter, filter);
            QCOMPARE(dialogs.first().directory, QString("/start"));
        }
        const QString folder = AppSettings().GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH));
        if (sent == "update" || sent == "rpi") {
            QCOMPARE((sent == "update" ? update : rpi).first().at(1).toString(), file);
            // section('/', 0, -2) drops the last part of the path: "/fw/a/pack.hex" gives "/fw/a",
            // where the next file dialog will start.
            QCOMPARE(folder, file.section('/', 0, -2));
            // Starting an update switches Apply off and closes the window, even though Apply was
            // on before the click.
            QVERIFY(!f.panel->IsApplyChangesButtonEnabled());
            QVERIFY(!f.owner.isVisible()); // the dialog closes
        } else {
            // Choosing a file is not enough to store its folder: in the row answered with no, a
            // file was picked and "/start" still stands.
            QCOMPARE(folder, QString("/start"));
            QVERIFY(f.owner.isVisible());
            QCOMPARE(f.panel->IsApplyChangesButtonEnabled(), sent != "update");
        }
        if (offline)
            QCOMPARE(prompts.texts(), QStringList{"This feature is not available while in OFFLINE MODE, please disable "
                                                  "offline mode in application preferences and try again"});
        // The condition repeats the cases in which the address is checked at all, so rows with
        // Shift or model 24 are left out even though their serviceAddress is false.
        if (!offline && !serviceAddress && model != 24 && !shift)
            QCOMPARE(prompts.texts(), QStringList{"The IP address of the PC's network card must be set to 172.20.0.1 for "
                                                  "device firmware updates"});
    }
};

QTEST_MAIN(TestWidgetOptionsBase)
#include "tst_widget_options_base.moc"
