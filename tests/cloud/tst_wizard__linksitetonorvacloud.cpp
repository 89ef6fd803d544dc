/*
 * Drives the cloud link wizard through its pages, numbered 0 to 4, with simulated mouse and key
 * events while a peer process plays the service. A test sets the peer's behaviour, opens the
 * wizard with a device list, logs in, walks on with Next and checks the widgets, the wizard
 * fields, the recorded requests and the finished signal. The peer process and the client's login
 * state outlive a single test, so init() resets them before each one. Behaviour and time limit
 * must be set before the login click, because that click returns only when the cloud calls are
 * over.
 */
#include "common/cloudpeerprocess.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"

#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Wraps a text as the answer the peer gives to one command; the command's name is the key under
// which callers store it.
QJsonObject body(const QString& text)
{
    return QJsonObject{{QStringLiteral("body"), text}};
}

// City, ZIP code and street are derived from the name, so a check can tell which site a value came
// from: "Alpha" gives "City of Alpha", "Z-Alpha" and "Street of Alpha".
QJsonObject site(const char* name, const char* description, const char* country)
{
    return QJsonObject{{QStringLiteral("Name"), QString::fromLatin1(name)},
                       {QStringLiteral("Description"), QString::fromLatin1(description)},
                       {QStringLiteral("Country"), QString::fromLatin1(country)},
                       {QStringLiteral("City"), QStringLiteral("City of ") + QString::fromLatin1(name)},
                       {QStringLiteral("ZipCode"), QStringLiteral("Z-") + QString::fromLatin1(name)},
                       {QStringLiteral("Street"), QStringLiteral("Street of ") + QString::fromLatin1(name)}};
}

// The service knows the sites 51 ("Alpha", Italy) and 52 ("Beta", a country no list has).
QJsonObject twoSites()
{
    return QJsonObject{
        {QStringLiteral("login"), body(QStringLiteral("ok"))},
        {QStringLiteral("get_site_info"),
         QJsonObject{{QStringLiteral("sites"),
                      QJsonObject{{QStringLiteral("51"), site("Alpha", "first", "Italy")},
                                  {QStringLiteral("52"), site("Beta", "second", "Atlantis")}}}}}};
}

// A site of 0 stands for a device that is not linked; any other value makes the wizard ask the
// service for that site after the login.
wizard_upload_to_cloud_dev_tables device(unsigned short id, const char* description, unsigned short model,
                                         quint32 site)
{
    wizard_upload_to_cloud_dev_tables d;
    d.device_id = id;
    d.description = QString::fromLatin1(description);
    d.model_id = model;
    d.linked_site_id = site;
    return d;
}

} // namespace

// The cloud link wizard offscreen with real clicks and typing, against the HTTPS stand-in of the
// service: the login and the load of the linked sites, the site choice, the site data and the
// link list it hands back.
class tst_wizard__linksitetonorvacloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loginButtonEnabling_data();
    void loginButtonEnabling();
    void loginOutcomes_data();
    void loginOutcomes();
    void untrustedCertificateIsSaidSo();
    void newSiteWithoutLinkedDevices();
    void siteChoice();
    void backFromSiteDataKeepsNewSite();
    void editingCredentialsTakesNextBack();
    void failingReloadTakesNextBack();
    void cancelOnEveryPage_data();
    void cancelOnEveryPage();
    void callRunningHoldsTheWizard();

