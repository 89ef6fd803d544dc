#pragma once

#include "platform/filesave.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// The report's templates hold a site's settings (the binding sheet's a device's cloud code): the
// program's own files in its data folder, written whole through the program's one writer
// (FileSave), readable and writable by their owner alone whatever they replace, and removed on the
// same terms. Each failure gives the writer's reason.
namespace DossierFiles {
bool write(const QString& path, const QByteArray& bytes, QString* problem);
bool write(const QString& path, QIODevice& source, QString* problem);
// A template that grows device by device (not started yet).
std::unique_ptr<FileSave::Stream> stream(const QString& path);
// True when the file is not there afterwards (removed, or there was none).
bool remove(const QString& path, QString* problem);
} // namespace DossierFiles
