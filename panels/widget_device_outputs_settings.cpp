#include "widget_device_outputs_settings.h"

#include "ui_widget_device_outputs_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "devicetextinput.h"
#include "firmwaregates.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "common/genlib_text.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QTimer>

#include <cstring>

using Section = eeprom__section_outputs_settings;

namespace {

constexpr uint32_t kNameField = 32;
const QString kSeparator = QStringLiteral(" -  ");

// The section's accessors of one relay.
struct RelayAccess
{
    bool (Section::*isRemotized)() const;
    void (Section::*setRemotized)(bool);
    uint16_t (Section::*remoteId)() const;
    void (Section::*setRemoteId)(uint16_t);
    void (Section::*remoteIp)(unsigned char*) const;
    void (Section::*setRemoteIp)(const unsigned char*);
    unsigned char (Section::*remoteRelay)() const;
    void (Section::*setRemoteRelay)(unsigned char);
    unsigned char (Section::*pulses)() const;
    void (Section::*setPulses)(unsigned char);
    uint16_t (Section::*closingTime)() const;
    void (Section::*setClosingTime)(uint16_t);
    unsigned char (Section::*mode)() const;
    void (Section::*setMode)(unsigned char);
    QString (Section::*name)() const;
    void (Section::*setName)(const QString&);
};

const RelayAccess kAccess[2] = {
    {&Section::Get_OutputsSettings__Relay1_IsRemotized, &Section::Set_OutputsSettings__Relay1_IsRemotized,
     &Section::Get_OutputsSettings__Relay1_RemoteDeviceToTrigId,
     &Section::Set_OutputsSettings__Relay1_RemoteDeviceToTrigId,
     &Section::Get_OutputsSettings__Relay1_RemoteDeviceToTrigIp,
     &Section::Set_OutputsSettings__Relay1_RemoteDeviceToTrigIp,
     &Section::Get_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId,
     &Section::Set_OutputsSettings__Relay1_RemoteDeviceToTrigRelayId,
     &Section::Get_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses,
     &Section::Set_OutputsSettings__Relay1_RingToneRepeaterModeNumberOfPulses,
     &Section::Get_OutputsSettings__Relay1_ClosingTime, &Section::Set_OutputsSettings__Relay1_ClosingTime,
     &Section::Get_OutputsSettings__Relay1_Mode, &Section::Set_OutputsSettings__Relay1_Mode,
     &Section::Get_OutputsSettings__Relay1_Name, &Section::Set_OutputsSettings__Relay1_Name},
    {&Section::Get_OutputsSettings__Relay2_IsRemotized, &Section::Set_OutputsSettings__Relay2_IsRemotized,
     &Section::Get_OutputsSettings__Relay2_RemoteDeviceToTrigId,
     &Section::Set_OutputsSettings__Relay2_RemoteDeviceToTrigId,
     &Section::Get_OutputsSettings__Relay2_RemoteDeviceToTrigIp,
     &Section::Set_OutputsSettings__Relay2_RemoteDeviceToTrigIp,
     &Section::Get_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId,
     &Section::Set_OutputsSettings__Relay2_RemoteDeviceToTrigRelayId,
     &Section::Get_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses,
     &Section::Set_OutputsSettings__Relay2_RingToneRepeaterModeNumberOfPulses,
     &Section::Get_OutputsSettings__Relay2_ClosingTime, &Section::Set_OutputsSettings__Relay2_ClosingTime,
     &Section::Get_OutputsSettings__Relay2_Mode, &Section::Set_OutputsSettings__Relay2_Mode,
     &Section::Get_OutputsSettings__Relay2_Name, &Section::Set_OutputsSettings__Relay2_Name},
};

QString deviceLabel(const address_book_device_info_typedef& row)
{
    return QString::number(row.DeviceID) + kSeparator + row.Description;
}

} // namespace

// The widgets and state of one relay.
struct widget_device_outputs_settings::Relay
{
    int number = 1;
    const RelayAccess* access = nullptr;
    QLineEdit* name = nullptr;
    QLabel* nameWarning = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* selectDevice = nullptr;
    QLabel* selectRelay = nullptr;
    QCheckBox* remotize = nullptr;
    QPushButton* trig = nullptr;
    QTimer* timer = nullptr;
    ComboField* mode = nullptr;
    ComboField* closingTime = nullptr;
    ComboField* pulses = nullptr;
    ComboField* device = nullptr;
    ComboField* remoteRelay = nullptr;
    DeviceTextInput nameInput;
    bool nameInvalid = false;
    // The rows the device chooser offers, entry i standing for row i: the candidates, and a row
    // for a stored device that is not among them.
    QVector<address_book_device_info_typedef> rows;
};