private:
    // Creates and shows the wizard; has to come before any use of button(), child() or login(),
    // which all go through m_wizard.
    void open(const QVector<wizard_upload_to_cloud_dev_tables>& devices);
    QAbstractButton* button(QWizard::WizardButton which) const { return m_wizard->button(which); }
    void clickNext() { QTest::mouseClick(button(QWizard::NextButton), Qt::LeftButton); }
    template <class T> T* child(const char* name) const
    {
        // findChild gives null for an unknown name and also for a child of another type than T;
        // the warning puts the name in the log before a caller uses the pointer.
        T* found = m_wizard->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("missing child %s", name);
        return found;
    }
    // From the introduction: Next, the credentials typed, Login pressed.
    void login(const QString& user = QStringLiteral("installer"),
               const QString& password = QStringLiteral("pw"));
    // Needs the wizard on page 3 and leaves it there, with Next enabled.
    void fillSiteData();

    // One peer process serves all tests of the class; the three pointers below are renewed for
    // each test.
    CloudPeerProcess m_cloud;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<Wizard__LinkSiteToNorvaCloud> m_wizard;
    std::unique_ptr<QSignalSpy> m_finished;
};

void tst_wizard__linksitetonorvacloud::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so they can rely on a started
    // peer.
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
}

void tst_wizard__linksitetonorvacloud::cleanupTestCase()
{
    m_cloud.stop();
}

void tst_wizard__linksitetonorvacloud::init()
{
    // callRunningHoldsTheWizard() shortens the limit for the whole client; without this line the
    // tests after it would run with a tenth of the time.
    NorvaCloudClient::setTimeLimitScale(1.0);
    // The login state belongs to the client class, not to a wizard, so a login of the previous
    // test would still count here.
    NorvaCloudClient::Logout();
    // The default for tests that set nothing themselves: the login succeeds and two sites are
    // known.
    QVERIFY(m_cloud.setBehaviour(twoSites()));
    // Tests count requests from zero and compare their order, so those of earlier tests have to
    // go.
    m_cloud.clearRequests();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

// Qt Test calls this after a failed test too. The spy goes before the wizard it watches, and the
// prompts go last, so they are still there while the wizard is destroyed.
void tst_wizard__linksitetonorvacloud::cleanup()
{
    m_finished.reset();
    m_wizard.reset();
    m_prompts.reset();
}

void tst_wizard__linksitetonorvacloud::open(const QVector<wizard_upload_to_cloud_dev_tables>& devices)
{
    m_wizard = std::make_unique<Wizard__LinkSiteToNorvaCloud>(nullptr, devices);
    // The spy is connected before the wizard is shown, so that no finished signal can be missed
    // and a count of 0 really means that none was sent.
    m_finished = std::make_unique<QSignalSpy>(
        m_wizard.get(), &Wizard__LinkSiteToNorvaCloud::Wizard__LinkSiteToNorvaCloud__Finished);
    QVERIFY(GuiTest::showActive(m_wizard.get()));
}

// Returns only after the login and the site reads have ended, which lets callers check the status
// text and the requests on the next line.
void tst_wizard__linksitetonorvacloud::login(const QString& user, const QString& password)
{
    // Works from the introduction and from the login page itself; on any other page the comparison
    // below fails.
    if (m_wizard->currentId() == 0)
        clickNext();
    QCOMPARE(m_wizard->currentId(), 1);
    GuiTest::typeInto(child<QLineEdit>("loginUsername"), user);
    GuiTest::typeInto(child<QLineEdit>("loginPassword"), password);
    QTest::mouseClick(child<QPushButton>("loginButton"), Qt::LeftButton);
}

// Fills the four required texts, replacing what is there, and leaves description and country
// alone. Tests that compare the resulting list therefore see the country the page already had.
void tst_wizard__linksitetonorvacloud::fillSiteData()
{
    QCOMPARE(m_wizard->currentId(), 3);
    GuiTest::typeInto(child<QLineEdit>("siteName"), QStringLiteral("Via Roma 1"));
    GuiTest::typeInto(child<QLineEdit>("siteCity"), QStringLiteral("Torino"));
    GuiTest::typeInto(child<QLineEdit>("siteZip"), QStringLiteral("10100"));
    GuiTest::typeInto(child<QLineEdit>("siteStreet"), QStringLiteral("Via Roma"));
    QVERIFY(button(QWizard::NextButton)->isEnabled());
}

// Each row gives the two texts to type and whether the Login button must be enabled afterwards.
void tst_wizard__linksitetonorvacloud::loginButtonEnabling_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both") << "installer"
                          << "pw" << true;
    QTest::newRow("no user") << ""
                             << "pw" << false;
    QTest::newRow("no password") << "installer"
                                 << "" << false;
    // Blanks are not trimmed: a user name of three spaces is not empty and enables the button.
    QTest::newRow("three blanks count") << "   "
                                        << "pw" << true;
}

