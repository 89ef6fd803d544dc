/*
 * Drives a real MainWindow over a hand-built device list and checks its table's cells, the prompts
 * it raises and the signals it emits. A test adds its devices with addDevice, opens the window
 * with makeWindow and fills the table with rebuild, in that order. The window works on the same
 * list object the test filled, so nothing has to be discovered on a network. Prompts land in
 * ScriptedPrompts, which records them and hands back answers queued before the click that asks for
 * them. init and cleanup replace all shared objects around every test function and data row, so no
 * row sees another's devices.
 */
#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "common/appsettings.h"
#include "common/scriptedprompts.h"
#include "common/typedtext.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QVariant)

// The device table of the main window, filled from a device list made here: order, kinds, colours,
// model texts, firmware marks, buttons, conflict and old-firmware modes, cell edits typed into the
// table, the put-back and row update, and the row buttons.
class tst_devicetable : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function, and again
    // for each row of a data-driven one. A slot whose name ends in _data supplies the rows of the
    // test named before the suffix.
    void init();
    void cleanup();
    void rowsInOrderWithKindsAndColours();
    void modelText_data();
    void modelText();
    void duplicatesAreMarkedAndLocked();
    void redCellsAreReadable_data();
    void redCellsAreReadable();
    void oldFirmwareOffersUpdateOnly();
    void newerThanKnownHasNoButton();
    void newerVersionOnServerIsStarred();
    void noDevicesFound();
    void offlineModeKeepsCellsAsTheyAre();
    void cellEdits_data();
    void cellEdits();
    void putBackAndRowUpdate();
    void propertiesButton_data();
    void propertiesButton();
    void updateButton_data();
    void updateButton();
    void requestsFromDevices_data();
    void requestsFromDevices();

private:
    // `n` becomes the last byte of the MAC address, so each device of a test needs its own. The
    // returned text is that MAC as the table writes it, fit for comparing with column 2 or for
    // rowOf.
    QString addDevice(int n, unsigned short id, const QString& ip, unsigned char type, unsigned short model,
                      const QString& description, int major, int minor, int patch = 0,
                      unsigned char submodel = 0);
    // `offline` is the setting's stored text, "0" or "1", not a flag.
    void makeWindow(const QString& offline = QStringLiteral("0"));
    // Needs makeWindow first, as init leaves m_window null. The same goes for table() and the
    // helpers built on it.
    void rebuild() { m_window->UpdateFormDeviceTableAfterDeviceDiscovery(0); }
    QTableWidget* table() const { return m_window->Form()->tableNorvaDevices; }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* i = table()->item(row, column);
        return i ? i->text() : QStringLiteral("<none>");
    }
    // Null when column 6 holds no widget in this row. Tests rely on that to tell a missing button
    // from one that is there but disabled.
    QPushButton* button(int row) const { return qobject_cast<QPushButton*>(table()->cellWidget(row, 6)); }
    bool typeIntoCell(int row, int column, const QString& text)
    {
        return ShellTest::typeIntoCell(table(), row, column, text);
    }
    int rowOf(const QString& mac) const;

    // Declared in the order init fills them. Members are destroyed in reverse, so even without
    // cleanup the window would go before the list it points to.
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<MainWindow> m_window;
};

void tst_devicetable::init()
{
    // Settings live in a file that outlasts the window. Without this a row would start with what
    // an earlier one stored, such as offline mode or the last firmware path.
    QFile::remove(AppSettings::filePath());
    // One fixed card stands in for the network cards of the machine running the test.
    m_cards = std::make_unique<ShellTest::FixedCards>(
        QVector<NetworkCardInfo>{ShellTest::card(QStringLiteral("eth0"), QStringLiteral("127.0.0.5"))});
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
}

void tst_devicetable::cleanup()
{
    // The window goes first because it was given a raw pointer to m_devices. The rest follow in
    // the reverse of the order in which init made them.
    m_window.reset();
    m_devices.reset();
    m_prompts.reset();
    m_cards.reset();
}

// The device is filled in two stages: address, kind, model and description go in with the
// NorvaDevice itself, while firmware and submodel are set afterwards by calls that name the device
// by its MAC text.
QString tst_devicetable::addDevice(int n, unsigned short id, const QString& ip, unsigned char type,
                                   unsigned short model, const QString& description, int major, int minor,
                                   int patch, unsigned char submodel)
{
    NorvaDevice d;
    // The 0x02 in the first byte marks the address as locally administered, so it belongs to no
    // manufacturer. With n = 6 the text ends in "01:06". The cast keeps only the low byte of n, so
    // 257 would give the same address as 1.
    const unsigned char mac[6] = {0x02, 0x00, 0x00, 0x00, 0x01, static_cast<unsigned char>(n)};
    std::copy(mac, mac + 6, d.MacAddress);
    const QStringList parts = ip.split(QLatin1Char('.'));
    // value(i) gives an empty string for a part that is absent and toUInt turns that into 0, so a
    // short address is padded with zeros instead of reading past the list.
    for (int i = 0; i < 4; ++i)
        d.IpAddress[i] = static_cast<unsigned char>(parts.value(i).toUInt());
    // The current and the configured address are made equal, in bytes and in text.
    std::copy(d.IpAddress, d.IpAddress + 4, d.ConfigurationIpAddress);
    d.ConfigurationIpAddress_Str = ip;
    d.DeviceID = id;
    d.TypeOfDevice = type;
    d.ModelID = model;
    d.Description = description;
    // Has to come before the two setters below, which look for an entry under this MAC.
    m_devices->AddOrReplaceDevice(d);
    const QString macText = NorvaDevices::ConvertMacAddressToString(mac);
    // The version is stored lowest part first: 1.4.0 becomes {0, 4, 1}, though the table shows it
    // as "1.4.0".
    const unsigned char firmware[3] = {static_cast<unsigned char>(patch), static_cast<unsigned char>(minor),
                                       static_cast<unsigned char>(major)};
    m_devices->SetDeviceParameter_DeviceFirmwareVersion(macText, firmware);
    m_devices->SetDeviceParameter_DeviceSubmodel(macText, submodel);
    return macText;
}

