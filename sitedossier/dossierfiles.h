#pragma once

#include <QByteArray>
#include <QString>

// The report's templates hold a site's settings (the binding sheet's a device's cloud code): the
// program's own files in its data folder, written whole through the program's one writer
// (FileSave), readable and writable by their owner alone whatever they replace, and removed on the
// same terms. Each failure gives the writer's reason.
namespace DossierFiles {
bool write(const QString& path, const QByteArray& bytes, QString* problem);
// True when the file is not there afterwards (removed, or there was none).
bool remove(const QString& path, QString* problem);
} // namespace DossierFiles
