#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Starts tools/devicesim for a test and talks to it: on the loopback tier with a hub address that
// stands for the LAN broadcast, or on the site tier inside the site namespace with the real
// defaults. Every wait is bounded; the simulator is stopped (and its state dumped) in the destructor.
//
//   DeviceSimProcess sim;
//   DeviceSimProcess::Options o;
//   o.devices << DeviceSimProcess::device("8107", 100, sim.newAddress());
//   QVERIFY2(sim.start(o), qPrintable(sim.errorString()));
//   ... the code under test sends to sim.hub():sim.port() and to the devices' addresses ...
//   QByteArray image = sim.image(0);                // dumps first, then reads dev0/image.bin
//   QByteArray users = sim.file(0, "users_table");   // live file of the device
class DeviceSimProcess
{
public:
    struct Options
    {
        bool siteTier = false;  // true: run in the site namespace with --site
        QString hub;            // loopback tier; empty: a fresh unique loopback address
        quint16 port = 0;       // 0: a free UDP port (loopback), 1002 (site)
        quint16 ftpPort = 1002; // TCP port of the 8116/8117 FTP peers
        QStringList devices;    // --device specs (see devicesim --help)
        QString siteFile;       // or a JSON site description
        QStringList extraArguments;
        int readyTimeoutMs = 30000;
        // Every datagram of the site (--verbose lines, wall-clock times) written to this file.
        QString traceFile;
    };

    DeviceSimProcess();
    ~DeviceSimProcess();
    DeviceSimProcess(const DeviceSimProcess&) = delete;
    DeviceSimProcess& operator=(const DeviceSimProcess&) = delete;

    // "model=8107,id=100,ip=ADDR" plus any further key=value fields.
    static QString device(const QString& model, int id, const QString& address, const QStringList& more = {});
    // A loopback address of this test process (TestEnv::uniqueLoopbackAddress).
    static QString newAddress();
    static QString executable();

    bool start(const Options& options);
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    QString hub() const { return m_hub; }
    quint16 port() const { return m_port; }
    QString stateDir() const { return m_stateDir; }
    QStringList deviceLines() const { return m_deviceLines; }

    // One control command; its "OK ..." line, or an empty text (errorString() says why).
    QString command(const QString& line, int timeoutMs = 10000);
    bool dump();
    QByteArray image(int device); // dumps, then reads the image
    QJsonObject info(int device); // dumps, then reads info.json
    // How many requests of `code` the device has received ("counts" command); 0 for none.
    int requestCount(int device, int code);
    QByteArray file(int device, const QString& name) const;
    bool writeFile(int device, const QString& name, const QByteArray& bytes) const;
    QString deviceFolder(int device) const;
    // The device's event lines (dumps first), each without its time column; only those starting
    // with `prefix` ("rx ", "open ") when one is given.
    QStringList events(int device, const QString& prefix = QString());
    // Output the simulator wrote on standard error (with --verbose: every datagram).
    QByteArray takeStandardError();

private:
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    QString m_hub;
    quint16 m_port = 0;
    QString m_stateDir;
    QStringList m_deviceLines;
    std::unique_ptr<class QTemporaryDir> m_ownState;
};
