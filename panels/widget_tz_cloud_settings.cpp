/*
 * Shows the cloud state of one device and lets the user edit three local ports, start an unlink
 * and print a QR code sheet. SetWidgetParameters loads the page and can run again to refresh it;
 * it wraps two images, the dialog's working copy and the device's own, and picks labels, height
 * and buttons by model number and link state. Port edits go into the working copy and are compared
 * with the device image, and the outcome leaves as a changed/valid signal. The unlink itself is
 * left to the receiver of StartUnlinkDeviceFromNorvaCloud.
 */
#include "widget_tz_cloud_settings.h"
#include "ui_widget_tz_cloud_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "panelmessages.h"

#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"
#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "common/qrcodeencoder.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "platform/prompts.h"
#include "sitedossier/sitedossier.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace {

const char kLinkedSheet[] =
    "QLabel { background-color : green; color : white; border-radius: 4px; border: 2px solid black;}";
const char kNotLinkedSheet[] =
    "QLabel { background-color : red; color : white; border-radius: 4px; border: 2px solid black;}";

struct Broker
{
    QString address;
    QString port;
};

// The MQTT broker a device image names, read through its model class (places differ by model).
template <class Model> Broker brokerOf(const unsigned char* image, uint32_t size)
{
    // Set_EepromMapData gets no length, so the size is checked first. With a null or short image
    // the model keeps the content it was constructed with, and the labels show that.
    auto model = std::make_unique<Model>();
    if (image && size >= model->Get_EepromMapSize())
        model->Set_EepromMapData(image);
    return {model->Get_MqttSettings__BrokerIp(), QString::number(model->Get_MqttSettings__BrokerListenPort())};
}

// Same steps as brokerOf, but this model class names its two getters differently, so the template
// cannot take it.
Broker brokerOfModule(const unsigned char* image, uint32_t size)
{
    auto model = std::make_unique<Eeprom_IO_Module_8127>();
    if (image && size >= model->Get_EepromMapSize())
        model->Set_EepromMapData(image);
    return {model->Get_MqttBrokerIp_Str(), QString::number(model->Get_MqttBrokerListenPort())};
}

// Decides whether the SIP views are created, and so whether the port fields do anything. The
// broker switch in SetWidgetParameters lists the same five models plus 20; a new SIP model has to
// go into both.
bool hasCloudSip(uint16_t modelId)
{
    return modelId == 16 || modelId == 18 || modelId == 25 || modelId == 28 || modelId == 26;
}

} // namespace

widget_tz_cloud_settings::widget_tz_cloud_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_tz_cloud_settings)
{
    // setupUi also connects the slots whose names start with on_ by matching object and signal
    // names; renaming such a slot or its button drops the connection without a compile error.
    ui->setupUi(this);
    // The installer's login asked for by the unlink button: a window of its own, hidden until then.
    m_login = new form_login(this);
    ui->btn__QR_Code_Size->hide();
    for (QLineEdit* edit : {ui->txtLocalSipPort, ui->txtLocalRtpAudioPort, ui->txtLocalRtpVideoPort})
        connect(edit, &QLineEdit::textChanged, this, &widget_tz_cloud_settings::OnTextBoxParameter_TextEdited);
}

widget_tz_cloud_settings::~widget_tz_cloud_settings()
{
    delete ui;
}

void widget_tz_cloud_settings::setPortsShown(const QString& sip, const QString& audio, const QString& video,
                                             bool enabled)
{
    // textChanged fires for setText too. Unblocked, the first setText would run
    // OnTextBoxParameter_TextEdited while the other two fields still hold old text, store that mix
    // in the working copy and report it to the dialog.
    const QSignalBlocker a(ui->txtLocalSipPort);
    const QSignalBlocker b(ui->txtLocalRtpAudioPort);
    const QSignalBlocker c(ui->txtLocalRtpVideoPort);
    ui->txtLocalSipPort->setText(sip);
    ui->txtLocalRtpAudioPort->setText(audio);
    ui->txtLocalRtpVideoPort->setText(video);
    for (QLineEdit* edit : {ui->txtLocalSipPort, ui->txtLocalRtpAudioPort, ui->txtLocalRtpVideoPort})
        edit->setEnabled(enabled);
}

