#include "genlib_cascade.h"

#include <cstring>

namespace {

constexpr uint32_t kRowSize = 68;
constexpr int kStages = 16;
constexpr uint32_t kModeOffset = 3;
constexpr uint32_t kMaskOffset = 4;   // 16 x u16 little-endian
constexpr uint32_t kFlagsOffset = 36; // 16 x u8
constexpr uint32_t kTimeOffset = 52;  // 16 x u8
constexpr unsigned char kAppFlag = 0x01;
constexpr unsigned char kSipFlag = 0x02;

unsigned char* rowAt(unsigned char* rows, uint32_t row)
{
    return rows ? rows + size_t(row) * kRowSize : nullptr;
}

const unsigned char* rowAt(const unsigned char* rows, uint32_t row)
{
    return rows ? rows + size_t(row) * kRowSize : nullptr;
}

uint16_t maskOf(const unsigned char* r, int stage)
{
    return static_cast<uint16_t>(r[kMaskOffset + 2 * stage] | (r[kMaskOffset + 2 * stage + 1] << 8));
}

void setMask(unsigned char* r, int stage, uint16_t mask)
{
    r[kMaskOffset + 2 * stage] = static_cast<unsigned char>(mask & 0xFF);
    r[kMaskOffset + 2 * stage + 1] = static_cast<unsigned char>(mask >> 8);
}

bool validStage(unsigned char stage)
{
    return stage < kStages;
}

// Sets (or clears) the bit of `target` in the call mask of a stage.
void setTargetBit(unsigned char* rows, uint32_t row, unsigned char stage, unsigned char target, bool on)
{
    unsigned char* r = rowAt(rows, row);
    if (!r || !validStage(stage) || target >= 16)
        return;
    const uint16_t bit = static_cast<uint16_t>(1u << target);
    setMask(r, stage, static_cast<uint16_t>(on ? maskOf(r, stage) | bit : maskOf(r, stage) & ~bit));
}

// Sets (or clears) `flag` in the flag byte of a stage.
void setStageFlag(unsigned char* rows, uint32_t row, unsigned char stage, unsigned char flag, bool on)
{
    unsigned char* r = rowAt(rows, row);
    if (!r || !validStage(stage))
        return;
    if (on)
        r[kFlagsOffset + stage] |= flag;
    else
        r[kFlagsOffset + stage] &= static_cast<unsigned char>(~flag);
}

unsigned short textValue(const QString& text)
{
    bool ok = false;
    const unsigned short v = text.toUShort(&ok, 10);
    return ok ? v : 0;
}

} // namespace

unsigned char GENLIB__Get_CascadeRow_Mode(const unsigned char* rows, uint32_t row)
{
    const unsigned char* r = rowAt(rows, row);
    return r ? r[kModeOffset] : 0;
}

bool GENLIB__Get_CascadeRow_CallMonitorInStage(const unsigned char* rows, uint32_t row, unsigned char stage,
                                               unsigned char target)
{
    const unsigned char* r = rowAt(rows, row);
    if (!r || !validStage(stage) || target >= 16)
        return false;
    return (maskOf(r, stage) >> target) & 1;
}

bool GENLIB__Get_CascadeRow_TzAppCallEnabled(const unsigned char* rows, uint32_t row, unsigned char stage)
{
    const unsigned char* r = rowAt(rows, row);
    return r && validStage(stage) && (r[kFlagsOffset + stage] & kAppFlag);
}

bool GENLIB__Get_CascadeRow_SipCallEnabled(const unsigned char* rows, uint32_t row, unsigned char stage)
{
    const unsigned char* r = rowAt(rows, row);
    return r && validStage(stage) && (r[kFlagsOffset + stage] & kSipFlag);
}

QString GENLIB__Get_CascadeRow_RingingTime_Str(const unsigned char* rows, uint32_t row, unsigned char stage)
{
    const unsigned char* r = rowAt(rows, row);
    if (!r || !validStage(stage))
        return QStringLiteral("0");
    return QString::number(r[kTimeOffset + stage]);
}

QString GENLIB__Get_CascadeRow_RingingTimeText(const unsigned char* rows, uint32_t row, unsigned char stage)
{
    return GENLIB__Get_CascadeRow_RingingTime_Str(rows, row, stage);
}

