/*
 * Drives the camera, web page, SIP ID and direct SIP editors through their real forms and checks
 * the bytes they leave in an address book held in memory. A Bench builds one editor from a kind
 * number, hands it the book's rows, capacity and count of used rows, and finds its fields by
 * object name, so one test body can serve several kinds. A typical test types text, clicks Save or
 * Cancel, and compares a whole record with an expected one given as offsets and bytes. Editor and
 * test share the book, so rows put there before LoadElementForEditing can be loaded, and a changed
 * count is seen by the editor.
 */
#include "addressbooktest.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"

#include "panels/widget_address_book__add_rtsp_camera.h"
#include "panels/widget_address_book__add_sip_device.h"
#include "panels/widget_address_book__add_sip_device_direct.h"
#include "panels/widget_address_book__add_web_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

using TestBytes::of;
using TestBytes::text;

namespace {

// The object names of one editor's form.
struct Names
{
    const char* call;
    const char* description;
    const char* save;
    const char* cancel;
    // Both stay null for the two SIP forms, whose initialisers stop after four names, so a test
    // may look up credentials just on kinds 4 and 16.
    const char* user = nullptr;
    const char* password = nullptr;
};

const Names rtspNames{"txtCameraURL", "txtCameraDescription", "btnSaveRtspCameraToAddressBook",
                      "btnCancelRtspCameraChanges", "txtRtspCameraAuthenticationUsername",
                      "txtRtspCameraAuthenticationPassword"};
const Names webNames{"txtPageURL", "txtPageDescription", "btnSaveWebPageToAddressBook", "btnCancelWebPageChanges",
                     "txtWebPageAuthenticationUsername", "txtWebPageAuthenticationPassword"};
const Names sipNames{"txtSipIdToCall", "txtSipDeviceDescription", "btnSaveSipDeviceToAddressBook",
                     "btnCancelSipDeviceChanges"};
// Differs from the SIP ID form in the call field alone; description, Save and Cancel have the same
// names in both, so a name identifies a widget only within its own form.
const Names directNames{"txtSip_IpAndPort_ToCall", "txtSipDeviceDescription", "btnSaveSipDeviceToAddressBook",
                        "btnCancelSipDeviceChanges"};

// One editor on a book, shown, with its fields found by name.
struct Bench
{
    // The kind is the number a record carries in its first two bytes, low byte first: 4 camera, 16
    // web page, 5 SIP ID, 17 direct. The tests reuse it when they build stored and expected
    // records.
    Bench(int kind, uint32_t capacity) : book(capacity)
    {
        switch (kind) {
        case 4:
            editor.reset(new widget_address_book__add_rtsp_camera);
            names = rtspNames;
            break;
        case 16:
            editor.reset(new widget_address_book__add_web_page);
            names = webNames;
            break;
        case 5:
            editor.reset(new widget_address_book__add_sip_device);
            names = sipNames;
            break;
        // Kind 17 lands here, as would a mistyped number, so a new kind needs its own case before
        // a test can use it.
        default:
            editor.reset(new widget_address_book__add_sip_device_direct);
            names = directNames;
            break;
        }
        // The editor gets the address of the count, not a copy, so it must be wired to the book
        // before anything is typed or loaded. Tests later change book.count directly and expect
        // the editor to notice.
        editor->SetWidgetParameters(book.data(), capacity, &book.count);
        editor->ResetEditingArea();
        // isVisible() is true only for a widget whose ancestors are shown too, so the credential
        // tests would fail on an editor that was never shown.
        editor->show();
    }
    QLineEdit* edit(const char* name) const { return GuiTest::child<QLineEdit>(editor.get(), name); }
    QPushButton* button(const char* name) const { return GuiTest::child<QPushButton>(editor.get(), name); }
    QLineEdit* call() const { return edit(names.call); }
    QLineEdit* description() const { return edit(names.description); }
    QPushButton* save() const { return button(names.save); }
    QPushButton* cancel() const { return button(names.cancel); }
    // Takes a name directly because Names has no entry for check boxes. The tests ask for
    // chkAuthenticationEnabled, on the camera and web page editors.
    QCheckBox* box(const char* name) const { return GuiTest::child<QCheckBox>(editor.get(), name); }