void widget_tz_cloud_settings::SetWidgetParameters(unsigned char* dialogImage, unsigned char* deviceImage,
                                                   uint32_t imageSize, uint32_t cloudSectionOffset,
                                                   uint32_t cloudSipSectionOffset, QWidget* ownerDialog, bool offline)
{
    m_offline = offline;
    m_dialogBase = std::make_unique<eeprom__base>(dialogImage, imageSize);
    m_deviceBase = std::make_unique<eeprom__base>(deviceImage, imageSize);
    m_dialogCloud = std::make_unique<eeprom__section_norva_cloud_settings>(dialogImage, imageSize, cloudSectionOffset);
    m_deviceCloud = std::make_unique<eeprom__section_norva_cloud_settings>(deviceImage, imageSize, cloudSectionOffset);
    const uint16_t model = m_deviceBase->Get_BaseSettings__ModelId();
    // Dropped first, so a reload for a model without cloud SIP keeps no view of the previous
    // image. A null m_dialogCloudSip is also what makes the port slot and CheckParametersChanged
    // return at once.
    m_dialogCloudSip.reset();
    m_deviceCloudSip.reset();
    if (hasCloudSip(model)) {
        m_dialogCloudSip = std::make_unique<eeprom__section_norva_cloud_sip_settings>(dialogImage, imageSize,
                                                                                      cloudSipSectionOffset);
        m_deviceCloudSip = std::make_unique<eeprom__section_norva_cloud_sip_settings>(deviceImage, imageSize,
                                                                                      cloudSipSectionOffset);
    }
    ui->btnDisconnectFromNorvaCloud->setText(tr("Unlink from Norva Cloud"));
    // A site ID of 0 means not linked. It is taken from the working copy, whereas model and
    // firmware come from the device image.
    const bool linked = m_dialogCloud->Get_NorvaCloudSettings__SiteId() != 0;
    ui->lblNorvaCloudStatus->setText(linked ? tr("Linked to the Norva Cloud") : tr("Not Linked to the Norva Cloud"));
    ui->lblNorvaCloudStatus->setStyleSheet(QLatin1String(linked ? kLinkedSheet : kNotLinkedSheet));
    // Models 27 and 23 can show as linked but cannot be unlinked from here.
    ui->btnDisconnectFromNorvaCloud->setEnabled(linked && model != 27 && model != 23);

    ui->lblQrCodeImage->clear();
    ui->lblQrCodeText->clear();
    ui->btnCreateQrCodePdf->hide();
    ui->lblUdpPorts__Warnings->hide();
    ChangeMark::clearAll(this);

    unsigned char firmware[3] = {};
    m_deviceBase->Get_BaseSettings__FirmwareVersion(firmware);
    const unsigned char* mac = m_deviceBase->Get_FactoryAreaPointer();
    // Gives each value of the last address byte its own block of 50 ports: byte 31 shows 21550 -
    // 21599, byte 255 shows 32750 - 32799. With no factory area the block starts at 20000.
    const int base = 20000 + 50 * (mac ? mac[5] : 0);
    const QString range = QString::number(base) + QStringLiteral(" - ") + QString::number(base + 49);
    switch (model) {
    case 25: case 26: case 28: case 20:
        ui->lblDeviceMqttLocalPort->setText(range);
        break;
    case 16: case 18:
        // The version bytes are passed from index 2 down to 0, most significant first. These two
        // models show the computed range from firmware 2.0.3 on and a fixed range before it.
        ui->lblDeviceMqttLocalPort->setText(
            GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], 2, 0, 3, true)
                ? range
                : QStringLiteral("59000 - 59500"));
        break;
    default:
        break;
    }

    // The height of the group box decides how much of the page is seen: 45 for the status alone,
    // 79 with the unlink button, 185 for the whole page.
    if (!linked) {
        ui->groupBox->setFixedHeight(HeightStatusOnly);
    } else if (model == 17 || model == 19 || model == 21 || model == 22 || model == 24 || model == 27) {
        ui->groupBox->setFixedHeight(HeightWithUnlink);
    } else {
        ui->groupBox->setFixedHeight(HeightFull);
        const unsigned char* device = deviceImage;
        Broker broker;
        switch (model) {
        case 16: broker = brokerOf<Eeprom_OutdoorPanel__8107>(device, imageSize); break;
        case 18: broker = brokerOf<Eeprom_OutdoorPanel__8102>(device, imageSize); break;
        case 25: broker = brokerOf<Eeprom_OutdoorPanel__8109>(device, imageSize); break;
        case 26: broker = brokerOf<Eeprom_OutdoorPanel__8106>(device, imageSize); break;
        case 28: broker = brokerOf<Eeprom_OutdoorPanel__8101>(device, imageSize); break;
        case 20: broker = brokerOfModule(device, imageSize); break;
        default: break;
        }
        if (hasCloudSip(model)) {
            ui->lblSipServerIP->setText(m_deviceCloudSip->Get_NorvaCloudSipSettings__ServerIpAddress());
            ui->lblSipServerListenPort->setText(m_deviceCloudSip->Get_NorvaCloudSipSettings__ServerListenPort());
            ui->lblMqttBrokerIP->setText(broker.address);
            ui->lblMqttBrokerListenPort->setText(broker.port);
            // The working copy's ports are shown, so an edit still pending after a reload (a failed
            // unlink) stays visible and marked.
            if (model != 16 || GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], 1, 2, 0, true)) {
                // Model 16 before firmware 1.2.0 gets the dashes below instead. setPortsShown
                // blocks the signals, so CheckParametersChanged is called by hand to restore the
                // marks that clearAll removed; with false it marks the fields and emits nothing.
                setPortsShown(m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalSipPort(),
                              m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalRtpAudioPort(),
                              m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalRtpVideoPort(), true);
                CheckParametersChanged(false);
            } else {
                setPortsShown(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), false);
            }
        } else if (model == 20) {
            ui->lblSipServerIP->setText(QStringLiteral("-"));
            ui->lblSipServerListenPort->setText(QStringLiteral("-"));
            ui->lblMqttBrokerIP->setText(broker.address);
            ui->lblMqttBrokerListenPort->setText(broker.port);
            setPortsShown(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), false);
            ShowBindingCodeQrCode();
            ui->btnCreateQrCodePdf->show();
        }
    }
    m_ownerDialog = ownerDialog;
}

