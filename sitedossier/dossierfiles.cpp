#include "dossierfiles.h"

#include "platform/filesave.h"

namespace {

const FileSave::Kind kTemplate{QByteArrayLiteral("<?xml"), FileSave::Rights::Program, 0600};

} // namespace

bool DossierFiles::write(const QString& path, const QByteArray& bytes, QString* problem)
{
    return FileSave::write(path, bytes, kTemplate, problem);
}

bool DossierFiles::remove(const QString& path, QString* problem)
{
    return FileSave::remove(path, kTemplate, problem) || problem->isEmpty();
}