    // Declared before the editor, and so destroyed after it: the editor holds pointers into the
    // book for its whole life.
    TestBook book;
    std::unique_ptr<AddressBookElementEditor> editor;
    Names names;
};

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot of the same name without that ending. Each run builds its own Bench, so no
// book or editor state passes from one row to the next.
class tst_address_book_element_editors : public QObject
{
    Q_OBJECT

private slots:
    void urlRecordOnAdd_data();
    void urlRecordOnAdd();
    void urlSaveEnabledByUrlLength();
    void urlEditRewritesWholeRecord_data();
    void urlEditRewritesWholeRecord();
    void urlCredentialsLoad_data();
    void urlCredentialsLoad();
    void urlUntickEmptiesCredentials();
    void passwordsAreEchoedAsPassword();
    void directCallText_data();
    void directCallText();
    void sipRecordOnAdd_data();
    void sipRecordOnAdd();
    void sipEditKeepsVideoFlag();
    void directLoadShowsPort();
    void fullBookRefusesAdd_data();
    void fullBookRefusesAdd();
    void cancelOnlyInEditMode_data();
    void cancelOnlyInEditMode();
    void editOfVanishedRowIsAbandoned();
    void removalDuringEditEmptiesSipEditor();
};

// Rows for both URL editors. They share the URL at byte 2 and the description at 130, but keep
// credentials at different places: user 260 and password 324 for a camera, 258 and 322 for a web
// page.
void tst_address_book_element_editors::urlRecordOnAdd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("authentication");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("camera with credentials")
        << 4 << "rtsp://10.0.0.9/live" << "Yard" << true << "admin" << "s3cret"
        << expectedRecord({{0, of({4, 0})}, {2, text("rtsp://10.0.0.9/live")}, {130, text("Yard")},
                           {260, text("admin")}, {324, text("s3cret")}});
    // One-letter credentials show that no minimum length applies to them, unlike the URL, which
    // needs three characters before Save works.
    QTest::newRow("web page with credentials")
        << 16 << "http://meteo" << "Weather" << true << "u" << "p"
        << expectedRecord({{0, of({16, 0})}, {2, text("http://meteo")}, {130, text("Weather")}, {258, text("u")},
                           {322, text("p")}});
    QTest::newRow("empty description takes the url")
        << 4 << "rtsp://cam" << "" << false << "" << ""
        << expectedRecord({{0, of({4, 0})}, {2, text("rtsp://cam")}, {130, text("rtsp://cam")}});
    // Spaces count as no description, so the URL is stored at 130 just as for an empty field.
    // Storing the three spaces would leave an entry with no readable name.
    QTest::newRow("spaces-only description takes the url")
        << 16 << "http://a" << "   " << false << "" << ""
        << expectedRecord({{0, of({16, 0})}, {2, text("http://a")}, {130, text("http://a")}});
    // An empty password does not cancel the user name: "user" is stored at 258 and the bytes from
    // 322 stay zero.
    QTest::newRow("ticked, user, empty password")
        << 16 << "http://a" << "A" << true << "user" << ""
        << expectedRecord({{0, of({16, 0})}, {2, text("http://a")}, {130, text("A")}, {258, text("user")}});
    // The password depends on the user name: "pw" was typed with the box ticked, yet neither 260
    // nor 324 receives anything.
    QTest::newRow("ticked, empty user: nothing stored")
        << 4 << "rtsp://cam" << "C" << true << "" << "pw"
        << expectedRecord({{0, of({4, 0})}, {2, text("rtsp://cam")}, {130, text("C")}});
    // Fixes the upper limits. The URL field spans bytes 2 to 129, so 126 characters and a
    // terminating zero take 127 of its 128 bytes; a camera's user field spans 260 to 323, so 62
    // characters and the zero take 63 of 64. A shorter limit in the form would cut the text and
    // show up here.
    QTest::newRow("longest texts stored whole")
        << 4 << QString(126, 'u') << QString(126, 'd') << true << QString(62, 'n') << QString(62, 'p')
        << expectedRecord({{0, of({4, 0})}, {2, text(QByteArray(126, 'u'))}, {130, text(QByteArray(126, 'd'))},
                           {260, text(QByteArray(62, 'n'))}, {324, text(QByteArray(62, 'p'))}});
}

