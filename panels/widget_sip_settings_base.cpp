/*
 * Edits the SIP section of a device's EEPROM image and emits whether it differs from the device
 * and whether the input is acceptable. As accepted input goes straight into the local section, the
 * device section serves only for comparison. SetWidgetParameters attaches both, fixes which
 * options the device offers and derives m_serverMode, which decides how the single server field is
 * loaded and which other fields may stay empty. Any edited text then sends the whole group through
 * OnTextBoxParameterEdited, which ends either in an invalid signal or in the comparison of both
 * sections. The checkboxes have their own slots, and the slots do nothing until the sections
 * exist.
 */
#include "widget_sip_settings_base.h"
#include "ui_widget_sip_settings_base.h"

#include "changecheck.h"
#include "changemark.h"
#include "firmwaregates.h"
#include "loadguard.h"

#include "common/genlib_address.h"
#include "common/genlib_text.h"
#include "devicemodel/eeprom__section_sip_settings.h"

#include <QDebug>
#include <QIntValidator>

namespace {

using Sip = eeprom__section_sip_settings;
// Keys that tie the gate entries made in the constructor to the open or closed states passed in
// SetWidgetParameters.
enum Feature { Registration, MediaPreview };
// A text slot of the section takes at most 127 characters and its NUL.
constexpr uint32_t kTextField = widget_sip_settings_base::TextMaxLength + 1;
// The standard SIP port, stored when the page is accepted without a server, whatever the port
// field shows.
constexpr uint16_t kDefaultServerPort = 5060;

} // namespace

widget_sip_settings_base::widget_sip_settings_base(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_sip_settings_base)
{
    ui->setupUi(this);
    // A QIntValidator still lets unfinished input such as an empty field through, so the 1 to 10
    // range is tested again when the text is stored.
    ui->txtSipRegExpireTimeInMinutes->setValidator(new QIntValidator(1, 10, this));
    // An explicitly hidden widget stays hidden when its parent is shown, so showing the settings
    // group does not bring the proxy widgets back.
    ui->lblSipProxy->hide();
    ui->lblSipProxy__Warnings->hide();
    ui->txtSipProxy->hide();
    m_userId = DeviceTextInput(ui->txtSipUserID, kTextField, ui->lblSipUserID__Warnings);
    m_authorizationName = DeviceTextInput(ui->txtSipAuthorizationName, kTextField, ui->lblSipAuthorizationName__Warnings);
    m_password = DeviceTextInput(ui->txtSipPassword, kTextField, ui->lblSipPassword__Warnings);
    m_domain = DeviceTextInput(ui->txtSipDomain, kTextField, ui->lblSipDomain__Warnings);
    m_serverUrl = DeviceTextInput(ui->txtSipServer, kTextField, ui->lblServerUrlOrIP__Warnings);
    m_gates = new FirmwareGates(this, {{Registration, {}, {ui->chkSipRegistrationEnabled}, {}},
                                       {MediaPreview, {}, {ui->chkEnableVideoPreview}, {}}});
    // textEdited fires on typing only, so the loads, the clearing and the space removal inside the
    // slot do not start it again. The search covers the whole group: a line edit added there in
    // the form is connected without further code.
    for (QLineEdit* edit : ui->groupBoxSipClientSettings->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &widget_sip_settings_base::OnTextBoxParameterEdited);
    for (QCheckBox* box : {ui->chkSipRegistrationEnabled, ui->chkEnableVideoPreview})
        connect(box, &QCheckBox::clicked, this, &widget_sip_settings_base::OnCheckBoxParameter_Changed);
}

// Defined here because destroying the unique_ptr members needs the complete section type.
widget_sip_settings_base::~widget_sip_settings_base()
{
    delete ui;
}

// The three option flags and m_serverMode have to be set before UpdateWidgetsFromLocalImage, which
// reads them. Loading changes nothing in the section.
void widget_sip_settings_base::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                   uint32_t imageSize, uint32_t sectionOffset, bool serverOptional,
                                                   bool registrationSwitchable, bool mediaPreviewSupported)
{
    ChangeMark::hideAllWarnings(ui->groupBoxSipClientSettings);
    m_local = std::make_unique<Sip>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Sip>(deviceImage, imageSize, sectionOffset);
    m_serverOptional = serverOptional;
    m_registrationSwitchable = registrationSwitchable;
    m_mediaPreviewSupported = mediaPreviewSupported;
    m_gates->setOpenFeatures({{Registration, registrationSwitchable}, {MediaPreview, mediaPreviewSupported}});

    const QString address = m_local->Get_SipSettings__ServerIpAddress();
    if (GENLIB__IsValidDeviceIpAddress(address, true))
        m_serverMode = ByAddress;
    else if (address == QLatin1String("0.0.0.0") && !m_local->Get_SipSettings__ServerUrl().isEmpty())
        m_serverMode = ByUrl;
    else
        m_serverMode = NoServer;

    const LoadGuard guard = LoadGuard::forFields(this);
    ui->chkSipClientEnabled->setChecked(m_local->Get_SipSettings__ClientIsEnabled());
    UpdateWidgetsFromLocalImage();
    if (m_local->Get_SipSettings__ClientIsEnabled()) {
        ShowSipClientSettings();
    } else {
        // With the client off the widgets just filled are blanked again, but the section keeps its
        // values for the moment the client is switched on.
        ClearWidgets();
        HideSipClientSettings();
    }
}

