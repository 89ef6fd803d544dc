#include "dossierfiles.h"

namespace {

const FileSave::Kind kTemplate{QByteArrayLiteral("<?xml"), FileSave::Rights::Program, 0600};

} // namespace

bool DossierFiles::write(const QString& path, const QByteArray& bytes, QString* problem)
{
    return FileSave::write(path, bytes, kTemplate, problem);
}

bool DossierFiles::write(const QString& path, QIODevice& source, QString* problem)
{
    return FileSave::write(path, source, kTemplate, problem);
}

std::unique_ptr<FileSave::Stream> DossierFiles::stream(const QString& path)
{
    return std::make_unique<FileSave::Stream>(path, kTemplate);
}

bool DossierFiles::remove(const QString& path, QString* problem)
{
    return FileSave::remove(path, kTemplate, problem) || problem->isEmpty();
}