void tst_wizard__linksitetonorvacloud::loginButtonEnabling()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    // No device is needed, as the test stops before Login is pressed.
    open({});
    clickNext();
    QVERIFY(!child<QPushButton>("loginButton")->isEnabled());
    GuiTest::typeInto(child<QLineEdit>("loginUsername"), user);
    GuiTest::typeInto(child<QLineEdit>("loginPassword"), password);
    QCOMPARE(child<QPushButton>("loginButton")->isEnabled(), enabled);
    // Filled credentials are not enough for Next; it takes a successful login, which has not
    // happened here, not even in the row "both".
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QCOMPARE(child<QLineEdit>("loginPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>("loginPassword")->maxLength(), 100);
}

// "linked" decides whether the first device belongs to site 51, "next" is the expected state of
// the Next button, and "prompts" lists the message boxes expected during the login.
void tst_wizard__linksitetonorvacloud::loginOutcomes_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QStringList>("prompts");
    // The status text is the same as with a linked site, although without one no site is read.
    QTest::newRow("verified, nothing linked")
        << twoSites() << false << "Validated credentials, site details loaded, press next to continue..."
        << true << QStringList();
    QTest::newRow("verified, linked site loaded")
        << twoSites() << true << "Validated credentials, site details loaded, press next to continue..."
        << true << QStringList();
    // A refusal has "ko" on its first line and the reason on the second. It ends in the status
    // label, without a message box.
    QTest::newRow("wrong credentials")
        << QJsonObject{{QStringLiteral("login"),
                        body(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}}
        << true << "You have entered an invalid username or password" << false << QStringList();
    QTest::newRow("no internet") << QJsonObject{{QStringLiteral("get"), body(QString())}} << true
                                 << "No internet connection available" << false << QStringList();
    // In this row and the two below, the login itself succeeds and the site read fails. The status
    // label then stays at the loading text, Next stays disabled and a message box carries the
    // error: 4 for this answer, 2 for a refusal, 6 for HTTP status 500.
    QTest::newRow("site answer not a document")
        << QJsonObject{{QStringLiteral("login"), body(QStringLiteral("ok"))},
                       {QStringLiteral("get_site_info"), body(QStringLiteral("<html>maintenance</html>"))}}
        << true << "Validated Credentials, loading site details..." << false
        << QStringList{QStringLiteral("LOADING INFO FROM TZ CLOUD ERROR 4")};
    QTest::newRow("site read refused")
        << QJsonObject{{QStringLiteral("login"), body(QStringLiteral("ok"))},
                       {QStringLiteral("get_site_info"),
                        body(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}}
        << true << "Validated Credentials, loading site details..." << false
        << QStringList{QStringLiteral("LOADING INFO FROM TZ CLOUD ERROR 2")};
    QTest::newRow("server error on the site read")
        << QJsonObject{{QStringLiteral("login"), body(QStringLiteral("ok"))},
                       {QStringLiteral("get_site_info"),
                        QJsonObject{{QStringLiteral("status"), 500},
                                    {QStringLiteral("body"), QStringLiteral("x")}}}}
        << true << "Validated Credentials, loading site details..." << false
        << QStringList{QStringLiteral("LOADING INFO FROM TZ CLOUD ERROR 6")};
}

void tst_wizard__linksitetonorvacloud::loginOutcomes()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(bool, linked);
    QFETCH(QString, status);
    QFETCH(bool, next);
    QFETCH(QStringList, prompts);
    QVERIFY(m_cloud.setBehaviour(behaviour));
    // The failing site reads need linked = true: with 0 for both devices no site would be
    // requested and the error could not occur.
    open({device(11, "Door", 16, linked ? 51 : 0), device(12, "Flat", 17, 0)});
    login();
    QCOMPARE(child<QLabel>("loginStatus")->text(), status);
    QCOMPARE(button(QWizard::NextButton)->isEnabled(), next);
    QCOMPARE(m_prompts->texts(), prompts);
    // Guards the calls of first(), which must not be made on an empty list.
    if (!prompts.isEmpty()) {
        QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Critical);
        QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    }
    // The widgets are usable again, whatever the outcome.
    QVERIFY(child<QPushButton>("loginButton")->isEnabled());
    QVERIFY(child<QLineEdit>("loginUsername")->isEnabled());
    QVERIFY(button(QWizard::CancelButton)->isEnabled());
    QVERIFY(button(QWizard::BackButton)->isEnabled());
    // Neither a good nor a bad login ends the wizard.
    QCOMPARE(m_finished->size(), 0);
}

