#include "norvacloudclient.h"

#include "cloud/cloudxml.h"
#include "platform/devicetextcodec.h"
#include "platform/platformdelay.h"
#include "registry/appsettings.h"

#include <QBuffer>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QXmlStreamReader>

#include <atomic>
#include <memory>

const char* const NorvaCloudClient::InstallerEndpointPath = "/sites/all/modules/norva/lib/service_installer.php";
const char* const NorvaCloudClient::DefaultProductListPath = "/wizard-installer-products";

namespace {

// The installer's login: one record of the process, written by the GUI thread, read by the
// device-network thread.
struct LoginState
{
    QMutex mutex;
    bool loggedIn = false;
    QString username;
    QString password;
};

LoginState& loginState()
{
    static LoginState state;
    return state;
}

struct Seams
{
    QMutex mutex;
    QList<QSslCertificate> extraCaCertificates;
};

Seams& seams()
{
    static Seams s;
    return s;
}

std::atomic<int> timeLimitPermille{1000};
std::atomic<unsigned char> uploadState{NorvaCloudClient::ClientIdle};

// The body of one form part, readable once. Qt sends a request again when the connection drops
// before an answer, as long as it can rewind the body; an upload sent again makes a second site,
// so the rewind is refused and the dropped connection fails the call.
class OneShotBody : public QBuffer
{
public:
    OneShotBody(const QByteArray& data, QObject* parent) : QBuffer(parent)
    {
        setData(data);
        open(QIODevice::ReadOnly);
    }
    bool reset() override { return !m_read && QBuffer::reset(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        m_read = true;
        return QBuffer::readData(data, maxSize);
    }

private:
    bool m_read = false;
};

QString settingOr(const char* key, const char* fallback)
{
    const QString value = AppSettings().GetValue(QString::fromLatin1(key)).trimmed();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

NorvaCloudClient::NorvaCloudClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager())
{
}

NorvaCloudClient::~NorvaCloudClient()
{
    // The manager owns the replies, and each reply its multipart body.
    delete m_request;
    delete m_manager;
}

void NorvaCloudClient::setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    QMutexLocker lock(&seams().mutex);
    seams().extraCaCertificates = certificates;
}

void NorvaCloudClient::setTimeLimitScale(double factor)
{
    timeLimitPermille = qMax(1, int((factor <= 0.0 ? 0.001 : factor) * 1000.0 + 0.5));
}

int NorvaCloudClient::scaledLimit(int milliseconds)
{
    return qMax(1, int((qint64(milliseconds) * timeLimitPermille) / 1000));
}

QUrl NorvaCloudClient::serviceUrl(const QString& path)
{
    return httpsUrl(APP_SETTING__NORVA_CLOUD_SERVICE_HOST, path);
}

QUrl NorvaCloudClient::httpsUrl(const char* hostSetting, const QString& path)
{
    // Always HTTPS, whatever scheme the setting may carry: credentials never travel in the clear.
    // No address is built in: without the setting there is no server to reach.
    QString host = settingOr(hostSetting, "");
    const int scheme = host.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        host = host.mid(scheme + 3);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(QStringLiteral("https://") + host + path, QUrl::StrictMode);
}

void NorvaCloudClient::applyTrust(QNetworkRequest* request)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QMutexLocker lock(&seams().mutex);
    if (!seams().extraCaCertificates.isEmpty())
        configuration.setCaCertificates(configuration.caCertificates() + seams().extraCaCertificates);
    request->setSslConfiguration(configuration);
    // Redirects are not followed: a 3xx answer is an answer.
    request->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

NorvaCloudClient::Outcome NorvaCloudClient::waitFor(QNetworkReply* reply, int timeLimitMs,
                                                    bool* certificateRefused)
{
    if (certificateRefused)
        *certificateRefused = false;
    // Certificate problems are only noted, never ignored: the handshake still fails.
    bool certificateErrors = false;
    const QMetaObject::Connection ssl =
        connect(reply, &QNetworkReply::sslErrors, reply,
                [&certificateErrors](const QList<QSslError>&) { certificateErrors = true; });
    if (!reply->isFinished()) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QEventLoop loop;
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        const QMetaObject::Connection finished = connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A worker whose program is closing gives up at once, as if the time were over.
        QTimer stopPoll;
        connect(&stopPoll, &QTimer::timeout, &loop, [&]() {
            if (PlatformDelay::stopRequested()) {
                timer.stop();
                loop.quit();
            }
        });
        stopPoll.start(50);
        timer.start(scaledLimit(timeLimitMs));
        loop.exec();
        if (!timer.isActive()) {
            disconnect(finished);
            disconnect(ssl);
            reply->abort();
            return Outcome::TimedOut;
        }
        timer.stop();
    }
    disconnect(ssl);
    if (certificateRefused)
        *certificateRefused = certificateErrors && reply->error() == QNetworkReply::SslHandshakeFailedError;
    if (reply->error() != QNetworkReply::NoError)
        return Outcome::NetworkError;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299 ? Outcome::Success : Outcome::Status;
}

