#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The site tier, seen from inside a test that tools/sitens-run.sh started in the "pc"
// namespace (label `site`, see cmake/LumaqTesting.cmake). The wrapper removes both
// namespaces when the test ends, however it ends.
class SiteNetns
{
public:
    // False (with the reason) when the test was not started by the site wrapper.
    static bool available(QString* why = nullptr);

    static QString pcNamespace();
    static QString siteNamespace();
    static QString pcDevice();
    static QString siteDevice();
    static QString pcAddress() { return QStringLiteral("172.20.0.1"); }

    // Adds addresses ("172.20.1.10/16") to the site side.
    static bool addSiteAddresses(const QStringList& addressesWithPrefix, QString* error = nullptr);

    // The argument list that runs a program in a namespace: {"netns","exec",ns,program,args...}
    // for the program "ip".
    static QString ipProgram();
    static QStringList execArguments(const QString& ns, const QString& program, const QStringList& args);

    // Starts a program in the site namespace (or in the machine's own namespace, for tests that
    // prove nothing leaks out). The caller owns the process; it is killed in its destructor.
    static QProcess* startInSite(const QString& program, const QStringList& args);
    static QProcess* startInRootNamespace(const QString& program, const QStringList& args);

    // Runs a command in a namespace to its end (bounded); its exit code, or -1.
    static int runInSite(const QString& program, const QStringList& args, QByteArray* output = nullptr,
                         int timeoutMs = 10000);
};

// A QProcess that is killed and reaped when it goes out of scope.
class ScopedProcess : public QProcess
{
public:
    using QProcess::QProcess;
    ~ScopedProcess() override;
    // Reads lines until one starts with prefix or the time runs out; the line, or empty.
    QByteArray waitForLine(const QByteArray& prefix, int timeoutMs);
};
