#include "optiondialogframe.h"

#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/section__action_settings.h"
#include "forms/optiondialogshared.h"
#include "panels/panelmessages.h"
#include "panels/widget_options_base.h"
#include "platform/lumaqlog.h"
#include "platform/prompts.h"
#include "registry/devicetablefile.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLayout>
#include <QMessageBox>
#include <QMutexLocker>

namespace {
const QString NoDeviceIp = OptionDialogShared::noDeviceIp();
} // namespace

OptionDialogFrame::OptionDialogFrame(QWidget* parent, widget_options_base* base)
    : QDialog(parent), m_base(base), m_offline(OptionDialogShared::offlineModeEnabled()), m_fileTable(m_offline)
{
    setWindowModality(Qt::WindowModal);
    m_files = m_fileTable.current();
    forgetDevice();
}

OptionDialogFrame::~OptionDialogFrame()
{
    // The base panel belongs to the whole run, not to the dialog that holds it last.
    releaseBasePanel();
}

void OptionDialogFrame::SetDevices(NorvaDevices* devices)
{
    m_devices = devices;
}

void OptionDialogFrame::reject() {}

void OptionDialogFrame::OnEepromDevice__BaseParametersChanged(bool changed, bool valid)
{
    if (!m_baseDebugLine.isEmpty())
        qCDebug(lumaqDebug).noquote() << m_baseDebugLine;
    m_baseChanged = changed;
    m_baseValid = valid;
    baseParametersChanged();
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void OptionDialogFrame::loadIdentity(unsigned short id, const QByteArray& ip4, const QString& ipText)
{
    m_deviceId = id;
    for (int i = 0; i < 4; ++i)
        m_deviceIp[i] = i < ip4.size() ? static_cast<unsigned char>(ip4.at(i)) : 0;
    m_deviceIpText = ipText;
    OptionDialogShared::lookUpDevice(m_devices, id, &m_macText, &m_description);
    m_baseChanged = false;
    m_baseValid = true;
}

void OptionDialogFrame::chooseFileTable()
{
    m_files = m_fileTable.choose(m_devices, m_deviceId);
}

void OptionDialogFrame::commitFiles()
{
    m_fileTable.commit();
}

void OptionDialogFrame::attachBasePanel(QWidget* area, unsigned char* localImage, unsigned char* deviceImage,
                                        uint32_t imageSize)
{
    m_baseArea = area;
    area->layout()->addWidget(m_base);
    m_base->SetWidgetParameters(&m_deviceId, m_deviceIp, &m_deviceIpText, localImage, deviceImage, imageSize,
                                m_devices, this, m_files, m_offline);
    disconnect(m_base, &widget_options_base::EepromDevice__BaseParametersChanged, this,
               &OptionDialogFrame::OnEepromDevice__BaseParametersChanged);
    connect(m_base, &widget_options_base::EepromDevice__BaseParametersChanged, this,
            &OptionDialogFrame::OnEepromDevice__BaseParametersChanged);
}

void OptionDialogFrame::forgetDevice()
{
    m_deviceId = 0;
    std::fill(std::begin(m_deviceIp), std::end(m_deviceIp), 0);
    m_deviceIpText = NoDeviceIp;
    m_macText = OptionDialogShared::noDeviceMac();
    m_description.clear();
}

void OptionDialogFrame::releaseBasePanel()
{
    OptionDialogShared::releaseBasePanel(m_base, m_baseArea);
}

bool OptionDialogFrame::takeWriteResult(unsigned short id, bool ok)
{
    if (id != m_deviceId || m_deviceId == 0 || !m_base)
        return false;
    m_base->OnWrite_EepromAndFiles_Esit(id, ok);
    if (!ok)
        return false;
    m_baseChanged = false;
    m_baseValid = true;
    return true;
}

bool OptionDialogFrame::disableActionRecord(const QString& fileName)
{
    if (!m_files || !m_files->Is_FilePresent(fileName))
        return false;
    unsigned char* rows = nullptr;
    uint32_t rowsLength = 0;
    m_files->Get_FileTable_Rows(fileName, true, false, &rows, nullptr, &rowsLength);
    if (!rows || rowsLength < section__action_settings::RecordSize) {
        ShowMessageBox(PanelMessages::tableFileProblemText(DeviceTableFile::Shape::TooShort, fileName), 2);
        return false;
    }
    section__action_settings record;
    record.Init(rows, rowsLength, 0);
    record.Set_Action__Disabled_Settings();
    return true;
}

void OptionDialogFrame::storeRelayNames(const QString& relay1, const QString& relay2)
{
    if (!m_devices)
        return;
    QMutexLocker lock(m_devices->GetMutex());
    QHash<QString, NorvaDevice>* list = m_devices->GetDeviceList();
    auto it = list->find(m_macText);
    if (it == list->end())
        return;
    it->Relay1_Name = relay1;
    it->Relay2_Name = relay2;
}

void OptionDialogFrame::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, tr(text.toUtf8().constData()), kind);
}

