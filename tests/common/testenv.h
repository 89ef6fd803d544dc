#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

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
// Whether every folder from the root down to `folder` is root's or the running user's and lets
// neither its group nor others write (sticky or not): where the program's run-state record counts.
bool onlyOwnersChange(const QString& folder);
// A folder under which a test makes folders that count all the way from the root and that other
// users may pass: the test's program folder, else the build tree, else /run. Empty when the test is
// not run by root (no other user's process is made then) or when there is none.
QString reachableParent();
// A new folder "<prefix>-XXXXXX" under reachableParent(), 0755 whatever the umask, removed with the
// object; null when there is no such parent or the folder cannot be made.
std::unique_ptr<QTemporaryDir> reachableFolder(const QString& prefix);
// A built executable (the program, or a test running itself) where another user may run it: the
// given one, or, when a folder above it keeps others out, a copy beside a copy of bin/'s libraries and
// data, made once per process under reachableParent(). Empty when neither can be.
QString executableOthersMayRun(const QString& executable);
// Run before main() by every test (testprogramfolder.cpp): where the test's program folder in the
// build tree (LUMAQ_PROGRAM_DIR, set by CTest to tests/programdir/<test>) does not count or keeps
// others out (a clone under /tmp, or in a private folder), a new one under
// /var/lib/lumaq-revura-tests takes its place, removed when the test ends (or by the next test once
// its process is gone). True when it was moved.
bool placeProgramFolder();
} // namespace TestEnv
