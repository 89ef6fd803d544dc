/*
 * Copies two relay names out of a settings image, each as text and as raw bytes. The model ID
 * picks the place: model 20 has one section per output at fixed offsets, the other models one
 * section with both names. The input is checked before anything is written, so a refused call
 * leaves earlier results as they were.
 */
#include "relaynamesofimage.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

namespace {

// Outputs section of the door panels, by model ID.
uint32_t outputsSectionOf(unsigned short modelId)
{
    switch (modelId) {
    case 16:
        return Eeprom_OutdoorPanel__8107::OutputsSettingsOffset;
    case 18:
        return Eeprom_OutdoorPanel__8102::OutputsSettingsOffset;
    case 25:
        return Eeprom_OutdoorPanel__8109::OutputsSettingsOffset;
    case 26:
        return Eeprom_OutdoorPanel__8106::OutputsSettingsOffset;
    case 28:
        return Eeprom_OutdoorPanel__8101::OutputsSettingsOffset;
    default:
        // 0 stands for "no outputs section", and hasRelayNames relies on it.
        return 0;
    }
}

// OUT1 and OUT2 of the I/O module.
constexpr uint32_t kModuleOut1 = 1280;
constexpr uint32_t kModuleOut2 = 1360;
constexpr int kNameBytes = 32;

} // namespace

bool RelayNamesOfImage::hasRelayNames(unsigned short modelId)
{
    return modelId == 20 || outputsSectionOf(modelId) != 0;
}

bool RelayNamesOfImage::read(unsigned short modelId, const unsigned char* image, uint32_t size)
{
    // The size test comes last, so the image size is looked up only for models that have relay
    // names.
    if (!image || !hasRelayNames(modelId) || size < GENLIB__GetEepromSizeFromModelID(modelId))
        return false;
    // The views only read; they are made over the caller's image without copying it.
    auto* bytesOfImage = const_cast<unsigned char*>(image);
    // Fresh zeroed buffers on each call: the byte getters below write through raw pointers, so the
    // room must exist beforehand.
    for (QByteArray& b : bytes)
        b = QByteArray(kNameBytes, '\0');
    auto at = [this](int i) { return reinterpret_cast<unsigned char*>(bytes[i].data()); };
    // Model 20 has to return from this branch: outputsSectionOf(20) is 0, so the code below would
    // place its section at offset 0.
    if (modelId == 20) {
        const eeprom__section_output_settings out1(bytesOfImage, size, kModuleOut1);
        const eeprom__section_output_settings out2(bytesOfImage, size, kModuleOut2);
        text[0] = out1.Get_OutputSettings__Name();
        text[1] = out2.Get_OutputSettings__Name();
        out1.Get_OutputSettings__Name_Bytes(at(0));
        out2.Get_OutputSettings__Name_Bytes(at(1));
        return true;
    }
    const eeprom__section_outputs_settings outputs(bytesOfImage, size, outputsSectionOf(modelId));
    text[0] = outputs.Get_OutputsSettings__Relay1_Name();
    text[1] = outputs.Get_OutputsSettings__Relay2_Name();
    outputs.Get_OutputsSettings__Relay1_Name_Bytes(at(0));
    outputs.Get_OutputsSettings__Relay2_Name_Bytes(at(1));
    return true;
}