widget_device_outputs_settings::widget_device_outputs_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_device_outputs_settings)
{
    ui->setupUi(this);
    m_gates = new FirmwareGates(this, {{Remotization,
                                        {},
                                        {ui->chkRemotizeRelay1, ui->chkRemotizeRelay2},
                                        PanelMessages::firmwareUnsupportedChoiceText()}});

    struct Widgets
    {
        QLineEdit* name;
        QLabel* warning;
        QLabel* timeLabel;
        QComboBox *mode, *time, *pulses, *device, *remoteRelay;
        QLabel *selectDevice, *selectRelay;
        QCheckBox* remotize;
        QPushButton* trig;
    };
    const Widgets widgets[2] = {
        {ui->txtRelay1Name, ui->lblRelay1Name__Warnings, ui->lblRelay_1_ClosingTime, ui->cmbRelay1Mode,
         ui->cmbRelay1ClosingTime, ui->cmbRelay1_RingtoneRepeaterMode_Repetitions,
         ui->cmbRemotizeRelay1_ChooseRemoteDevice, ui->cmbRemotizeRelay1_ChooseRemoteRelayID,
         ui->lblSelectDevice_Relay1, ui->lblSelectRelay_Relay1, ui->chkRemotizeRelay1, ui->btnTrigRelay1},
        {ui->txtRelay2Name, ui->lblRelay2Name__Warnings, ui->lblRelay_2_ClosingTime, ui->cmbRelay2Mode,
         ui->cmbRelay2ClosingTime, ui->cmbRelay2_RingtoneRepeaterMode_Repetitions,
         ui->cmbRemotizeRelay2_ChooseRemoteDevice, ui->cmbRemotizeRelay2_ChooseRemoteRelayID,
         ui->lblSelectDevice_Relay2, ui->lblSelectRelay_Relay2, ui->chkRemotizeRelay2, ui->btnTrigRelay2},
    };
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_unique<Relay>();
        const RelayAccess* a = &kAccess[i];
        const Widgets& w = widgets[i];
        r->number = i + 1;
        r->access = a;
        r->name = w.name;
        r->nameWarning = w.warning;
        r->timeLabel = w.timeLabel;
        r->selectDevice = w.selectDevice;
        r->selectRelay = w.selectRelay;
        r->remotize = w.remotize;
        r->trig = w.trig;
        r->timer = new QTimer(this);
        r->timer->setSingleShot(true);
        r->name->setMaxLength(int(kNameField) - 1);
        r->nameInput = DeviceTextInput(r->name, kNameField, r->nameWarning);
        const auto view = [this] { return m_work.get(); };
        r->mode = ComboField::ofView(w.mode, view, a->mode, a->setMode, this);
        r->mode->setGuard([this](int v) {
            if (v != RELAY_MODE_RINGTONE_REPEATER || m_pulseModeSupported)
                return true;
            PanelMessages::showMessageBox(this, PanelMessages::firmwareLockedText(), 2);
            return false;
        });
        r->closingTime = ComboField::ofView(w.time, view, a->closingTime, a->setClosingTime, this);
        r->pulses = ComboField::ofView(w.pulses, view, a->pulses, a->setPulses, this);
        r->remoteRelay = ComboField::ofView(w.remoteRelay, view, a->remoteRelay, a->setRemoteRelay, this);
        Relay* relay = r.get();
        // The device chooser's value is the index of its row; the stored device is the last row
        // with the stored ID and address.
        r->device = new ComboField(
            w.device,
            [this, relay] {
                if (!m_work)
                    return -1;
                unsigned char ip[4] = {0, 0, 0, 0};
                (m_work.get()->*(relay->access->remoteIp))(ip);
                const uint16_t id = (m_work.get()->*(relay->access->remoteId))();
                for (int k = relay->rows.size() - 1; k >= 0; --k) {
                    if (relay->rows[k].DeviceID == id && std::memcmp(relay->rows[k].IpAddress, ip, 4) == 0)
                        return k;
                }
                return -1;
            },
            [this, relay](int v) {
                if (!m_work || v >= relay->rows.size())
                    return;
                (m_work.get()->*(relay->access->setRemoteId))(relay->rows[v].DeviceID);
                (m_work.get()->*(relay->access->setRemoteIp))(relay->rows[v].IpAddress);
            },
            this);
        const auto remotized = [this, relay](int) {
            return m_remotizationSupported && relay->remotize->isChecked();
        };
        r->device->setGuard(remotized);
        r->remoteRelay->setGuard(remotized);
        for (ComboField* f : {r->mode, r->closingTime, r->pulses, r->device, r->remoteRelay})
            connect(f, &ComboField::edited, this,
                    &widget_device_outputs_settings::OnComboBoxParameter_CurrentIndexChanged);
        connect(r->mode, &ComboField::edited, this,
                [this, relay](int v) { applyModeRule(relay->number - 1, uint8_t(v)); });
        connect(r->name, &QLineEdit::textEdited, this,
                &widget_device_outputs_settings::OnTextBoxParameter_TextEdited);
        connect(r->remotize, &QCheckBox::clicked, this,
                &widget_device_outputs_settings::OnCheckBoxParameter_Changed);
        m_relays.push_back(std::move(r));
    }
    connect(m_relays[0]->timer, &QTimer::timeout, this, &widget_device_outputs_settings::OnTimer1Elapsed);
    connect(m_relays[1]->timer, &QTimer::timeout, this, &widget_device_outputs_settings::OnTimer2Elapsed);

    m_endCall = ComboField::ofView(
        ui->cmbCloseCallingAfterRelayActivationTime, [this] { return m_work.get(); },
        &Section::Get_OutputsSettings__CloseCallingAfterRelayActivationTime,
        &Section::Set_OutputsSettings__CloseCallingAfterRelayActivationTime, this);
    connect(m_endCall, &ComboField::edited, this,
            &widget_device_outputs_settings::OnComboBoxParameter_CurrentIndexChanged);
}

