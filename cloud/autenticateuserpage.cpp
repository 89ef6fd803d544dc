/*
 * Logs the installer in and loads the sites the devices are linked to, all inside the login
 * button's handler. OnBtnLoginPressed makes one client, logs in with it and lets
 * LoadLinkedSitesInfo use the same client. The load fills the caller's site vector through m_sites
 * and sets m_nextPage, which nextId() turns into a page number. Next is switched directly on the
 * wizard's button, because isComplete() always answers false, so the order of the calls decides
 * whether it stays enabled.
 */
#include "cloud/autenticateuserpage.h"

#include "cloud/norvacloudclient.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

// The page keeps the pointer to the site vector, which must outlive its logins, but copies the
// devices: links cleared during a load do not reach the caller's list. The widgets are made
// without a parent; the grid layout hands them to the page.
AutenticateUserPage::AutenticateUserPage(QWidget* parent,
                                         const QVector<wizard_upload_to_cloud_dev_tables>& devices,
                                         QVector<tz_cloud_siteinfo_typedef>* sites)
    : QWizardPage(parent), m_usernameCaption(new QLabel(tr("Username:"))),
      m_passwordCaption(new QLabel(tr("Password:"))), m_status(new QLabel), m_username(new QLineEdit),
      m_password(new QLineEdit), m_login(new QPushButton(tr("Login Norva Cloud"))), m_sites(sites),
      m_devices(devices)
{
    setTitle(tr("<b>Installer Authentication</b>"));
    setSubTitle(tr("Please login to the Norva Cloud"));
    m_status->setObjectName(QStringLiteral("loginStatus"));
    m_username->setObjectName(QStringLiteral("loginUsername"));
    m_password->setObjectName(QStringLiteral("loginPassword"));
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_username->setMaxLength(100);
    m_password->setMaxLength(100);
    m_password->setEchoMode(QLineEdit::Password);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_usernameCaption, 0, 0);
    grid->addWidget(m_username, 0, 1);
    grid->addWidget(m_passwordCaption, 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_status, 2, 1);
    grid->addWidget(m_login, 3, 1);

    // The asterisk marks a mandatory field, so QWizardPage calls isComplete() at each edit. That
    // call takes Next back; the slot connected below only handles the login button.
    registerField(QStringLiteral("installer.username*"), m_username);
    registerField(QStringLiteral("installer.password*"), m_password);
    connect(m_login, &QPushButton::clicked, this, &AutenticateUserPage::OnBtnLoginPressed);
    connect(m_username, &QLineEdit::textChanged, this,
            &AutenticateUserPage::OnTextBoxUsernameOrPasswordChanged);
    connect(m_password, &QLineEdit::textChanged, this,
            &AutenticateUserPage::OnTextBoxUsernameOrPasswordChanged);
}

AutenticateUserPage::~AutenticateUserPage()
{
    delete m_client;
}

// Login starts disabled and waits for an edit that leaves both texts filled.
void AutenticateUserPage::initializePage()
{
    qDebug() << "AutenticateUserPage::initializePage()";
    m_status->clear();
    m_login->setEnabled(false);
    m_usernameCaption->setEnabled(true);
    m_passwordCaption->setEnabled(true);
    m_username->setEnabled(true);
    m_password->setEnabled(true);
}

// Runs on a return with Back as well, when QWizard does not call initializePage(). The siteinfo
// fields are not registered by this page, so another page of the wizard has to register them under
// these names.
void AutenticateUserPage::showEvent(QShowEvent* event)
{
    qDebug() << "AutenticateUserPage::showEvent";
    // A site chosen earlier is forgotten: the next login loads the sites again.
    setField(QStringLiteral("siteinfo.id"), QStringLiteral("0"));
    for (const char* name :
         {"siteinfo.name", "siteinfo.description", "siteinfo.city", "siteinfo.postalcode", "siteinfo.street"})
        setField(QString::fromLatin1(name), QString());
    setField(QStringLiteral("siteinfo.country"), 0);
    QWizardPage::showEvent(event);
}

// A query with side effects: each call, made by QWizard or after an edit, wipes the status text
// and disables Next. Whatever the login handler shows or enables lasts only until then.
bool AutenticateUserPage::isComplete() const
{
    // Next is never enabled by the wizard's own rule: only a login with a complete site load
    // enables it, and any edit of the credentials takes it back.
    m_status->clear();
    setNextEnabled(false);
    return false;
}

// m_nextPage is a choice, not a page id: 1 gives page 3 and 2 gives page 2. Before the first
// complete load it is 1.
int AutenticateUserPage::nextId() const
{
    return m_nextPage == 1 ? 3 : 2;
}

