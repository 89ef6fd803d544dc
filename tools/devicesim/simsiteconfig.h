#pragma once

#include "simmodels.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// One simulated device as the site description gives it.
struct SimDeviceConfig
{
    SimModel model;
    unsigned short id = 65535; // 65535: not initialised
    QByteArray mac;            // 6 bytes
    QHostAddress address;      // where the device listens and answers from
    QString imageIp;           // IPv4 in the image (default: the address)
    QString description;
    unsigned char firmware[3] = {0, 0, 0}; // patch, minor, major
    bool firmwareGiven = false;
    // Reported after an accepted firmware update (fwafter=); without it the device keeps its version.
    unsigned char firmwareAfter[3] = {0, 0, 0}; // patch, minor, major
    bool firmwareAfterGiven = false;
    unsigned char submodel = 0;
    unsigned char hardware = 1;
    QString subnet = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("0.0.0.0");
    QStringList faults;
    QMap<QString, QString> files; // file name -> local file whose bytes the device starts with
    QString imagePath;            // whole starting image (replaces the built one)
};

// The whole site: where it listens, how broadcasts reach it, and its devices.
struct SimSiteConfig
{
    // Loopback tier: one address standing in for the LAN broadcast; a datagram sent to it reaches
    // every device. Site tier (no hub): real broadcasts on the device port.
    QHostAddress hub;
    bool siteTier = false;
    quint16 port = 1002;    // UDP device port
    quint16 ftpPort = 1002; // TCP port of the 8116/8117 FTP peers
    int addressPrefix = 16; // prefix of addresses the site tier adds to its interface
    QString netdev;         // site tier: interface for added addresses (default: first non-loopback)
    QString stateDir;       // images, files and the event log of every device
    QString python = QStringLiteral("/usr/bin/python3");
    QString ftpPeer; // tools/ftppeer.py
    bool verbose = false;
    QVector<SimDeviceConfig> devices;

    // Site description: JSON (see devicesim --help).
    bool loadJson(const QByteArray& json, QString* error);
    // "model=8107,id=100,ip=127.1.2.10,mac=..,fw=2.8.0,desc=..,submodel=1,fault=drop:576:2"
    bool addDeviceSpec(const QString& spec, QString* error);
    // Fills MACs, descriptions and firmware left out; checks addresses against the tier.
    bool finish(QString* error);

    static bool parseMac(const QString& text, QByteArray* mac);
    static bool parseVersion(const QString& text, unsigned char out[3]);
    static QString macText(const QByteArray& mac);
};
