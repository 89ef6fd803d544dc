#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes update packages with the update library's own writer: files become device file entries of a
// TZFS image, which the container encrypts with the configured key pair.
class PackageBuilder
{
public:
    void addFile(const QString& name, const QByteArray& data);
    // A whole entry as it is (for images that carry entries of their own making).
    void addRawEntry(const QByteArray& entry);
    QByteArray image() const;
    bool package(QByteArray* out, QString* error) const;
    bool writePackage(const QString& path, QString* error) const;

    // "AES_KEY=..." and "AES_IV=..." lines for UPDATE_PACKAGE_KEY.CFG.
    static QByteArray keyFileText(const QByteArray& key, const QByteArray& iv);

private:
    QList<QByteArray> m_entries;
};