// Needs m_serverMode to be current, because one line edit shows either the URL or the address.
// Texts come from the section, so entries that were refused and not stored are replaced.
void widget_sip_settings_base::UpdateWidgetsFromLocalImage()
{
    const LoadGuard guard = LoadGuard::forFields(this);
    m_userId.load(m_local->Get_SipSettings__UserId());
    m_password.load(m_local->Get_SipSettings__UserPassword());
    m_authorizationName.load(m_local->Get_SipSettings__AuthorizationName());
    ui->txtSipServerListenPort->setText(m_local->Get_SipSettings__ServerListenPort());
    m_domain.load(m_local->Get_SipSettings__Domain());
    switch (m_serverMode) {
    case ByUrl:
        m_serverUrl.load(m_local->Get_SipSettings__ServerUrl());
        break;
    case ByAddress:
        m_serverUrl.load(m_local->Get_SipSettings__ServerIpAddress());
        break;
    default:
        m_serverUrl.load(QString());
        break;
    }
    ui->txtSipLocalClientPort->setText(m_local->Get_SipSettings__LocalSipPort());
    ui->txtSipRtpAudioPort->setText(m_local->Get_SipSettings__LocalRtpAudioPort());
    ui->txtSipRtpVideoPort->setText(m_local->Get_SipSettings__LocalRtpVideoPort());
    const QString expiry = m_local->Get_SipSettings__RegisterExpireTimeInMinutes();
    // A stored time of 0 stands for registration switched off, but only where it can be switched.
    // The field is then emptied and disabled; on other devices the box is ticked and the stored
    // number shown as it is.
    if (m_registrationSwitchable && expiry == QLatin1String("0")) {
        ui->chkSipRegistrationEnabled->setChecked(false);
        ui->txtSipRegExpireTimeInMinutes->setEnabled(false);
        ui->txtSipRegExpireTimeInMinutes->clear();
    } else {
        ui->chkSipRegistrationEnabled->setChecked(true);
        ui->txtSipRegExpireTimeInMinutes->setEnabled(true);
        ui->txtSipRegExpireTimeInMinutes->setText(expiry);
    }
    // Without preview support the box is unticked whatever the section holds.
    ui->chkEnableVideoPreview->setChecked(m_mediaPreviewSupported && m_local->Get_SipSettings__MediaPreviewIsEnabled());
}

// Touches only the widgets, not the section, and leaves the checkboxes as they are. Ticking the
// client box again brings the stored values back.
void widget_sip_settings_base::ClearWidgets()
{
    const LoadGuard guard = LoadGuard::forFields(this);
    for (QLineEdit* edit : {ui->txtSipUserID, ui->txtSipPassword, ui->txtSipAuthorizationName, ui->txtSipDomain})
        edit->clear();
    ui->txtSipServer->setText(QStringLiteral("0.0.0.0"));
    for (QLineEdit* edit : {ui->txtSipServerListenPort, ui->txtSipLocalClientPort, ui->txtSipRtpAudioPort,
                            ui->txtSipRtpVideoPort, ui->txtSipRegExpireTimeInMinutes})
        edit->setText(QStringLiteral("0"));
}

void widget_sip_settings_base::ShowSipClientSettings()
{
    ui->groupBoxSipClientSettings->show();
    ChangeMark::clearAll(ui->groupBoxSipClientSettings);
}

void widget_sip_settings_base::HideSipClientSettings()
{
    ui->groupBoxSipClientSettings->hide();
    ChangeMark::clearAll(ui->groupBoxSipClientSettings);
    // Hidden one by one, not just along with the group, because a label that was only covered by
    // its parent would reappear when the group is shown.
    for (QLabel* label : {ui->lblServerUrlOrIP__Warnings, ui->lblServerPort__Warnings, ui->lblLocalSipPort__Warnings,
                          ui->lblRtpAudioPort__Warnings, ui->lblRtpVideoPort__Warnings, ui->lblRegExpireTime__Warnings})
        label->hide();
}