// Adds one element through the form and compares its whole record, so a byte written outside the
// expected fields fails the test as surely as a wrong field.
void tst_address_book_element_editors::urlRecordOnAdd()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(QString, description);
    QFETCH(bool, authentication);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, expected);

    Bench b(kind, 3);
    // Row 0 is taken by a record of another kind, so the new element has to go to row 1, the first
    // row behind the used ones.
    b.book.put(0, expectedRecord({{0, of({6, 0})}, {4, of({1, 0, 0, 0})}, {8, text("OUTPUT 1")}}));
    QSignalSpy added(b.editor.get(), &AddressBookElementEditor::AddressBook_ElementAddedOrEdited);
    GuiTest::typeInto(b.call(), url);
    GuiTest::typeInto(b.description(), description);
    // The box is clicked before the credentials are typed because their fields are hidden while it
    // is unticked.
    if (authentication) {
        GuiTest::click(b.box("chkAuthenticationEnabled"));
        GuiTest::typeInto(b.edit(b.names.user), user);
        GuiTest::typeInto(b.edit(b.names.password), password);
    }
    QVERIFY(b.save()->isEnabled());
    GuiTest::click(b.save());

    QCOMPARE(added.count(), 1);
    // One row was used before the save, so the count must go to 2; the new record is then read
    // from row 1.
    QCOMPARE(b.book.count, 2u);
    const QString diff = firstDifference(b.book.rowBytes(1), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Back to an empty editor in new-element mode.
    QVERIFY(b.call()->text().isEmpty());
    QVERIFY(!b.save()->isEnabled() && !b.cancel()->isEnabled());
    QVERIFY(b.editor->isCreatingNewElement());
}

// Save follows the length of the URL: two characters leave it disabled, a third enables it, and
// deleting that one disables it again. The key clicks step across this limit in both directions.
void tst_address_book_element_editors::urlSaveEnabledByUrlLength()
{
    for (int kind : {4, 16}) {
        Bench b(kind, 2);
        GuiTest::typeInto(b.call(), "ab");
        QVERIFY(!b.save()->isEnabled());
        QTest::keyClick(b.call(), 'c');
        QVERIFY(b.save()->isEnabled());
        QTest::keyClick(b.call(), Qt::Key_Backspace);
        QVERIFY(!b.save()->isEnabled());
        GuiTest::typeInto(b.description(), "a long description"); // the URL alone decides
        QVERIFY(!b.save()->isEnabled());
        // typeInto replaces what the field held, so the URL is now three spaces. They pass because
        // length is what counts, not content; the SIP editors reject the same text.
        GuiTest::typeInto(b.call(), "   ");
        QVERIFY(b.save()->isEnabled());
    }
}

// The two rows expect the same texts and differ in where the credentials go, which would expose an
// editor that writes with the other kind's offsets.
void tst_address_book_element_editors::urlEditRewritesWholeRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("camera: camera bytes and leftovers zeroed")
        << 4
        << expectedRecord({{0, of({4, 0})}, {2, text("rtsp://old")}, {130, text("New name")}, {260, text("adm")},
                           {324, text("pw")}});
    QTest::newRow("web page: credentials two bytes lower")
        << 16
        << expectedRecord({{0, of({16, 0})}, {2, text("rtsp://old")}, {130, text("New name")}, {258, text("adm")},
                           {322, text("pw")}});
}