// Settings are written before the window is built, so the window finds them whenever it reads
// them. The table is not filled here on purpose: a test may still feed the window something, such
// as server versions, before it calls rebuild.
void tst_devicetable::makeWindow(const QString& offline)
{
    {
        // The inner scope ends this AppSettings object before the window is constructed.
        AppSettings settings;
        settings.SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), offline);
        settings.SetValue(QString::fromLatin1(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES),
                          QStringLiteral("1"));
    }
    m_window = std::make_unique<MainWindow>(nullptr, m_devices.get());
    m_window->setNorvaDeviceList(m_devices.get());
    m_window->OnResetMainWindow();
    m_window->show();
    // A failed QVERIFY returns from this helper only. The calling test is marked as failed but
    // goes on with its next line.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Looks in column 2, the MAC, since ID, address and description may change under edits and the row
// may depend on sorting. Gives -1 when no row has it.
int tst_devicetable::rowOf(const QString& mac) const
{
    for (int r = 0; r < table()->rowCount(); ++r) {
        if (cell(r, 2) == mac)
            return r;
    }
    return -1;
}

// One device of each kind, plus a second door panel and an uninitialised one, added in an order
// unlike the expected one, so the test can pass only if the window sorts them.
void tst_devicetable::rowsInOrderWithKindsAndColours()
{
    addDevice(1, 120, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
    addDevice(2, 101, "192.168.1.21", 0xEE, 23, "Two-wire", 1, 0);
    addDevice(3, 105, "192.168.1.22", 0xDD, 22, "Porter", 1, 4);
    addDevice(4, 103, "192.168.1.23", 0xAA, 17, "Flat 3", 2, 3);
    addDevice(5, 110, "192.168.1.24", 0xCC, 20, "Relays", 1, 3);
    addDevice(6, 102, "192.168.1.25", 0xBB, 25, "Garage", 1, 4, 0, 200);
    // ID 65535 with an all-zero address is what the table treats as a device not yet initialised.
    // It is of the door panel type, yet is expected last and not among the door panels.
    const QString fresh = addDevice(7, 65535, "0.0.0.0", 0xBB, 18, QString(), 2, 8);
    makeWindow();
    rebuild();

    QCOMPARE(table()->rowCount(), 7);
    QCOMPARE(m_window->Form()->lblDetectedDevicesNumber->text(), QStringLiteral("7"));
    QStringList ids;
    // Within a kind the order follows the ID: 102 comes before 120 although 120 was added first.
    for (int r = 0; r < 7; ++r)
        ids << cell(r, 0);
    // Door panels, audio intercoms, video intercoms, I/O modules, IP interfaces, then the new devices.
    QCOMPARE(ids, (QStringList{"102", "120", "105", "103", "110", "101", "-"}));

    // Indexed by table row, not by order of adding: the first two entries are both door panels.
    // The seventh row, the new device, has its own checks further down.
    const QColor colours[6] = {QColor(253, 166, 102), QColor(253, 166, 102), QColor(99, 160, 5),
                               QColor(255, 255, 138), QColor(153, 230, 255), QColor(231, 186, 228)};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(table()->item(r, c)->background().color(), colours[r]);
            QCOMPARE(table()->item(r, c)->textAlignment(), int(Qt::AlignCenter));
        }
        // Only ID, MAC and model are checked here: the first can be edited in normal mode, the
        // other two cannot.
        QVERIFY(table()->item(r, 0)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(table()->item(r, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table()->item(r, 4)->flags() & Qt::ItemIsEditable));
        QVERIFY(button(r));
        QCOMPARE(button(r)->text(), QStringLiteral("Edit Properties"));
        QVERIFY(button(r)->isEnabled());
    }
    QCOMPARE(cell(0, 1), QStringLiteral("192.168.1.25"));
    QCOMPARE(cell(0, 2), QStringLiteral("02:00:00:00:01:06"));
    QCOMPARE(cell(0, 3), QStringLiteral("Garage"));
    // Row 0 is the device added sixth: model 25 with submodel 200, which earns the X at the end.
    QCOMPARE(cell(0, 4), QStringLiteral("TZ 8109X"));
    QCOMPARE(cell(0, 5), QStringLiteral("1.4.0"));
    QCOMPARE(cell(5, 4), QStringLiteral("TZ 8128"));

    // The new device: red, nothing selectable, no button.
    QCOMPARE(cell(6, 0), QStringLiteral("-"));
    QCOMPARE(cell(6, 1), QStringLiteral("0.0.0.0"));
    QCOMPARE(cell(6, 2), fresh);
    QCOMPARE(cell(6, 3), QStringLiteral("DEVICE NOT YET INITIALIZED"));
    QCOMPARE(cell(6, 4), QStringLiteral("VIDEO DOOR PANEL"));
    // Runs to column 6 where the loop above stopped at 5: this row has a plain item in the button
    // column. ItemIsEnabled alone means neither selectable nor editable.
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(table()->item(6, c)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
        QCOMPARE(table()->item(6, c)->background().color(), QColor(255, 0, 0));
    }
    QVERIFY(!button(6));

    Ui::MainWindow* ui = m_window->Form();
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Release Norva Devices"));
    // These commands stay on with a new device in the list, unlike the cloud and global-parameter
    // ones checked below.
    for (QAction* a : {ui->actionCopy_Setting, ui->actionCreate_Site_Report_Pdf, ui->actionCreateSystemBackup,
                       ui->actionReplaceDevice, ui->actionUpdateOneOrMoreDevices,
                       ui->actionReset_One_Or_More_Device_To_Factory_Settings})
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QVERIFY(ui->menuRestoreSystemBackup->isEnabled());
    // A new device on the site keeps the cloud and global-parameter commands off.
    QVERIFY(!ui->actionLink_Devices_To_Norva_Cloud->isEnabled());
    QVERIFY(!ui->actionEdit_Devices_Global_Parameters->isEnabled());
    // A new device by itself raises no warning, unlike shared values or old firmware.
    QVERIFY(m_prompts->shown().isEmpty());
}

