// The ThreadSanitizer build's view of Qt: every executable carries the annotations of Qt's
// synchronisation.
#include "common/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

bool isElfExecutable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(18);
    // ELF magic, then e_type (little-endian) at offset 16: 2 executable, 3 shared object or PIE.
    return head.size() == 18 && head.startsWith("\x7f" "ELF") && (head[16] == 2 || head[16] == 3);
}

} // namespace

class tst_tsanannotations : public QObject
{
    Q_OBJECT

private slots:
    void everyExecutableCarriesTheAnnotations();
};

void tst_tsanannotations::everyExecutableCarriesTheAnnotations()
{
    // Qt's entry points defined by the executable take precedence over Qt's own only if the
    // executable exports them.
    const QStringList entryPoints{QStringLiteral("_ZN6QMutex4lockEv"), QStringLiteral("_ZN7QObject5eventEP6QEvent"),
                                  QStringLiteral("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv")};
    QStringList checked;
    QStringList missing;
    for (const QString& folder : {QStringLiteral("bin"), QStringLiteral("tests/bin"), QStringLiteral("fuzz")}) {
        QDirIterator it(QDir(TestEnv::buildDir()).filePath(folder), QDir::Files | QDir::Executable);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".so")) || !isElfExecutable(path))
                continue;
            QProcess nm;
            nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), path});
            QVERIFY2(nm.waitForFinished(30000), qPrintable(path));
            QCOMPARE(nm.exitCode(), 0);
            const QString symbols = QString::fromLatin1(nm.readAllStandardOutput());
            for (const QString& entry : entryPoints) {
                if (!symbols.contains(QLatin1Char(' ') + entry + QLatin1Char('@')) &&
                    !symbols.contains(QLatin1Char(' ') + entry + QLatin1Char('\n')))
                    missing << QFileInfo(path).fileName() + QLatin1Char(' ') + entry;
            }
            checked << QFileInfo(path).fileName();
        }
    }
    QVERIFY2(checked.contains(QStringLiteral("lumaq-revura")), qPrintable(checked.join(QLatin1Char(' '))));
    QVERIFY2(checked.contains(QStringLiteral("bootloadersim")), qPrintable(checked.join(QLatin1Char(' '))));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(tst_tsanannotations)
#include "tst_tsanannotations.moc"
