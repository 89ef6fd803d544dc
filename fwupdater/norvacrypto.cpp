#include "norvacrypto.h"

#include "fwplatform.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <crypto++/aes.h>
#include <crypto++/modes.h>

namespace {
struct KeyPair
{
    QByteArray key;
    QByteArray iv;
};

QMutex& keyMutex()
{
    static QMutex m;
    return m;
}

KeyPair& keyPair()
{
    static KeyPair pair;
    return pair;
}

bool currentKey(KeyPair* out)
{
    QString error;
    if (!NorvaCrypto::EnsureKey(&error))
        return false;
    QMutexLocker lock(&keyMutex());
    *out = keyPair();
    return true;
}
} // namespace

QString NorvaCrypto::KeyFilePath()
{
    return QDir(FwPlatform::dataFolder()).filePath(KeyFileName());
}

bool NorvaCrypto::SetKey(const QByteArray& key, const QByteArray& iv, QString* error)
{
    if (key.size() != 32 || iv.size() != 16) {
        if (error)
            *error = QStringLiteral("the AES key must be 32 bytes and the IV 16 bytes");
        return false;
    }
    QMutexLocker lock(&keyMutex());
    keyPair() = KeyPair{key, iv};
    return true;
}

void NorvaCrypto::ClearKey()
{
    QMutexLocker lock(&keyMutex());
    keyPair() = KeyPair();
}

bool NorvaCrypto::LoadKeyFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("update package key file missing: ") + path;
        return false;
    }
    QByteArray key;
    QByteArray iv;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(512).trimmed();
        if (line.startsWith("AES_KEY="))
            key = QByteArray::fromHex(line.mid(8));
        else if (line.startsWith("AES_IV="))
            iv = QByteArray::fromHex(line.mid(7));
    }
    if (key.size() != 32 || iv.size() != 16) {
        if (error)
            *error = QStringLiteral("update package key file needs AES_KEY (64 hex digits) and AES_IV "
                                    "(32 hex digits): ") +
                     path;
        return false;
    }
    return SetKey(key, iv, error);
}

bool NorvaCrypto::EnsureKey(QString* error)
{
    {
        QMutexLocker lock(&keyMutex());
        if (keyPair().key.size() == 32)
            return true;
    }
    return LoadKeyFile(KeyFilePath(), error);
}

QByteArray NorvaCrypto::CbcEncryptRaw(const QByteArray& key, const QByteArray& iv, const QByteArray& data)
{
    if (key.size() != 32 || iv.size() != 16 || data.size() % 16 != 0)
        return QByteArray();
    QByteArray out(data.size(), '\0');
    if (data.isEmpty())
        return out;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                     reinterpret_cast<const CryptoPP::byte*>(iv.constData()), size_t(iv.size()));
    enc.ProcessData(reinterpret_cast<CryptoPP::byte*>(out.data()),
                    reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(data.size()));
    return out;
}

QByteArray NorvaCrypto::CbcDecryptRaw(const QByteArray& key, const QByteArray& iv, const QByteArray& data)
{
    if (key.size() != 32 || iv.size() != 16 || data.size() % 16 != 0)
        return QByteArray();
    QByteArray out(data.size(), '\0');
    if (data.isEmpty())
        return out;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption dec;
    dec.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                     reinterpret_cast<const CryptoPP::byte*>(iv.constData()), size_t(iv.size()));
    dec.ProcessData(reinterpret_cast<CryptoPP::byte*>(out.data()),
                    reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(data.size()));
    return out;
}

QByteArray NorvaCrypto::Encrypt(const QByteArray& data)
{
    KeyPair pair;
    if (!currentKey(&pair))
        return QByteArray();
    const int pad = (16 - (1 + data.size()) % 16) % 16;
    QByteArray body;
    body.reserve(1 + pad + data.size());
    body.append(char(pad));
    body.append(QByteArray(pad, '\0'));
    body.append(data);
    return CbcEncryptRaw(pair.key, pair.iv, body);
}

QByteArray NorvaCrypto::Decrypt(const QByteArray& body)
{
    KeyPair pair;
    if (!currentKey(&pair) || body.isEmpty() || body.size() % 16 != 0)
        return QByteArray();
    const QByteArray plain = CbcDecryptRaw(pair.key, pair.iv, body);
    const int pad = quint8(plain.at(0));
    if (pad > 15 || 1 + pad > plain.size())
        return QByteArray();
    return plain.mid(1 + pad);
}