// The rows sit on the edges of the submodel ranges. For model 16 the values 128 and 254 give the X
// form while 127 and 255 give the plain one. For models 18 and 26 only the value 1 gives "RV"
// among those tried. Model 17 stays plain even with 200.
void tst_devicetable::modelText_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("submodel");
    QTest::addColumn<QString>("text");
    QTest::newRow("8107 extended") << 16 << 200 << "TZ 8107X";
    QTest::newRow("8107 128") << 16 << 128 << "TZ 8107X";
    QTest::newRow("8107 254") << 16 << 254 << "TZ 8107X";
    QTest::newRow("8107 255") << 16 << 255 << "TZ 8107";
    QTest::newRow("8107 127") << 16 << 127 << "TZ 8107";
    QTest::newRow("8102 0") << 18 << 0 << "TZ 8102V";
    QTest::newRow("8102 1") << 18 << 1 << "TZ 8102RV";
    QTest::newRow("8102 2") << 18 << 2 << "TZ 8102V";
    QTest::newRow("8109 128") << 25 << 128 << "TZ 8109X";
    QTest::newRow("8106 0") << 26 << 0 << "TZ 8106V";
    QTest::newRow("8106 1") << 26 << 1 << "TZ 8106RV";
    QTest::newRow("8101 254") << 28 << 254 << "TZ 8101X";
    QTest::newRow("8113 200") << 17 << 200 << "TZ 8113";
}

void tst_devicetable::modelText()
{
    QFETCH(int, model);
    QFETCH(int, submodel);
    QFETCH(QString, text);
    // Model 17 is a video intercom and needs type 0xAA. The other models in the rows are door
    // panels, 0xBB.
    addDevice(1, 100, "192.168.1.20", model == 17 ? 0xAA : 0xBB, static_cast<unsigned short>(model), "D", 9,
              9, 0, static_cast<unsigned char>(submodel));
    makeWindow();
    rebuild();
    QCOMPARE(cell(0, 4), text);
}