void tst_wizard__linksitetonorvacloud::untrustedCertificateIsSaidSo()
{
    // A certificate of a CA nobody trusts is not "no internet"; the link stays where it is.
    QVERIFY(m_cloud.setBehaviour(twoSites()));
    QVERIFY2(m_cloud.restartWithUntrustedCertificate(), qPrintable(m_cloud.errorString()));
    // Cleared after the restart, so that the count below covers only what arrives under the
    // untrusted certificate.
    m_cloud.clearRequests();
    open({device(11, "Door", 16, 51)});
    login();
    // Status and request count are saved and the trusted certificate is restored before anything
    // is compared. A failing comparison leaves the test at once, and the peer shared by all tests
    // would otherwise keep the untrusted certificate.
    const QString status = child<QLabel>("loginStatus")->text();
    const int requests = m_cloud.requests().size();
    QVERIFY2(m_cloud.restartWithTrustedCertificate(), qPrintable(m_cloud.errorString()));
    QCOMPARE(status, QStringLiteral("The Norva Cloud certificate could not be verified"));
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QVERIFY(m_prompts->texts().isEmpty());
    // The client gives up while the connection is being set up, so the login, credentials
    // included, never reaches the service as a request.
    QCOMPARE(requests, 0);
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
}

void tst_wizard__linksitetonorvacloud::newSiteWithoutLinkedDevices()
{
    open({device(11, "Door", 16, 0), device(12, "Flat", 17, 0)});
    login();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    // No device is linked: no site is read, and Next leads straight to the site data.
    QCOMPARE(m_cloud.requests(QStringLiteral("get_site_info")).size(), 0);
    clickNext();
    // Page 2, the choice between linked sites, is skipped because there is nothing to choose from.
    QCOMPARE(m_wizard->currentId(), 3);
    // The login page's show left a new site with the first country of the list.
    QCOMPARE(child<QComboBox>("siteCountry")->currentText(), QStringLiteral("Afghanistan"));
    // Name, city, ZIP code and address are needed.
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    GuiTest::typeInto(child<QLineEdit>("siteName"), QStringLiteral("Via Roma 1"));
    GuiTest::typeInto(child<QLineEdit>("siteCity"), QStringLiteral("Torino"));
    GuiTest::typeInto(child<QLineEdit>("siteZip"), QStringLiteral("10100"));
    // Three of the four required texts are there; the missing street alone keeps Next disabled.
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    // Types the first three texts again. The list below still has "Via Roma 1" once, since typing
    // replaces the old text.
    fillSiteData();
    clickNext();
    QCOMPARE(m_wizard->currentId(), 4);
    QTest::mouseClick(button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(0).toBool(), true);
    // The order is site ID, name, description, country, city, ZIP code, street, user and password.
    // ID "0" marks a new site, and the description is empty because nothing was typed there.
    QCOMPARE(m_finished->first().at(1).toStringList(),
             (QStringList{"0", "Via Roma 1", "", "Afghanistan", "Torino", "10100", "Via Roma", "installer",
                          "pw"}));
}

