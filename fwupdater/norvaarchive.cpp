#include "norvaarchive.h"


#include "fwplatform.h"
#include "bootloadercommand.h"
#include "norvacrypto.h"

#include <QDebug>

quint16 NorvaArchive::PackageCrc(const QByteArray& bytes, int length)
{
    // The format keeps the count in 16 bits: only the first length mod 65536 bytes are covered.
    const quint16 covered = quint16(length & 0xFFFF);
    return BootloaderCommand::CalculateCrc16(covered, 0, reinterpret_cast<const quint8*>(bytes.constData()));
}

int NorvaArchive::ExtractTzfsFromArchive(const QByteArray& package, QByteArray* image, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return 1;
    };
    if (package.size() < 9)
        return fail(QStringLiteral("PACKAGE LEN ERROR"));
    if (quint8(package.at(8)) != 1)
        return fail(QStringLiteral("UNSUPPORTED PACKAGE VERSION"));
    if (!package.startsWith("ARCHIVE "))
        return fail(QStringLiteral("BAD HEADER"));
    if (package.size() < HeaderSize + 2)
        return fail(QStringLiteral("PACKAGE LEN ERROR"));
    const int length = package.size();
    const quint16 computed = PackageCrc(package, length - 2);
    const quint16 stored =
        quint16(quint8(package.at(length - 2)) | (quint16(quint8(package.at(length - 1))) << 8));
    qCDebug(fwDebug).noquote() << "EXTRACT TZFS FROM ARCHIVE, CALCULATED CHECKSUM:   0x" +
                              QString::number(computed, 16);
    qCDebug(fwDebug).noquote() << "EXTRACT TZFS FROM ARCHIVE, READED CHECKSUM:       0x" +
                              QString::number(stored, 16);
    if (computed != stored)
        return fail(QStringLiteral("CHECKSUM ERROR"));
    const QByteArray body = package.mid(HeaderSize, length - HeaderSize - 2);
    if (body.isEmpty()) {
        *image = QByteArray();
        return 0;
    }
    QString keyError;
    if (!NorvaCrypto::EnsureKey(&keyError))
        return fail(keyError);
    *image = NorvaCrypto::Decrypt(body);
    return 0;
}

int NorvaArchive::ConvertTzfsToArchive(const QByteArray& image, QByteArray* package, QString* error)
{
    if (image.size() <= 4) {
        if (error)
            *error = QStringLiteral("TZFS TOO SHORT");
        return 1;
    }
    QString keyError;
    if (!NorvaCrypto::EnsureKey(&keyError)) {
        if (error)
            *error = keyError;
        return 1;
    }
    QByteArray out(HeaderSize, '\0');
    out.replace(0, 8, "ARCHIVE ");
    out[8] = char(1);
    out.append(NorvaCrypto::Encrypt(image));
    const quint16 crc = PackageCrc(out, out.size());
    qCDebug(fwDebug).noquote() << "CONVERT TZFS TO ARCHIVE, CHECKSUM: 0x" + QString::number(crc, 16);
    out.append(char(crc & 0xFF));
    out.append(char(crc >> 8));
    *package = out;
    return 0;
}
