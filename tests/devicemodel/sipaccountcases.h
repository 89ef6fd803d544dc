#pragma once

#include "sectioncheck.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

// Rows shared by the tests of the two SIP account sections: the device's own SIP client and the
// cloud SIP account keep the same fields with the same rules, each at offsets of its own and
// with its own text slot size. Each test runs every row through its own section's accessors.
// Write rows: field, value, fieldOffset, bytes (empty: nothing may change). Read rows: field,
// fieldOffset, raw bytes, expected text. Offsets are relative to the section.
namespace SipAccountCases {

struct Layout
{
    int userId;
    int password;
    int domain;
    int serverIp;
    int serverPort;
    int localSipPort;
    int expiry;
    int rtpAudio;
    int rtpVideo;
    int authorization;
    int client;
    int textSlot;
};

// The longest text a slot keeps: one byte goes to the NUL, and no text is longer than 127.
inline int textLimit(const Layout& at)
{
    return qMin(at.textSlot - 1, 127);
}

inline void addWriteRows(const Layout& at)
{
    using SectionCheck::text;
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes");

    const int limit = textLimit(at);
    const auto addText = [&](const char* tag, const char* field, const QString& value, int offset) {
        QTest::newRow(tag) << field << value << offset << text(value.left(limit).toLatin1());
    };
    addText("user id", "userId", "alice", at.userId);
    addText("user id u123", "userId", "u123", at.userId);
    addText("user id empty", "userId", "", at.userId);
    addText("user id at the limit", "userId", QString(limit, 'u'), at.userId);
    addText("user id one over the limit", "userId", QString(limit + 1, 'u'), at.userId);
    addText("user id 200 cut", "userId", QString(200, 'u'), at.userId);
    addText("password", "password", "s3cret", at.password);
    addText("password 200 cut", "password", QString(200, 'p'), at.password);
    addText("domain", "domain", "sip.example.org", at.domain);
    addText("domain cloud", "domain", "cloud.example", at.domain);
    addText("authorization", "auth", "door1", at.authorization);
    addText("authorization 81", "auth", QString(81, 'z'), at.authorization);

    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("server ip") << "serverIp"
                               << "192.168.1.5" << at.serverIp << hex("c0a80105");
    QTest::newRow("server ip low 8 bits") << "serverIp"
                                          << "10.0.0.300" << at.serverIp << hex("0a00002c");
    QTest::newRow("server ip non-number part") << "serverIp"
                                               << "a.b.1.2" << at.serverIp << hex("00000102");
    QTest::newRow("server ip empty part") << "serverIp"
                                          << "1..2.3" << at.serverIp << hex("01000203");
    QTest::newRow("server ip three parts") << "serverIp"
                                           << "10.0.0" << at.serverIp << QByteArray();
    QTest::newRow("server ip five parts") << "serverIp"
                                          << "1.2.3.4.5" << at.serverIp << QByteArray();

    QTest::newRow("server port") << "serverPort"
                                 << "5060" << at.serverPort << hex("13c4");
    QTest::newRow("local sip port") << "localSipPort"
                                    << "5062" << at.localSipPort << hex("13c6");
    QTest::newRow("local sip port 5070") << "localSipPort"
                                         << "5070" << at.localSipPort << hex("13ce");
    QTest::newRow("expiry") << "expiry"
                            << "60" << at.expiry << hex("3c");
    QTest::newRow("expiry 5") << "expiry"
                              << "5" << at.expiry << hex("05");
    QTest::newRow("rtp audio") << "rtpAudio"
                               << "40000" << at.rtpAudio << hex("9c40");
    QTest::newRow("rtp audio 30000") << "rtpAudio"
                                     << "30000" << at.rtpAudio << hex("7530");
    QTest::newRow("rtp video") << "rtpVideo"
                               << "40002" << at.rtpVideo << hex("9c42");
    QTest::newRow("rtp video 30002") << "rtpVideo"
                                     << "30002" << at.rtpVideo << hex("7532");
    QTest::newRow("client on") << "client"
                               << "1" << at.client << hex("01");
    QTest::newRow("client off") << "client"
                                << "0" << at.client << hex("00");
}

inline void addReadRows(const Layout& at)
{
    using SectionCheck::text;
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    const int limit = textLimit(at);
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("user id") << "userId" << at.userId << text("alice") << "alice";
    QTest::newRow("user id u1") << "userId" << at.userId << text("u1") << "u1";
    QTest::newRow("user id at the limit")
        << "userId" << at.userId << text(QByteArray(limit, 'u')) << QString(limit, 'u');
    QTest::newRow("user id 127") << "userId" << at.userId << text(QByteArray(127, 'u')) << QString(127, 'u');
    QTest::newRow("user id damaged") << "userId" << at.userId << QByteArray(136, 'u')
                                     << "ERROR_OBTAINING_PARAM";
    QTest::newRow("password") << "password" << at.password << text("pw") << "pw";
    QTest::newRow("password p1") << "password" << at.password << text("p1") << "p1";
    QTest::newRow("domain") << "domain" << at.domain << text("d.org") << "d.org";
    QTest::newRow("domain d1") << "domain" << at.domain << text("d1") << "d1";
    QTest::newRow("authorization") << "auth" << at.authorization << text("au") << "au";
    QTest::newRow("authorization a1") << "auth" << at.authorization << text("a1") << "a1";
    QTest::newRow("server ip") << "serverIp" << at.serverIp << hex("0a000005") << "10.0.0.5";
    QTest::newRow("server ip public") << "serverIp" << at.serverIp << hex("5db8d822") << "93.184.216.34";
    QTest::newRow("server port") << "serverPort" << at.serverPort << hex("13c4") << "5060";
    QTest::newRow("local sip port") << "localSipPort" << at.localSipPort << hex("ffff") << "65535";
    QTest::newRow("local sip port 5070") << "localSipPort" << at.localSipPort << hex("13ce") << "5070";
    QTest::newRow("expiry") << "expiry" << at.expiry << hex("ff") << "255";
    QTest::newRow("expiry 10") << "expiry" << at.expiry << hex("0a") << "10";
    QTest::newRow("rtp audio") << "rtpAudio" << at.rtpAudio << hex("0001") << "1";
    QTest::newRow("rtp audio 30000") << "rtpAudio" << at.rtpAudio << hex("7530") << "30000";
    QTest::newRow("rtp video") << "rtpVideo" << at.rtpVideo << hex("0100") << "256";
    QTest::newRow("rtp video 30002") << "rtpVideo" << at.rtpVideo << hex("7532") << "30002";
    QTest::newRow("client 0") << "client" << at.client << hex("00") << "false";
    QTest::newRow("client 2 counts as on") << "client" << at.client << hex("02") << "true";
    QTest::newRow("client 3 is on") << "client" << at.client << hex("03") << "true";
}

} // namespace SipAccountCases