void OptionDialogFrame::showPlaced()
{
    show();
    const QWidget* main = parentWidget();
    if (!main)
        return;
    const int px = main->x();
    const int py = main->y();
    const int ph = main->height();
    const int h = height();
    if (h / 2 - ph / 2 > py) {
        move(px + 30, 50);
        repaint();
    } else {
        move(px + 30, py - h / 2 + ph / 2 + 30);
    }
}

QList<OptionDialogFrame::RelayCommand> OptionDialogFrame::relayTestCommands(
    uint32_t output, const eeprom__section_output_settings* out1, const eeprom__section_output_settings* out2) const
{
    auto addressOf = [this](unsigned short id) {
        return m_devices ? m_devices->GetDeviceConfigurationIpAddress_String(id) : NoDeviceIp;
    };
    QList<RelayCommand> commands{{m_deviceId, addressOf(m_deviceId), output}};
    const eeprom__section_output_settings* section = output == 1 ? out1 : output == 2 ? out2 : nullptr;
    if (section && section->Get_OutputSettings__IsRemotized()) {
        const unsigned short remote = section->Get_OutputSettings__RemoteDeviceToTrigId();
        commands.append({remote, addressOf(remote), section->Get_OutputSettings__RemoteDeviceToTrigRelayId()});
    }
    return commands;
}

void OptionDialogFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closeDebugLine.isEmpty())
        qCDebug(lumaqDebug).noquote() << m_closeDebugLine;
    if (!m_base || !m_base->IsApplyChangesButtonEnabled()) {
        m_fileTable.dropEdits();
        closing();
        forgetDevice();
        releaseBasePanel();
        event->accept();
        return;
    }

    const bool saveDiscard = m_closeQuestion == CloseQuestion::SaveDiscard;
    const int save = saveDiscard ? QMessageBox::Save : QMessageBox::Yes;
    const int drop = saveDiscard ? QMessageBox::Discard : QMessageBox::No;
    const int buttons = saveDiscard ? (save | drop) : (save | drop | QMessageBox::Cancel);
    QList<QPair<int, QString>> texts;
    if (saveDiscard)
        texts = {{save, tr("Save")}, {drop, tr("Discard")}};
    const int answer =
        Prompts::instance().askStandard(nullptr, Prompts::Icon::Information, tr("Lumaq Revura"),
                                        tr("The device settings has been modified."),
                                        tr("Do you want to save your changes?"), buttons, save, texts);
    if (answer == save) {
        event->ignore();
        m_base->on_btnApplyAllChanges_clicked();
        return;
    }
    if (answer != drop) { // Cancel, Esc or the box's window button: the edits stay, and so do the panels
        event->ignore();
        return;
    }
    m_fileTable.dropEdits();
    closing();
    if (!saveDiscard)
        forgetDevice();
    releaseBasePanel();
    event->accept();
}