void tst_wizard__linksitetonorvacloud::siteChoice()
{
    // Devices linked to Beta, Alpha, nothing, Alpha and to a site the service does not know.
    open({device(21, "Beta door", 16, 52), device(22, "Alpha door", 25, 51), device(23, "Loose", 17, 0),
          device(24, "Alpha flat", 19, 51), device(25, "Ghost", 20, 77)});
    login();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    // One read per distinct site, in the order of first appearance.
    QStringList asked;
    for (const CloudPeerProcess::Request& r : m_cloud.requests(QStringLiteral("get_site_info")))
        asked << r.part(QStringLiteral("id_installation"));
    // Site 51 is used by two devices but read once, the unlinked device 23 causes no read, and the
    // unknown site 77 is still asked for.
    QCOMPARE(asked, (QStringList{"52", "51", "77"}));
    clickNext();
    QCOMPARE(m_wizard->currentId(), 2);

    auto* table = child<QTableWidget>("devicesTable");
    QCOMPARE(table->rowCount(), 5);
    // Rows are grouped by site in the order of first appearance, not in the order passed in: 24
    // moves up to 22, its neighbour in Alpha, and the unlinked 23 goes last. Device 25 has a site
    // ID, but as the service does not know it, the row reads like an unlinked one.
    const QStringList expected[5] = {{"21", "Beta door", "TZ 8107", "Beta"},
                                     {"22", "Alpha door", "TZ 8109", "Alpha"},
                                     {"24", "Alpha flat", "TZ 8114", "Alpha"},
                                     {"25", "Ghost", "TZ 8127", "(Not Connected to VeVodod)"},
                                     {"23", "Loose", "TZ 8113", "(Not Connected to VeVodod)"}};
    for (int r = 0; r < 5; ++r) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << table->item(r, c)->text();
        QCOMPARE(row, expected[r]);
    }
    auto* list = child<QListWidget>("sitesList");
    // Site 77 is left out, so only sites the service described can be chosen.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Beta"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Alpha"));
    // The details of the first site show without any click; siteDetail0 holds the description.
    QCOMPARE(child<QLabel>("siteDetail0")->text(), QStringLiteral("second"));
    // Keep-or-move with the first site applied; a country no list has gives index 0.
    QVERIFY(child<QRadioButton>("keepOrMoveOption")->isChecked());
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("52"));
    // This field holds the index in the country list, not the text, hence toInt().
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.country")).toInt(), 0);

    auto* combo = child<QComboBox>("sitesCombo");
    // The combo box has the same order as the site list, so index 1 is Alpha with ID 51.
    QVERIFY(GuiTest::pickComboItem(combo, 1));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("51"));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.name")).toString(), QStringLiteral("Alpha"));

    // A click in the site list only shows the details.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(child<QLabel>("siteDetail0")->text(), QStringLiteral("first"));
    QCOMPARE(child<QLabel>("siteDetail1")->text(), QStringLiteral("Italy"));
    QCOMPARE(child<QLabel>("siteDetail4")->text(), QStringLiteral("Street of Alpha"));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("51"));

    GuiTest::clickIndicator(child<QRadioButton>("newSiteOption"));
    // Choosing a new site drops the data of the chosen one: the ID becomes "0", the name is
    // emptied and the combo box keeps a single "-" entry.
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("0"));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.name")).toString(), QString());
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("-"));
    // Back to keep-or-move: the first site again, not the one chosen before.
    GuiTest::clickIndicator(child<QRadioButton>("keepOrMoveOption"));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("52"));
    // The switch back selected Beta, so Alpha has to be picked again for the rest of the test.
    QVERIFY(GuiTest::pickComboItem(combo, 1));

    clickNext();
    QCOMPARE(m_wizard->currentId(), 3);
    QCOMPARE(child<QLineEdit>("siteName")->text(), QStringLiteral("Alpha"));
    QCOMPARE(child<QComboBox>("siteCountry")->currentText(), QStringLiteral("Italy"));
    // Nothing is typed here: the loaded site already fills the four required texts, so Next is
    // enabled.
    clickNext();
    QTest::mouseClick(button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(m_finished->size(), 1);
    // With an existing site its own ID goes out, followed by the loaded data unchanged and the
    // credentials typed at the login.
    QCOMPARE(m_finished->first().at(1).toStringList(),
             (QStringList{"51", "Alpha", "first", "Italy", "City of Alpha", "Z-Alpha", "Street of Alpha",
                          "installer", "pw"}));
}

