// The input/output module 8127: relays, inputs with their actions, ringtone repeater, HTTP
// server and the Skyhold address books.
#include "sitedossier.h"

#include "dossierpictures.h"

#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/section__action_settings.h"

#include <QtEndian>

namespace {
const QString Lavender = QStringLiteral("rgba(240,230,255,255)");
constexpr uint32_t ImageSize = 8192;
} // namespace

unsigned int SiteDossier::writeSpecificSettingOf8127ToReport(Eeprom_IO_Module_8127* module, unsigned int row,
                                                             QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    const bool anything = anyOption({77, 78, 79, 80, 81, 82});
    frameDescriptionCell(stream, row - 1, 28, !anything);
    if (!anything)
        return row;
    row = checkIfNeedToCreateAnotherPage(row, stream);
    unsigned char firmware[3] = {};
    module->Get_BaseSettings__FirmwareVersion(firmware);
    unsigned char* image = module->Get_EepromMapPointer();

    if (option(78)) {
        row = outputList(stream, row, *module->OUT1, 1, true, Lavender, 22);
        row = outputList(stream, row, *module->OUT2, 2, true, Lavender, 22);
    }
    if (option(77) && firmwareAtLeast(firmware, 1, 2, 0, true)) {
        const uint32_t records[2] = {Eeprom_IO_Module_8127::ActionIn1Offset, Eeprom_IO_Module_8127::ActionIn2Offset};
        for (int input = 0; input < 2; ++input) {
            section__action_settings action;
            action.Init(image, ImageSize, records[input]);
            QString text;
            GetAction(&text, &action);
            row = DrawButtonsObj(stream, row, 139, 35, 620, Lavender, 22, 22, QStringLiteral(" Action: "),
                                 ReinterpretateCharacters(text), QStringLiteral("  "), QString(),
                                 QStringLiteral(" IN%1 ").arg(input + 1), DossierPictures::input());
            row = checkIfNeedToCreateAnotherPage(row, stream);
        }
    }
    if (option(80))
        row = DrawGeneralRingtoneRepeaterObj(firmware, 1, 1, 0, image, ImageSize, 2880, stream, row, 139, 35, 620,
                                             Lavender, 22, 22, QString(), QString(),
                                             QStringLiteral("Ringtone\n   Repeater "), DossierPictures::ringtoneRepeater());
    if (option(79))
        row = DrawGeneralHttpObj(firmware, 1, 1, 0, image, ImageSize, 2944, stream, row, 139, 35, 620, Lavender, 22, 22,
                                 QStringLiteral(" HTTP "), DossierPictures::output());
    if (option(82)) {
        // A book of one element gets an empty second row, so that its caption shows.
        const auto list = [&](QStringList labels, QStringList values, const QString& caption) {
            if (labels.size() == 1) {
                labels << QString();
                values << QString();
            }
            row = DrawListObj(stream, row, 139, 35, 620, Lavender, 22, 22, labels, values, caption,
                              DossierPictures::skyhold());
            row = checkIfNeedToCreateAnotherPage(row, stream);
        };
        QStringList labels;
        QStringList values;
        const unsigned char* panels = module->Get_SkyholdSettings__OutdoorPanels_AddressBook();
        const int panelCount = panels == nullptr ? 0 : module->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements();
        for (int i = 0; i < panelCount; ++i) {
            labels << QStringLiteral("%1) ").arg(i + 1);
            values << ReinterpretateCharacters(deviceDescription(qFromLittleEndian<quint16>(panels + 8 * i)));
        }
        list(labels, values, QStringLiteral("Door Panel"));
        labels.clear();
        values.clear();
        const unsigned char* outputs = module->Get_SkyholdSettings__Outputs_AddressBook();
        const int outputCount = outputs == nullptr ? 0 : module->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements();
        for (int i = 0; i < outputCount; ++i) {
            const unsigned char* e = outputs + 10 * i;
            const unsigned short deviceId = qFromLittleEndian<quint16>(e + 8);
            labels << QStringLiteral("%1) ").arg(i + 1);
            values << ReinterpretateCharacters(deviceDescription(deviceId) + QStringLiteral("     Relay: ") +
                                               remoteRelayName(deviceId, qFromLittleEndian<quint32>(e)));
        }
        list(labels, values, QStringLiteral(" Output "));
    }
    return checkIfNeedToCreateAnotherPage(row, stream);
}