// Changes just the description of a loaded element, then expects the full record to be rebuilt
// from the form: untouched fields come back from what was loaded, and bytes that belong to no
// field become zero.
void tst_address_book_element_editors::urlEditRewritesWholeRecord()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    Bench b(kind, 3);
    // Filling the row with 0x55 makes stale bytes visible. Had the row been zero at the start, a
    // save that left old bytes in place would pass.
    QByteArray stored(1024, char(0x55)); // leftovers everywhere
    stored.replace(0, 2, of({uint8_t(kind), 0}));
    stored.replace(2, 11, text("rtsp://old"));
    stored.replace(130, 4, text("Old"));
    const int user = kind == 4 ? 260 : 258;
    const int pass = kind == 4 ? 324 : 322;
    stored.replace(user, 4, text("adm"));
    stored.replace(pass, 3, text("pw"));
    b.book.put(0, stored);
    // A second used row guards against a save that goes to the wrong row or appends; its bytes
    // must be the same afterwards.
    b.book.put(1, expectedRecord({{0, of({4, 0})}, {2, text("rtsp://other")}}));
    const QByteArray second = b.book.rowBytes(1);

    b.editor->LoadElementForEditing(0);
    QVERIFY(!b.editor->isCreatingNewElement());
    QCOMPARE(b.call()->text(), QString("rtsp://old"));
    QCOMPARE(b.description()->text(), QString("Old"));
    QVERIFY(b.box("chkAuthenticationEnabled")->isChecked());
    QVERIFY(b.save()->isEnabled() && b.cancel()->isEnabled());
    // The URL and credentials are not touched, so their presence in the expected record proves
    // that loading filled those fields.
    GuiTest::typeInto(b.description(), "New name");
    GuiTest::click(b.save());

    QCOMPARE(b.book.count, 2u);
    const QString diff = firstDifference(b.book.rowBytes(0), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(b.book.rowBytes(1), second);
}

// The box must be ticked if either credential is stored. The password-only row matters because
// adding through the form does not create such a record, yet a loaded one must still show its
// password.
void tst_address_book_element_editors::urlCredentialsLoad_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false;
    QTest::newRow("password only") << QByteArray() << QByteArray("pw") << true;
    QTest::newRow("user only") << QByteArray("adm") << QByteArray() << true;
}

void tst_address_book_element_editors::urlCredentialsLoad()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(bool, ticked);
    Bench b(4, 2);
    QByteArray stored = expectedRecord({{0, of({4, 0})}, {2, text("rtsp://c")}, {130, text("C")}});
    // Overwrites as many bytes as the text has and adds no terminator; the zeros already in the
    // record end it. An empty value replaces nothing.
    stored.replace(260, user.size(), user);
    stored.replace(324, password.size(), password);
    b.book.put(0, stored);
    b.editor->LoadElementForEditing(0);
    QCOMPARE(b.box("chkAuthenticationEnabled")->isChecked(), ticked);
    // Visibility of the two fields has to follow the box that loading set, without a click by the
    // user.
    QCOMPARE(b.edit(rtspNames.user)->isVisible(), ticked);
    QCOMPARE(b.edit(rtspNames.password)->isVisible(), ticked);
    QCOMPARE(b.edit(rtspNames.password)->text().toLatin1(), ticked ? password : QByteArray());
}

// Hiding the fields must also empty them: otherwise credentials the user had switched off would
// come back with the next tick.
void tst_address_book_element_editors::urlUntickEmptiesCredentials()
{
    Bench b(16, 2);
    QCheckBox* box = b.box("chkAuthenticationEnabled");
    GuiTest::click(box);
    GuiTest::typeInto(b.edit(webNames.user), "user");
    GuiTest::typeInto(b.edit(webNames.password), "pass");
    GuiTest::click(box);
    QVERIFY(!b.edit(webNames.user)->isVisible());
    // The second tick is needed to see the result, as the fields are hidden in between; they must
    // reappear empty.
    GuiTest::click(box);
    QVERIFY(b.edit(webNames.user)->isVisible());
    QVERIFY(b.edit(webNames.user)->text().isEmpty());
    QVERIFY(b.edit(webNames.password)->text().isEmpty());
}

