#include "genlib_firmware.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QStringList>

namespace {

struct ModelInfo
{
    unsigned short modelId;
    const char* name;
    uint32_t imageSize;
};

const ModelInfo kModels[] = {
    {16, "8107", 0x8000},  {17, "8113", 0x8000},  {18, "8102V", 0x8000},  {19, "8114", 0x8000},
    {20, "8127", 0x2000},  {21, "8115", 0x8000},  {22, "8118", 0x8000},   {23, "8128", 0x400},
    {24, "8117", 0x20000}, {25, "8109", 0x20000}, {26, "8106V", 0x20000}, {27, "8116", 0x20000},
    {28, "8101", 0x20000},
};

const ModelInfo* findModel(unsigned short modelId)
{
    for (const ModelInfo& m : kModels) {
        if (m.modelId == modelId)
            return &m;
    }
    return nullptr;
}

// Firmware rules per model: reference version (class 2) and the supported older range (class 3),
// both compared on major.minor only.
struct FirmwareRule
{
    unsigned short modelId;
    int refMajor, refMinor;
    int oldFromMajor, oldFromMinor; // inclusive; -1 when there is no older supported range
    int oldToMajor, oldToMinor;     // inclusive
};

const FirmwareRule kFirmwareRules[] = {
    {16, 2, 8, 2, 0, 2, 7}, {17, 2, 3, 2, 0, 2, 2},     {18, 2, 8, 2, 0, 2, 7}, {19, 2, 3, 2, 0, 2, 2},
    {20, 1, 3, 1, 0, 1, 2}, {21, 1, 0, -1, -1, -1, -1}, {22, 1, 4, 1, 1, 1, 3}, {24, 1, 4, 1, 3, 1, 3},
    {25, 1, 4, 1, 0, 1, 3}, {26, 1, 2, 1, 0, 1, 1},     {28, 1, 4, 1, 0, 1, 3},
};

int packed(int major, int minor)
{
    return major * 256 + minor;
}

} // namespace

unsigned short GENLIB__Crc16(unsigned short length, unsigned short initialValue, const unsigned char* data)
{
    unsigned short crc = initialValue;
    if (!data)
        return crc;
    for (unsigned i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned short>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<unsigned short>((crc << 1) ^ 0x1021)
                                 : static_cast<unsigned short>(crc << 1);
    }
    return crc;
}

unsigned short GENLIB__Crc16(unsigned short length, unsigned short initialValue, const char* data)
{
    return GENLIB__Crc16(length, initialValue, reinterpret_cast<const unsigned char*>(data));
}

QString GENLIB__GetDeviceModelNameFromModelID(unsigned short modelId)
{
    if (const ModelInfo* m = findModel(modelId))
        return QString::fromLatin1(m->name);
    qCDebug(lumaqDebug) << "ERROR IN GENLIB__GetDeviceModelNameFromModelID";
    return QStringLiteral("NO_MODEL_FOUND");
}

uint32_t GENLIB__GetEepromSizeFromModelID(unsigned short modelId)
{
    if (const ModelInfo* m = findModel(modelId))
        return m->imageSize;
    return 0x8000000;
}

bool isKnownDeviceModelId(unsigned short modelId)
{
    return findModel(modelId) != nullptr;
}

QString GENLIB__GetDeviceLanguageName(unsigned short modelId, unsigned short languageIndex)
{
    static const char* const listA[] = {"English", "French", "Italian", "Spanish", "Norwegian"};
    static const char* const listB[] = {"English (COMBINED)", "English", "French", "Italian", "Spanish",
                                        "Norwegian"};
    switch (modelId) {
    case 16:
    case 25:
    case 28:
        if (languageIndex < 5)
            return QString::fromLatin1(listA[languageIndex]);
        return modelId == 28 ? QStringLiteral("ERROR 7718") : QStringLiteral("ERROR 7717");
    case 18:
    case 26:
        if (languageIndex < 6)
            return QString::fromLatin1(listB[languageIndex]);
        return QStringLiteral("ERROR 7725");
    default:
        return QStringLiteral("ERROR 8587");
    }
}

QString GENLIB__GetApplicationLanguageName(unsigned short languageIndex)
{
    static const char* const names[] = {"English", "Italian",   "French",    "Spanish",
                                        "German",  "Norwegian", "Portuguese"};
    if (languageIndex < 7)
        return QString::fromLatin1(names[languageIndex]);
    return QStringLiteral("ERROR TO GET LANGUAGEs");
}

bool GENLIB__FirmwareVersionAtLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                    unsigned char requiredMajor, unsigned char requiredMinor,
                                    unsigned char requiredPatch, bool comparePatch)
{
    uint32_t device = uint32_t(major) * 65536u + uint32_t(minor) * 256u;
    uint32_t required = uint32_t(requiredMajor) * 65536u + uint32_t(requiredMinor) * 256u;
    if (comparePatch) {
        device += patch;
        required += requiredPatch;
    }
    return required <= device;
}

unsigned char GENLIB__GetFirmwareCompatibility(unsigned char major, unsigned char minor, unsigned char patch,
                                               unsigned short modelId)
{
    Q_UNUSED(patch)
    if (modelId == 23 || modelId == 27)
        return 2;
    const FirmwareRule* rule = nullptr;
    for (const FirmwareRule& r : kFirmwareRules) {
        if (r.modelId == modelId)
            rule = &r;
    }
    if (!rule)
        return 1;
    const int v = packed(major, minor);
    if (v == packed(rule->refMajor, rule->refMinor))
        return 2;
    if (rule->oldFromMajor >= 0 && v >= packed(rule->oldFromMajor, rule->oldFromMinor) &&
        v <= packed(rule->oldToMajor, rule->oldToMinor))
        return 3;
    if (modelId == 16 && major == 1)
        return 3;
    if (v > packed(rule->refMajor, rule->refMinor))
        return 1;
    return 0;
}

bool GENLIB__IsValidVersionString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value > 255)
            return false;
    }
    return true;
}

void GENLIB__VersionStringToBytes(const QString& text, unsigned char out[3])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const unsigned short value = i < parts.size() ? parts.at(i).toUShort(nullptr, 10) : 0;
        out[2 - i] = static_cast<unsigned char>(value & 0xFF);
    }
}