void AutenticateUserPage::setNextEnabled(bool enabled) const
{
    // wizard() is null until the page has been added to a wizard.
    if (QWizard* w = wizard()) {
        if (QAbstractButton* next = w->button(QWizard::NextButton))
            next->setEnabled(enabled);
    }
}

void AutenticateUserPage::setCredentialWidgetsEnabled(bool enabled)
{
    m_usernameCaption->setEnabled(enabled);
    m_username->setEnabled(enabled);
    m_passwordCaption->setEnabled(enabled);
    m_password->setEnabled(enabled);
    m_login->setEnabled(enabled);
}

void AutenticateUserPage::OnTextBoxUsernameOrPasswordChanged()
{
    m_login->setEnabled(!m_username->text().isEmpty() && !m_password->text().isEmpty());
}

// The cast gives null in another kind of wizard; the login then runs without the running-call
// flag.
void AutenticateUserPage::OnBtnLoginPressed()
{
    auto* linkWizard = qobject_cast<Wizard__LinkSiteToNorvaCloud*>(wizard());
    m_status->setText(tr("Accessing Norva Cloud..."));
    // The texts stay locked during the call because LoadLinkedSitesInfo reads them again and must
    // see the ones that were verified.
    setCredentialWidgetsEnabled(false);
    setNextEnabled(false);
    if (linkWizard)
        linkWizard->setCallRunning(true);
    // Held in the member, not a local, so that LoadLinkedSitesInfo finds it.
    m_client = new NorvaCloudClient;
    const unsigned char result = m_client->LoginToServer(m_username->text(), m_password->text());
    bool loaded = false;
    if (result == NorvaCloudClient::LoginVerified) {
        m_status->setText(tr("Validated Credentials, loading site details..."));
        const unsigned char load = LoadLinkedSitesInfo();
        if (load == 0) {
            m_status->setText(tr("Validated credentials, site details loaded, press next to continue..."));
            loaded = true;
        } else if (load == NorvaCloudClient::SiteInfoCertificateNotVerified) {
            // Said as the login says it, not as a number.
            m_status->setText(tr("The Norva Cloud certificate could not be verified"));
        } else {
            Prompts::instance().message(this, Prompts::Icon::Critical, tr("Lumaq Revura"),
                                        tr("LOADING INFO FROM TZ CLOUD ERROR ") + QString::number(load));
        }
    } else if (result == NorvaCloudClient::LoginNoInternet) {
        m_status->setText(tr("No internet connection available"));
    } else if (result == NorvaCloudClient::LoginCertificateNotVerified) {
        m_status->setText(tr("The Norva Cloud certificate could not be verified"));
    } else {
        m_status->setText(tr("You have entered an invalid username or password"));
    }
    delete m_client;
    m_client = nullptr;
    setCredentialWidgetsEnabled(true);
    if (linkWizard)
        linkWizard->setCallRunning(false);
    // Has to stay last: a later call that leads to isComplete() would disable Next again.
    setNextEnabled(loaded);
}

// Reads each distinct non-zero site once. With links 7, 0, 7, 9 it asks for 7 and 9; if 9 is
// unknown, m_sites holds site 7, the last device becomes unlinked and m_nextPage is 2. An early
// return leaves the sites read so far in m_sites and m_nextPage as it was.
unsigned char AutenticateUserPage::LoadLinkedSitesInfo()
{
    const QString username = m_username->text();
    const QString password = m_password->text();
    QVector<quint32> ids;
    for (const wizard_upload_to_cloud_dev_tables& d : qAsConst(m_devices)) {
        if (d.linked_site_id != 0 && !ids.contains(d.linked_site_id))
            ids << d.linked_site_id;
    }
    // Emptied first, so a second login does not append the same sites again.
    m_sites->clear();
    NorvaCloudClient ownClient;
    // Outside the login handler m_client is null and a client local to this call is used.
    NorvaCloudClient* client = m_client ? m_client : &ownClient;
    for (quint32 id : qAsConst(ids)) {
        tz_cloud_siteinfo_typedef site;
        const unsigned char result = client->GetSiteInfoFromSiteID(username, password, id, site);
        if (result == NorvaCloudClient::SiteInfoFilled) {
            m_sites->append(site);
        } else if (result == NorvaCloudClient::SiteInfoUnknownSite) {
            // A site the service does not know: its devices count as not linked.
            for (wizard_upload_to_cloud_dev_tables& d : m_devices) {
                if (d.linked_site_id == id)
                    d.linked_site_id = 0;
            }
        } else {
            return result;
        }
    }
    // Counted after the reads, since an unknown site may have cleared the last link.
    bool anyLinked = false;
    for (const wizard_upload_to_cloud_dev_tables& d : qAsConst(m_devices))
        anyLinked = anyLinked || d.linked_site_id != 0;
    m_nextPage = anyLinked ? 2 : 1;
    return 0;
}