widget_device_outputs_settings::~widget_device_outputs_settings()
{
    delete ui;
}

void widget_device_outputs_settings::SetWidgetParameters(unsigned char* dialogImage,
                                                         unsigned char* deviceImage, uint32_t imageSize,
                                                         uint32_t sectionOffset, bool offlineMode,
                                                         NorvaDevices* devices)
{
    const eeprom__base header(dialogImage, imageSize);
    unsigned char version[3] = {0, 0, 0};
    unsigned char ownIp[4] = {0, 0, 0, 0};
    header.Get_BaseSettings__FirmwareVersion(version);
    header.Get_BaseSettings__IpAddress(ownIp);
    const uint16_t model = header.Get_BaseSettings__ModelId();
    m_offlineMode = offlineMode;
    m_devices = devices;
    m_candidates = devices ? devices->GetDeviceList_DoorPanelsAndIoModules(header.Get_BaseSettings__Id(),
                                                                           ownIp, offlineMode)
                           : QVector<address_book_device_info_typedef>();

    m_unsavedChanges = false;
    auto atLeast = [&](uint8_t major, uint8_t minor) {
        return GENLIB__FirmwareVersionAtLeast(version[2], version[1], version[0], major, minor, 0, false);
    };
    switch (model) {
    case 16: // 8107
    case 18: // 8102
        m_remotizationSupported = atLeast(2, 1);
        m_pulseModeSupported = atLeast(2, 6);
        break;
    case 25: // 8109
    case 28: // 8101
        m_remotizationSupported = true;
        m_pulseModeSupported = atLeast(1, 2);
        break;
    case 26: // 8106
        m_remotizationSupported = m_pulseModeSupported = true;
        break;
    default:
        m_remotizationSupported = m_pulseModeSupported = false;
        break;
    }
    m_gates->setOpen(Remotization, m_remotizationSupported);

    m_work = std::make_unique<Section>(dialogImage, imageSize, sectionOffset);
    m_device = std::make_unique<Section>(deviceImage, imageSize, sectionOffset);
    LoadGuard guard = LoadGuard::forFields(this);

    QStringList pulses, times, endCall;
    QVector<int> pulseValues, timeValues, endCallValues;
    for (int n = 1; n <= 15; ++n) {
        pulses << QString::number(n);
        pulseValues << n;
    }
    times << QStringLiteral("1 ") + tr("Second");
    timeValues << 1;
    for (int s = 2; s <= 180; ++s) {
        times << QString::number(s) + tr(" Seconds");
        timeValues << s;
    }
    endCall << tr("Disabled");
    endCallValues << 0;
    for (int s = 10; s <= 270; s += 10) {
        endCall << QString::number(s) + tr(" Seconds");
        endCallValues << s;
    }
    const QStringList modes = {tr("NORMAL"), tr("LATCH"), tr("PULSES / R. REPEATER")};
    ui->lblRelay_1_ClosingTime->setText(tr("Relay 1 Closing Time:"));
    ui->lblRelay_2_ClosingTime->setText(tr("Relay 2 Closing Time:"));
    for (auto& r : m_relays) {
        ComboField::fill(r->pulses->combo(), pulses, pulseValues);
        r->pulses->load();
        ComboField::fill(r->closingTime->combo(), times, timeValues);
        r->closingTime->load();
        r->nameInput.load((m_work.get()->*(r->access->name))());
        r->nameInvalid = false;
        ComboField::fill(r->mode->combo(), modes);
        r->mode->load();
        applyModeRule(r->number - 1, (m_work.get()->*(r->access->mode))());
        r->trig->setText(r->number == 1 ? tr("Trig Relay 1") : tr("Trig Relay 2"));
        r->trig->setEnabled(true);
        r->device->combo()->clear();
        r->remoteRelay->combo()->clear();
        r->rows.clear();
    }
    ComboField::fill(m_endCall->combo(), endCall, endCallValues);
    m_endCall->load();
    ChangeMark::hideAllWarnings(this);

    for (auto& r : m_relays) {
        const int i = r->number - 1;
        if (!m_remotizationSupported) {
            // The stored remotization stays as it is, unread and unwritten.
            r->remotize->setChecked(false);
            showRemoteWidgets(i, false);
            continue;
        }
        r->rows = m_candidates;
        const bool remotized = (m_work.get()->*(r->access->isRemotized))();
        r->remotize->setChecked(remotized);
        if (remotized && r->device->storedValue() < 0) {
            address_book_device_info_typedef missing;
            missing.DeviceID = (m_work.get()->*(r->access->remoteId))();
            (m_work.get()->*(r->access->remoteIp))(missing.IpAddress);
            missing.Description = GENLIB__IpAddressToString(missing.IpAddress) + tr("  (Not Found)");
            missing.OutputNames[0] = tr("Relay ") + QStringLiteral("1");
            missing.OutputNames[1] = tr("Relay ") + QStringLiteral("2");
            missing.NumOfOutputs = 2;
            r->rows.append(missing);
        }
        QStringList labels;
        for (const address_book_device_info_typedef& row : r->rows)
            labels << deviceLabel(row);
        ComboField::fill(r->device->combo(), labels);
        if (remotized)
            r->device->load();
        else
            r->device->combo()->setCurrentIndex(r->rows.isEmpty() ? -1 : 0);
        refillRemoteRelays(i, r->device->combo()->currentIndex());
        showRemoteWidgets(i, remotized);
    }
    ChangeMark::clearAll(this);
}

