#include "tzfs_file_header_typedef.h"

#include "norvaftpclient.h"

QString tzfs_file_header_typedef::fileName() const
{
    const unsigned char* field = bytes + NameOffset;
    for (int i = 0; i < NameFieldSize; ++i) {
        if (field[i] == 0)
            return QString::fromLatin1(reinterpret_cast<const char*>(field), i);
    }
    return QString();
}

bool tzfs_file_header_typedef::hasValidFileName() const
{
    // A device lists every file it holds, packages it keeps among them: any plain printable name is
    // its own; only one that could name another place is not.
    const QString name = fileName();
    return !name.isEmpty() && NorvaFtpClient::isTransferableRemoteName(name);
}

uint32_t tzfs_file_header_typedef::dataLength() const
{
    const unsigned char* p = bytes + LengthOffset;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