NorvaCloudClient::Outcome NorvaCloudClient::post(const QList<FormPart>& parts, int timeLimitMs)
{
    send(serviceUrl(QString::fromLatin1(InstallerEndpointPath)), parts);
    return waitFor(m_reply, timeLimitMs, &m_certificateRefused);
}

void NorvaCloudClient::send(const QUrl& url, const QList<FormPart>& parts)
{
    m_url = url;
    if (m_reply)
        m_reply->deleteLater();
    delete m_request;
    m_request = new QNetworkRequest(m_url);
    applyTrust(m_request);
    m_multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormPart& p : parts) {
        QHttpPart part;
        QByteArray disposition = QByteArray("form-data; name=\"") + p.name + QByteArray("\"");
        if (!p.fileName.isEmpty())
            disposition += QByteArray("; filename=\"") + p.fileName + QByteArray("\"");
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!p.contentType.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, p.contentType);
        part.setBodyDevice(new OneShotBody(p.body, m_multiPart));
        m_multiPart->append(part);
    }
    m_reply = m_manager->post(*m_request, m_multiPart);
    m_multiPart->setParent(m_reply);
}

bool NorvaCloudClient::CheckInternetConnection()
{
    return internetReached(nullptr);
}

bool NorvaCloudClient::internetReached(bool* certificateRefused)
{
    if (certificateRefused)
        *certificateRefused = false;
    const QUrl page(settingOr(APP_SETTING__INTERNET_CHECK_URL, ""), QUrl::StrictMode);
    // Not configured (the page or the service): nothing is sent.
    if (!page.isValid() || page.host().isEmpty() || page.scheme() != QLatin1String("https") ||
        !serviceConfigured())
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(page);
    applyTrust(&request);
    QNetworkReply* reply = manager.get(request);
    const Outcome outcome = waitFor(reply, InternetCheckTimeLimitMs, certificateRefused);
    const bool answered = outcome != Outcome::TimedOut && !reply->readAll().isEmpty();
    delete reply;
    return answered;
}

unsigned char NorvaCloudClient::LoginToServer(const QString& username, const QString& password)
{
    {
        QMutexLocker lock(&loginState().mutex);
        loginState().loggedIn = false;
    }
    // A certificate that cannot be verified is no missing internet: the installer is told which.
    bool certificateRefused = false;
    if (!internetReached(&certificateRefused))
        return certificateRefused ? LoginCertificateNotVerified : LoginNoInternet;
    const Outcome outcome = post({{"operation", QByteArray(), "login"},
                                  {"username", "text", DeviceTextCodec::toDevice(username)},
                                  {"password", "password", DeviceTextCodec::toDevice(password)}},
                                 LoginTimeLimitMs);
    QByteArray body;
    switch (outcome) {
    case Outcome::TimedOut:
        qDebug() << " NorvaCloudClient::LoginToServer SERVER OFFLINE";
        break;
    case Outcome::NetworkError:
        qDebug() << " NorvaCloudClient::LoginToServer ERRORE NELLA RISPOSTA";
        qDebug() << "     ";
        qDebug() << m_reply->errorString();
        break;
    case Outcome::Status:
        break;
    case Outcome::Success:
        qDebug() << " NorvaCloudClient::LoginToServer RISPOSTA RICEVUTA";
        body = m_reply->readAll();
        break;
    }
    if (m_certificateRefused)
        return LoginCertificateNotVerified;
    if (body != "ok")
        return LoginWrongCredentials;
    QMutexLocker lock(&loginState().mutex);
    loginState().username = username;
    loginState().password = password;
    loginState().loggedIn = true;
    return LoginVerified;
}

