#include "versioncompare.h"

#include <QStringList>

namespace {
bool toNumber(const QString& text, bool withPatch, quint32* number)
{
    const QStringList fields = text.split(QLatin1Char('.'));
    if (fields.size() != 3)
        return false;
    const quint32 major = fields.at(0).toUInt() & 0xFF;
    const quint32 minor = fields.at(1).toUInt() & 0xFF;
    const quint32 patch = withPatch ? (fields.at(2).toUInt() & 0xFF) : 0;
    *number = major * 65536 + minor * 256 + patch;
    return true;
}
} // namespace

int CompareVersions(const QString& first, const QString& second, bool comparePatch)
{
    quint32 a = 0;
    quint32 b = 0;
    if (!toNumber(first, comparePatch, &a) || !toNumber(second, comparePatch, &b))
        return 0;
    return a > b ? 1 : (a < b ? -1 : 0);
}

bool IsVersionAtLeast(const QString& first, const QString& second, bool comparePatch)
{
    quint32 a = 0;
    quint32 b = 0;
    if (!toNumber(first, comparePatch, &a) || !toNumber(second, comparePatch, &b))
        return false;
    return a >= b;
}
