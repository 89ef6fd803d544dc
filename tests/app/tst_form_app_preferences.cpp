/*
 * Drives the preferences dialog with simulated keys and clicks, then compares three results: what
 * the widgets show, what the settings file holds and which messages appeared. Every test starts
 * from no settings file, a fake list of three network cards and a visible main window, and builds
 * its own dialog as a child of that window. Values a test wants in the file must be stored before
 * the dialog is shown, because showing it reads them. Typing runs the field checks, "Save" writes
 * to the file, and closing the dialog in another way drops the input.
 */
#include "app/form_app_preferences.h"
#include "common/appsettings.h"
#include "common/scriptedprompts.h"
#include "common/typedtext.h"
#include "platform/networkcardsource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// The mark is recognised by comparing the whole style sheet with this text, so it must match the
// dialog's own string to the last space. A difference of one character would make a marked field
// count as unmarked.
const QString kRefused = QStringLiteral("QLineEdit { background: red;}");

// Stands in for the PC's real cards. The list is copied out at each call, so a change a test makes
// to it reaches the dialog the next time the dialog reads the cards, for instance on Refresh.
class FakeCards : public NetworkCardSource
{
public:
    // Public because tests change it while the dialog is open: they append a card, cut the list to
    // one or empty it.
    QVector<NetworkCardInfo> list;
    bool cards(QVector<NetworkCardInfo>* out) const override
    {
        *out = list;
        // The result is true for an empty list too, so a PC without cards is reported as a
        // successful reading of nothing.
        return true;
    }
};

// Builds one card from the values the tests care about. The same text fills both name fields, so a
// test can look for it in the card list whichever of the two is displayed.
NetworkCardInfo card(const QString& name, const QString& description, const QByteArray& mac,
                     const QString& ip, const QString& mask, const QString& gateway, bool dhcp, bool wireless)
{
    NetworkCardInfo c;
    c.name = name;
    c.humanReadableName = name;
    c.description = description;
    c.mac = mac;
    c.ipv4 = ip;
    c.netmask = mask;
    c.gateway = gateway;
    c.dhcp = dhcp;
    c.wireless = wireless;
    // Set for a card without an address as well: "USB LAN" has empty address strings and still
    // counts as having an entry, and the dialog is expected to show it as disconnected.
    c.hasAddressEntry = true;
    return c;
}

// The order matters, since tests store and compare positions in this list: 0 is a cable card with
// a fixed address, 1 is wireless with DHCP, 2 has no address at all. A new card belongs at the
// end, and the expected count of 3 changes with it.
QVector<NetworkCardInfo> threeCards()
{
    return {card("Ethernet", "Intel(R) Ethernet Connection I219-LM", QByteArray::fromHex("001a2b3c4d01"),
                 "192.168.1.10", "255.255.255.0", "192.168.1.1", false, false),
            card("Wi-Fi", "Intel(R) Wi-Fi 6 AX201 160MHz", QByteArray::fromHex("001a2b3c4d02"), "10.0.0.5",
                 "255.0.0.0", "10.0.0.1", true, true),
            card("USB LAN", "Realtek USB GbE Family Controller", QByteArray::fromHex("001a2b3c4d03"),
                 QString(), QString(), QString(), false, false)};
}

// Reads one value from the settings file itself, independent of the dialog. A missing key and a
// stored empty text both come back as an empty string, so hasKey() is needed where the difference
// counts.
QString stored(const char* key)
{
    QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
    return settings.value(QString::fromLatin1(key)).toString();
}

// Tells a key stored with an empty value from one that was never written.
bool hasKey(const char* key)
{
    QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
    return settings.contains(QString::fromLatin1(key));
}