void widget_device_outputs_settings::applyModeRule(int relay, unsigned char mode)
{
    Relay& r = *m_relays[size_t(relay)];
    const QString closing = relay == 0 ? tr("Relay 1 Closing Time:") : tr("Relay 2 Closing Time:");
    switch (mode) {
    case RELAY_MODE_TIMED:
        r.timeLabel->setText(closing);
        r.closingTime->combo()->setEnabled(true);
        r.pulses->combo()->setEnabled(false);
        break;
    case RELAY_MODE_LATCH:
        r.timeLabel->setText(closing);
        r.closingTime->combo()->setEnabled(false);
        r.pulses->combo()->setEnabled(false);
        break;
    case RELAY_MODE_RINGTONE_REPEATER:
        r.timeLabel->setText(relay == 0 ? tr("Relay 1 Pulse/s Length:") : tr("Relay 2 Pulse/s Length:"));
        r.closingTime->combo()->setEnabled(true);
        r.pulses->combo()->setEnabled(true);
        break;
    default:
        break;
    }
}

void widget_device_outputs_settings::refillRemoteRelays(int relay, int deviceIndex)
{
    Relay& r = *m_relays[size_t(relay)];
    if (deviceIndex < 0 || deviceIndex >= r.rows.size())
        return;
    const address_book_device_info_typedef& row = r.rows[deviceIndex];
    ComboField::fill(r.remoteRelay->combo(),
                     {QStringLiteral("1") + kSeparator + row.OutputNames[0],
                      QStringLiteral("2") + kSeparator + row.OutputNames[1]},
                     {1, 2});
    r.remoteRelay->load();
}