void tst_wizard__linksitetonorvacloud::backFromSiteDataKeepsNewSite()
{
    open({device(21, "Door", 16, 51)});
    login();
    clickNext();
    QCOMPARE(m_wizard->currentId(), 2);
    // Moves on to the site data with site 51 loaded, the state that Back has to undo.
    clickNext();
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("51"));
    QTest::mouseClick(button(QWizard::BackButton), Qt::LeftButton);
    QCOMPARE(m_wizard->currentId(), 2);
    // Leaving the site data with Back forgets the site's texts but never leaves an empty site ID.
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.id")).toString(), QStringLiteral("0"));
    QCOMPARE(m_wizard->field(QStringLiteral("siteinfo.name")).toString(), QString());
    clickNext();
    // The texts were forgotten, so they must be typed before Next is enabled again.
    fillSiteData();
    clickNext();
    QTest::mouseClick(button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(m_finished->size(), 1);
    const QStringList list = m_finished->first().at(1).toStringList();
    QCOMPARE(list.value(0), QStringLiteral("0"));
    QCOMPARE(list.value(1), QStringLiteral("Via Roma 1"));
    // fillSiteData() does not touch the country, so this is what the page shows after going back,
    // unlike the "Afghanistan" of a new site reached straight from the login.
    QCOMPARE(list.value(3), QStringLiteral("United Kingdom"));
}

void tst_wizard__linksitetonorvacloud::editingCredentialsTakesNextBack()
{
    open({});
    login();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    // One more character after a successful login is enough: the verified credentials are no
    // longer the ones in the fields, so status and Next are both taken back.
    QTest::keyClicks(child<QLineEdit>("loginPassword"), QStringLiteral("x"));
    QCOMPARE(child<QLabel>("loginStatus")->text(), QString());
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
}

void tst_wizard__linksitetonorvacloud::failingReloadTakesNextBack()
{
    open({device(21, "Door", 16, 51)});
    login();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    // Changes the answers between two logins of the same wizard; the first one read site 51
    // successfully.
    QVERIFY(m_cloud.setBehaviour(
        QJsonObject{{QStringLiteral("login"), body(QStringLiteral("ok"))},
                    {QStringLiteral("get_site_info"), body(QStringLiteral("garbage"))}}));
    // The button is clicked directly instead of calling login(), because typing the credentials
    // again would by itself disable Next and hide what the failed reload does.
    QTest::mouseClick(child<QPushButton>("loginButton"), Qt::LeftButton);
    QCOMPARE(m_prompts->texts(), QStringList{QStringLiteral("LOADING INFO FROM TZ CLOUD ERROR 4")});
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
}