// Runs for a change in any of the three fields and checks all of them again, since one edit can
// cause or cure a clash with another field. Ports are stored as they pass, so the working copy may
// already hold new values when the signal says valid = false; the receiver has to go by that flag.
void widget_tz_cloud_settings::OnTextBoxParameter_TextEdited(QString)
{
    if (!m_dialogCloudSip)
        return;
    ui->lblUdpPorts__Warnings->hide();
    struct Port
    {
        QLineEdit* edit;
        void (eeprom__section_norva_cloud_sip_settings::*set)(uint16_t);
    };
    const Port ports[] = {
        {ui->txtLocalSipPort, &eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalSipPort},
        {ui->txtLocalRtpAudioPort, &eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalRtpAudioPort},
        {ui->txtLocalRtpVideoPort, &eeprom__section_norva_cloud_sip_settings::Set_NorvaCloudSipSettings__LocalRtpVideoPort},
    };
    for (const Port& port : ports) {
        if (!GENLIB__IsValidPortNumber(port.edit->text())) {
            ChangeMark::showWarning(ui->lblUdpPorts__Warnings, tr("WRONG PORT(s)"));
            emit EepromSection__VeVododParametersChanged(true, false);
            return;
        }
        ((*m_dialogCloudSip).*port.set)(port.edit->text().toUShort(nullptr, 10));
    }
    // Needed after the single checks: 5060, 5060 and 7000 are three valid numbers, yet SIP and
    // audio would share a port.
    const uint16_t sip = ui->txtLocalSipPort->text().toUShort();
    const uint16_t audio = ui->txtLocalRtpAudioPort->text().toUShort();
    const uint16_t video = ui->txtLocalRtpVideoPort->text().toUShort();
    if (sip == audio || sip == video || audio == video) {
        ChangeMark::showWarning(ui->lblUdpPorts__Warnings, tr("USE DIFFERENT PORT"));
        emit EepromSection__VeVododParametersChanged(true, false);
        return;
    }
    CheckParametersChanged(true);
}

// Compares the stored numbers of both copies, not the text, and marks the fields that differ.
// SetWidgetParameters passes report = false because it just restores the marks; a user's edit
// passes true.
void widget_tz_cloud_settings::CheckParametersChanged(bool report)
{
    if (!m_dialogCloudSip)
        return;
    ChangeCheck check;
    check.field(ui->txtLocalSipPort, m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalSipPort() !=
                                         m_deviceCloudSip->Get_NorvaCloudSipSettings__LocalSipPort());
    check.field(ui->txtLocalRtpAudioPort, m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalRtpAudioPort() !=
                                              m_deviceCloudSip->Get_NorvaCloudSipSettings__LocalRtpAudioPort());
    check.field(ui->txtLocalRtpVideoPort, m_dialogCloudSip->Get_NorvaCloudSipSettings__LocalRtpVideoPort() !=
                                              m_deviceCloudSip->Get_NorvaCloudSipSettings__LocalRtpVideoPort());
    if (report)
        emit EepromSection__VeVododParametersChanged(check.changed(), true);
}

