#pragma once

// Pieces that the copy rules of several model families share: firmware gates, the network
// settings of the header and the sections copied field by field. Internal to copy/.

#include "copy/copyrules.h"

class eeprom__base;
class eeprom__section_input_settings;
class eeprom__section_network_advanced_settings;
class eeprom__section_sip_settings;
class eeprom__section_sip_settings_codec;
class eeprom__section_sip_settings_dtmf;

namespace CopyRules {

// Firmware version of an image (bytes 50, 49, 48: major, minor, patch).
struct Firmware
{
    unsigned char major = 0;
    unsigned char minor = 0;
    unsigned char patch = 0;

    static Firmware of(const eeprom__base& image);
    static Firmware of(const QByteArray& image);
    bool atLeast(unsigned char requiredMajor, unsigned char requiredMinor, unsigned char requiredPatch) const;
    // Major and minor only; the patch number is not compared.
    bool atLeastMajorMinor(unsigned char requiredMajor, unsigned char requiredMinor) const;
};

// Subnet mask, DNS 1 and 2, gateway-enabled flag and gateway address.
void copyNetworkSettings(const eeprom__base& source, eeprom__base& target);
// ESD protection, address to ping, keep-alive mode, time-outs 1 to 3.
void copyNetworkAdvanced(const eeprom__section_network_advanced_settings& source,
                         eeprom__section_network_advanced_settings& target);
// Enabled video codecs, H.263+ payload type, H.263 frame size; with `h264` also the H.264 ones.
void copyCodecs(const eeprom__section_sip_settings_codec& source, eeprom__section_sip_settings_codec& target,
                bool h264);
// Relay 1 and 2 codes, RFC 2833 and SIP INFO flags, camera-switch code.
void copyDtmf(const eeprom__section_sip_settings_dtmf& source, eeprom__section_sip_settings_dtmf& target);
// The SIP fields but the account (user ID, password), each into the same field; ports and expiry
// travel as decimal text.
void copySip(const eeprom__section_sip_settings& source, eeprom__section_sip_settings& target);
// The SIP account never leaves its device: client off, user ID and password empty.
void clearSipAccount(eeprom__section_sip_settings& target);
// Mode and name of an input.
void copyInput(const eeprom__section_input_settings& source, eeprom__section_input_settings& target);

const SourceFile* findFile(const QVector<SourceFile>& files, const QString& name);

// The image of a model object of the family's class, and back; false when the bytes are not an
// image of that size.
bool loadImage(eeprom__base& object, const QByteArray& bytes);
QByteArray imageBytes(const eeprom__base& object);

Plan planOutdoorPanel(Family family, const Input& input);
Plan planIntercom(Family family, const Input& input);
Plan planIpInterface(const Input& input);
QStringList intercomSourceFiles(Family family, const Flags& flags, const Firmware& targetFirmware);

} // namespace CopyRules