void tst_address_book_element_editors::passwordsAreEchoedAsPassword()
{
    Bench rtsp(4, 1);
    Bench web(16, 1);
    QCOMPARE(rtsp.edit(rtspNames.password)->echoMode(), QLineEdit::Password);
    QCOMPARE(web.edit(webNames.password)->echoMode(), QLineEdit::Password);
}

// Valid rows give the four address bytes in reading order, then the port with its low byte first:
// 5060 is 0x13C4 and is stored as C4 13. Accepted ports run from 10 to 65510, tested at both ends
// and one step beyond each.
void tst_address_book_element_editors::directCallText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("addressAndPort"); // bytes 130-135 when valid
    QTest::newRow("address alone: port 5060") << "192.168.1.20" << true << of({192, 168, 1, 20, 0xC4, 0x13});
    QTest::newRow("address and port") << "192.168.1.20:5070" << true << of({192, 168, 1, 20, 0xCE, 0x13});
    // The space is skipped when the address is read, but it remains in the description, which the
    // test checks separately.
    QTest::newRow("spaces ignored") << "192.168. 1.20" << true << of({192, 168, 1, 20, 0xC4, 0x13});
    QTest::newRow("port 10") << "10.0.0.1:10" << true << of({10, 0, 0, 1, 10, 0});
    QTest::newRow("port 65510") << "10.0.0.1:65510" << true << of({10, 0, 0, 1, 0xE6, 0xFF});
    QTest::newRow("port 9") << "10.0.0.1:9" << false << QByteArray();
    QTest::newRow("port 65511") << "10.0.0.1:65511" << false << QByteArray();
    QTest::newRow("first number 0") << "0.1.2.3" << false << QByteArray();
    QTest::newRow("a number 255") << "10.255.0.1" << false << QByteArray();
    QTest::newRow("letters") << "10.0.0.a" << false << QByteArray();
    QTest::newRow("two colons") << "10.0.0.1:50:60" << false << QByteArray();
    QTest::newRow("three numbers") << "10.0.1" << false << QByteArray();
    // This text has 22 characters. The longest regular form, four three-digit numbers, three dots,
    // a colon and a five-digit port, has 21.
    QTest::newRow("longer than 21 without spaces") << "192.168.100.200:005060" << false << QByteArray();
    QTest::newRow("colon with no port") << "10.0.0.1:" << false << QByteArray();
    QTest::newRow("two dots in a row") << "10..0.1" << false << QByteArray();
    QTest::newRow("missing last number") << "10.0.0." << false << QByteArray();
}

// Checks the state of the Save button first, then the stored bytes for valid text or the unchanged
// count for invalid text.
void tst_address_book_element_editors::directCallText()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QByteArray, addressAndPort);
    Bench b(17, 2);
    GuiTest::typeInto(b.call(), typed);
    QCOMPARE(b.save()->isEnabled(), valid);
    if (!valid) {
        // Calls the slot directly because a click on the disabled button would do nothing. The add
        // itself has to refuse bad text and not rely on the button. The cast holds since kind 17
        // built this class.
        static_cast<widget_address_book__add_sip_device_direct*>(b.editor.get())->AddSipDeviceToAddressBook();
        QCOMPARE(b.book.count, 0u);
        return;
    }
    GuiTest::click(b.save());
    QCOMPARE(b.book.count, 1u);
    QCOMPARE(b.book.rowBytes(0).mid(130, 6), addressAndPort);
    // No description was typed, so the call text stands in for it. The extra byte compared is the
    // terminating zero, so leftover characters behind the text would fail.
    QCOMPARE(b.book.rowBytes(0).mid(2, typed.size() + 1), text(typed.toLatin1())); // description: text as typed
}