// Devices 1 and 2 share ID 100 while the third clashes with nothing, which shows that one conflict
// locks the whole table and leaves only the clashing cells open.
void tst_devicetable::duplicatesAreMarkedAndLocked()
{
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
    addDevice(2, 100, "192.168.1.21", 0xBB, 16, "Door", 2, 8);
    addDevice(3, 101, "192.168.1.22", 0xAA, 17, "Flat", 2, 3);
    makeWindow();
    rebuild();
    QVERIFY(m_window->HasDuplicates());
    for (int r = 0; r < 2; ++r) {
        // Only the clashing column is red and editable. Address and description of the same rows
        // are unique, so they stay locked.
        QCOMPARE(table()->item(r, 0)->background().color(), QColor(255, 0, 0));
        QVERIFY(table()->item(r, 0)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(table()->item(r, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table()->item(r, 3)->flags() & Qt::ItemIsEditable));
        // An empty QBrush means that no background was set: in conflict mode the colours of the
        // kinds are not applied, not even to the third row.
        QVERIFY(table()->item(r, 1)->background() == QBrush());
    }
    QVERIFY(!(table()->item(2, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table()->item(2, 0)->background() == QBrush());
    for (int r = 0; r < 3; ++r) {
        QVERIFY(button(r));
        // The buttons exist but are disabled and have no text, so button() is not null here,
        // unlike for a new device.
        QVERIFY(!button(r)->isEnabled());
        QCOMPARE(button(r)->text(), QString());
    }
    // The whole list is compared, so a second prompt, say one for each clashing row, would fail
    // too.
    QCOMPARE(m_prompts->texts(),
             QStringList{
                 "There are two or more devices with the same ID and/or IP and/or Description, please change "
                 "these values, release the devices and repeat the discovery procedure"});
    Ui::MainWindow* ui = m_window->Form();
    for (QAction* a : {ui->actionCopy_Setting, ui->actionCreate_Site_Report_Pdf, ui->actionCreateSystemBackup,
                       ui->actionReplaceDevice, ui->actionUpdateOneOrMoreDevices,
                       ui->actionLink_Devices_To_Norva_Cloud, ui->actionUnlink_Devices_From_Norva_Cloud})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(!ui->menuRestoreSystemBackup->isEnabled());

    // Correcting one ID clears the marks of the old and the new value and locks those cells.
    QObject receiver;
    // Set up before typing, since a spy records only what is emitted after its creation.
    QSignalSpy changed(m_window.get(), &MainWindow::DeviceParamChanged);
    // An empty slot, so the signal has a receiver besides the spy. Being tied to `receiver`, the
    // connection ends with this function.
    connect(m_window.get(), &MainWindow::DeviceParamChanged, &receiver, [] {});
    QVERIFY(typeIntoCell(1, 0, QStringLiteral("150")));
    QCOMPARE(changed.count(), 1);
    // For an edit of the ID, argument 1 carries the new ID and not the one the device had.
    QCOMPARE(changed.first().at(1).value<unsigned short>(), 150);
    // Both rows are checked though only row 1 was edited: with 150 there, the 100 in row 0 is no
    // longer shared. The cells turn white and do not take the colour of their kind.
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(table()->item(r, 0)->background().color(), QColor(Qt::white));
        QVERIFY(!(table()->item(r, 0)->flags() & Qt::ItemIsEditable));
    }
}

void tst_devicetable::redCellsAreReadable_data()
{
    QTest::addColumn<bool>("newDevice"); // else two devices sharing an ID
    QTest::newRow("new device") << true;
    QTest::newRow("shared ID") << false;
}

// Red cells, of a new device or of a value used twice, are drawn with black text: the table's
// grey (62, 69, 67) has a contrast of 2.5 to 1 on the red, black 5.3 to 1.
void tst_devicetable::redCellsAreReadable()
{
    QFETCH(bool, newDevice);
    if (newDevice) {
        addDevice(1, 65535, "0.0.0.0", 0xBB, 18, QString(), 2, 8);
    } else {
        addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
        addDevice(2, 100, "192.168.1.21", 0xBB, 16, "Door", 2, 8);
    }
    makeWindow();
    rebuild();
    // A selected cell would be painted in the selection's colours, which would hide the red and
    // the black looked for below.
    table()->setCurrentIndex(QModelIndex()); // no cell drawn as selected
    table()->clearSelection();
    QTest::qWait(100); // the row buttons laid into their cells
    // Grabbing the viewport and not the whole table leaves out the headers, so pixel positions
    // agree with visualItemRect, which is given in viewport coordinates.
    const QImage drawn = table()->viewport()->grab().toImage();
    // Column 3 of a new device carries the long "not yet initialized" text. With a shared ID only
    // column 0 is red.
    const int column = newDevice ? 3 : 0;
    const QRect cellRect = table()->visualItemRect(table()->item(0, column));
    QVERIFY(!cellRect.isEmpty());
    // The darkest pixel of the cell is the text's: it is black, and the cell around it red.
    QRgb darkest = qRgb(255, 255, 255);
    // Two pixels are left out at each side, so that grid lines and neighbouring cells cannot
    // supply the darkest pixel.
    for (int y = cellRect.top() + 2; y < cellRect.bottom() - 1; ++y) {
        for (int x = cellRect.left() + 2; x < cellRect.right() - 1; ++x) {
            const QRgb p = drawn.pixel(x, y);
            if (qGray(p) < qGray(darkest))
                darkest = p;
        }
    }
    // This corner lies clear of the centred text, so it shows the bare background.
    QCOMPARE(QColor(drawn.pixel(cellRect.left() + 2, cellRect.top() + 2)), QColor(255, 0, 0));
    // The limit of 40 allows for smoothed glyph edges that never reach pure black, yet still
    // rejects the table's grey, whose lowest part is 62.
    QVERIFY2(qRed(darkest) < 40 && qGreen(darkest) < 40 && qBlue(darkest) < 40,
             qPrintable(QColor(darkest).name()));
    // A new device has no editable cell, so there is nothing to correct in that case.
    if (newDevice)
        return;
    // A corrected value is no longer marked: white, in the table's own text colour.
    QObject receiver;
    connect(m_window.get(), &MainWindow::DeviceParamChanged, &receiver, [] {});
    QVERIFY(typeIntoCell(1, 0, QStringLiteral("150")));
    QCOMPARE(table()->item(0, 0)->background().color(), QColor(Qt::white));
    // An invalid ForegroundRole means the item has no text colour of its own, so the view's colour
    // applies again. A leftover black would be valid and fail here.
    QVERIFY(!table()->item(0, 0)->data(Qt::ForegroundRole).isValid());
}

// Only the first device is old (0.9). The second, at 2.3, would normally offer "Edit Properties",
// but one old device is enough to switch every row out of normal mode.
void tst_devicetable::oldFirmwareOffersUpdateOnly()
{
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 0, 9);
    addDevice(2, 101, "192.168.1.21", 0xAA, 17, "Flat", 2, 3);
    makeWindow();
    rebuild();
    QCOMPARE(button(0)->text(), QStringLiteral("Update"));
    QVERIFY(button(0)->isEnabled());
    QVERIFY(!button(1)->isEnabled());
    QCOMPARE(button(1)->text(), QString());
    for (int r = 0; r < 2; ++r) {
        // ID, address and description, the columns that edits are typed into elsewhere, are locked
        // in both rows.
        for (int c : {0, 1, 3})
            QVERIFY(!(table()->item(r, c)->flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(
        m_prompts->texts(),
        QStringList{"One or more devices have old firmware, please update the firmware before continuing"});
    Ui::MainWindow* ui = m_window->Form();
    QVERIFY(!ui->actionCopy_Setting->isEnabled());
    QVERIFY(!ui->actionCreateSystemBackup->isEnabled());
    // Updating and restoring a backup stay possible, whereas the conflict mode switches both off.
    QVERIFY(ui->actionUpdateOneOrMoreDevices->isEnabled());
    QVERIFY(ui->menuRestoreSystemBackup->isEnabled());
    QVERIFY(!ui->actionLink_Devices_To_Norva_Cloud->isEnabled());
}

// For this model 2.8 gets an "Edit Properties" button, while 3.0 gets none. No warning is shown
// and the commands for the whole site stay on, so the effect is limited to the row.
void tst_devicetable::newerThanKnownHasNoButton()
{
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 3, 0);
    makeWindow();
    rebuild();
    QVERIFY(!button(0));
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(m_window->Form()->actionLink_Devices_To_Norva_Cloud->isEnabled());
    QVERIFY(m_window->Form()->actionEdit_Devices_Global_Parameters->isEnabled());
}

void tst_devicetable::newerVersionOnServerIsStarred()
{
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8, 0);
    addDevice(2, 101, "192.168.1.21", 0xAA, 17, "Flat", 2, 3, 4);
    makeWindow();
    norva_update__product_last_version_row panel;
    // Server rows are matched by product name: "8107" belongs to model 16 and "8113" to model 17,
    // the same numbers the model column shows.
    panel.product_name = QStringLiteral("8107");
    panel.version_major = 2;
    panel.version_minor = 8;
    panel.version_patch = 5;
    norva_update__product_last_version_row intercom;
    intercom.product_name = QStringLiteral("8113");
    intercom.version_major = 2;
    intercom.version_minor = 3;
    intercom.version_patch = 4;
    // Given before rebuild, so that filling the table can compare versions: 2.8.0 against 2.8.5
    // gets the star, 2.3.4 against an equal 2.3.4 does not.
    m_window->OnNorvaUpdate__CurrentSwVersionsReceivedFromServer({panel, intercom});
    rebuild();
    QCOMPARE(cell(0, 5), QStringLiteral("2.8.0 *"));
    QVERIFY(table()->item(0, 5)->font().bold());
    QCOMPARE(cell(1, 5), QStringLiteral("2.3.4"));
    QVERIFY(!table()->item(1, 5)->font().bold());
    // isVisible is true only if all parents are shown too, which holds because makeWindow has
    // shown the window.
    QVERIFY(m_window->Form()->lblNewFwAvailable->isVisible());
}

void tst_devicetable::noDevicesFound()
{
    makeWindow();
    rebuild();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(
        m_prompts->texts(),
        QStringList{"No devices detected, try changing the network settings in application preferences"});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
    // With nothing found the button offers detection again, where a filled table offers release.
    QCOMPARE(m_window->Form()->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QVERIFY(!m_window->AreDevicesHeld());
}

void tst_devicetable::offlineModeKeepsCellsAsTheyAre()
{
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
    makeWindow(QStringLiteral("1"));
    rebuild();
    Ui::MainWindow* ui = m_window->Form();
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Clean Devices List"));
    QVERIFY(ui->btnOfflineModeApplyAllChanges->isEnabled());
    QSignalSpy changed(m_window.get(), &MainWindow::DeviceParamChanged);
    // The edit is typed in full and then undone: the cell has to show "Gate" again and no signal
    // may go out, so the change is neither shown nor sent.
    QVERIFY(typeIntoCell(0, 3, QStringLiteral("Hall")));
    QCOMPARE(m_prompts->texts(),
             QStringList{"Device settings cannot be changed from here while in OFFLINE MODE, "
                         "please open the device property window instead"});
    QCOMPARE(cell(0, 3), QStringLiteral("Gate"));
    QCOMPARE(changed.count(), 0);
}

void tst_devicetable::cellEdits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("cellAfter");
    QTest::addColumn<QVariant>("sent"); // invalid: nothing sent
    const QString wrongId = QStringLiteral("Uncorrect Device ID");
    // Together with the two accepted rows below, this fixes the valid range at 2 to 65530. The
    // values above 65535 matter because 16 bits cannot hold them: cut to that size, 99999 would
    // become 34463 and 123456 would become 57920, both inside the range.
    for (const char* bad : {"0", "1", "abc", "65531", "99999", "123456", ""})
        QTest::newRow(qPrintable(QStringLiteral("id %1").arg(bad)))
            << 0 << bad << wrongId << "100" << QVariant();
    QTest::newRow("id 2") << 0 << "2"
                          << ""
                          << "2" << QVariant::fromValue<unsigned short>(2);
    QTest::newRow("id 65530") << 0 << "65530"
                              << ""
                              << "65530" << QVariant::fromValue<unsigned short>(65530);
    // 101 is a valid ID but belongs to the second device, so it gets a message of its own.
    QTest::newRow("id of another") << 0 << "101"
                                   << "Device ID already used"
                                   << "100" << QVariant();
    const QString wrongIp = QStringLiteral("Uncorrect Device IP");
    // Each is refused for its form or its special use, among them a broadcast, a multicast and a
    // three-part address.
    for (const char* bad : {"172.20.0.1", "255.255.255.255", "1.1.1.1", "224.0.0.5", "10.0.0", "10.0.0.0"})
        QTest::newRow(qPrintable(QStringLiteral("ip %1").arg(bad)))
            << 1 << bad << wrongIp << "192.168.1.20" << QVariant();
    QTest::newRow("ip of another") << 1 << "192.168.1.21"
                                   << "Device IP already used"
                                   << "192.168.1.20" << QVariant();
    // The address is sent as four raw bytes, first part first, and not as text: 10 becomes 0x0a.
    QTest::newRow("ip") << 1 << "10.1.2.3"
                        << ""
                        << "10.1.2.3" << QVariant(QByteArray("\x0a\x01\x02\x03", 4));
    // Forty characters are cut to 31. This is the one row that both shows a message and sends a
    // value: the shortened text goes into the cell and into the signal.
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    QTest::newRow("description too long")
        << 3 << forty << "Device Description too long, it will be trunked (Max lenght is 31)"
        << forty.left(31) << QVariant(forty.left(31));
    QTest::newRow("description empty") << 3 << ""
                                       << "Device Description cannot be empty"
                                       << "Gate" << QVariant();
    QTest::newRow("description of another") << 3 << "Flat"
                                            << "Device Description already used"
                                            << "Gate" << QVariant();
    // The devices keep descriptions in Windows-1252: its dash, euro sign and quote pass; a character
    // it lacks is refused, naming it, and nothing is sent.
    QTest::newRow("description with code-page characters")
        << 3 << QString::fromUtf8("Porta\u2013Nord \u20ac\u2019") << ""
        << QString::fromUtf8("Porta\u2013Nord \u20ac\u2019")
        << QVariant(QString::fromUtf8("Porta\u2013Nord \u20ac\u2019"));
    // Each character is named once: the first letter occurs twice in the typed text but only once
    // in the message, and the space, which can be stored, is not listed.
    QTest::newRow("description with characters the devices cannot store")
        << 3 << QString::fromUtf8("\u0414\u0432\u0435\u0440\u044c \u0414")
        << QString::fromUtf8("The devices cannot store these characters: \u0414\u0432\u0435\u0440\u044c. "
                             "Please use other characters.")
        << "Gate" << QVariant();
    // Separators and markup are plain text here: they have to reach both the cell and the signal
    // unchanged.
    QTest::newRow("description; with <b>marks</b>")
        << 3 << "Hall; <b>east</b>"
        << ""
        << "Hall; <b>east</b>" << QVariant(QStringLiteral("Hall; <b>east</b>"));
}

void tst_devicetable::cellEdits()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, cellAfter);
    QFETCH(QVariant, sent);
    // The edited device is always the first, in row 0. The second exists to own the values that
    // the "of another" rows collide with.
    const QString mac = addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
    addDevice(2, 101, "192.168.1.21", 0xAA, 17, "Flat", 2, 3);
    makeWindow();
    rebuild();
    QObject receiver;
    connect(m_window.get(), &MainWindow::DeviceParamChanged, &receiver, [] {});
    QSignalSpy changed(m_window.get(), &MainWindow::DeviceParamChanged);

    QVERIFY(typeIntoCell(0, column, typed));
    // An empty `message` demands an empty list, so an accepted edit must not raise any prompt.
    QCOMPARE(m_prompts->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(cell(0, column), cellAfter);
    // An invalid QVariant stands for "nothing sent". An empty string could not, as it would be a
    // valid value.
    if (!sent.isValid()) {
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    const QList<QVariant> args = changed.first();
    QCOMPARE(args.at(0).toString(), mac);
    // Argument 1 is the ID: the new one when the ID itself was edited, otherwise the device's
    // unchanged 100. Argument 2 is the column edited.
    QCOMPARE(args.at(1).value<unsigned short>(), column == 0 ? sent.value<unsigned short>() : 100);
    QCOMPARE(args.at(2).value<unsigned short>(), static_cast<unsigned short>(column));
    const QVariant value = args.at(3).value<QVariant>();
    // The type carried in the value depends on the column: unsigned short for the ID, a byte array
    // for the address and a string for the description. Each is compared in its own type.
    if (column == 0)
        QCOMPARE(value.value<unsigned short>(), sent.value<unsigned short>());
    else if (column == 1)
        QCOMPARE(value.toByteArray(), sent.toByteArray());
    else
        QCOMPARE(value.toString(), sent.toString());
}

void tst_devicetable::putBackAndRowUpdate()
{
    const QString mac = addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", 2, 8);
    addDevice(2, 101, "192.168.1.21", 0xAA, 17, "Flat", 2, 3);
    makeWindow();
    rebuild();
    QSignalSpy changed(m_window.get(), &MainWindow::DeviceParamChanged);
    const int row = rowOf(mac);
    // As if typed and sent, and then refused by the device.
    table()->blockSignals(true);
    // Only the cell changes and the device list keeps the old address, so the value put back below
    // is the listed one. Blocking the table's signals keeps this setText from being taken for an
    // edit by a user.
    table()->item(row, 1)->setText(QStringLiteral("10.9.9.9"));
    table()->blockSignals(false);
    m_prompts->clear();
    m_window->OnSetPrecedentValueOnDevicesTable(1, mac);
    QCOMPARE(cell(row, 1), QStringLiteral("192.168.1.20"));
    m_window->OnSetPrecedentValueOnDevicesTable(2, mac); // other columns: nothing
    // A MAC that no row has must be ignored, as must the same MAC in the row update below.
    m_window->OnSetPrecedentValueOnDevicesTable(0, QStringLiteral("AA:AA:AA:AA:AA:AA"));

    m_window->OnUpdate_MainWindow_TableRow(mac, QStringLiteral("300"), QStringLiteral("10.0.0.30"),
                                           QStringLiteral("Main gate"));
    QCOMPARE(cell(row, 0), QStringLiteral("300"));
    QCOMPARE(cell(row, 1), QStringLiteral("10.0.0.30"));
    QCOMPARE(cell(row, 3), QStringLiteral("Main gate"));
    m_window->OnUpdate_MainWindow_TableRow(QStringLiteral("AA:AA:AA:AA:AA:AA"), "1", "1", "1");
    // Covers the whole test: neither putting a value back nor updating a row may be sent on as if
    // it had been typed.
    QCOMPARE(changed.count(), 0);
}

// Each version is one for which its model gets "Edit Properties". An older one would turn the
// button into "Update" and a newer one would remove it. Both intercom kinds lead to the same
// signal.
void tst_devicetable::propertiesButton_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("signal");
    QTest::newRow("door panel") << 0xBB << 16 << 2 << 8 << "GetOutdoorPanelDetails_AndShowForm";
    QTest::newRow("video intercom") << 0xAA << 17 << 2 << 3 << "GetIntercomDetails_AndShowForm";
    QTest::newRow("audio intercom") << 0xDD << 22 << 1 << 4 << "GetIntercomDetails_AndShowForm";
    QTest::newRow("module") << 0xCC << 20 << 1 << 3 << "GetIoModuleDetails_AndShowForm";
    QTest::newRow("ip interface") << 0xEE << 23 << 1 << 0 << "GetIpInterfaceDetails_AndShowForm";
}

void tst_devicetable::propertiesButton()
{
    QFETCH(int, type);
    QFETCH(int, model);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, signal);
    addDevice(1, 100, "192.168.1.20", static_cast<unsigned char>(type), static_cast<unsigned short>(model),
              "D", major, minor);
    makeWindow();
    rebuild();
    QVERIFY(button(0));

    // The signature is put into the form the meta-object stores, as lookup by text needs an exact
    // match.
    const QByteArray signature = QByteArray(
        QMetaObject::normalizedSignature(qPrintable(signal + QStringLiteral("(unsigned short,QString)"))));
    // The names in the rows are plain text that the compiler cannot check, so a misspelt or
    // renamed signal is reported here and not as a missing emission.
    QVERIFY(m_window->metaObject()->indexOfSignal(signature.constData()) >= 0);
    // The "2" is the prefix that the SIGNAL() macro puts before a signature and that a text-based
    // QSignalSpy expects.
    QSignalSpy spy(m_window.get(), QByteArray("2" + signature).constData());
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).value<unsigned short>(), 100);
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("192.168.1.20"));
    QVERIFY(m_prompts->shown().isEmpty());
}

