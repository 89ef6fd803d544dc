// Writes an update package (".tzfw") from files, or a fresh key file.
//
//   fwpackage genkey <UPDATE_PACKAGE_KEY.CFG>
//   fwpackage build --key-file <UPDATE_PACKAGE_KEY.CFG> --out <package.tzfw> NAME=PATH [NAME=PATH ...]
#include "packagebuilder.h"

#include "fwupdater/norvacrypto.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {
int fail(const QString& text)
{
    std::fprintf(stderr, "fwpackage: %s\n", text.toLocal8Bit().constData());
    return 1;
}

QByteArray randomBytes(int n)
{
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QLatin1String("genkey")) {
        QSaveFile file(args.at(1));
        const QByteArray text = PackageBuilder::keyFileText(randomBytes(32), randomBytes(16));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            return fail(file.errorString());
        return 0;
    }
    if (args.isEmpty() || args.at(0) != QLatin1String("build"))
        return fail(
            QStringLiteral("usage: fwpackage genkey <keyfile> | build --key-file K --out P NAME=PATH..."));
    QString keyFile;
    QString out;
    PackageBuilder builder;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--key-file") && i + 1 < args.size()) {
            keyFile = args.at(++i);
        } else if (a == QLatin1String("--out") && i + 1 < args.size()) {
            out = args.at(++i);
        } else if (a.contains(QLatin1Char('='))) {
            const QString name = a.section(QLatin1Char('='), 0, 0);
            QFile f(a.section(QLatin1Char('='), 1));
            if (!f.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot read ") + f.fileName());
            builder.addFile(name, f.readAll());
        } else {
            return fail(QStringLiteral("unknown argument ") + a);
        }
    }
    if (keyFile.isEmpty() || out.isEmpty())
        return fail(QStringLiteral("--key-file and --out are needed"));
    QString error;
    if (!NorvaCrypto::LoadKeyFile(keyFile, &error) || !builder.writePackage(out, &error))
        return fail(error);
    return 0;
}