bool NorvaCloudClient::IsUserLoggedIn()
{
    QMutexLocker lock(&loginState().mutex);
    return loginState().loggedIn;
}

void NorvaCloudClient::Logout()
{
    QMutexLocker lock(&loginState().mutex);
    loginState().loggedIn = false;
}

QString NorvaCloudClient::GetLoggedUserName()
{
    QMutexLocker lock(&loginState().mutex);
    return loginState().username;
}

unsigned char NorvaCloudClient::RemoveDeviceFromServer(const QString& uniqueCode)
{
    if (!CheckInternetConnection())
        return ClientNoInternetError;
    QString username;
    QString password;
    {
        QMutexLocker lock(&loginState().mutex);
        username = loginState().username;
        password = loginState().password;
    }
    const Outcome outcome = post({{"operation", QByteArray(), "delete_device"},
                                  {"unique_code", "text", DeviceTextCodec::toDevice(uniqueCode)},
                                  {"username", "text", DeviceTextCodec::toDevice(username)},
                                  {"password", "password", DeviceTextCodec::toDevice(password)}},
                                 RemoveDeviceTimeLimitMs);
    QByteArray body;
    switch (outcome) {
    case Outcome::TimedOut:
        qDebug() << "SERVER OFFLINE";
        break;
    case Outcome::NetworkError:
        body = m_reply->readAll();
        logFailure("ERRORE NELLA RISPOSTA", body);
        break;
    case Outcome::Status:
        break;
    case Outcome::Success:
        qDebug() << "RISPOSTA RICEVUTA";
        body = m_reply->readAll();
        break;
    }
    if (body == "ko\nERROR WRONG ID DEVICE")
        return ClientWrongDeviceCodeError;
    if (body == "ko\nERROR WRONG USERNAME OR PASSWORD")
        return ClientWrongCredentialsError;
    if (body == "ok")
        return ClientOperationDone;
    return ClientGeneralError;
}

void NorvaCloudClient::logFailure(const char* prefix, const QByteArray& body)
{
    // Answers may echo what was sent: only their length is logged.
    qDebug() << prefix;
    qDebug() << "     ";
    qDebug() << "body length" << body.size();
}

bool NorvaCloudClient::serviceConfigured()
{
    return !serviceUrl(QString()).host().isEmpty();
}

unsigned char NorvaCloudClient::UploadSiteReport(const QByteArray& report, QByteArray& reply)
{
    uploadState = ClientIdle;
    if (!serviceConfigured()) {
        qDebug() << "ERRORE NELLA RISPOSTA";
        uploadState = ClientGeneralError;
        return ClientGeneralError;
    }
    QList<FormPart> parts{{"operation", QByteArray(), "upload"},
                          {"fileToUpload", "text/plain", report, "Report.xml"}};
    const Outcome outcome = post(parts, UploadTimeLimitMs);
    uploadState = ClientOperationDone;
    switch (outcome) {
    case Outcome::TimedOut:
        qDebug() << "SERVER OFFLINE";
        uploadState = ClientTimeoutError;
        return ClientTimeoutError;
    case Outcome::NetworkError:
        logFailure("ERRORE NELLA RISPOSTA", m_reply->readAll());
        uploadState = ClientGeneralError;
        return ClientGeneralError;
    case Outcome::Status:
        logFailure("ERRORE NELLA RISPOSTA 2", m_reply->readAll());
        uploadState = ClientGeneralError;
        return ClientGeneralError;
    case Outcome::Success:
        break;
    }
    reply = m_reply->readAll();
    qDebug() << "RISPOSTA RICEVUTA";
    qDebug() << "     " << "body length" << reply.size();
    return uploadState;
}

