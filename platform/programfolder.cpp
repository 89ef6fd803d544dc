#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
} // namespace

QString ProgramFolder::path()
{
    const QString overridden = qEnvironmentVariable("LUMAQ_PROGRAM_DIR");
    if (!overridden.isEmpty()) {
        QDir().mkpath(overridden);
        return QDir(overridden).absolutePath();
    }
    const QString exeDir = executableDir();
    const QFileInfo exeInfo(exeDir);
    if (exeInfo.isDir() && exeInfo.isWritable())
        return exeDir;
    QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dataDir.isEmpty())
        dataDir = QDir::homePath() + QStringLiteral("/.lumaq-revura");
    QDir().mkpath(dataDir);
    return dataDir;
}

QString ProgramFolder::filePath(const QString& fileName)
{
    return QDir(path()).filePath(fileName);
}

QString ProgramFolder::dataFilePath(const QString& relativePath)
{
    QStringList candidates;
    const QString dataDir = qEnvironmentVariable("LUMAQ_DATA_DIR");
    if (!dataDir.isEmpty())
        candidates << QDir(dataDir).filePath(relativePath);
    candidates << QDir(path()).filePath(relativePath);
    candidates << QDir(executableDir()).filePath(relativePath);
    candidates << QDir(executableDir()).filePath(QStringLiteral("../share/lumaq-revura/") + relativePath);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        candidates << QDir(dir).filePath(relativePath);
    for (const QString& candidate : qAsConst(candidates)) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    return filePath(relativePath);
}