// The constructor has no connect for this slot: its name has the on_object_signal form that
// setupUi connects by name, so renaming the slot or the checkbox would silently break the link.
void widget_sip_settings_base::on_chkSipClientEnabled_clicked()
{
    if (!m_local)
        return;
    qDebug() << "on_chkSipClientEnabled_clicked";
    if (ui->chkSipClientEnabled->isChecked()) {
        // The reload has to precede the check below, which reads the texts; otherwise the blanks
        // and zeros left by ClearWidgets would be taken as input.
        UpdateWidgetsFromLocalImage();
        ShowSipClientSettings();
        m_local->Set_SipSettings__ClientIsEnabled(true);
        OnTextBoxParameterEdited();
    } else {
        ClearWidgets();
        HideSipClientSettings();
        // Only the enabled flag changes; the other stored settings survive switching the client
        // off and on.
        m_local->Set_SipSettings__ClientIsEnabled(false);
        CheckIfParametersChanged__AndEmitSignal();
    }
}

// Cuts a text to the slot, checks it against the device code page and stores it; false for an error.
bool widget_sip_settings_base::takeText(QLineEdit* edit, DeviceTextInput& input, QLabel* warning, bool mayBeEmpty,
                                        void (Sip::*set)(const QString&))
{
    // Cutting comes first so that the emptiness test, the check and the stored value all see the
    // same text. 130 characters become 127.
    DeviceTextInput::cutToLength(edit, TextMaxLength);
    if (edit->text().isEmpty() && !mayBeEmpty) {
        warning->setToolTip(QString());
        ChangeMark::showWarning(warning);
        return false;
    }
    // On a refused text the section keeps the last accepted value.
    if (!input.check())
        return false;
    ((*m_local).*set)(edit->text());
    return true;
}