unsigned char NorvaCloudClient::readSiteDocument(const QByteArray& body, tz_cloud_siteinfo_typedef& site)
{
    if (CloudXml::carriesDocumentType(body))
        return SiteInfoNotADocument;
    QXmlStreamReader xml(body);
    for (const char* level : {"SiteReport", "GeneralInfo", "Site"}) {
        if (!xml.readNextStartElement() || xml.name() != QLatin1String(level))
            return SiteInfoNotADocument;
    }
    QString* const fields[] = {&site.id,   &site.name,    &site.description, &site.country,
                               &site.city, &site.zipcode, &site.street};
    const char* const names[] = {"Id", "Name", "Description", "Country", "City", "ZipCode", "Street"};
    for (int i = 0; i < 7; ++i) {
        if (!xml.readNextStartElement() || xml.name() != QLatin1String(names[i]))
            return SiteInfoNotADocument;
        *fields[i] = xml.readElementText();
        if (i == 0) {
            bool number = false;
            const quint32 id = site.id.toUInt(&number, 10);
            site.site_id = number ? id : 0;
        }
        if (xml.hasError())
            return SiteInfoNotADocument;
    }
    return SiteInfoFilled;
}

unsigned char NorvaCloudClient::GetSiteInfoFromSiteID(const QString& username, const QString& password,
                                                      quint32 siteId, tz_cloud_siteinfo_typedef& site)
{
    if (!CheckInternetConnection())
        return SiteInfoNoInternet;
    const Outcome outcome = post({{"operation", QByteArray(), "get_site_info"},
                                  {"username", "text", DeviceTextCodec::toDevice(username)},
                                  {"password", "password", DeviceTextCodec::toDevice(password)},
                                  {"id_installation", "text", QByteArray::number(siteId)}},
                                 SiteInfoTimeLimitMs);
    switch (outcome) {
    case Outcome::TimedOut:
        qDebug() << "SERVER OFFLINE";
        return SiteInfoRefused;
    case Outcome::Status:
        return SiteInfoRefused;
    case Outcome::NetworkError:
        logFailure(" NorvaCloudClient::GetSiteInfoFromSiteID ERRORE NELLA RISPOSTA", m_reply->readAll());
        return SiteInfoNetworkError;
    case Outcome::Success:
        break;
    }
    qDebug() << " NorvaCloudClient::GetSiteInfoFromSiteID RISPOSTA RICEVUTA";
    const QByteArray body = m_reply->readAll();
    if (body.contains("ko") && body.contains("ERROR WRONG ID INSTALLATION")) {
        qDebug() << " NorvaCloudClient::GetSiteInfoFromSiteID ERROR WRONG ID INSTALLATION";
        return SiteInfoUnknownSite;
    }
    if (body.contains("ko") && body.contains("ERROR WRONG USERNAME OR PASSWORD")) {
        qDebug() << " NorvaCloudClient::GetSiteInfoFromSiteID ERROR WRONG USERNAME OR PASSWORD";
        return SiteInfoRefused;
    }
    return readSiteDocument(body, site);
}