void tst_address_book_element_editors::sipRecordOnAdd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("expected");
    // A SIP ID record keeps the ID at 2 and the description at 130, and for a new element ends in
    // the bytes 1, 0 at 258; the second one is the video flag.
    QTest::newRow("sip id") << 5 << "1001" << "Porter"
                            << expectedRecord({{0, of({5, 0})}, {2, text("1001")}, {130, text("Porter")},
                                               {258, of({1, 0})}});
    QTest::newRow("sip id, blank description") << 5 << "1001" << "  "
                                               << expectedRecord({{0, of({5, 0})}, {2, text("1001")},
                                                                  {130, text("1001")}, {258, of({1, 0})}});
    // The direct record has another layout: the description sits at 2, and the address, port and
    // the two trailing bytes fill 130 to 137.
    QTest::newRow("direct") << 17 << "192.168.1.20" << "Desk"
                            << expectedRecord({{0, of({17, 0})}, {2, text("Desk")},
                                               {130, of({192, 168, 1, 20, 0xC4, 0x13, 1, 0})}});
}

void tst_address_book_element_editors::sipRecordOnAdd()
{
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(QString, description);
    QFETCH(QByteArray, expected);
    Bench b(kind, 2);
    // Three spaces would enable Save in the URL editors; here length is not enough.
    GuiTest::typeInto(b.call(), "   ");
    QCOMPARE(b.save()->isEnabled(), false); // spaces are no SIP ID and no address
    GuiTest::typeInto(b.call(), call);
    GuiTest::typeInto(b.description(), description);
    GuiTest::click(b.save());
    QCOMPARE(b.book.count, 1u);
    const QString diff = firstDifference(b.book.rowBytes(0), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// The form has no visible field for the video flag, so the editor must carry it from load to save.
// Losing it would turn the flag off whenever a user corrected an ID.
void tst_address_book_element_editors::sipEditKeepsVideoFlag()
{
    Bench b(5, 2);
    // Byte 259 is the flag, set to 1. The 9 at byte 600 belongs to no field and has to be gone
    // after the save.
    b.book.put(0, expectedRecord({{0, of({5, 0})}, {2, text("77")}, {130, text("Old")}, {258, of({1, 1})},
                                  {600, of({9})}}));
    b.editor->LoadElementForEditing(0);
    QCOMPARE(b.call()->text(), QString("77"));
    GuiTest::typeInto(b.call(), "78");
    GuiTest::click(b.save());
    const QByteArray expected =
        expectedRecord({{0, of({5, 0})}, {2, text("78")}, {130, text("Old")}, {258, of({1, 1})}});
    const QString diff = firstDifference(b.book.rowBytes(0), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_address_book_element_editors::directLoadShowsPort()
{
    Bench b(17, 2);
    b.book.put(0, expectedRecord({{0, of({17, 0})}, {2, text("Desk")},
                                  {130, of({192, 168, 1, 20, 0xC4, 0x13, 1, 0})}}));
    b.editor->LoadElementForEditing(0);
    // The port is shown even when it is 5060, the one filled in for an address typed alone: C4 13
    // reads back as 0x13C4.
    QCOMPARE(b.call()->text(), QString("192.168.1.20:5060"));
    QCOMPARE(b.description()->text(), QString("Desk"));
}

void tst_address_book_element_editors::fullBookRefusesAdd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<uint>("capacity");
    QTest::newRow("camera") << 4 << "rtsp://x" << 2u;
    QTest::newRow("web page") << 16 << "http://x" << 2u;
    QTest::newRow("sip id") << 5 << "100" << 2u;
    QTest::newRow("direct") << 17 << "10.0.0.5" << 2u;
    // With no rows at all, the count 0 already equals the capacity 0, so the very first add has to
    // be refused.
    QTest::newRow("book without rows") << 4 << "rtsp://x" << 0u;
}

void tst_address_book_element_editors::fullBookRefusesAdd()
{
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(uint, capacity);
    // Set up before the editor so that the message raised by the click is answered by the script
    // and does not block the test.
    ScriptedPrompts prompts;
    Bench b(kind, capacity);
    // The rows are of kind 5 whatever the editor is, since the limit counts rows and not kinds.
    // For capacity 0 the loop does not run.
    for (uint32_t i = 0; i < capacity; ++i)
        b.book.put(i, expectedRecord({{0, of({5, 0})}, {2, text("9")}}));
    const QByteArray before = b.book.all();
    QSignalSpy added(b.editor.get(), &AddressBookElementEditor::AddressBook_ElementAddedOrEdited);
    GuiTest::typeInto(b.call(), call);
    GuiTest::click(b.save());
    QCOMPARE(prompts.texts(), QStringList{"Address book is full!"});
    QCOMPARE(prompts.shown().first().title, QString("Lumaq Revura"));
    QCOMPARE(b.book.all(), before);
    QCOMPARE(b.book.count, capacity);
    QCOMPARE(added.count(), 0);
    QCOMPARE(b.call()->text(), call); // the typed text stays
}

void tst_address_book_element_editors::cancelOnlyInEditMode_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("camera") << 4;
    QTest::newRow("sip id") << 5;
}

// Cancel belongs to a loaded element: typing into a new one leaves it disabled, loading a row
// enables it, and using it returns the editor to new-element mode.
void tst_address_book_element_editors::cancelOnlyInEditMode()
{
    QFETCH(int, kind);
    Bench b(kind, 2);
    GuiTest::typeInto(b.call(), "rtsp://abc");
    QVERIFY(!b.cancel()->isEnabled());
    b.book.put(0, expectedRecord({{0, of({uint8_t(kind), 0})}, {2, text("kept")}}));
    const QByteArray before = b.book.all();
    b.editor->LoadElementForEditing(0);
    QVERIFY(b.cancel()->isEnabled());
    // Created after loading, so a signal sent while the row was loaded could not be mistaken for
    // the one Cancel has to send.
    QSignalSpy deselect(b.editor.get(), &AddressBookElementEditor::AddressBook_Table_Deselect);
    GuiTest::typeInto(b.call(), "changed");
    GuiTest::click(b.cancel());
    QCOMPARE(deselect.count(), 1);
    QCOMPARE(b.book.all(), before);
    QVERIFY(b.call()->text().isEmpty());
    QVERIFY(b.editor->isCreatingNewElement());
}

void tst_address_book_element_editors::editOfVanishedRowIsAbandoned()
{
    // The host removed rows under a loaded element: Save must not write behind the used rows.
    Bench b(16, 3);
    b.book.put(0, expectedRecord({{0, of({16, 0})}, {2, text("http://a")}}));
    b.book.put(1, expectedRecord({{0, of({16, 0})}, {2, text("http://b")}}));
    b.editor->LoadElementForEditing(1);
    // Lowers the shared count behind the editor's back, which still has row 1 loaded. A save that
    // trusts the loaded row number would now write into an unused row.
    b.book.count = 1;
    std::memset(b.book.rows[1].Data, 0, 1024);
    const QByteArray before = b.book.all();
    GuiTest::typeInto(b.call(), "http://changed");
    GuiTest::click(b.save());
    QCOMPARE(b.book.all(), before);
    QVERIFY(b.editor->isCreatingNewElement());
}

void tst_address_book_element_editors::removalDuringEditEmptiesSipEditor()
{
    Bench b(5, 3);
    b.book.put(0, expectedRecord({{0, of({5, 0})}, {2, text("10")}, {258, of({1, 1})}}));
    b.editor->LoadElementForEditing(0);
    auto* sip = static_cast<widget_address_book__add_sip_device*>(b.editor.get());
    // The test only sends the notice and leaves row 0 in the book, so the count is still 1 and the
    // element added below goes to row 1.
    sip->OnAddressBookElementRemoved();
    QVERIFY(b.call()->text().isEmpty());
    QVERIFY(sip->isCreatingNewElement());
    QVERIFY(!b.save()->isEnabled() && !b.cancel()->isEnabled());
    // The hidden video flag of the loaded element goes into the next element added.
    GuiTest::typeInto(b.call(), "11");
    GuiTest::click(b.save());
    QCOMPARE(b.book.count, 2u);
    // A fresh editor would store 1, 0 here, as sipRecordOnAdd expects; the second 1 comes from the
    // record loaded earlier.
    QCOMPARE(b.book.rowBytes(1).mid(258, 2), of({1, 1}));
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_address_book_element_editors)
#include "tst_address_book_element_editors.moc"