// Goes through all fields on each edit, since the server entry decides what the others must
// contain. Valid fields are stored even when another one is refused, so the section can hold a mix
// of new and earlier values while the page is reported invalid.
void widget_sip_settings_base::OnTextBoxParameterEdited()
{
    if (!m_local)
        return;
    // Starts from no server; only the address and URL branches below change it.
    m_serverMode = NoServer;
    bool error = false;
    for (QLineEdit* edit : {ui->txtSipUserID, ui->txtSipAuthorizationName, ui->txtSipDomain, ui->txtSipServer})
        GENLIB__RemoveSpacesFromLineEdit(edit);

    const QString server = ui->txtSipServer->text();
    ui->lblServerUrlOrIP__Warnings->hide();
    ui->lblServerUrlOrIP__Warnings->setToolTip(QString());
    if (GENLIB__IsValidDeviceIpAddress(server, true)) {
        qDebug() << "---------------  SERVER SIP IMPOSTATO PER IP";
        m_local->Set_SipSettings__ServerIpAddress(server);
        m_local->Set_SipSettings__ServerUrl(QString());
        m_serverMode = ByAddress;
    } else if (m_serverOptional &&
               (server.isEmpty() || server == QLatin1String("0.0.0.0") || server.size() <= 4)) {
        // Where the server is optional, up to four characters count as no server: "pbx" is stored
        // as none, while "pbx01" goes on to the URL branch. Where it is required, "pbx" ends in
        // the last branch and is refused.
        m_local->Set_SipSettings__ServerIpAddress(QStringLiteral("0.0.0.0"));
        m_local->Set_SipSettings__ServerUrl(QString());
    } else if (server.size() >= 5) {
        qDebug() << "---------------  SERVER SIP IMPOSTATO PER URL";
        m_serverMode = ByUrl;
        // A URL the field cannot hold is refused visibly; nothing of it is stored.
        if (m_serverUrl.check()) {
            // Address and URL exclude each other in the section: storing one resets the other,
            // which the mode detection in SetWidgetParameters relies on.
            m_local->Set_SipSettings__ServerIpAddress(QStringLiteral("0.0.0.0"));
            m_local->Set_SipSettings__ServerUrl(server);
        } else {
            error = true;
        }
    } else {
        qDebug() << "---------------  SERVER SIP IMPOSTATO NON VALIDO";
        ChangeMark::showWarning(ui->lblServerUrlOrIP__Warnings);
        // Resets the stored server, so an earlier one does not live on behind a refused entry.
        m_local->Set_SipSettings__ServerIpAddress(QStringLiteral("0.0.0.0"));
        m_local->Set_SipSettings__ServerUrl(QString());
        error = true;
    }
    // A refused URL has already set ByUrl, so it does not count as no server and the fields below
    // remain required.
    const bool noServerAllowed = m_serverMode == NoServer && m_serverOptional;

    // takeText stands left of the || on purpose: it runs even after an earlier error, so each
    // field is stored or gets its warning in the same pass. With error on the left, the first
    // failure would skip the rest. The user ID is required even without a server.
    error = !takeText(ui->txtSipUserID, m_userId, ui->lblSipUserID__Warnings, false, &Sip::Set_SipSettings__UserId) || error;
    error = !takeText(ui->txtSipAuthorizationName, m_authorizationName, ui->lblSipAuthorizationName__Warnings,
                      noServerAllowed, &Sip::Set_SipSettings__AuthorizationName) || error;
    error = !takeText(ui->txtSipDomain, m_domain, ui->lblSipDomain__Warnings, noServerAllowed,
                      &Sip::Set_SipSettings__Domain) || error;
    error = !takeText(ui->txtSipPassword, m_password, ui->lblSipPassword__Warnings, noServerAllowed,
                      &Sip::Set_SipSettings__UserPassword) || error;

    // Without a server the port field is ignored and its warning removed, so a leftover entry
    // cannot hold the page back.
    if (noServerAllowed) {
        ui->lblServerPort__Warnings->hide();
        m_local->Set_SipSettings__ServerListenPort(kDefaultServerPort);
    } else if (GENLIB__IsValidPortNumber(ui->txtSipServerListenPort->text())) {
        ui->lblServerPort__Warnings->hide();
        m_local->Set_SipSettings__ServerListenPort(ui->txtSipServerListenPort->text().toUShort());
    } else {
        ChangeMark::showWarning(ui->lblServerPort__Warnings);
        error = true;
    }
    // Pairs each local port field with its warning and section setter, so the three ports share
    // one check.
    struct Port
    {
        QLineEdit* edit;
        QLabel* warning;
        void (Sip::*set)(uint16_t);
    };
    for (const Port& port : {Port{ui->txtSipLocalClientPort, ui->lblLocalSipPort__Warnings, &Sip::Set_SipSettings__LocalSipPort},
                             Port{ui->txtSipRtpAudioPort, ui->lblRtpAudioPort__Warnings, &Sip::Set_SipSettings__LocalRtpAudioPort},
                             Port{ui->txtSipRtpVideoPort, ui->lblRtpVideoPort__Warnings, &Sip::Set_SipSettings__LocalRtpVideoPort}}) {
        if (GENLIB__IsValidPortNumber(port.edit->text())) {
            port.warning->hide();
            ((*m_local).*port.set)(port.edit->text().toUShort());
        } else {
            ChangeMark::showWarning(port.warning);
            error = true;
        }
    }

    // An empty or non-numeric text becomes 0, which lies outside 1 to 10 and is refused while
    // registration is ticked.
    const uint minutes = ui->txtSipRegExpireTimeInMinutes->text().toUInt();
    if (noServerAllowed) {
        ui->lblRegExpireTime__Warnings->hide();
        m_local->Set_SipSettings__RegisterExpireTimeInMinutes(1);
    } else if (ui->chkSipRegistrationEnabled->isChecked()) {
        // The range test also keeps the cast to unsigned char from losing anything.
        if (minutes >= 1 && minutes <= 10) {
            ui->lblRegExpireTime__Warnings->hide();
            m_local->Set_SipSettings__RegisterExpireTimeInMinutes(static_cast<unsigned char>(minutes));
        } else {
            ChangeMark::showWarning(ui->lblRegExpireTime__Warnings);
            error = true;
        }
    }

    // A refused entry is reported as changed and invalid without comparing the sections, so the
    // change marks stay as they were.
    if (error)
        emit EepromSection__SipParametersChanged(true, false);
    else
        CheckIfParametersChanged__AndEmitSignal();
}