void widget_device_outputs_settings::on_cmbRemotizeRelay1_ChooseRemoteDevice_currentIndexChanged(int index)
{
    refillRemoteRelays(0, index);
}

void widget_device_outputs_settings::on_cmbRemotizeRelay2_ChooseRemoteDevice_currentIndexChanged(int index)
{
    refillRemoteRelays(1, index);
}

void widget_device_outputs_settings::showRemoteWidgets(int relay, bool shown)
{
    Relay& r = *m_relays[size_t(relay)];
    for (QWidget* w : std::initializer_list<QWidget*>{r.selectDevice, r.selectRelay, r.device->combo(),
                                                      r.remoteRelay->combo()})
        w->setVisible(shown);
}

void widget_device_outputs_settings::OnCheckBoxParameter_Changed(bool)
{
    qDebug() << "widget_device_outputs_settings::OnCheckBoxParameter_Changed()";
    for (auto& r : m_relays) {
        if (sender() == r->remotize)
            remotizationClicked(r->number - 1);
    }
}

void widget_device_outputs_settings::remotizationClicked(int relay)
{
    Relay& r = *m_relays[size_t(relay)];
    if (!m_work)
        return;
    const bool checked = r.remotize->isChecked();
    if (checked && r.rows.isEmpty()) {
        PanelMessages::showMessageBox(this, tr("No Device found, cannot enable relay remotization"), 2);
        r.remotize->setChecked(false);
        return;
    }
    if (checked && !m_remotizationSupported) {
        PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
        r.remotize->setChecked(false);
        return;
    }
    showRemoteWidgets(relay, checked);
    Section& w = *m_work;
    if (checked) {
        if (!(w.*(r.access->isRemotized))()) {
            qDebug().noquote()
                << QStringLiteral("**************   REMOTIZZAZIONE RELAY %1 ATTIVATA!!").arg(r.number);
            LoadGuard guard{r.device->combo(), r.remoteRelay->combo()};
            r.device->combo()->setCurrentIndex(0);
            refillRemoteRelays(relay, 0);
            r.remoteRelay->combo()->setCurrentIndex(0);
        }
        const int k = r.device->combo()->currentIndex();
        (w.*(r.access->setRemotized))(true);
        if (k >= 0 && k < r.rows.size()) {
            (w.*(r.access->setRemoteId))(r.rows[k].DeviceID);
            (w.*(r.access->setRemoteIp))(r.rows[k].IpAddress);
        }
        (w.*(r.access->setRemoteRelay))(
            static_cast<unsigned char>(qMax(0, r.remoteRelay->combo()->currentIndex()) + 1));
    } else {
        if ((w.*(r.access->isRemotized))())
            qDebug().noquote()
                << QStringLiteral("**************   REMOTIZZAZIONE RELAY %1 DISATTIVATA!!").arg(r.number);
        const unsigned char none[4] = {0, 0, 0, 0};
        (w.*(r.access->setRemotized))(false);
        (w.*(r.access->setRemoteId))(0);
        (w.*(r.access->setRemoteIp))(none);
        (w.*(r.access->setRemoteRelay))(1);
    }
    CheckParametersChanged();
}

void widget_device_outputs_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CheckParametersChanged();
}

void widget_device_outputs_settings::OnTextBoxParameter_TextEdited(QString)
{
    for (auto& r : m_relays) {
        if (sender() == r->name)
            nameEdited(r->number - 1);
    }
}

