#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

#include "cloud/tz_cloud_siteinfo_typedef.h"

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The client of the maker's cloud installer service: HTTPS only, the server's certificate always
// verified. Every operation is synchronous for its caller: it sends the request and waits in a
// local event loop, bounded by the operation's time limit, then returns a small result code. Make
// one object where it is used, in the thread that uses it.
//
// The installer's login (flag, user name, password) is one record of the process, in memory only:
// never written to disk, never logged.
//
// Configuration: the service host comes from the setting APP_SETTING__NORVA_CLOUD_SERVICE_HOST
// ("host" or "host:port"), the page of the internet test from APP_SETTING__INTERNET_CHECK_URL (an
// https address), the product list from APP_SETTING__PRODUCT_LIST_PATH (a path on the service host).
// No address is built in: while the host or the test page is not set, nothing is sent and the
// operations answer as without internet.
//
// No request or answer body is ever logged: only a status and a length. XML from the service that
// carries a document type declaration is refused.
class NorvaCloudClient : public QObject
{
    Q_OBJECT
public:
    // Result codes of the upload and of the device removal.
    enum : unsigned char
    {
        ClientIdle = 1,
        ClientUploadStarted = 2,
        ClientOperationDone = 4,
        ClientGeneralError = 5,
        ClientTimeoutError = 6,
        ClientNoInternetError = 7,
        ClientWrongCredentialsError = 8,
        ClientWrongDeviceCodeError = 9,
    };
    // Result codes of the login.
    enum : unsigned char
    {
        LoginVerified = 1,
        LoginWrongCredentials = 2,
        LoginNoInternet = 3,
        LoginGeneralError = 4,
        LoginCertificateNotVerified = 5, // the service's (or the test page's) certificate was refused
    };

    static const char* const InstallerEndpointPath; // "/sites/all/modules/norva/lib/service_installer.php"
    static const char* const DefaultProductListPath; // "/wizard-installer-products"
    // Time limits in milliseconds.
    static constexpr int LoginTimeLimitMs = 6000;
    static constexpr int RemoveDeviceTimeLimitMs = 20000;
    static constexpr int InternetCheckTimeLimitMs = 6000;
    static constexpr int UploadTimeLimitMs = 60000;
    static constexpr int SiteInfoTimeLimitMs = 6000;
    static constexpr int ProductListTimeLimitMs = 6000;
    // Results of GetSiteInfoFromSiteID.
    enum : unsigned char
    {
        SiteInfoFilled = 1,
        SiteInfoRefused = 2, // wrong credentials, time-out or an HTTP error status
        SiteInfoUnknownSite = 3,
        SiteInfoNotADocument = 4,
        SiteInfoNoInternet = 5,
        SiteInfoNetworkError = 6,
    };

    explicit NorvaCloudClient(QObject* parent = nullptr);
    ~NorvaCloudClient() override;
    NorvaCloudClient(const NorvaCloudClient&) = delete;
    NorvaCloudClient& operator=(const NorvaCloudClient&) = delete;

    // True when the page of the internet test answered with at least one byte in time.
    static bool CheckInternetConnection();

    // 1 verified (the credentials are kept for the later operations), 2 refused (also a time-out,
    // a network error or an unexpected answer), 3 no internet, 5 a certificate could not be
    // verified. Logged out while it runs.
    unsigned char LoginToServer(const QString& username, const QString& password);
    static bool IsUserLoggedIn();
    // Logged out; the user name stays readable until the next successful login.
    static void Logout();
    static QString GetLoggedUserName();

    // Removes a device from the service with the logged-in account: 4 "ok", 9 the service does not
    // know the device, 8 wrong credentials, 7 no internet, 5 anything else (silence included).
    unsigned char RemoveDeviceFromServer(const QString& uniqueCode);

    // Uploads the site report as "Report.xml": 4 when the service answered with a 2xx status (the
    // answer's body is then in `reply`, untouched otherwise), 5 a network error or another status,
    // 6 no answer in time. The report is sent from memory only.
    unsigned char UploadSiteReport(const QByteArray& report, QByteArray& reply);

    // Reads one site of the given account (not the stored login, which stays as it is).
    unsigned char GetSiteInfoFromSiteID(const QString& username, const QString& password, quint32 siteId,
                                        tz_cloud_siteinfo_typedef& site);

    // The maker's product list: true and the body in `list` when it came with a 2xx status. Uses
    // objects of its own only, so any thread may call it.
    bool CheckUpdatedSoftwareVersions(QByteArray& list);

    // Sends the report file at `path` as "Report.xml" to the test server (setting
    // APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST, HTTPS, "/service.php") and returns at once; the
    // slots below take the reply. Nothing is sent while the setting is empty.
    void UploadSiteReport_ToTestServer(const QString& path);

    static QString Operation__Login_EsitMessage(unsigned char code);
    static QString Operation__RemoveDevice_EsitMessage(unsigned char code);

    // --- Seams -----------------------------------------------------------------------------------
    // Certificates trusted besides the system's (tests trust their own CA this way).
    static void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Multiplies every time limit (tests of silence).
    static void setTimeLimitScale(double factor);
    // The HTTPS address of a path on the service host.
    static QUrl serviceUrl(const QString& path);
    static bool serviceConfigured();

public slots:
    void OnPost_Error();
    void OnPost_UploadDone();
    void OnPost_UploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void sslErrors(QNetworkReply* reply, QList<QSslError> errors);

private:
    enum class Outcome
    {
        Success,      // HTTP status 200 to 299
        TimedOut,     // the reply was aborted
        NetworkError, // SSL errors included
        Status,       // another HTTP status
    };
    struct FormPart
    {
        QByteArray name;
        QByteArray contentType; // empty: none
        QByteArray body;
        QByteArray fileName = QByteArray(); // empty: not a file part
    };
    // Posts the parts to the installer endpoint and waits at most `timeLimitMs`.
    Outcome post(const QList<FormPart>& parts, int timeLimitMs);
    // Posts the parts to `url` as a new request and multipart body; the reply is m_reply.
    void send(const QUrl& url, const QList<FormPart>& parts);
    // The HTTPS address of `path` on the host that the setting `hostSetting` names.
    static QUrl httpsUrl(const char* hostSetting, const QString& path);
    // `certificateRefused`, when given, tells whether the handshake failed on the certificate.
    static Outcome waitFor(QNetworkReply* reply, int timeLimitMs, bool* certificateRefused = nullptr);
    static bool internetReached(bool* certificateRefused);
    // The debug lines of a failed answer: the prefix, a separator and the body's length.
    static void logFailure(const char* prefix, const QByteArray& body);
    static unsigned char readSiteDocument(const QByteArray& body, tz_cloud_siteinfo_typedef& site);
    static void applyTrust(QNetworkRequest* request);
    static int scaledLimit(int milliseconds);

    QHttpMultiPart* m_multiPart = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    QNetworkRequest* m_request = nullptr;
    QUrl m_url;
    bool m_certificateRefused = false; // of the last POST
};
