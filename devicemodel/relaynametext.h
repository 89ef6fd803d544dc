#pragma once

#include <QString>

// The rules that relay and output names share: at most 31 characters are stored, a longer
// stored text means a damaged slot, and the byte form fits a 32-byte buffer with its NUL.
class RelayNameText
{
public:
    static constexpr int MaxLength = 31;

    // The name as read from its slot, or "ERROR_RELAY_NAME" for a text of 32 or more characters.
    static QString fromStored(const QString& stored);
    // One byte per character in the local 8-bit code page (a character it lacks becomes 0),
    // then a NUL; `out` holds 32 bytes.
    static void toBytes(const QString& name, unsigned char* out);
};