// Two ways of updating are covered. Model 24 asks for a file and never checks the network card.
// Model 16 checks the card first and goes on only if it has the service address, unless Shift is
// held, which skips both check and file.
void tst_devicetable::updateButton_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("serviceAddress");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("expected"); // emitted signal, or empty
    QTest::addColumn<QString>("filter");   // of the file dialog, or empty when none is asked
    QTest::newRow("8117 by FTP") << 24 << false << false << "/fw/8116.tgz" << true
                                 << "PutDeviceInBootloaderModeAndStartUpdateProcessRPI"
                                 << "Norva Update Files (*.tgz)";
    QTest::newRow("8117 by FTP, no") << 24 << false << false << "/fw/8117.tgz" << false << ""
                                     << "Norva Update Files (*.tgz)";
    // An empty path stands for a file dialog that was cancelled.
    QTest::newRow("8117 by FTP, no file") << 24 << false << false << "" << true << ""
                                          << "Norva Update Files (*.tgz)";
    QTest::newRow("8107 on the service address")
        << 16 << true << false << "/fw/8107.tzfw" << true << "PutDeviceInBootloaderModeAndStartUpdateProcess"
        << "Norva Update Files (*.tzfw; *.hex)";
    // With the wrong card address no file is asked for, so the filter is empty and the dialog gets
    // no answer queued.
    QTest::newRow("8107 elsewhere") << 16 << false << false << "/fw/8107.tzfw" << true << ""
                                    << "";
    QTest::newRow("8107 with Shift") << 16 << false << true << "" << true << "PutDeviceInBootloaderMode"
                                     << "";
}