// Puts a value into the file without any check, which lets tests plant values the dialog would
// refuse. The settings object is local, so its destructor has written the change out by the time
// the function returns.
void store(const char* key, const QString& value)
{
    QSettings settings(AppSettings::filePath(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(key), value);
}

// Replaces the field's text the way a user does: select all, erase, type.
void retype(QLineEdit* field, const QString& text)
{
    // Real key events make the dialog react to the emptied field and to the text as it grows, so a
    // field can be refused for a while on the way to a good value. Tests therefore look at marks
    // only after the last key.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        TypedText::type(field, text);
}

// Clicks on the box itself: the middle of a wide check box can lie outside its click area.
void clickCheckBox(QCheckBox* box)
{
    // The option takes over the box's size and state, and the style then tells where it draws the
    // indicator. The click goes to the middle of that rectangle. On a disabled box the click has
    // no effect, which offlineGreysOutAcceptingConnections() relies on.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

bool isMarked(const QLineEdit* field)
{
    return field->styleSheet() == kRefused;
}

} // namespace

// The test framework runs each private slot as a test, with init() before and cleanup() after it,
// and does so again for each data row. The dialog is not built in init(), because many tests first
// have to prepare the settings file or the card list.
class TestFormAppPreferences : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local, because the card source override keeps pointing to it for as
    // long as the dialog lives.
    FakeCards m_cards;
    // Owns the dialog through the parent link, so deleting this window is enough to delete both.
    QWidget* m_mainWindow = nullptr;
    // Null until a test builds the dialog. The lookup helpers below use it unchecked, so they may
    // be called only after that.
    form_app_preferences* m_dialog = nullptr;

    // Looks a widget up by object name and type at any depth in the dialog. A wrong name or a
    // wrong type ends the whole test program with the name in the message, instead of handing a
    // null pointer to the test.
    template <typename T> T* child(const char* name) const
    {
        T* w = m_dialog->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QPushButton* saveButton() const { return child<QPushButton>("btnSavePreferences"); }
    QComboBox* cardList() const { return child<QComboBox>("cmbNetworkCardToUse"); }
    QCheckBox* letProgramDecide() const { return child<QCheckBox>("chkLetTheProgramDecideNetworkCardToUse"); }
    QCheckBox* workOffline() const { return child<QCheckBox>("chkWorkOffline"); }
    QCheckBox* acceptConnections() const { return child<QCheckBox>("chkAcceptConnectionsFromDevices"); }
    // A widget counts as visible only while its parents are too, so this says something about a
    // single widget only after showDialog().
    bool visible(const char* name) const { return child<QWidget>(name)->isVisible(); }

    // Waits until the window is really on screen, since visibility and mouse clicks depend on it.
    // Tests call it a second time after the dialog was hidden, to make it read the stored values
    // again.
    void showDialog()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }
    // Collects the fields by type, not by name, so a line edit added to the dialog later is
    // included without a change here.
    QList<QLineEdit*> allFields() const { return m_dialog->findChildren<QLineEdit*>(); }
    // Counting the marks over all fields catches a mark that landed on a field the test did not
    // touch.
    int markedCount() const
    {
        int n = 0;
        for (const QLineEdit* f : allFields())
            n += isMarked(f) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        // cleanup() leaves the file in place, so what the previous test stored is removed here.
        // The result is ignored because having no file is fine.
        QFile::remove(AppSettings::filePath());
        m_cards.list = threeCards();
        // Set before any dialog exists, so that its first reading of the cards already gets the
        // fake list.
        NetworkCardSource::setOverride(&m_cards);
        m_mainWindow = new QWidget;
        m_mainWindow->resize(913, 554);
        m_mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_mainWindow));
    }

    // Runs after a failed test too, so the next one never meets an old window or dialog.
    void cleanup()
    {
        delete m_mainWindow; // the dialog is its child
        m_mainWindow = nullptr;
        m_dialog = nullptr;
        // The override goes last: until the dialog is deleted it may still ask for the cards.
        NetworkCardSource::setOverride(nullptr);
    }

    // Covers the first start of the program, with no settings file. The checks before showDialog()
    // belong to the constructor, which writes the defaults but must not show the window.
    void freshSettingsShowTheDefaults()
    {
        QVERIFY(!QFile::exists(AppSettings::filePath()));
        m_dialog = new form_app_preferences(m_mainWindow);
        // Building the dialog writes the missing defaults, all nineteen of them.
        QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES), QString("192.168.1.100"));
        QCOMPARE(stored(APP_SETTING__LAST_REPORT_PATHNAME), QString::fromLocal8Bit(qgetenv("HOME")));
        QVERIFY(m_dialog->isHidden());

        showDialog();
        QCOMPARE(m_dialog->windowTitle(), QString("Preferences"));
        QCOMPARE(m_dialog->size(), QSize(909, 354));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
        QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(m_dialog->parentWidget(), m_mainWindow);

        QCOMPARE(edit("txtDefaultNewDoorPanelsName")->text(), QString("DP__"));
        QCOMPARE(edit("txtDefaultNewIntercomsName")->text(), QString("INT__"));
        QCOMPARE(edit("txtDefaultNewIO_ModulesName")->text(), QString("MOD__"));
        QCOMPARE(edit("txtDefaultFirstIdForNewDevices")->text(), QString("100"));
        QCOMPARE(edit("txtDefaultFirstIpForNewDevices")->text(), QString("192.168.1.100"));
        QCOMPARE(edit("txtDefaultSubnetForNewDevices")->text(), QString("255.255.255.0"));
        QCOMPARE(edit("txtDefaultGatewayForNewDevices")->text(), QString("192.168.1.1"));
        QCOMPARE(edit("txtDefaultDNS_1_ForNewDevices")->text(), QString("8.8.8.8"));
        QCOMPARE(edit("txtDefaultDNS_2_ForNewDevices")->text(), QString("8.8.4.4"));

        QComboBox* language = child<QComboBox>("cmbDefaultLanguage_ForNewDevices");
        QStringList names;
        // The whole list is compared in order because the position is what gets stored: "English"
        // is 0, "Spanish" 3 and "Portuguese" 6. Reordering the entries would change the meaning of
        // files already saved.
        for (int i = 0; i < language->count(); ++i)
            names << language->itemText(i);
        QCOMPARE(names, QStringList({"English", "Italian", "French", "Spanish", "German", "Norwegian",
                                     "Portuguese"}));
        QCOMPARE(language->currentText(), QString("English"));

        QVERIFY(letProgramDecide()->isChecked());
        QVERIFY(!workOffline()->isChecked());
        QVERIFY(acceptConnections()->isChecked());
        QVERIFY(acceptConnections()->isEnabled());
        // With the program deciding on the card, everything about cards is hidden. The name is
        // passed on as the failure message, as the loop alone would not tell which widget was
        // visible.
        for (const char* name :
             {"cmbNetworkCardToUse", "btnRefresh", "lbl_network_card_model", "lbl_network_card_model_value",
              "lbl_ip_address", "lbl_ip_address_value", "lbl_subnet_mask", "lbl_subnet_mask_value",
              "lbl_gateway", "lbl_gateway_ip_value", "lbl_dhcp_value", "lbl_now_disconnected_value",
              "lbl_wifi_warning_value_1", "lbl_wifi_warning_value_2", "lbl_wifi_warning_value_3"})
            QVERIFY2(!visible(name), name);
        QCOMPARE(markedCount(), 0);
        QVERIFY(saveButton()->isEnabled());
    }

    // Stored values are shown as they are, also those the checks would refuse.
    void storedValuesAreShownUnchecked()
    {
        // Writes the full set of defaults first, so that the lines below replace single values and
        // the other settings stay valid.
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES, "300.1.1.1");
        store(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES, "1");
        store(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES, "255.0.255.0");
        store(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES, "3");
        // Neither "0" nor "1", yet it counts as offline. The greyed-out accept box below follows
        // from it.
        store(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED, "2");
        store(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES, "0");
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "1");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();

        QCOMPARE(edit("txtDefaultFirstIpForNewDevices")->text(), QString("300.1.1.1"));
        QCOMPARE(edit("txtDefaultFirstIdForNewDevices")->text(), QString("1"));
        QCOMPARE(markedCount(), 0);
        QVERIFY(saveButton()->isEnabled());
        QCOMPARE(child<QComboBox>("cmbDefaultLanguage_ForNewDevices")->currentText(), QString("Spanish"));
        QVERIFY(workOffline()->isChecked());
        QVERIFY(!acceptConnections()->isEnabled());
        QVERIFY(!acceptConnections()->isChecked());
        QVERIFY(!letProgramDecide()->isChecked());
        QVERIFY(visible("cmbNetworkCardToUse"));
        QCOMPARE(cardList()->currentIndex(), 1);

        // Saved again as they are: offline "2" becomes "1" with no message (mode unchanged).
        ScriptedPrompts prompts;
        // "Save" writes the bad values back without checking them again. The checks run on typing,
        // and nothing has been typed since the dialog was shown.
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES), QString("300.1.1.1"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES), QString("255.0.255.0"));
        QCOMPARE(stored(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QString("1"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), QString("3"));
        QCOMPARE(prompts.shown().size(), 0);
    }

    // Each row types a text into one field. The column "shown" is what the field holds afterwards
    // and differs from "typed" where characters are dropped or the length is cut; "refused" says
    // whether the result is marked.
    void fieldChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");

        const QString firstIp = "txtDefaultFirstIpForNewDevices";
        const QString gateway = "txtDefaultGatewayForNewDevices";
        // Makes a short row name: "txtDefaultDNS_1_ForNewDevices" with the tag "empty" gives
        // "DNS_1_: empty". Removing text changes a string in place, hence the copy. The field part
        // keeps names apart where the same address is tried in four fields.
        auto address = [](const QString& field, const char* tag) {
            return QString(field).remove("txtDefault").remove("ForNewDevices") + ": " + tag;
        };
        // The same address rules for the first IP, the gateway and both DNS servers.
        for (const QString& f : {firstIp, gateway, QString("txtDefaultDNS_1_ForNewDevices"),
                                 QString("txtDefaultDNS_2_ForNewDevices")}) {
            const char* good[] = {"10.0.0.1", "1.0.0.254", "223.254.254.254", "192.168.001.020"};
            for (const char* t : good)
                QTest::newRow(qPrintable(address(f, t))) << f << t << t << false;
            const char* bad[] = {"1.1.1.1",   "172.20.0.1", "255.255.255.255", "224.0.0.1",  "239.1.1.1",
                                 "0.1.2.3",   "10.0.0.0",   "10.0.0.255",      "10.255.0.1", "10.0.255.1",
                                 "1.2.3",     "1.2.3.4.5",  "a.b.c.d",         "1234.1.1.1", "1..2.3",
                                 "10.0.0.1.", "-1.2.3.4",   "1.2.3.4a",        "localhost"};
            for (const char* t : bad)
                QTest::newRow(qPrintable(address(f, t))) << f << t << t << true;
        }
        QTest::newRow("FirstIp: empty") << firstIp << ""
                                        << "" << true;
        // Spaces stay in this field and make it invalid, unlike in the DNS fields, where they are
        // removed while typing.
        QTest::newRow("FirstIp: space kept") << firstIp << "10.0.0. 1"
                                             << "10.0.0. 1" << true;
        QTest::newRow("FirstIp: equal to gateway") << firstIp << "192.168.1.1"
                                                   << "192.168.1.1" << true;
        QTest::newRow("Gateway: empty") << gateway << ""
                                        << "" << true;
        for (const char* dns : {"txtDefaultDNS_1_ForNewDevices", "txtDefaultDNS_2_ForNewDevices"}) {
            QTest::newRow(qPrintable(address(dns, "empty"))) << dns << ""
                                                             << "" << false;
            QTest::newRow(qPrintable(address(dns, "0.0.0.0"))) << dns << "0.0.0.0"
                                                               << "0.0.0.0" << false;
            QTest::newRow(qPrintable(address(dns, "spaces vanish"))) << dns << " 8.8. 4.4 "
                                                                     << "8.8.4.4" << false;
            // The spaces are removed before the check, which then sees an empty field and accepts
            // it.
            QTest::newRow(qPrintable(address(dns, "only spaces"))) << dns << "   "
                                                                   << "" << false;
        }

        const QString subnet = "txtDefaultSubnetForNewDevices";
        for (const char* t :
             {"255.255.255.255", "128.0.0.0", "255.255.254.0", "255.255.255.252", "255.0.0.0"})
            QTest::newRow(qPrintable("Subnet: " + QString(t))) << subnet << t << t << false;
        for (const char* t : {"0.0.0.0", "255.0.255.0", "255.255.255.256", "255.255.255.1", "127.0.0.0", "",
                              "255.255.255", "255.255.255.0.0", "255.255.255.x", "0255.255.255.0"})
            QTest::newRow(qPrintable("Subnet: " + QString(t))) << subnet << t << t << true;

        // The first ID takes digits only, at most five, 2 to 59999 as its label says.
        const QString id = "txtDefaultFirstIdForNewDevices";
        QTest::newRow("FirstId: empty") << id << ""
                                        << "" << true;
        QTest::newRow("FirstId: 0") << id << "0"
                                    << "0" << true;
        QTest::newRow("FirstId: 1") << id << "1"
                                    << "1" << true;
        // The lowest accepted value; the rows for 1 and 2 lie on both sides of that limit.
        QTest::newRow("FirstId: 2") << id << "2"
                                    << "2" << false;
        // The highest accepted value, with 60000 as the first one refused.
        QTest::newRow("FirstId: 59999") << id << "59999"
                                        << "59999" << false;
        QTest::newRow("FirstId: 60000") << id << "60000"
                                        << "60000" << true;
        QTest::newRow("FirstId: 60001") << id << "60001"
                                        << "60001" << true;
        QTest::newRow("FirstId: 99999") << id << "99999"
                                        << "99999" << true;
        // The sixth digit never gets into the field, and the remaining 12345 lies within the
        // range.
        QTest::newRow("FirstId: six digits") << id << "123456"
                                             << "12345" << false;
        QTest::newRow("FirstId: letters ignored") << id << "a1b2c"
                                                  << "12" << false;
        // All the letters are dropped, so the field ends up empty, and an empty ID is refused.
        QTest::newRow("FirstId: letters only") << id << "abc"
                                               << "" << true;
        // The number counts, not the length of the text: 0001 is 1 and so below 2. The zeros stay
        // visible.
        QTest::newRow("FirstId: leading zeros") << id << "0001"
                                                << "0001" << true;

        // The description prefixes are not checked; their length is limited.
        QTest::newRow("DoorPanel: empty") << "txtDefaultNewDoorPanelsName"
                                          << ""
                                          << "" << false;
        // The equals sign, semicolon and quote have a meaning of their own in an INI file. As
        // fieldChecks() saves and reads back accepted values, this row also shows that they
        // survive the file.
        QTest::newRow("DoorPanel: odd text") << "txtDefaultNewDoorPanelsName"
                                             << "=;\"x y"
                                             << "=;\"x y" << false;
        QTest::newRow("DoorPanel: 30 typed")
            << "txtDefaultNewDoorPanelsName" << QString(30, 'D') << QString(25, 'D') << false;
        QTest::newRow("Intercom: 30 typed")
            << "txtDefaultNewIntercomsName" << QString(30, 'I') << QString(25, 'I') << false;
        // This field holds 23 characters, two fewer than the other two prefixes.
        QTest::newRow("IoModule: 30 typed")
            << "txtDefaultNewIO_ModulesName" << QString(30, 'M') << QString(23, 'M') << false;
        // The limit of 25 leaves more room than the 15 characters of the longest address, so the
        // length alone does not stop a wrong text. Twenty-five ones remain and are refused, as
        // they are not four parts.
        QTest::newRow("IP fields: 30 typed") << firstIp << QString(30, '1') << QString(25, '1') << true;
    }

    // Every row starts from the defaults, which are all valid. The number of marks and the state
    // of "Save" therefore depend on the edited field alone.
    void fieldChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);

        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QLineEdit* edited = edit(qPrintable(field));
        retype(edited, typed);

        QCOMPARE(edited->text(), shown);
        QCOMPARE(isMarked(edited), refused);
        QCOMPARE(markedCount(), refused ? 1 : 0); // only the field that was changed
        QCOMPARE(saveButton()->isEnabled(), !refused);

        // Clicking a disabled "Save" stores nothing; an accepted value is stored as shown.
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // An accepted value is saved and the dialog hides, while a refused one leaves it open.
        // Visibility thus equals "refused".
        QCOMPARE(m_dialog->isVisible(), refused);
        // The DNS fields are left out because the file may hold something other than the field
        // shows: an empty one is stored as 0.0.0.0. saveStoresEveryValue() covers them.
        if (!refused && !field.startsWith("txtDefaultDNS"))
            QCOMPARE(
                QSettings(AppSettings::filePath(), QSettings::IniFormat)
                    .value([&] {
                        // Finds the settings key that belongs to the widget. A field added to the
                        // data rows needs an entry here as well, or the lookup gives an empty key.
                        QHash<QString, QString> keys = {
                            {"txtDefaultFirstIpForNewDevices", APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES},
                            {"txtDefaultGatewayForNewDevices", APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES},
                            {"txtDefaultSubnetForNewDevices", APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES},
                            {"txtDefaultFirstIdForNewDevices", APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES},
                            {"txtDefaultNewDoorPanelsName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL},
                            {"txtDefaultNewIntercomsName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM},
                            {"txtDefaultNewIO_ModulesName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE}};
                        return keys.value(field);
                    }())
                    .toString(),
                shown);
        // The first IP stands for the whole file: whichever field was refused, this value must
        // still be the default.
        if (refused)
            QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES), QString("192.168.1.100"));
    }

    // The description prefixes reach the devices: a character their code page (Windows-1252) lacks
    // is refused where it is typed, said once rather than at every key, and nothing is stored.
    void prefixesTheDevicesCannotStore_data()
    {
        QTest::addColumn<QString>("field");
        // The settings key that goes with the field, so that the test can look at the stored value
        // directly.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QList<QPair<QString, QString>> fields = {
            {"txtDefaultNewDoorPanelsName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL},
            {"txtDefaultNewIntercomsName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM},
            {"txtDefaultNewIO_ModulesName", APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE}};
        for (const auto& f : fields) {
            // None of these three is plain ASCII, but the en dash, the euro sign and the curly
            // quote all exist in Windows-1252, so they must pass without a message.
            QTest::newRow(qPrintable(f.first + ": dash, euro, quote"))
                << f.first << f.second << QString::fromUtf8("Porta\u2013\u20ac\u2019") << QString();
            // Omega is missing from the code page. It is typed twice to show two things: the
            // message names a character once, and it appears once though the text stays bad
            // through two keys.
            QTest::newRow(qPrintable(f.first + ": omega twice"))
                << f.first << f.second << QString::fromUtf8("Pyl\u03a9\u03a9")
                << QString::fromUtf8("The devices cannot store these characters: \u03a9. "
                                     "Please use other characters.");
        }
    }

    void prefixesTheDevicesCannotStore()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // An empty expected message marks an accepted row, so the data needs no separate column
        // for it.
        const bool refused = !message.isEmpty();
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        // Has to come after the dialog is built, because the constructor writes the defaults. Read
        // earlier, the value would be empty and the comparison at the end would fail.
        const QString before = stored(qPrintable(key));
        // Must exist before the typing, since the message is expected while the keys arrive and
        // not on "Save".
        ScriptedPrompts prompts;
        QLineEdit* edited = edit(qPrintable(field));
        retype(edited, typed);
        QCOMPARE(edited->text(), typed);
        QCOMPARE(isMarked(edited), refused);
        QCOMPARE(saveButton()->isEnabled(), !refused);
        const QList<ScriptedPrompts::Shown> shown = prompts.shown();
        QCOMPARE(shown.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(shown.at(0).icon, Prompts::Icon::Warning);
            QCOMPARE(shown.at(0).text, message);
        }
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QCOMPARE(m_dialog->isVisible(), refused);
        QCOMPARE(stored(qPrintable(key)), refused ? before : typed);
    }

    // A refused field recovers when its value is mended, and the check covers all fields.
    void markingFollowsEveryField()
    {
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        // The pointers stay valid when the dialog is hidden and shown again further down, because
        // it is the same dialog with the same fields.
        QLineEdit* firstIp = edit("txtDefaultFirstIpForNewDevices");
        QLineEdit* gateway = edit("txtDefaultGatewayForNewDevices");

        // A gateway equal to the first IP marks only the first IP.
        retype(gateway, "192.168.1.100");
        QVERIFY(isMarked(firstIp));
        QVERIFY(!isMarked(gateway));
        QVERIFY(!saveButton()->isEnabled());
        // Only the gateway is edited, yet the mark on the first IP goes away, which shows that a
        // key in one field checks the others too.
        retype(gateway, "192.168.1.254");
        QVERIFY(!isMarked(firstIp));
        QVERIFY(saveButton()->isEnabled());
        retype(firstIp, "192.168.1.254");
        QVERIFY(isMarked(firstIp));
        QTest::keyClick(firstIp, Qt::Key_Backspace);
        QTest::keyClicks(firstIp, "3");
        QVERIFY(!isMarked(firstIp));

        // Two refused fields: mending one keeps "Save" off until the other is mended too.
        QLineEdit* id = edit("txtDefaultFirstIdForNewDevices");
        QLineEdit* subnet = edit("txtDefaultSubnetForNewDevices");
        retype(id, "");
        retype(subnet, "255.0.255.0");
        QCOMPARE(markedCount(), 2);
        // The field is empty at this point, so this key makes the ID 2, the lowest accepted one.
        QTest::keyClicks(id, "2");
        QVERIFY(!isMarked(id));
        QVERIFY(isMarked(subnet));
        QVERIFY(!saveButton()->isEnabled());
        retype(subnet, "255.255.0.0");
        QCOMPARE(markedCount(), 0);
        QVERIFY(saveButton()->isEnabled());

        // Typing anywhere re-checks all fields, also a bad value that came from the file.
        m_dialog->hide();
        // A refused address is put into the file while the dialog is hidden. Showing it again
        // loads the address without a mark.
        store(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES, "1.1.1.1");
        showDialog();
        QCOMPARE(markedCount(), 0);
        // This field is itself valid, with or without the X. Typing in it serves only to start the
        // check that finds the gateway.
        QTest::keyClicks(edit("txtDefaultNewDoorPanelsName"), "X");
        QVERIFY(isMarked(gateway));
        QVERIFY(!saveButton()->isEnabled());
    }

    // Spaces leave the DNS field as they are typed, and the cursor stays where the user types.
    void spacesVanishFromDnsWhereTyped()
    {
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QLineEdit* dns = edit("txtDefaultDNS_2_ForNewDevices");
        retype(dns, "9.9.9.9");
        QTest::keyClick(dns, Qt::Key_Home);
        QTest::keyClicks(dns, " 1 ");
        QCOMPARE(dns->text(), QString("19.9.9.9"));
        QCOMPARE(dns->cursorPosition(), 1);
        QVERIFY(!isMarked(dns));
    }

    // Changes each setting the dialog offers except offline mode, saves once and compares the file
    // key by key. Offline mode stays off because changing it would bring up a message, and none is
    // expected here.
    void saveStoresEveryValue()
    {
        AppSettings().WriteDefaultValues();
        // The dialog has no field for this key, so its value shows whether saving leaves other
        // settings alone.
        store(APP_SETTING__LAST_BACKUP_PATHNAME, "/home/installer/backups");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        ScriptedPrompts prompts;

        // The space at the end is part of the prefix and must come back from the file.
        retype(edit("txtDefaultNewDoorPanelsName"), "Ingresso ");
        retype(edit("txtDefaultNewIntercomsName"), "");
        retype(edit("txtDefaultNewIO_ModulesName"), "IO-");
        retype(edit("txtDefaultFirstIdForNewDevices"), "250");
        retype(edit("txtDefaultFirstIpForNewDevices"), "10.1.2.3");
        retype(edit("txtDefaultSubnetForNewDevices"), "255.255.0.0");
        retype(edit("txtDefaultGatewayForNewDevices"), "10.1.0.1");
        retype(edit("txtDefaultDNS_1_ForNewDevices"), "");
        retype(edit("txtDefaultDNS_2_ForNewDevices"), "1.0.0.1");
        QComboBox* language = child<QComboBox>("cmbDefaultLanguage_ForNewDevices");
        // Six steps down from the first entry reach index 6, the last language.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(language->currentText(), QString("Portuguese"));
        // Has to happen before the arrow keys below, because the card list is hidden as long as
        // the program decides.
        clickCheckBox(letProgramDecide());
        QVERIFY(!letProgramDecide()->isChecked());
        QVERIFY(visible("cmbNetworkCardToUse"));
        QTest::keyClick(cardList(), Qt::Key_Down);
        QTest::keyClick(cardList(), Qt::Key_Down);
        QCOMPARE(cardList()->currentText(), QString("USB LAN"));
        clickCheckBox(acceptConnections());
        QVERIFY(!acceptConnections()->isChecked());
        QVERIFY(saveButton()->isEnabled());

        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(prompts.shown().size(), 0);

        QCOMPARE(stored(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL), QString("Ingresso "));
        // The comparison below would also succeed if the key were missing, so its presence is
        // checked separately.
        QVERIFY(hasKey(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM));
        QCOMPARE(stored(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM), QString(""));
        QCOMPARE(stored(APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE), QString("IO-"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES), QString("250"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES), QString("10.1.2.3"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES), QString("255.255.0.0"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES), QString("10.1.0.1"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES), QString("0.0.0.0"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES), QString("1.0.0.1"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), QString("6"));
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("2"));
        QCOMPARE(stored(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE), QString("0"));
        QCOMPARE(stored(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QString("0"));
        QCOMPARE(stored(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES), QString("0"));
        // Settings the dialog does not edit are left alone.
        QCOMPARE(stored(APP_SETTING__LAST_BACKUP_PATHNAME), QString("/home/installer/backups"));
        QCOMPARE(stored(APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES), QString("60"));

        // Shown again: what was saved, read back through the store.
        showDialog();
        QCOMPARE(edit("txtDefaultDNS_1_ForNewDevices")->text(), QString("0.0.0.0"));
        QCOMPARE(language->currentText(), QString("Portuguese"));
        QCOMPARE(cardList()->currentIndex(), 2);
        QVERIFY(!acceptConnections()->isChecked());
        QCOMPARE(markedCount(), 0);
    }

    // Checks that a failed write is reported with its cause and costs the user nothing: the dialog
    // stays open, keeps the input and can save it on a second try.
    void failedSaveKeepsTheDialogOpen()
    {
        AppSettings().WriteDefaultValues();
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        ScriptedPrompts prompts;
        retype(edit("txtDefaultFirstIdForNewDevices"), "250");
        // The file can no longer be written: a folder stands in its place.
        const QString path = AppSettings::filePath();
        // The file must be there to be removed; WriteDefaultValues() made it above.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // The results are collected first and checked only after the folder is gone. A failing
        // check leaves the test at once, and a folder left behind would stay in the way of the
        // tests that follow, since init() removes only a file.
        const bool stillOpen = m_dialog->isVisible();
        const QList<ScriptedPrompts::Shown> shown = prompts.shown();
        QVERIFY(QDir().rmdir(path));
        QVERIFY(stillOpen);
        // (The offline-mode notice may come first: the stored mode could not be read either.)
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().icon, Prompts::Icon::Critical);
        // With its real cause, and the cure.
        QCOMPARE(
            shown.last().text,
            QString("The preferences could not be saved.\nThe program does not use %1: cannot write %1: it "
                    "is not a file.\nTo mend it, remove what is at that name: the program then makes the "
                    "file anew.")
                .arg(QDir::toNativeSeparators(path)));
        // What was typed is still there, to be saved again.
        QCOMPARE(edit("txtDefaultFirstIdForNewDevices")->text(), QString("250"));
        // With the folder out of the way the same click succeeds and makes the file anew, with the
        // ID that was typed before the failure.
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(stored(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES), QString("250"));
    }

    // The Escape key and the window's close button are two ways out, and both must drop the
    // changes.
    void closingDropsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }

    void closingDropsWhatWasTyped()
    {
        QFETCH(bool, escape);
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        // Takes the raw bytes of the whole file, so that a write to any key would be noticed, not
        // only one to the edited settings. It comes after the dialog is shown, when the defaults
        // are already written.
        const QByteArray before = [] {
            QFile f(AppSettings::filePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // An unfinished address, so the dialog is closed with a marked field and "Save" off. That
        // must not prevent closing, and the mark must be gone at the next showing.
        retype(edit("txtDefaultFirstIpForNewDevices"), "10.9.9");
        retype(edit("txtDefaultNewDoorPanelsName"), "Typed");
        clickCheckBox(workOffline());
        // Makes the card list visible, so that a different card can be chosen below and then
        // forgotten too.
        clickCheckBox(letProgramDecide());
        QTest::keyClick(cardList(), Qt::Key_Down);
        if (escape)
            QTest::keyClick(m_dialog, Qt::Key_Escape);
        else
            QVERIFY(m_dialog->close());
        QVERIFY(m_dialog->isHidden());
        QFile f(AppSettings::filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        // The same dialog object is used again, so each value below must have been read from the
        // file anew and not be left from before.
        showDialog();
        QCOMPARE(edit("txtDefaultFirstIpForNewDevices")->text(), QString("192.168.1.100"));
        QCOMPARE(edit("txtDefaultNewDoorPanelsName")->text(), QString("DP__"));
        QVERIFY(!workOffline()->isChecked());
        QVERIFY(acceptConnections()->isEnabled());
        QVERIFY(letProgramDecide()->isChecked());
        QVERIFY(!visible("cmbNetworkCardToUse"));
        QCOMPARE(cardList()->currentIndex(), 0);
        QCOMPARE(markedCount(), 0);
        QVERIFY(saveButton()->isEnabled());
    }

    // The index is the position in threeCards(), and the other columns repeat that card's data as
    // the labels should show it.
    void cardIndicators_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<bool>("disconnected");
        QTest::addColumn<bool>("wireless");
        QTest::newRow("cable") << 0 << "Intel(R) Ethernet Connection I219-LM"
                               << "192.168.1.10"
                               << "255.255.255.0"
                               << "192.168.1.1" << false << false << false;
        QTest::newRow("wireless with DHCP") << 1 << "Intel(R) Wi-Fi 6 AX201 160MHz"
                                            << "10.0.0.5"
                                            << "255.0.0.0"
                                            << "10.0.0.1" << true << false << true;
        QTest::newRow("disconnected") << 2 << "Realtek USB GbE Family Controller"
                                      << "0.0.0.0"
                                      << "0.0.0.0"
                                      << "0.0.0.0" << false << true << false;
    }

    void cardIndicators()
    {
        QFETCH(int, index);
        QFETCH(QString, model);
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(bool, dhcp);
        QFETCH(bool, disconnected);
        QFETCH(bool, wireless);

        AppSettings().WriteDefaultValues();
        // The default lets the program decide, which would hide all the labels checked here.
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(cardList()->count(), 3);
        // For index 0 no key is pressed, so the first row checks the labels as they are when the
        // dialog opens, and the others check that they follow the choice.
        for (int i = 0; i < index; ++i)
            QTest::keyClick(cardList(), Qt::Key_Down);
        QCOMPARE(cardList()->currentIndex(), index);

        QCOMPARE(child<QLabel>("lbl_network_card_model_value")->text(), model);
        QCOMPARE(child<QLabel>("lbl_ip_address_value")->text(), ip);
        QCOMPARE(child<QLabel>("lbl_subnet_mask_value")->text(), mask);
        QCOMPARE(child<QLabel>("lbl_gateway_ip_value")->text(), gateway);
        QCOMPARE(visible("lbl_dhcp_value"), dhcp);
        QCOMPARE(visible("lbl_now_disconnected_value"), disconnected);
        QCOMPARE(visible("lbl_wifi_warning_value_1"), wireless);
        QCOMPARE(visible("lbl_wifi_warning_value_2"), wireless);
        QCOMPARE(visible("lbl_wifi_warning_value_3"), wireless);
        // The space at the end belongs to the expected text.
        QCOMPARE(child<QLabel>("lbl_wifi_warning_value_1")->text(),
                 QString("To connect to the site we suggest to use a LAN "));

        // Letting the program decide hides them all; taking the choice back shows them again.
        clickCheckBox(letProgramDecide());
        for (const char* name : {"cmbNetworkCardToUse", "btnRefresh", "lbl_ip_address_value",
                                 "lbl_dhcp_value", "lbl_now_disconnected_value", "lbl_wifi_warning_value_2"})
            QVERIFY2(!visible(name), name);
        clickCheckBox(letProgramDecide());
        QVERIFY(visible("cmbNetworkCardToUse"));
        // Showing the labels again must not show all of them: those for DHCP, a missing connection
        // and wireless return only if they fit the chosen card. For the cable card all three stay
        // hidden.
        QCOMPARE(visible("lbl_dhcp_value"), dhcp);
        QCOMPARE(visible("lbl_now_disconnected_value"), disconnected);
        QCOMPARE(visible("lbl_wifi_warning_value_3"), wireless);
        // Choosing a card stores nothing before "Save".
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("0"));
    }

    // The PC has fewer cards than the stored index names: the first card, stored at once.
    void storedCardGoneFallsBackToFirst()
    {
        // Three cards allow the indexes 0 to 2, so the stored 5 names none of them.
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "5");
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(cardList()->currentIndex(), 0);
        QCOMPARE(child<QLabel>("lbl_ip_address_value")->text(), QString("192.168.1.10"));
        // Closed without "Save", so the 0 found in the file must have been written when the dialog
        // was loaded.
        QVERIFY(m_dialog->close());
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("0"));
    }

    // A text in place of the index also selects the first card but, unlike a number that is too
    // high, is not corrected in the file unless the user saves.
    void storedCardIndexNotANumber()
    {
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "two");
        // Here "yes" counts as off, whereas offlineChangeMessages() shows that the same word
        // counts as on for offline mode.
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "yes");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(cardList()->currentIndex(), 0);
        QVERIFY(!letProgramDecide()->isChecked());
        QVERIFY(m_dialog->close());
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("two"));
    }

    // Refresh reads the cards again and goes back to the stored card, not the one chosen.
    void refreshReturnsToTheStoredCard()
    {
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "2");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(cardList()->currentIndex(), 2);
        // Moves to the wireless card without saving, so the choice on screen (1) and the stored
        // index (2) differ when Refresh is pressed.
        QTest::keyClick(cardList(), Qt::Key_Up);
        QCOMPARE(cardList()->currentIndex(), 1);
        QVERIFY(visible("lbl_wifi_warning_value_1"));

        m_cards.list.append(card("Docking", "Dock Ethernet", QByteArray::fromHex("001a2b3c4d04"),
                                 "172.20.0.1", "255.255.0.0", "", false, false));
        QTest::mouseClick(child<QPushButton>("btnRefresh"), Qt::LeftButton);
        QCOMPARE(cardList()->count(), 4);
        QCOMPARE(cardList()->itemText(3), QString("Docking"));
        QCOMPARE(cardList()->currentIndex(), 2);
        // The labels must follow the selection back from the wireless card to the one without an
        // address.
        QVERIFY(!visible("lbl_wifi_warning_value_1"));
        QVERIFY(visible("lbl_now_disconnected_value"));

        // The list answers to the keyboard again after the refresh.
        QTest::keyClick(cardList(), Qt::Key_Down);
        QCOMPARE(child<QLabel>("lbl_ip_address_value")->text(), QString("172.20.0.1"));
        QVERIFY(!visible("lbl_now_disconnected_value"));

        // Fewer cards than the stored index: the first, stored at once.
        m_cards.list.resize(1);
        // Only the first card is left, so the stored index 2 is out of range. The 0 in the file is
        // expected without a click on "Save".
        QTest::mouseClick(child<QPushButton>("btnRefresh"), Qt::LeftButton);
        QCOMPARE(cardList()->count(), 1);
        QCOMPARE(cardList()->currentIndex(), 0);
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("0"));
    }

    // A card can vanish while the program runs: with none left the dialog still works.
    void noNetworkCardAtAll()
    {
        m_cards.list.clear();
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "1");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(cardList()->count(), 0);
        QCOMPARE(child<QLabel>("lbl_ip_address_value")->text(), QString());
        QVERIFY(!visible("lbl_dhcp_value"));
        QVERIFY(!visible("lbl_wifi_warning_value_1"));
        // Refresh and "Save" are both tried with an empty list, where no entry is selected. The
        // index that ends up in the file is 0.
        QTest::mouseClick(child<QPushButton>("btnRefresh"), Qt::LeftButton);
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("0"));
    }

    // The card list is hidden but still holds the stored choice, and saving must write it back. A
    // user who later stops letting the program decide then finds the former card, here index 1.
    void letProgramDecideStillStoresTheHiddenCard()
    {
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__NETWORK_CARD_TO_USE_IDX, "1");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QVERIFY(letProgramDecide()->isChecked());
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QCOMPARE(stored(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QString("1"));
        QCOMPARE(stored(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE), QString("1"));
    }

    // Offline mode only disables the accept box and never changes its tick. It is switched on
    // twice, once with the box ticked and once without, to see that the tick survives in both
    // states.
    void offlineGreysOutAcceptingConnections()
    {
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        clickCheckBox(workOffline());
        QVERIFY(workOffline()->isChecked());
        QVERIFY(!acceptConnections()->isEnabled());
        QVERIFY(acceptConnections()->isChecked());
        clickCheckBox(acceptConnections()); // disabled: no change
        QVERIFY(acceptConnections()->isChecked());
        clickCheckBox(workOffline());
        QVERIFY(acceptConnections()->isEnabled());
        clickCheckBox(acceptConnections());
        QVERIFY(!acceptConnections()->isChecked());
        clickCheckBox(workOffline());
        QVERIFY(!acceptConnections()->isEnabled());

        // Entering offline mode brings up a message on "Save", which is taken here instead of
        // waiting for a user.
        ScriptedPrompts prompts;
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // Both stored as shown, the greyed-out box included.
        QCOMPARE(stored(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QString("1"));
        QCOMPARE(stored(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES), QString("0"));
    }

    // A message is due only if the mode at "Save" differs from the stored one, so the rows pair a
    // stored value with whether the box is clicked.
    void offlineChangeMessages_data()
    {
        QTest::addColumn<QString>("storedOffline");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("entering") << "0" << true
                                  << "To enter OFFLINE MODE please close and then reopen this program"
                                  << "1";
        QTest::newRow("leaving") << "1" << true
                                 << "To exit OFFLINE MODE please close and then reopen this program"
                                 << "0";
        // "yes" is shown as offline, so one click leaves that mode, and the odd text is replaced
        // by a plain "0".
        QTest::newRow("leaving from odd value")
            << "yes" << true << "To exit OFFLINE MODE please close and then reopen this program"
            << "0";
        QTest::newRow("staying online") << "0" << false << ""
                                        << "0";
        QTest::newRow("staying offline") << "1" << false << ""
                                         << "1";
        // Two clicks cancel each other out. The column "click" is false because the test makes
        // both clicks itself for this row.
        QTest::newRow("clicked twice") << "0" << false << ""
                                       << "0";
    }

    void offlineChangeMessages()
    {
        QFETCH(QString, storedOffline);
        QFETCH(bool, click);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);

        AppSettings().WriteDefaultValues();
        store(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED, storedOffline);
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        if (click)
            clickCheckBox(workOffline());
        // The row is recognised by its name, so renaming it in the data means changing it here
        // too.
        if (QString(QTest::currentDataTag()) == "clicked twice") {
            clickCheckBox(workOffline());
            clickCheckBox(workOffline());
        }
        // Created after the clicks, so the messages counted are those that "Save" brings up.
        ScriptedPrompts prompts;
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        const QList<ScriptedPrompts::Shown> shown = prompts.shown();
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), 0);
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.at(0).kind, QString("message"));
            QCOMPARE(shown.at(0).icon, Prompts::Icon::Information);
            QCOMPARE(shown.at(0).title, QString("Lumaq Revura"));
            QCOMPARE(shown.at(0).text, message);
        }
        QCOMPARE(stored(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), storedAfter);
        // The message does not keep the dialog open: it hides after saving with or without one.
        QVERIFY(m_dialog->isHidden());
    }

    // Valid numbers run from 0 to 6, so 7 is the first one too high. A negative number and a text
    // are treated alike.
    void languageOutOfRangeShowsEnglish_data()
    {
        QTest::addColumn<QString>("storedLanguage");
        QTest::newRow("above 6") << "7";
        QTest::newRow("negative") << "-1";
        QTest::newRow("not a number") << "it";
    }

    void languageOutOfRangeShowsEnglish()
    {
        QFETCH(QString, storedLanguage);
        AppSettings().WriteDefaultValues();
        store(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES, storedLanguage);
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        QCOMPARE(child<QComboBox>("cmbDefaultLanguage_ForNewDevices")->currentText(), QString("English"));
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // Unlike showing, saving replaces the odd value: the file now holds the index of the entry
        // on screen.
        QCOMPARE(stored(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), QString("0"));
    }

    // The Tab key walks the fields top to bottom, then the network and advanced settings.
    void tabOrder()
    {
        AppSettings().WriteDefaultValues();
        // Tab passes over hidden widgets, so the card list and the Refresh button take part only
        // when the program does not decide. The accept box also needs offline mode to be off, as
        // it is by default, since disabled widgets are skipped as well.
        store(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "0");
        m_dialog = new form_app_preferences(m_mainWindow);
        showDialog();
        // Only the active window has a widget with the focus, so without this the first comparison
        // would find none.
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QLineEdit* first = edit("txtDefaultNewDoorPanelsName");
        first->setFocus(Qt::OtherFocusReason);
        // The focus may arrive a little later, so the comparison is repeated until it holds or the
        // time runs out. The cast gives both sides the same pointer type, which the macro needs.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
        const QStringList expected = {"txtDefaultNewIntercomsName",
                                      "txtDefaultNewIO_ModulesName",
                                      "txtDefaultFirstIdForNewDevices",
                                      "txtDefaultFirstIpForNewDevices",
                                      "txtDefaultSubnetForNewDevices",
                                      "txtDefaultGatewayForNewDevices",
                                      "txtDefaultDNS_1_ForNewDevices",
                                      "txtDefaultDNS_2_ForNewDevices",
                                      "cmbDefaultLanguage_ForNewDevices",
                                      "chkLetTheProgramDecideNetworkCardToUse",
                                      "cmbNetworkCardToUse",
                                      "btnRefresh",
                                      "chkWorkOffline",
                                      "chkAcceptConnectionsFromDevices",
                                      "btnSavePreferences"};
        for (const QString& name : expected) {
            // Each key goes to the widget that has the focus now, so the walk depends on every
            // step before it. The first wrong stop ends the test, and its name appears in the
            // failure.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }
};

// Creates the application object that widgets need and then runs the tests of the class. The
// include after it brings in the meta-object code, necessary because a class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_MAIN(TestFormAppPreferences)
#include "tst_form_app_preferences.moc"
