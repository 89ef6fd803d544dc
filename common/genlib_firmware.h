#pragma once

#include <QString>

#include <cstdint>

// CRC-16/XMODEM over `length` bytes, starting from `initialValue` (every caller passes 0).
unsigned short GENLIB__Crc16(unsigned short length, unsigned short initialValue, const unsigned char* data);
unsigned short GENLIB__Crc16(unsigned short length, unsigned short initialValue, const char* data);

QString GENLIB__GetDeviceModelNameFromModelID(unsigned short modelId);
// Image size by model; 0x8000000 for an unknown model, a size that no image has: check
// isKnownDeviceModelId() before copying that many bytes.
uint32_t GENLIB__GetEepromSizeFromModelID(unsigned short modelId);
bool isKnownDeviceModelId(unsigned short modelId);

// Voice-announcement language of an outdoor panel.
QString GENLIB__GetDeviceLanguageName(unsigned short modelId, unsigned short languageIndex);
// Display/menu language (also the list of the default language for new devices).
QString GENLIB__GetApplicationLanguageName(unsigned short languageIndex);

bool GENLIB__FirmwareVersionAtLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                    unsigned char requiredMajor, unsigned char requiredMinor,
                                    unsigned char requiredPatch, bool comparePatch);
// 0 too old, 1 newer than known (or unknown model), 2 reference version, 3 older but supported.
unsigned char GENLIB__GetFirmwareCompatibility(unsigned char major, unsigned char minor, unsigned char patch,
                                               unsigned short modelId);
bool GENLIB__IsValidVersionString(const QString& text);
// "a.b.c" -> out[2] = a, out[1] = b, out[0] = c (the device's byte order).
void GENLIB__VersionStringToBytes(const QString& text, unsigned char out[3]);
