// Opening a device's option dialog: the device's settings image is read (online) or taken from the
// device list (offline) and handed to the dialog of its model; and single file reads for an open
// dialog.
#include "norvanetwork.h"

#include "registry/genlib_firmware.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

using ShowSignal = void (NorvaNetwork::*)(unsigned short, QByteArray, QString, QByteArray);

struct ModelDialog
{
    NorvaNetwork::OptionFamily family;
    unsigned short modelId;
    ShowSignal signal; // null: the IP interface, whose signal carries the PC's address too
};

const ModelDialog kModelDialogs[] = {
    {NorvaNetwork::OptionFamily::OutdoorPanels, 16, &NorvaNetwork::Show_Pdc_8107_OptionsForm},
    {NorvaNetwork::OptionFamily::OutdoorPanels, 18, &NorvaNetwork::Show_Pdc_8102_OptionsForm},
    {NorvaNetwork::OptionFamily::OutdoorPanels, 25, &NorvaNetwork::Show_Pdc_8109_OptionsForm},
    {NorvaNetwork::OptionFamily::OutdoorPanels, 26, &NorvaNetwork::Show_Pdc_8106_OptionsForm},
    {NorvaNetwork::OptionFamily::OutdoorPanels, 28, &NorvaNetwork::Show_Pdc_8101_OptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 17, &NorvaNetwork::Show_IntercomOptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 19, &NorvaNetwork::Show_IntercomOptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 21, &NorvaNetwork::Show_IntercomOptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 22, &NorvaNetwork::Show_AudioIntercom_OptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 24, &NorvaNetwork::Show_Intercom_8117_OptionsForm},
    {NorvaNetwork::OptionFamily::Intercoms, 27, &NorvaNetwork::Show_Intercom_8116_OptionsForm},
    {NorvaNetwork::OptionFamily::IoModule, 20, &NorvaNetwork::Show_Io_Module_8127_OptionsForm},
    {NorvaNetwork::OptionFamily::IpInterface, 23, nullptr},
};

const ModelDialog* dialogOf(NorvaNetwork::OptionFamily family, unsigned short modelId)
{
    for (const ModelDialog& d : kModelDialogs) {
        if (d.family == family && d.modelId == modelId)
            return &d;
    }
    return nullptr;
}

} // namespace

NetworkCardRecord NorvaNetwork::CardInUse() const
{
    const int index = m_chosenNetworkCardIndex;
    QMutexLocker lock(&m_cardsMutex);
    return index >= 0 && index < m_networkCards.size() ? m_networkCards.at(index) : NetworkCardRecord();
}

void NorvaNetwork::OnGetOutdoorPanelDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP)
{
    GetDetailsAndShowForm(OptionFamily::OutdoorPanels, DeviceID, DeviceIP);
}

void NorvaNetwork::OnGetIntercomDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP)
{
    GetDetailsAndShowForm(OptionFamily::Intercoms, DeviceID, DeviceIP);
}

void NorvaNetwork::OnGetIoModuleDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP)
{
    GetDetailsAndShowForm(OptionFamily::IoModule, DeviceID, DeviceIP);
}

void NorvaNetwork::OnGetIpInterfaceDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP)
{
    GetDetailsAndShowForm(OptionFamily::IpInterface, DeviceID, DeviceIP);
}

void NorvaNetwork::GetDetailsAndShowForm(OptionFamily family, unsigned short DeviceID, const QString& deviceIp)
{
    // A model that is not of this family opens nothing: nothing is read for it either.
    const unsigned short modelId = m_devices->GetDeviceParameterModelID(DeviceID);
    const ModelDialog* dialog = dialogOf(family, modelId);
    if (!dialog)
        return;
    QByteArray& buffer = m_optionFamilyImages[int(family)];
    const uint32_t size = GENLIB__GetEepromSizeFromModelID(modelId);
    bool read = false;
    if (m_bOfflineMode) {
        // The stored image; one shorter than the model's image is no image to edit.
        read = m_devices->GetDeviceParameter_DeviceEepromMap(DeviceID,
                                                             reinterpret_cast<unsigned char*>(buffer.data())) ==
               size;
    } else {
        read = ReadAllDeviceEEPROM(DeviceID, deviceIp, reinterpret_cast<unsigned char*>(buffer.data()), true, 1);
    }
    if (!read) {
        emit ViewMessageBox(tr("Error Reading Device FLASH"), 3);
        emit EnableDisableMainWindow(true);
        return;
    }

    unsigned char ip[4] = {};
    m_devices->GetDeviceIpAddress(DeviceID, ip);
    const QByteArray ipBytes(reinterpret_cast<const char*>(ip), 4);
    const QString ipText = m_devices->GetDeviceIpAddress_String(DeviceID);
    const QByteArray image = buffer.left(int(size));
    if (dialog->signal) {
        emit(this->*dialog->signal)(DeviceID, ipBytes, ipText, image);
        return;
    }
    emit Show_Ip_Interface_8128_OptionsForm(DeviceID, ipBytes, ipText, CardInUse().ipAddress, image);
}

void NorvaNetwork::OnReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                                        unsigned char WindowID)
{
    const bool ok = ReadFileFromDevice(DeviceID, FileName, bShowProgressDialog, WindowID);
    // A failed read hands over nothing: what a broken transfer left is no file.
    emit FileReadedFromDevice(DeviceID, FileName, ok, ok ? m_fileBuffer : QByteArray());
}