// Serves both the registration and the preview box, so each click passes through both parts,
// whichever box it came from.
void widget_sip_settings_base::OnCheckBoxParameter_Changed(bool)
{
    if (!m_local)
        return;
    qDebug() << "widget_sip_settings_base::OnCheckBoxParameter_Changed()";
    if (m_mediaPreviewSupported)
        m_local->Set_SipSettings__MediaPreviewIsEnabled(ui->chkEnableVideoPreview->isChecked());
    // Where a server is required but none is set, the page is reported invalid and the
    // registration time is left alone. The preview flag has been stored by then.
    if (!m_serverOptional && m_serverMode == NoServer) {
        emit EepromSection__SipParametersChanged(true, false);
        return;
    }
    // Comparing with the stored time makes only a real switch take effect: a click on the preview
    // box with 5 minutes stored leaves the 5 in place.
    const bool storedOff = m_local->Get_SipSettings__RegisterExpireTimeInMinutes() == QLatin1String("0");
    if (ui->chkSipRegistrationEnabled->isChecked()) {
        if (storedOff) {
            qDebug() << "REGISTRAZIONE ABILITATA";
            // Switching on starts at 1 minute, the lowest accepted value; the time stored before
            // switching off was overwritten by 0.
            m_local->Set_SipSettings__RegisterExpireTimeInMinutes(1);
            const QSignalBlocker blocker(ui->txtSipRegExpireTimeInMinutes);
            ui->txtSipRegExpireTimeInMinutes->setText(QStringLiteral("1"));
            ui->txtSipRegExpireTimeInMinutes->setEnabled(true);
        }
    } else if (!storedOff) {
        qDebug() << "REGISTRAZIONE DISABILITATA";
        m_local->Set_SipSettings__RegisterExpireTimeInMinutes(0);
        const QSignalBlocker blocker(ui->txtSipRegExpireTimeInMinutes);
        ui->txtSipRegExpireTimeInMinutes->clear();
        ui->txtSipRegExpireTimeInMinutes->setEnabled(false);
        // The field is now empty by intent, so a warning about its content no longer applies.
        ui->lblRegExpireTime__Warnings->hide();
    }
    CheckIfParametersChanged__AndEmitSignal();
}

// Compares the two sections and also refreshes the marks on the fields. It does not look at the
// texts and passes valid as true, so a refused entry has to be reported by the caller instead.
void widget_sip_settings_base::CheckIfParametersChanged__AndEmitSignal()
{
    ChangeCheck check;
    check.difference(m_local->Get_SipSettings__ClientIsEnabled() != m_device->Get_SipSettings__ClientIsEnabled());
    check.field(ui->txtSipAuthorizationName,
                m_local->Get_SipSettings__AuthorizationName() != m_device->Get_SipSettings__AuthorizationName());
    check.field(ui->txtSipDomain, m_local->Get_SipSettings__Domain() != m_device->Get_SipSettings__Domain());
    check.field(ui->txtSipPassword, m_local->Get_SipSettings__UserPassword() != m_device->Get_SipSettings__UserPassword());
    check.field(ui->txtSipServerListenPort,
                m_local->Get_SipSettings__ServerListenPort() != m_device->Get_SipSettings__ServerListenPort());
    check.field(ui->txtSipUserID, m_local->Get_SipSettings__UserId() != m_device->Get_SipSettings__UserId());
    check.field(ui->txtSipLocalClientPort,
                m_local->Get_SipSettings__LocalSipPort() != m_device->Get_SipSettings__LocalSipPort());
    check.field(ui->txtSipRtpAudioPort,
                m_local->Get_SipSettings__LocalRtpAudioPort() != m_device->Get_SipSettings__LocalRtpAudioPort());
    check.field(ui->txtSipRtpVideoPort,
                m_local->Get_SipSettings__LocalRtpVideoPort() != m_device->Get_SipSettings__LocalRtpVideoPort());
    // Address and URL share one field, so a difference in either marks it. Moving from an address
    // to a URL changes both.
    const bool serverDiffers =
        m_local->Get_SipSettings__ServerIpAddress() != m_device->Get_SipSettings__ServerIpAddress() ||
        m_local->Get_SipSettings__ServerUrl() != m_device->Get_SipSettings__ServerUrl();
    check.field(ui->txtSipServer, serverDiffers);
    const QString localExpiry = m_local->Get_SipSettings__RegisterExpireTimeInMinutes();
    const bool expiryDiffers = localExpiry != m_device->Get_SipSettings__RegisterExpireTimeInMinutes();
    // With registration off the field is empty and disabled, so it gets no mark, yet the change
    // still counts: device 5 and local 0 leave the field unmarked but report a change.
    ChangeMark::mark(ui->txtSipRegExpireTimeInMinutes, expiryDiffers && localExpiry != QLatin1String("0"));
    check.difference(expiryDiffers);
    // Without preview support the user cannot alter the flag, so a difference in it is not
    // reported.
    if (m_mediaPreviewSupported)
        check.difference(m_local->Get_SipSettings__MediaPreviewIsEnabled() !=
                         m_device->Get_SipSettings__MediaPreviewIsEnabled());
    emit EepromSection__SipParametersChanged(check.changed(), true);
}
