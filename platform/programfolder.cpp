#include "programfolder.h"

#include "platform/filesave.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

namespace {
QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// The executable's folder when it is writable, else the per-user data folder: decided once.
QString chosenFolder()
{
    static const QString chosen = [] {
        const QString exeDir = executableDir();
        const QFileInfo exeInfo(exeDir);
        if (exeInfo.isDir() && exeInfo.isWritable())
            return exeDir;
        QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (dataDir.isEmpty())
            dataDir = QDir::homePath() + QStringLiteral("/.lumaq-revura");
        return QDir(dataDir).absolutePath();
    }();
    return chosen;
}

// Made (with every folder missing on its way) once per folder and run, name by name on the walk of
// every file the program writes, never through a link a save would not follow.
void made(const QString& folder)
{
    static QMutex mutex;
    static QSet<QString> tried;
    const QMutexLocker locker(&mutex);
    if (tried.contains(folder))
        return;
    tried.insert(folder);
    QString problem;
    if (!FileSave::makeFolder(folder, FileSave::Kind{QByteArray(), FileSave::Rights::Program, 0}, &problem))
        qDebug().noquote() << "ProgramFolder: the program folder is not made:" << problem;
}
} // namespace

QString ProgramFolder::path()
{
    const QString overridden = qEnvironmentVariable("LUMAQ_PROGRAM_DIR");
    const QString folder = overridden.isEmpty() ? chosenFolder() : QDir(overridden).absolutePath();
    made(folder);
    return folder;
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
