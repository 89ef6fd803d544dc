#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// AES-256-CBC of the update-package body: a count byte n, n zero bytes, then the data, so that the
// whole is a multiple of 16; a fresh chain from the IV at every call. The key and IV are
// configuration: UPDATE_PACKAGE_KEY.CFG beside DEVICES.cfg ("AES_KEY=" 64 and "AES_IV=" 32
// hexadecimal digits), or set by the caller (the package writer tool, tests).
class NorvaCrypto : public QObject
{
    Q_OBJECT
public:
    static QString KeyFileName() { return QStringLiteral("UPDATE_PACKAGE_KEY.CFG"); }
    static QString KeyFilePath();

    // Loads the pair from the key file unless one is already set; false with a clear error.
    static bool EnsureKey(QString* error);
    static bool LoadKeyFile(const QString& path, QString* error);
    static bool SetKey(const QByteArray& key, const QByteArray& iv, QString* error = nullptr);
    static void ClearKey();

    // Empty results when no key is available or the input is no body of this format.
    static QByteArray Encrypt(const QByteArray& data);
    static QByteArray Decrypt(const QByteArray& body);

    // Plain AES-256-CBC without the count byte (checked against published test vectors).
    static QByteArray CbcEncryptRaw(const QByteArray& key, const QByteArray& iv, const QByteArray& data);
    static QByteArray CbcDecryptRaw(const QByteArray& key, const QByteArray& iv, const QByteArray& data);
};