void tst_devicetable::updateButton()
{
    QFETCH(int, model);
    QFETCH(bool, serviceAddress);
    QFETCH(bool, shift);
    QFETCH(QString, file);
    QFETCH(bool, yes);
    QFETCH(QString, expected);
    QFETCH(QString, filter);
    const unsigned char type = model == 16 ? 0xBB : 0xAA;
    // Firmware 0.1 is old for both models, which is what puts "Update" on the button.
    addDevice(1, 100, "192.168.1.20", type, static_cast<unsigned short>(model), "D", 0, 1);
    makeWindow();
    rebuild();
    QCOMPARE(button(0)->text(), QStringLiteral("Update"));
    m_prompts->clear(); // the old-firmware warning of the rebuild

    QObject receiver;
    int checks = 0;
    // This signal returns a value: the window emits it as a question and takes the slot's result
    // as the answer. The counter shows whether it was asked at all.
    connect(m_window.get(), &MainWindow::CheckIfCurrentNetworkCardHasTheTzMagicIP, &receiver, [&]() {
        ++checks;
        return serviceAddress;
    });
    QSignalSpy ftp(m_window.get(), &MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcessRPI);
    QSignalSpy library(m_window.get(), &MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcess);
    QSignalSpy bootloader(m_window.get(), &MainWindow::PutDeviceInBootloaderMode);
    for (auto signal : {&MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcessRPI,
                        &MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcess})
        connect(m_window.get(), signal, &receiver, [] {});
    connect(m_window.get(), &MainWindow::PutDeviceInBootloaderMode, &receiver, [] {});
    // Answers are queued before the click, because mouseClick returns only after the button's
    // handler has run and its prompts have been answered. A file is queued only for rows in which
    // a dialog is expected.
    if (!filter.isEmpty())
        m_prompts->answerFile(file);
    m_prompts->answerQuestion(yes);

    QTest::mouseClick(button(0), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);

    const QList<ScriptedPrompts::Shown> shown = m_prompts->shown();
    // Each of the three signals is checked both ways: once when the row names it, not at all
    // otherwise.
    QCOMPARE(ftp.count(),
             expected == QLatin1String("PutDeviceInBootloaderModeAndStartUpdateProcessRPI") ? 1 : 0);
    QCOMPARE(library.count(),
             expected == QLatin1String("PutDeviceInBootloaderModeAndStartUpdateProcess") ? 1 : 0);
    QCOMPARE(bootloader.count(), expected == QLatin1String("PutDeviceInBootloaderMode") ? 1 : 0);
    // The card is asked about once for model 16 without Shift, and never for model 24 or with
    // Shift.
    QCOMPARE(checks, (model == 16 && !shift) ? 1 : 0);
    if (!filter.isEmpty()) {
        QCOMPARE(shown.first().kind, QStringLiteral("open"));
        QCOMPARE(shown.first().title, QStringLiteral("Open Firmware File"));
    }
    if (model == 16 && !serviceAddress && !shift) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("The IP address of the PC's network card must be set to "
                                                    "172.20.0.1 for device firmware updates"));
    }
    const QString stored =
        AppSettings().GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH));
    if (!expected.isEmpty() && !file.isEmpty()) {
        QCOMPARE(ftp.count() + library.count(), 1);
        // Exactly one of the two spies has fired, as the line before makes sure, so the one with a
        // count is read. Argument 1 is the chosen file.
        QCOMPARE((ftp.count() ? ftp : library).first().at(1).toString(), file);
        // The path is remembered only when an update starts. The branch below covers refusal and
        // cancelling, where a non-empty path must not have been stored.
        QCOMPARE(stored, file);
    } else {
        QVERIFY(stored != file || file.isEmpty());
    }
    if (shift) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.contains(QStringLiteral("and this program will be closed")));
        // Holding Shift also closes the window, as its question announces.
        QVERIFY(!m_window->isVisible());
    }
    QTest::mouseClick(m_window->Form()->lblStatus, Qt::LeftButton); // leaves no modifier behind
}

