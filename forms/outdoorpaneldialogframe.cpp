/*
 * Loads a device's settings image into two copies, lets the panels edit one of them and decides
 * after each report whether Apply is possible. A load sets identity, images, pairs and file table
 * before the base panel and the model's own panels; their reports come back through store() or
 * OnFileChanged(), and both end in the validation. A successful write resets the pairs and commits
 * the files, while a close drops the file edits and forgets the device. Id 0 means no device, and
 * results that arrive for another id are ignored. finishFrame() has to run before the first load,
 * which uses its widgets and image size.
 */
#include "outdoorpaneldialogframe.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_rtsp_server_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "forms/optiondialogshared.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_options_base.h"
#include "platform/prompts.h"
#include "registry/genlib_address.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>

#include <cstring>

namespace {

// isDialogFile() compares these names whole and with case; a file that neither this list nor a
// model's override accepts is dropped when it arrives.
const char* const commonFiles[] = {"users_table",
                                   "rfid_tags_table",
                                   "action_settings__in1__status_changed_to_on__standby_state",
                                   "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
                                   "action_settings__in2__status_changed_to_on__standby_state",
                                   "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
                                   "action_settings__outcoming_call_started"};

} // namespace

// m_fileTable is built from m_offline, so m_offline must stay declared before it in the class:
// members are initialised in the order of their declarations, not of this list.
OutdoorPanelDialogFrame::OutdoorPanelDialogFrame(QWidget* parent, widget_options_base* base)
    : QDialog(parent), m_offline(OptionDialogShared::offlineModeEnabled()), m_base(base), m_fileTable(m_offline)
{
    m_files = m_fileTable.current();
    setWindowModality(Qt::WindowModal);
}

// This body runs before QWidget deletes its children, so the base area still exists and the panel
// can leave it in time.
OutdoorPanelDialogFrame::~OutdoorPanelDialogFrame()
{
    // The base panel belongs to the entry: never delete it with the dialog, nor take it from
    // another dialog that holds it by now.
    releaseBasePanel();
}

void OutdoorPanelDialogFrame::finishFrame(const FrameWidgets& widgets, const Model& model)
{
    m_widgets = widgets;
    m_model = model;
    // Freezes the size the form has at this moment, and both widths derive from it: a form 800
    // wide becomes 935 when set wide.
    setFixedSize(size());
    m_normalWidth = width();
    m_wideWidth = m_normalWidth + 135;
    m_widgets.warnings->setStyleSheet(PanelStyles::WarningLabel);
    m_widgets.warnings->hide();
    // LoadAllDeviceParameters() adds the base panel through baseArea->layout() without testing it
    // for null, so this layout must exist by then.
    auto* layout = new QGridLayout(m_widgets.baseArea);
    layout->setContentsMargins(0, 0, 0, 0);
}

void OutdoorPanelDialogFrame::SetDevices(NorvaDevices* devices)
{
    m_devices = devices;
}

void OutdoorPanelDialogFrame::setWide(bool wide)
{
    setFixedWidth(wide ? m_wideWidth : m_normalWidth);
}

void OutdoorPanelDialogFrame::showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                         const QByteArray& image)
{
    LoadAllDeviceParameters(id, ip4, ipText, image);
    show();
    place();
}

void OutdoorPanelDialogFrame::place()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect p = owner->geometry();
    // Centres the dialog vertically on its owner, then lowers it by 30. An owner at y 100 with
    // height 900 and a dialog 700 high give 100 - 350 + 450 = 200, so y 230; a negative result,
    // for a dialog that would start above the screen's top, becomes 50.
    const int top = p.y() - height() / 2 + p.height() / 2;
    move(p.x() + 30, top < 0 ? 50 : top + 30);
}