void widget_device_outputs_settings::nameEdited(int relay)
{
    Relay& r = *m_relays[size_t(relay)];
    if (!m_work)
        return;
    const bool fits = r.nameInput.check();
    r.nameInvalid = !fits || GENLIB__IsStringBlank(r.name->text());
    if (r.nameInvalid) {
        ChangeMark::showWarning(r.nameWarning);
    } else {
        (m_work.get()->*(r.access->setName))(r.name->text());
        if (!m_relays[0]->nameInvalid && !m_relays[1]->nameInvalid)
            emit RelayNamesChanged();
    }
    CheckParametersChanged();
}

void widget_device_outputs_settings::on_btnTrigRelay1_clicked()
{
    trigger(0);
}

void widget_device_outputs_settings::on_btnTrigRelay2_clicked()
{
    trigger(1);
}

void widget_device_outputs_settings::trigger(int relay)
{
    Relay& r = *m_relays[size_t(relay)];
    if (m_offlineMode) {
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
        return;
    }
    // Relay 1 is tested only with the changes written: the device switches by its stored settings,
    // not by what the page shows. The relay 2 button asks nothing.
    if (relay == 0 && m_unsavedChanges) {
        PanelMessages::showMessageBox(this, tr("Please save device changes before test relay"), 2);
        return;
    }
    if (!m_work)
        return;
    emit TrigRemoteRelay(uint32_t(r.number));
    const Section& w = *m_work;
    const int seconds = (w.*(r.access->closingTime))();
    const int pulses = (w.*(r.access->pulses))();
    int ms = -1;
    switch ((w.*(r.access->mode))()) {
    case RELAY_MODE_LATCH:
        ms = 200;
        break;
    case RELAY_MODE_TIMED:
        ms = seconds * 1000;
        break;
    case RELAY_MODE_RINGTONE_REPEATER:
        ms = seconds * pulses * 1000 * (pulses >= 2 ? 2 : 1);
        break;
    default:
        return;
    }
    r.trig->setText(r.number == 1 ? tr("Relay 1 Enabled") : tr("Relay 2 Enabled"));
    r.trig->setEnabled(false);
    r.timer->start(ms);
}

void widget_device_outputs_settings::OnTimer1Elapsed()
{
    timerElapsed(0);
}

void widget_device_outputs_settings::OnTimer2Elapsed()
{
    timerElapsed(1);
}

void widget_device_outputs_settings::timerElapsed(int relay)
{
    Relay& r = *m_relays[size_t(relay)];
    r.trig->setText(r.number == 1 ? tr("Trig Relay 1") : tr("Trig Relay 2"));
    r.trig->setEnabled(true);
    r.timer->stop();
}

void widget_device_outputs_settings::CheckParametersChanged()
{
    if (!m_work || !m_device)
        return;
    const Section& w = *m_work;
    const Section& d = *m_device;
    ChangeCheck check;
    for (auto& r : m_relays) {
        const RelayAccess& a = *r->access;
        check.field(r->closingTime->combo(), (w.*a.closingTime)() != (d.*a.closingTime)());
        check.field(r->mode->combo(), (w.*a.mode)() != (d.*a.mode)());
    }
    check.field(m_endCall->combo(), w.Get_OutputsSettings__CloseCallingAfterRelayActivationTime() !=
                                        d.Get_OutputsSettings__CloseCallingAfterRelayActivationTime());
    for (auto& r : m_relays) {
        const RelayAccess& a = *r->access;
        check.field(r->name, (w.*a.name)() != (d.*a.name)());
    }
    for (auto& r : m_relays) {
        if (!m_remotizationSupported)
            break;
        const RelayAccess& a = *r->access;
        unsigned char wip[4], dip[4];
        (w.*a.remoteIp)(wip);
        (d.*a.remoteIp)(dip);
        check.difference((w.*a.isRemotized)() != (d.*a.isRemotized)());
        check.field(r->device->combo(),
                    std::memcmp(wip, dip, 4) != 0 || (w.*a.remoteId)() != (d.*a.remoteId)());
        check.field(r->remoteRelay->combo(), (w.*a.remoteRelay)() != (d.*a.remoteRelay)());
    }
    for (auto& r : m_relays) {
        const RelayAccess& a = *r->access;
        check.field(r->pulses->combo(), (w.*a.pulses)() != (d.*a.pulses)());
    }
    check.invalid(m_relays[0]->nameInvalid || m_relays[1]->nameInvalid);
    m_unsavedChanges = check.changed();
    emit EepromSection__OutputsParametersChanged(check.changed(), check.valid());
}
