#include "packagebuilder.h"

#include "fwupdater/norvaarchive.h"
#include "fwupdater/tzfsimage.h"

#include <QSaveFile>

void PackageBuilder::addFile(const QString& name, const QByteArray& data)
{
    m_entries << TzfsImage::MakeFileEntry(name, data);
}

void PackageBuilder::addRawEntry(const QByteArray& entry)
{
    m_entries << entry;
}

QByteArray PackageBuilder::image() const
{
    TzfsImage tzfs;
    tzfs.Format();
    for (const QByteArray& entry : m_entries)
        tzfs.AddFile(entry);
    return tzfs.GetImage();
}

bool PackageBuilder::package(QByteArray* out, QString* error) const
{
    return NorvaArchive::ConvertTzfsToArchive(image(), out, error) == 0;
}

bool PackageBuilder::writePackage(const QString& path, QString* error) const
{
    QByteArray bytes;
    if (!package(&bytes, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QByteArray PackageBuilder::keyFileText(const QByteArray& key, const QByteArray& iv)
{
    return "AES_KEY=" + key.toHex() + "\nAES_IV=" + iv.toHex() + "\n";
}