void GENLIB__Set_CascadeRow_CallMonitorInStage(unsigned char* rows, uint32_t row, unsigned char stage,
                                               unsigned char target)
{
    setTargetBit(rows, row, stage, target, true);
}

void GENLIB__Clear_CascadeRow_CallMonitorInStage(unsigned char* rows, uint32_t row, unsigned char stage,
                                                 unsigned char target)
{
    setTargetBit(rows, row, stage, target, false);
}

void GENLIB__Set_CascadeRow_TzAppCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage)
{
    setStageFlag(rows, row, stage, kAppFlag, true);
}

void GENLIB__Clear_CascadeRow_TzAppCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage)
{
    setStageFlag(rows, row, stage, kAppFlag, false);
}

void GENLIB__Set_CascadeRow_SipCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage)
{
    setStageFlag(rows, row, stage, kSipFlag, true);
}

void GENLIB__Clear_CascadeRow_SipCallEnabled(unsigned char* rows, uint32_t row, unsigned char stage)
{
    setStageFlag(rows, row, stage, kSipFlag, false);
}

unsigned short GENLIB__Set_CascadeRow_RingingTime(unsigned char* rows, uint32_t row, unsigned char stage,
                                                  const QString& text)
{
    const unsigned short value = textValue(text);
    unsigned char* r = rowAt(rows, row);
    if (r && validStage(stage))
        r[kTimeOffset + stage] = static_cast<unsigned char>(value & 0xFF);
    return value;
}

void GENLIB__Set_CascadeRow_RingingTimes(unsigned char* rows, uint32_t row, const QString& text)
{
    const unsigned short value = textValue(text);
    unsigned char* r = rowAt(rows, row);
    if (!r)
        return;
    for (int s = 0; s < kStages; ++s)
        r[kTimeOffset + s] = static_cast<unsigned char>(value & 0xFF);
}

void GENLIB__Clear_CascadeRow(unsigned char* rows, uint32_t row)
{
    if (unsigned char* r = rowAt(rows, row))
        std::memset(r, 0, kRowSize);
}

void GENLIB__Set_CascadeRow_StandardMode(unsigned char* rows, unsigned char targetCount, uint32_t row,
                                         unsigned char ringingTime)
{
    unsigned char* r = rowAt(rows, row);
    if (!r)
        return;
    std::memset(r, 0, kRowSize);
    r[kModeOffset] = 1;
    const int n = qMin<int>(targetCount, kStages);
    for (int s = 0; s < n; ++s) {
        setMask(r, s, static_cast<uint16_t>(1u << s));
        r[kFlagsOffset + s] = kAppFlag | kSipFlag;
        r[kTimeOffset + s] = ringingTime;
    }
}

void GENLIB__Set_CascadeRow_AdvancedMode(unsigned char* rows, unsigned char targetCount, uint32_t row)
{
    unsigned char* r = rowAt(rows, row);
    if (!r)
        return;
    GENLIB__Set_CascadeRow_StandardMode(rows, targetCount, row, 20);
    for (int s = 0; s < kStages; ++s)
        r[kTimeOffset + s] = 20;
    r[kModeOffset] = 2;
}

void GENLIB__Compact_CascadeRow(unsigned char* rows, uint32_t row, unsigned char removedTarget)
{
    unsigned char* r = rowAt(rows, row);
    if (!r || removedTarget >= 16)
        return;
    unsigned char fresh[kRowSize] = {};
    std::memcpy(fresh, r, 4);
    for (int s = 0; s < kStages; ++s)
        fresh[kTimeOffset + s] = 20;
    const uint32_t below = (1u << removedTarget) - 1u;
    int next = 0;
    for (int s = 0; s < kStages; ++s) {
        const uint32_t old = maskOf(r, s);
        const uint16_t mask = static_cast<uint16_t>((old & below) | ((old >> 1) & ~below));
        const unsigned char flags = r[kFlagsOffset + s];
        if (mask == 0 && !(flags & (kAppFlag | kSipFlag)))
            continue;
        setMask(fresh, next, mask);
        fresh[kFlagsOffset + next] = flags;
        fresh[kTimeOffset + next] = r[kTimeOffset + s];
        ++next;
    }
    std::memcpy(r, fresh, kRowSize);
}