void OutdoorPanelDialogFrame::LoadAllDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                                      const QByteArray& image)
{
    m_widgets.tabs->setCurrentIndex(0);
    setWide(false);

    m_deviceId = id;
    // Zeroed first so that an address of fewer than four bytes ends in zeros; qMin keeps a longer
    // one from running past the array.
    std::memset(m_deviceIp, 0, 4);
    std::memcpy(m_deviceIp, ip4.constData(), size_t(qMin(ip4.size(), 4)));
    m_deviceIpText = ipText;
    OptionDialogShared::lookUpDevice(m_devices, id, &m_macText, &m_description);

    // A short image leaves the rest zero rather than reading past the bytes received.
    QByteArray bytes = image.left(int(m_model.imageSize));
    // left() has already cut an image that is too long, so the number of zeros added is never
    // negative.
    bytes.append(QByteArray(int(m_model.imageSize) - bytes.size(), '\0'));
    deviceImage()->Set_EepromMapData(reinterpret_cast<const unsigned char*>(bytes.constData()));
    editedImage()->Set_EepromMapData(reinterpret_cast<const unsigned char*>(bytes.constData()));
    editedImage()->Get_BaseSettings__FirmwareVersion(m_firmware);

    // Reset before any panel is loaded, so that an invalid value reported during the load is kept
    // and still blocks Apply.
    for (Pair& p : m_pairs)
        p = Pair{};

    // Offline this may be a different table from the last load's, or null, so it is chosen before
    // the base panel is handed the pointer.
    m_files = m_fileTable.choose(m_devices, id);

    if (m_base) {
        // Without this, each further load would add one more connection and a single change would
        // be reported several times. It also keeps signals sent during SetWidgetParameters() from
        // reaching a half-loaded dialog.
        disconnect(m_base, &widget_options_base::EepromDevice__BaseParametersChanged, this,
                   &OutdoorPanelDialogFrame::OnEepromDevice__BaseParametersChanged);
        m_base->SetWidgetParameters(&m_deviceId, m_deviceIp, &m_deviceIpText, editedImage()->Get_EepromMapPointer(),
                                    deviceImage()->Get_EepromMapPointer(), m_model.imageSize, m_devices, this,
                                    m_files, m_offline);
        connect(m_base, &widget_options_base::EepromDevice__BaseParametersChanged, this,
                &OutdoorPanelDialogFrame::OnEepromDevice__BaseParametersChanged);
        // Adding the panel to the layout reparents it, which takes it from a dialog that held it
        // before. Qt hides a widget when its parent changes, hence the show() that follows.
        m_widgets.baseArea->layout()->addWidget(m_base);
        m_base->show();
        m_widgets.baseArea->show();
    }
    loadModel();
    // Brings the button and the warning in line with the new image even when no panel sent a
    // report while loading.
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void OutdoorPanelDialogFrame::store(Section section, bool changed, bool valid)
{
    // The new pair replaces the old one, so a section that reports (false, true) takes back its
    // earlier change.
    m_pairs[section] = Pair{changed, valid};
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void OutdoorPanelDialogFrame::OnFileChanged(QString)
{
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void OutdoorPanelDialogFrame::ValidateAllDeviceParameters__AndEnableApplyChangesButton()
{
    // Closing does not disconnect the shared base panel, so its reports can still arrive here
    // while another dialog uses it. With id 0 this dialog must leave that panel's button alone.
    if (!m_base || m_deviceId == 0)
        return;
    m_widgets.warnings->hide();
    bool stop = false;
    // A refusal does not end the checks, so the last one to fail sets the text: with both gateway
    // and DNS missing, the label asks for the DNS address.
    auto refuse = [this, &stop](const QString& text) {
        m_widgets.warnings->setText(text);
        m_widgets.warnings->show();
        m_base->EnableApplyChangesButton(false, true);
        stop = true;
    };
    // The MQTT group is hidden, so its broker is named here; it refuses Apply only through the own
    // fields' pair, once an own-field edit has checked it. A refusal below takes the label over.
    const MqttBroker mqtt = mqttBroker();
    const bool brokerValid =
        GENLIB__IsValidDeviceIpAddress(mqtt.ip, true) && GENLIB__IsValidPortNumber(mqtt.port);
    if (mqtt.enabled && !brokerValid) {
        m_widgets.warnings->setText(
            tr("MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID"));
        m_widgets.warnings->show();
    }
    unsigned char* image = editedImage()->Get_EepromMapPointer();
    // The sections are read from the edited image, so the checks judge the values not yet written.
    const eeprom__section_sip_settings sip(image, m_model.imageSize, m_model.sipOffset);
    if (sip.Get_SipSettings__GatewayNeededButNotSet())
        refuse(tr("PLEASE, SET GATEWAY IP ADDRESS"));
    if (m_model.rtspPreviewCheck && m_model.rtspOffset != 0) {
        const eeprom__section_rtsp_server_settings rtsp(image, m_model.imageSize, m_model.rtspOffset);
        if (rtsp.Get_RtspServerSettings__Enabled() && sip.Get_SipSettings__ClientIsEnabled() &&
            sip.Get_SipSettings__MediaPreviewIsEnabled())
            refuse(tr("RTSP AND MEDIA PREVIEW FEATURE OF SIP CANNOT BE ENABLED AT SAME TIME, PLEASE DISABLE ONE"));
    }
    if (dnsCheckApplies() && sip.Get_SipSettings__DnsNeededButNotSet())
        refuse(tr("PLEASE, SET DNS IP ADDRESS"));
    // Comes before the stop test, so the model's check also runs when Apply has already been
    // refused.
    sipClientCheck();
    if (stop)
        return;

    bool allValid = true;
    bool imageChanged = false;
    // Sections a model does not have keep the default pair (false, true) and so neither block
    // Apply nor count as a change.
    for (const Pair& p : m_pairs) {
        allValid = allValid && p.valid;
        imageChanged = imageChanged || p.changed;
    }
    if (!allValid) {
        m_base->EnableApplyChangesButton(false, false);
        return;
    }
    if (m_files && m_files->Get_AtLeastOneFileLocal_ContainsErrors()) {
        m_base->EnableApplyChangesButton(false, true);
        return;
    }
    const bool filesChanged = m_files && m_files->Is_AtLeastOneFile_Modified();
    // Edited files alone are enough for Apply: a change only in users_table gives (true, false), a
    // change only in the image (true, true).
    m_base->EnableApplyChangesButton(imageChanged || filesChanged, imageChanged);
}

bool OutdoorPanelDialogFrame::isDialogFile(const QString& fileName) const
{
    for (const char* name : commonFiles) {
        if (fileName == QLatin1String(name))
            return true;
    }
    return false;
}

void OutdoorPanelDialogFrame::OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok,
                                                     QByteArray data)
{
    // The id 0 is tested on its own because a result carrying id 0 would otherwise match a dialog
    // without a device. Offline the table is the device record's own, so nothing read from a
    // device may enter it.
    if (DeviceID != m_deviceId || m_deviceId == 0 || m_offline || !m_files)
        return;
    // Failure is handled before the name is checked, so it is shown for any file of this device.
    if (!ok) {
        ShowMessageBox(tr("Error Reading Settings") + QStringLiteral(" (") + FileName + QStringLiteral(")"), 3);
        m_widgets.tabs->setCurrentIndex(0);
        return;
    }
    if (!isDialogFile(FileName))
        return;
    // A file already held keeps its first copy and the edits made to it.
    if (!m_files->Is_FilePresent(FileName))
        m_files->AddFile(FileName, data);
    // Also runs for a file that was already held, so its panel is given the kept copy with its
    // edits.
    routeFile(FileName);
}

void OutdoorPanelDialogFrame::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    if (DeviceID != m_deviceId || m_deviceId == 0)
        return;
    if (m_base)
        m_base->OnWrite_EepromAndFiles_Esit(DeviceID, ok);
    // After a failure the pairs and files stay as they are, so the changes still count as unsaved
    // and can be applied again.
    if (!ok)
        return;
    // Reset before reloadAfterWrite(), so that whatever the reloaded panels report is kept.
    for (Pair& p : m_pairs)
        p = Pair{};
    clearOwnHighlights();
    // The relay names go into the device's record, only while the list still holds it.
    if (m_devices && m_devices->GetDeviceList()->contains(m_macText)) {
        const eeprom__section_outputs_settings outputs(editedImage()->Get_EepromMapPointer(), m_model.imageSize,
                                                       m_model.outputsOffset);
        // On a Qt map operator[] would create an entry for an unknown MAC, which the contains()
        // test prevents.
        NorvaDevice& record = (*m_devices->GetDeviceList())[m_macText];
        record.Relay1_Name = outputs.Get_OutputsSettings__Relay1_Name();
        record.Relay2_Name = outputs.Get_OutputsSettings__Relay2_Name();
    }
    reloadAfterWrite();
    // Has to precede the validation, which asks the table whether a file is modified.
    m_fileTable.commit();
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void OutdoorPanelDialogFrame::OnTrigRemoteRelay(uint32_t relay)
{
    const QString ip =
        m_devices ? m_devices->GetDeviceConfigurationIpAddress_String(m_deviceId) : QStringLiteral("0.0.0.0");
    emit TrigRemoteRelay(m_deviceId, ip, relay);
}

void OutdoorPanelDialogFrame::OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short DeviceID, bool ok,
                                                                                QString message, QByteArray image,
                                                                                QByteArrayList)
{
    qDebug() << "OnOperation__UnlinkDeviceFromNorvaCloud__Finished";
    if (DeviceID != m_deviceId || m_deviceId == 0)
        return;
    // Done before the result is looked at, so the dialog can be used again after a failure too.
    setEnabled(true);
    if (!ok) {
        reloadCloudPanel();
        ShowMessageBox(message, 3);
        return;
    }
    // A real copy of the bytes: the load zeroes m_deviceIp before it reads its argument, so
    // passing a view of that array would lose the address.
    const QByteArray ip(reinterpret_cast<const char*>(m_deviceIp), 4);
    // Both images are replaced by the returned one, so edits not yet written are gone after an
    // unlink.
    LoadAllDeviceParameters(m_deviceId, ip, m_deviceIpText, image);
    if (m_model.emptyFilesAfterUnlink) {
        if (m_files)
            m_files->Clear();
        m_widgets.tabs->setCurrentIndex(m_widgets.tabs->count() - 1);
    } else {
        m_widgets.tabs->setCurrentIndex(m_model.cloudTab);
    }
}

void OutdoorPanelDialogFrame::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, text, kind);
}

