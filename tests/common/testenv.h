#pragma once

#include <QString>
#include <QStringList>

// Paths and small helpers shared by the tests.
namespace TestEnv {
QString sourceDir();
QString buildDir();
// An executable built from tools/ (e.g. "devicesim"), or a script kept in tools/.
QString toolPath(const QString& name);
// Debian's interpreter: the one that has python3-pyftpdlib.
QString systemPython();
// A loopback address 127.a.b.c that no other running test process picks (each process reserves
// its own 127.a.b.0/24; c counts up), for peers that need an address of their own.
QString uniqueLoopbackAddress();
// A free UDP or TCP port on the given loopback address, found by binding port 0.
quint16 freeUdpPort(const QString& address = QStringLiteral("127.0.0.1"));
quint16 freeTcpPort(const QString& address = QStringLiteral("127.0.0.1"));
// Shows the program's debug lines (category "lumaq.debug", quiet unless LUMAQ_DEBUG=1) for the rest
// of the run: a test that reads them calls this, so that it passes however it was started.
void showDebugLines();
// Whether every folder from the root down to `folder` lets other users pass (o+x), as a folder must
// for a child process of another user to reach what is in it.
bool othersMayPass(const QString& folder);
} // namespace TestEnv