// Only device 100 exists, so both 65535 and 333 name an ID the list does not hold. With the minor
// part fixed at 8, the major part makes the firmware fitting (2), too old (0) or too new (9).
void tst_devicetable::requestsFromDevices_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("opened");
    QTest::newRow("accepted") << 100 << "1" << 2 << true;
    QTest::newRow("not accepted") << 100 << "0" << 2 << false;
    QTest::newRow("new device") << 65535 << "1" << 2 << false;
    QTest::newRow("unknown device") << 333 << "1" << 2 << false;
    QTest::newRow("firmware too old") << 100 << "1" << 0 << false;
    QTest::newRow("firmware too new") << 100 << "1" << 9 << false;
}

void tst_devicetable::requestsFromDevices()
{
    QFETCH(int, id);
    QFETCH(QString, accept);
    QFETCH(int, major);
    QFETCH(bool, opened);
    addDevice(1, 100, "192.168.1.20", 0xBB, 16, "Gate", major, 8);
    makeWindow();
    // Has to follow makeWindow, which stores "1" for this setting. It also means that the window
    // must obey a value changed after it was built.
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES), accept);
    // A request is honoured only while the main window is active, so without this the accepted row
    // would fail too.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QObject receiver;
    QSignalSpy spy(m_window.get(), &MainWindow::GetOutdoorPanelDetails_AndShowForm);
    connect(m_window.get(), &MainWindow::GetOutdoorPanelDetails_AndShowForm, &receiver, [] {});
    m_window->OnViewDevicePropertiesWindow(static_cast<unsigned short>(id), 3);
    QCOMPARE(spy.count(), opened ? 1 : 0);
    // Refused requests are dropped silently: a device asking must not raise a prompt for the user.
    QVERIFY(m_prompts->shown().isEmpty());
    if (!opened)
        return;
    // Not while another window has the focus.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m_window->OnViewDevicePropertiesWindow(static_cast<unsigned short>(id), 3);
    // Still 1 from the first request. The same call has no effect now that another window is
    // active.
    QCOMPARE(spy.count(), 1);
}

// Supplies main with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_devicetable)
#include "tst_devicetable.moc"