bool NorvaCloudClient::CheckUpdatedSoftwareVersions(QByteArray& list)
{
    if (!CheckInternetConnection())
        return false;
    QNetworkAccessManager manager;
    QString path = settingOr(APP_SETTING__PRODUCT_LIST_PATH, DefaultProductListPath);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    QNetworkRequest request(serviceUrl(path));
    applyTrust(&request);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    switch (waitFor(reply.get(), ProductListTimeLimitMs)) {
    case Outcome::TimedOut:
        qDebug() << " NorvaCloudClient::CheckUpdatedSoftwareVersions SERVER OFFLINE";
        return false;
    case Outcome::NetworkError:
    case Outcome::Status:
        qDebug() << " NorvaCloudClient::CheckUpdatedSoftwareVersions ERRORE NELLA RISPOSTA";
        qDebug() << "     ";
        qDebug() << reply->errorString();
        return false;
    case Outcome::Success:
        break;
    }
    qDebug() << " NorvaCloudClient::CheckUpdatedSoftwareVersions RISPOSTA RICEVUTA";
    list = reply->readAll();
    return true;
}

QString NorvaCloudClient::Operation__Login_EsitMessage(unsigned char code)
{
    switch (code) {
    case LoginVerified:
        return tr("Verified Credentials!");
    case LoginWrongCredentials:
        return tr("Wrong Username Or Password!");
    case LoginNoInternet:
        return tr("No Internet Connection!");
    case LoginGeneralError:
        return tr("Norva Cloud Login General Error!");
    case LoginCertificateNotVerified:
        return tr("Certificate Not Verified!");
    default:
        return QStringLiteral("Operation__Login_EsitMessage ERROR");
    }
}

QString NorvaCloudClient::Operation__RemoveDevice_EsitMessage(unsigned char code)
{
    switch (code) {
    case ClientIdle:
        return tr("Norva Cloud Client: Idle");
    case ClientUploadStarted:
        return tr("Norva Cloud Client: Upload Started!");
    case ClientOperationDone:
        return tr("Norva Cloud Client: Operation Done!");
    case ClientGeneralError:
        return tr("Norva Cloud Client: General Error");
    case ClientTimeoutError:
        return tr("Norva Cloud Client: Timeout Error");
    case ClientNoInternetError:
        return tr("Norva Cloud Client: No Internet Error");
    case ClientWrongCredentialsError:
        return tr("Norva Cloud Client: Wrong Credentials Error");
    case ClientWrongDeviceCodeError:
        return tr("Norva Cloud Client: Wrong Device Code Error");
    default:
        return QStringLiteral("Operation__RemoveDevice_EsitMessage ERROR");
    }
}

void NorvaCloudClient::UploadSiteReport_ToTestServer(const QString& path)
{
    const QUrl url = httpsUrl(APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST, QStringLiteral("/service.php"));
    if (url.host().isEmpty()) {
        qDebug() << "NorvaCloudClient::UploadSiteReport_ToTestServer NO TEST SERVER";
        return;
    }
    QFile file(path);
    const QByteArray report = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    send(url, {{"fileToUpload", "text/plain", report, "Report.xml"}});
    connect(m_reply, &QNetworkReply::finished, this, &NorvaCloudClient::OnPost_UploadDone);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &NorvaCloudClient::OnPost_UploadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &NorvaCloudClient::OnPost_Error);
}

void NorvaCloudClient::OnPost_Error()
{
    qDebug() << "NorvaCloudClient::OnPost_Error";
}

void NorvaCloudClient::OnPost_UploadDone()
{
    qDebug() << "NorvaCloudClient::OnPost_UploadDone";
    // The answer may echo the report, which holds the installer's credentials: its length only.
    if (auto* reply = qobject_cast<QNetworkReply*>(sender()))
        qDebug() << "     "
                 << "body length" << reply->readAll().size();
    uploadState = ClientOperationDone;
}

void NorvaCloudClient::OnPost_UploadProgress(qint64, qint64)
{
    qDebug() << "NorvaCloudClient::OnPost_UploadProgress";
}

void NorvaCloudClient::sslErrors(QNetworkReply*, QList<QSslError> errors)
{
    // Reported only: no operation ever ignores a certificate problem.
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    qDebug() << "SSL_ERROR" << texts.join(QStringLiteral(", "));
}