// Each refusal returns before the page is locked: no device loaded, offline, question answered no,
// login not completed. Nothing in this class enables the owner dialog again; that is left to the
// code behind the signal. The button text comes back with the next SetWidgetParameters.
void widget_tz_cloud_settings::on_btnDisconnectFromNorvaCloud_clicked()
{
    if (!m_deviceBase)
        return;
    if (m_offline) {
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
        return;
    }
    const unsigned short deviceId = m_deviceBase->Get_BaseSettings__Id();
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("Are you sure you want to unlink from the Norva Cloud?"), 2))
        return;
    if (!NorvaCloudClient::IsUserLoggedIn()) {
        // The login state is asked again once the window has closed, as no result is taken from
        // the call. NorvaCloud_LoginEsit goes out just for a login made here, not when the user
        // was already logged in.
        m_login->showUntilClosed();
        // Refused and closed, or cancelled: nothing more to say.
        if (!NorvaCloudClient::IsUserLoggedIn())
            return;
        emit NorvaCloud_LoginEsit(true);
    }
    ui->btnDisconnectFromNorvaCloud->setText(tr("Unlinking from Norva Cloud..."));
    if (m_ownerDialog)
        m_ownerDialog->setEnabled(false);
    emit StartUnlinkDeviceFromNorvaCloud(deviceId);
}

void widget_tz_cloud_settings::ShowBindingCodeQrCode()
{
    if (!m_dialogCloud)
        return;
    const QByteArray code = m_dialogCloud->Get_NorvaCloudSettings__BindingCode().toUtf8();
    QrCodeEncoder encoder;
    if (!encoder.EncodeData(1, 0, true, -1, code.constData(), 0)) {
        ui->lblQrCodeImage->clear();
        ui->lblQrCodeImage->setText(tr("QR Code..."));
        return;
    }
    // One pixel per module plus the border: a 21-module symbol gives a 23 x 23 image, and module
    // (0, 0) lands on pixel (1, 1). In this format a pixel is an index into the two colours set
    // below.
    const int n = encoder.symbolSize();
    QImage image(n + 2, n + 2, QImage::Format_Mono);
    image.fill(1); // white: a one-module border around the symbol
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (encoder.module(x, y))
                image.setPixel(x + 1, y + 1, 0);
        }
    }
    // Fast scaling copies pixels without blending, which keeps the module edges sharp for a
    // scanner.
    ui->lblQrCodeImage->setPixmap(QPixmap::fromImage(
        image.scaled(ui->lblQrCodeImage->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void widget_tz_cloud_settings::on_btnCreateQrCodePdf_clicked()
{
    if (!m_dialogCloud || !m_deviceBase)
        return;
    // Disabled while the sheet is printed: the report library works in this thread.
    ui->btnCreateQrCodePdf->setEnabled(false);
    AppSettings settings;
    const QString folderKey = QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH);
    const QString file = Prompts::instance().saveFileName(nullptr, tr("Save QR Code PDF"), settings.GetValue(folderKey),
                                                          tr("Lumaq QR Code (*.pdf)"));
    // The button is already disabled here, so this way out has to enable it again, as would any
    // return added further down.
    if (file.isEmpty()) {
        ui->btnCreateQrCodePdf->setEnabled(true);
        return;
    }
    // Stored under the key of the firmware folder, so both share one starting folder. A cancelled
    // dialog leaves it as it was.
    settings.SetValue(folderKey, QFileInfo(file).absolutePath());
    bool printed = false;
    QString why;
    {
        SiteDossier dossier(nullptr, {}, {}, {});
        printed = dossier.GenerateSkyvanePdf(file, m_dialogCloud->Get_NorvaCloudSettings__BindingCode(),
                                             m_deviceBase->Get_BaseSettings__Id_Str(),
                                             m_deviceBase->Get_BaseSettings__MacAddress_Str(),
                                             m_deviceBase->Get_BaseSettings__IpAddress_Str(),
                                             m_deviceBase->Get_BaseSettings__Description_Str());
        // Taken while the dossier still exists; it is destroyed at the end of this block, and the
        // message is shown after that.
        why = dossier.LastError();
    }
    ui->btnCreateQrCodePdf->setEnabled(true);
    // The library reports its failures only by signal; nobody listens here, so say it in the panel,
    // with the library's reason.
    if (!printed) {
        const QString text = tr("The QR code sheet could not be written");
        PanelMessages::showMessageBox(this, why.isEmpty() ? text : text + QLatin1Char('\n') + why, 3);
    }
}