// The page is the one on which the wizard is cancelled; "escape" chooses the Esc key instead of
// the Cancel button.
void tst_wizard__linksitetonorvacloud::cancelOnEveryPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("escape");
    QTest::newRow("introduction, Cancel") << 0 << false;
    QTest::newRow("login, Cancel") << 1 << false;
    QTest::newRow("login, Esc") << 1 << true;
    QTest::newRow("site choice, Cancel") << 2 << false;
    QTest::newRow("site data, Esc") << 3 << true;
    QTest::newRow("ready, Cancel") << 4 << false;
}

void tst_wizard__linksitetonorvacloud::cancelOnEveryPage()
{
    QFETCH(int, page);
    QFETCH(bool, escape);
    // The device must be linked, otherwise the wizard would skip page 2 and the steps below would
    // end one page too far.
    open({device(21, "Door", 16, 51)});
    if (page >= 1)
        login();
    // The steps add up: page 3, for example, takes login() and two clicks on Next, from 1 to 2 and
    // from 2 to 3.
    if (page >= 2)
        clickNext();
    if (page >= 3)
        clickNext();
    if (page >= 4) {
        fillSiteData();
        clickNext();
    }
    QCOMPARE(m_wizard->currentId(), page);
    if (escape)
        QTest::keyClick(m_wizard.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(button(QWizard::CancelButton), Qt::LeftButton);
    QVERIFY(!m_wizard->isVisible());
    QCOMPARE(m_finished->size(), 1);
    QCOMPARE(m_finished->first().at(0).toBool(), false);
    // A cancelled wizard hands back an empty list, so the credentials typed before are not passed
    // on.
    QCOMPARE(m_finished->first().at(1).toStringList(), QStringList());
    m_wizard->close();
    // Closing the wizard after the cancel must not send the signal a second time.
    QCOMPARE(m_finished->size(), 1);
}

void tst_wizard__linksitetonorvacloud::callRunningHoldsTheWizard()
{
    // The service stays silent until the (shortened) time limit: Cancel, Back, Esc and the
    // window's close do nothing meanwhile.
    QVERIFY(m_cloud.setBehaviour(
        QJsonObject{{QStringLiteral("login"), QJsonObject{{QStringLiteral("silent"), true}}}}));
    NorvaCloudClient::setTimeLimitScale(0.1);
    open({});
    bool checked = false;
    // Started before login(), which does not return while the call runs; the timer fires inside
    // that wait. The 200 ms must stay below the shortened time limit, or the checks would come
    // after the call has ended.
    QTimer::singleShot(200, m_wizard.get(), [&]() {
        QVERIFY(m_wizard->isCallRunning());
        QVERIFY(!button(QWizard::CancelButton)->isEnabled());
        QVERIFY(!button(QWizard::BackButton)->isEnabled());
        QVERIFY(!child<QPushButton>("loginButton")->isEnabled());
        QVERIFY(!child<QLineEdit>("loginPassword")->isEnabled());
        // Three ways to close that bypass the disabled buttons: the key, the window's close and a
        // direct reject().
        QTest::keyClick(m_wizard.get(), Qt::Key_Escape);
        m_wizard->close();
        m_wizard->reject();
        checked = true;
    });
    login();
    // A failing QVERIFY in the timer's function leaves only that function. The flag then stays
    // false and stops the test here, as it does when the timer did not fire in time.
    QVERIFY(checked);
    QVERIFY(m_wizard->isVisible());
    QCOMPARE(m_finished->size(), 0);
    QCOMPARE(child<QLabel>("loginStatus")->text(),
             QStringLiteral("You have entered an invalid username or password"));
    QVERIFY(button(QWizard::CancelButton)->isEnabled());
    QVERIFY(button(QWizard::BackButton)->isEnabled());
    QTest::mouseClick(button(QWizard::CancelButton), Qt::LeftButton);
    // Exactly one signal also shows that the attempts made during the call were dropped and not
    // carried out later.
    QCOMPARE(m_finished->size(), 1);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_wizard__linksitetonorvacloud)
#include "tst_wizard__linksitetonorvacloud.moc"
