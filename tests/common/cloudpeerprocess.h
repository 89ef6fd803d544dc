#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// tools/cloudpeer.py for a test: a test CA and a server certificate for the peer's loopback
// address made here with openssl, the peer started on that address, its behaviour file written
// and its request log read back. start() also points the program's cloud client at the peer (the
// service host and internet-check settings, and the test CA as an extra trusted certificate);
// stop() (or the destructor) stops the peer by its PID and removes the trust.
//
//   CloudPeerProcess cloud;
//   QVERIFY2(cloud.start(), qPrintable(cloud.errorString()));
//   cloud.setBehaviour({{"login", QJsonObject{{"body", "ok"}}}});
//   ... NorvaCloudClient calls ...
//   QCOMPARE(cloud.requests("login").size(), 1);
class CloudPeerProcess
{
public:
    struct Request
    {
        QString method;
        QString path;
        QString operation;
        QList<QPair<QString, QString>> parts; // name, body (latin-1)
        QStringList partTypes;                // Content-Type of each part ("" for none)
        QStringList partFileNames;            // file name of each part ("" for none)
        QString part(const QString& name) const;
    };

    CloudPeerProcess();
    ~CloudPeerProcess();
    CloudPeerProcess(const CloudPeerProcess&) = delete;
    CloudPeerProcess& operator=(const CloudPeerProcess&) = delete;

    bool start();
    void stop();
    QString errorString() const { return m_error; }

    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    QString caCertificatePath() const;
    // A second CA of the test's that signs a certificate for the same address but is trusted by
    // nobody: the peer restarted with it must be refused.
    bool restartWithUntrustedCertificate();
    // Back on the certificate start() made, on the same address and port.
    bool restartWithTrustedCertificate();

    bool setBehaviour(const QJsonObject& behaviour);
    // Every request received so far, or those of one operation ("GET" for every GET, "products"
    // for the product list).
    QList<Request> requests(const QString& operation = QString()) const;
    void clearRequests();

private:
    bool makeCertificates(const QString& prefix, QString* certificate, QString* key);
    bool run(const QStringList& arguments);
    bool launch(const QString& certificate, const QString& key);
    // Stops the peer process (by its PID), keeping the address, port and files.
    void terminate();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_address;
    quint16 m_port = 0;
    QString m_error;
};
