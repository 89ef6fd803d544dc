#pragma once

#include "simsiteconfig.h"

#include <QObject>
#include <QVector>

class QSocketNotifier;
class QUdpSocket;
class SimAddresses;
class SimDevice;
class SimTriggers;

// The simulated site: its devices, the socket that stands for the LAN broadcast (the hub address on
// the loopback tier, the limited broadcast inside a namespace) and the control channel on standard
// input (one command a line, one "OK ..." or "ERR ..." line back on standard output).
class SimSite : public QObject
{
    Q_OBJECT
public:
    explicit SimSite(const SimSiteConfig& config, QObject* parent = nullptr);
    ~SimSite() override;

    bool start(QString* error);
    void listenToStandardInput();
    SimDevice* device(const QString& selector) const;
    const QVector<SimDevice*>& devices() const { return m_devices; }
    bool dumpAll(QString* error);
    // Runs one control command; the reply line without its newline.
    QString command(const QString& line);

signals:
    void quitRequested();

private slots:
    void onHubReadyRead();
    void onStandardInput();

private:
    SimSiteConfig m_config;
    QVector<SimDevice*> m_devices;
    SimAddresses* m_addresses = nullptr; // every device address and its socket
    QUdpSocket* m_hub = nullptr;
    QSocketNotifier* m_stdin = nullptr;
    SimTriggers* m_triggers = nullptr;
    QByteArray m_stdinBuffer;
};
