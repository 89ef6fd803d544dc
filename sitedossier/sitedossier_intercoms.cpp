// The intercoms: video intercoms 8113, 8114, 8115, 8117 and 8116 (buttons, outputs, inputs,
// ringtone repeater, language, SIP, address books) and the audio intercom 8118.
#include "sitedossier.h"

#include "dossierpictures.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"

namespace {

const QString Cream = QStringLiteral("rgba(255,255,230,255)");
constexpr int NoOption = -1;
constexpr uint32_t ViewSize = 32768; // what the sections read, on every video intercom
constexpr uint32_t In1Offset = 13312;
constexpr uint32_t In2Offset = 13392;

struct Button
{
    const char* name; // of its action files
    const char* title;
    int iconSize;
    QString (*icon)();
};

const Button VideoButtons[] = {
    {"answer", "Answer \n  button", 20, &DossierPictures::answerButton},
    {"key", "Open \n  button", 20, &DossierPictures::openButton},
    {"privacy", "Privacy \n  button", 22, &DossierPictures::privacyButton},
    {"service", "Service \n  button", 18, &DossierPictures::serviceButton},
};

const Button AudioButtons[] = {
    {"key", "Open \n  button", 20, &DossierPictures::openButton},
    {"s1", " S1 \n  button", 18, &DossierPictures::sButton},
    {"s2", " S2 \n  button", 18, &DossierPictures::sButton},
    {"s3", " S3 \n  button", 18, &DossierPictures::sButton},
    {"s4", " S4 \n  button", 18, &DossierPictures::sButton},
};

struct Book
{
    const char* file;
    const char* title;
    QString (*icon)();
};

const Book IntercomsBook = {"address_book__intercoms", " Intercoms ", &DossierPictures::intercomBook};
const Book CamerasBook = {"address_book__cameras", " Cameras ", &DossierPictures::cameraBook};
const Book ServiceBook = {"address_book__outputs", " Operate service ", &DossierPictures::serviceBook};
const Book WebBook = {"address_book__integrations", " Web Service ", &DossierPictures::webServiceBook};
const Book HeatBook = {"address_book__thermostat_heat", " Thermostat Heating ", &DossierPictures::thermostatHeatingBook};
const Book ColdBook = {"address_book__thermostat_cold", " Thermostat Cooling ", &DossierPictures::thermostatCoolingBook};

} // namespace

struct SiteDossier::VideoIntercom
{
    eeprom__base* image = nullptr;
    eeprom__section_output_settings* out1 = nullptr;
    eeprom__section_output_settings* out2 = nullptr;
    unsigned char languageIdx = 0;
    unsigned char uiStyle = 0;
    bool languageShown = false;
    bool hasSip = true;
    unsigned char inputsPatch = 1; // inputs from 1.2.<this>
    unsigned char thermostatMinor = 4;
    // Option bytes; -1 where the model has none.
    int service = NoOption, buttons = NoOption, io = NoOption, ringtone = NoOption, sip = NoOption,
        other = NoOption, intercoms = NoOption, cameras = NoOption, web = NoOption, thermostat = NoOption;

    template <class Model>
    explicit VideoIntercom(Model* model)
        : image(model), out1(model->OUT1), out2(model->OUT2), languageIdx(model->Get_DeviceLanguageIdx()),
          uiStyle(model->Get_UiStyle())
    {
    }
    // The group of the 8113, 8114, 8115 and 8117 (bytes 53 to 62; web service and thermostat
    // only where the model has them).
    void setVideoIntercomOptions(bool webAndThermostat)
    {
        service = 53;
        buttons = 54;
        io = 55;
        ringtone = 56;
        sip = 57;
        other = 58;
        intercoms = 59;
        cameras = 60;
        if (webAndThermostat) {
            web = 61;
            thermostat = 62;
        }
    }
};

unsigned int SiteDossier::writeSpecificSettingOf8113ToReport(Eeprom_Intercom* intercom, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(data)
    Q_UNUSED(file)
    unsigned char firmware[3] = {};
    intercom->Get_BaseSettings__FirmwareVersion(firmware);
    VideoIntercom v(intercom);
    v.languageShown = intercom->Get_BaseSettings__ModelId() != 17 || firmwareAtLeast(firmware, 1, 3, 0, true);
    v.setVideoIntercomOptions(false);
    return writeVideoIntercom(v, row, stream);
}

unsigned int SiteDossier::writeSpecificSettingOf8117ToReport(Eeprom_Intercom_8117* intercom, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(data)
    Q_UNUSED(file)
    VideoIntercom v(intercom);
    v.languageShown = true;
    v.setVideoIntercomOptions(true);
    return writeVideoIntercom(v, row, stream);
}

unsigned int SiteDossier::writeSpecificSettingOf8116ToReport(Eeprom_Intercom_8116* intercom, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(data)
    Q_UNUSED(file)
    VideoIntercom v(intercom);
    v.languageShown = true;
    v.hasSip = false;
    v.inputsPatch = 0;
    v.thermostatMinor = 2;
    v.service = 63;
    v.buttons = 64;
    v.io = 65;
    v.ringtone = 66;
    // Its "Intercoms" choice prints the intercom book, as on the other video intercoms.
    v.intercoms = 67;
    v.other = 68;
    v.cameras = 69;
    v.web = 70;
    v.thermostat = 71;
    return writeVideoIntercom(v, row, stream);
}