bool OutdoorPanelDialogFrame::ShowMessageBox_YesOrNo(const QString& title, const QString& text, unsigned char kind)
{
    return PanelMessages::askYesOrNo(this, title, text, kind);
}

void OutdoorPanelDialogFrame::forgetDevice()
{
    // From here on the validation and the slots for device results return at once.
    m_deviceId = 0;
    std::memset(m_deviceIp, 0, 4);
    m_deviceIpText = OptionDialogShared::noDeviceIp();
    m_macText = OptionDialogShared::noDeviceMac();
    m_description.clear();
}

void OutdoorPanelDialogFrame::releaseBasePanel()
{
    OptionDialogShared::releaseBasePanel(m_base, m_widgets.baseArea);
}

void OutdoorPanelDialogFrame::closeEvent(QCloseEvent* event)
{
    // The button stands for changes that could be written now; edits the validation refuses leave
    // it disabled, and then no question is asked.
    if (m_base && m_base->IsApplyChangesButtonEnabled()) {
        const int answer = Prompts::instance().askStandard(
            nullptr, Prompts::Icon::Information, QStringLiteral("Lumaq Revura"),
            tr("The device settings has been modified."), tr("Do you want to save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            // The dialog stays open with its device id, since OnWrite_EepromAndFiles_Esit() needs
            // that id to accept the result. Nothing here closes the dialog once the write is done.
            event->ignore();
            m_base->on_btnApplyAllChanges_clicked();
            return;
        }
        if (answer != QMessageBox::No) { // Cancel, Escape or the window button: the dialog stays whole
            event->ignore();
            return;
        }
    }
    m_fileTable.dropEdits();
    // Only a dialog that goes lets its cloud panel go; the next load puts it back.
    if (QWidget* cloud = cloudPanel())
        cloud->setParent(nullptr);
    forgetDevice();
    // The destructor calls this again; by then the panel is no longer in baseArea and the second
    // call does nothing.
    releaseBasePanel();
    event->accept();
}