unsigned int SiteDossier::writeVideoIntercom(const VideoIntercom& v, unsigned int row, QTextStream* stream)
{
    const bool anything = anyOption({v.service, v.buttons, v.io, v.ringtone, v.sip, v.other, v.intercoms, v.cameras,
                                     v.web, v.thermostat});
    frameDescriptionCell(stream, row - 1, 27, !anything);
    row = checkIfNeedToCreateAnotherPage(row, stream);
    unsigned char firmware[3] = {};
    v.image->Get_BaseSettings__FirmwareVersion(firmware);
    const unsigned short id = v.image->Get_BaseSettings__Id();
    unsigned char* image = v.image->Get_EepromMapPointer();
    eeprom__base view(image, ViewSize);
    const auto book = [&](const Book& b) {
        unsigned char* rows = nullptr;
        uint32_t length = 0;
        addressBookRows(id, QString::fromLatin1(b.file), &rows, &length);
        row = DrawAddressBookGeneralObj(rows, length, stream, row, QString::fromLatin1(b.title), b.icon());
        row = checkIfNeedToCreateAnotherPage(row, stream);
    };

    if (option(v.buttons)) {
        for (const Button& b : VideoButtons) {
            const QString prefix = QStringLiteral("action_settings__button_%1__short_pressure__").arg(QLatin1String(b.name));
            row = DrawButtonsObj(stream, row, 139, 35, 620, Cream, b.iconSize, b.iconSize, QStringLiteral(" In standby: "),
                                 actionText(id, prefix + QStringLiteral("standby_state")),
                                 QStringLiteral(" In conversation: "),
                                 actionText(id, prefix + QStringLiteral("conversation_and_ringing_state")),
                                 QString::fromLatin1(b.title), b.icon());
            row = checkIfNeedToCreateAnotherPage(row, stream);
        }
    }
    if (option(v.io)) {
        if (firmwareAtLeast(firmware, 1, 2, 0, false)) {
            row = outputList(stream, row, *v.out1, 1, false, Cream, 20);
            row = outputList(stream, row, *v.out2, 2, false, Cream, 20);
        }
        row = checkIfNeedToCreateAnotherPage(row, stream);
        if (firmwareAtLeast(firmware, 1, 2, v.inputsPatch, true))
            row = inputBlocks(stream, row, id, Cream, &view, In1Offset, In2Offset);
    }
    row = checkIfNeedToCreateAnotherPage(row, stream);
    if (option(v.ringtone)) {
        row = DrawGeneralRingtoneRepeaterObj(firmware, 1, 2, 1, image, ViewSize, 12288, stream, row, 139, 35, 620, Cream,
                                             20, 20, QString(), QString(), QStringLiteral("Ringtone\n   Repeater "),
                                             DossierPictures::ringtoneRepeater());
        row = checkIfNeedToCreateAnotherPage(row, stream);
    }
    if (option(v.other) && v.languageShown)
        row = languageList(stream, row, {QStringLiteral(" Language : "), QStringLiteral(" UI Style : ")},
                           GENLIB__GetApplicationLanguageName(v.languageIdx),
                           v.uiStyle == 1 ? QStringLiteral("Black") : QStringLiteral("White"), Cream);
    if (v.hasSip && option(v.sip))
        row = DrawGeneralSipSettingsObj(firmware, 2, 0, 0, image, ViewSize, 1280, 3024, 2560, stream, row, 139, 35, 620,
                                        Cream, 20, 20, QStringLiteral("SIP SETTINGS"), DossierPictures::sip());
    if (option(v.intercoms))
        book(IntercomsBook);
    if (option(v.cameras))
        book(CamerasBook);
    if (option(v.service))
        book(ServiceBook);
    if (option(v.web))
        book(WebBook);
    if (option(v.thermostat) && firmwareAtLeast(firmware, 1, v.thermostatMinor, 0, false)) {
        book(HeatBook);
        book(ColdBook);
    }
    return checkIfNeedToCreateAnotherPage(row, stream);
}

unsigned int SiteDossier::writeSpecificSettingOf8118ToReport(Eeprom_Audio_Intercom* intercom, unsigned char* data,
                                                             unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(data)
    Q_UNUSED(file)
    const bool anything = anyOption({72, 73, 74, 75, 76});
    frameDescriptionCell(stream, row - 1, 27, !anything);
    row = checkIfNeedToCreateAnotherPage(row, stream);
    unsigned char firmware[3] = {};
    intercom->Get_BaseSettings__FirmwareVersion(firmware);
    const unsigned short id = intercom->Get_BaseSettings__Id();
    unsigned char* image = intercom->Get_EepromMapPointer();
    if (option(72)) {
        for (const Button& b : AudioButtons) {
            const QString prefix = QStringLiteral("action_settings__button_%1__short_pressure__").arg(QLatin1String(b.name));
            row = DrawButtonsObj(stream, row, 139, 35, 620, Cream, b.iconSize, b.iconSize, QStringLiteral(" In standby: "),
                                 actionText(id, prefix + QStringLiteral("standby_state")),
                                 QStringLiteral(" In conversation: "),
                                 actionText(id, prefix + QStringLiteral("conversation_and_ringing_state")),
                                 QString::fromLatin1(b.title), b.icon());
        }
    }
    if (option(73))
        row = inputBlocks(stream, row, id, Cream, intercom, 0x0B00, 0x0B40);
    if (option(74))
        row = DrawGeneralRingtoneRepeaterObj(firmware, 1, 0, 0, image, 32768, 0x0980, stream, row, 139, 35, 620, Cream, 20,
                                             20, QString(), QString(), QStringLiteral("Ringtone\n   Repeater "),
                                             DossierPictures::ringtoneRepeater());
    if (option(75))
        row = DrawGeneralSipSettingsObj(firmware, 1, 0, 0, image, 32768, 0x1200, 0, 0x1800, stream, row, 139, 35, 620,
                                        Cream, 20, 20, QStringLiteral("SIP SETTINGS"), DossierPictures::sip());
    return checkIfNeedToCreateAnotherPage(row, stream);
}
