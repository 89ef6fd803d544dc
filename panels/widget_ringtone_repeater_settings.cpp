#include "widget_ringtone_repeater_settings.h"
#include "ui_widget_ringtone_repeater_settings.h"

#include "candidatelabels.h"
#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "firmwaregates.h"
#include "panelmessages.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__section_ringtone_repeater_settings.h"
#include "registry/norvadevices.h"

#include <QDebug>

#include <cstring>

namespace {

using Repeater = eeprom__section_ringtone_repeater_settings;
// Locks, by what the model and firmware allow.
enum Feature { RemoteMode, DisabledMode, LocalMode, LocalOutputs };

} // namespace

widget_ringtone_repeater_settings::widget_ringtone_repeater_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_ringtone_repeater_settings)
{
    ui->setupUi(this);
    // Both relay combos show the one relay number field, shared by modes 1 and 2.
    m_localRelay = new ComboField(
        ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay,
        [this] { return m_local ? int(m_local->Get_RingtoneRepeaterSettings__OutputId()) : -1; },
        [this](int relay) { m_local->Set_RingtoneRepeaterSettings__OutputId(uint32_t(relay)); }, this);
    m_remoteRelay = new ComboField(
        ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay,
        [this] { return m_local ? int(m_local->Get_RingtoneRepeaterSettings__OutputId()) : -1; },
        [this](int relay) { m_local->Set_RingtoneRepeaterSettings__OutputId(uint32_t(relay)); }, this);
    // Nothing is written while the model or firmware has no repeater to set.
    for (ComboField* relay : {m_localRelay, m_remoteRelay})
        relay->setGuard([this](int) { return m_repeaterAvailable; });
    connect(m_localRelay, &ComboField::edited, this, &widget_ringtone_repeater_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(m_remoteRelay, &ComboField::edited, this, &widget_ringtone_repeater_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice, QOverload<int>::of(&QComboBox::activated), this,
            &widget_ringtone_repeater_settings::onDeviceChosen);
    for (QRadioButton* radio : {ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay,
                                ui->radio_RingtoneRepeater__MODE2_TrigRemoteRelay, ui->radio_RingtoneRepeater__MODE3_Disabled})
        connect(radio, &QRadioButton::clicked, this, &widget_ringtone_repeater_settings::OnRadioButton_Clicked);
    m_gates = new FirmwareGates(
        this, {{RemoteMode, {}, {ui->radio_RingtoneRepeater__MODE2_TrigRemoteRelay}, {}},
               {DisabledMode, {}, {ui->radio_RingtoneRepeater__MODE3_Disabled, ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay}, {}},
               {LocalMode, {}, {ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay}, {}},
               {LocalOutputs, {}, {ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay}, tr("This device has no outputs onboard!")}});
}

widget_ringtone_repeater_settings::~widget_ringtone_repeater_settings()
{
    delete ui;
}

void widget_ringtone_repeater_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                            uint32_t imageSize, uint32_t sectionOffset, bool offline,
                                                            NorvaDevices* devices)
{
    const DeviceFirmware firmware = DeviceFirmware::ofImage(localImage, imageSize);
    const eeprom__base header(localImage, imageSize);
    unsigned char ownIp[4] = {};
    header.Get_BaseSettings__IpAddress(ownIp);
    m_repeaterAvailable = false;
    m_fixedLocalRelay = false;
    m_localOutputs = true;
    switch (firmware.modelId) {
    case 17:
        m_repeaterAvailable = firmware.atLeast(1, 2, 0, false);
        m_fixedLocalRelay = firmware.atLeast(1, 1, 0, false);
        break;
    case 19: case 21: case 27:
        m_repeaterAvailable = true;
        break;
    case 24: case 20:
        m_repeaterAvailable = firmware.atLeast(1, 1, 0, false);
        break;
    case 22:
        m_repeaterAvailable = true;
        m_localOutputs = false;
        break;
    default:
        break;
    }
    if (m_repeaterAvailable)
        m_fixedLocalRelay = false;
    m_candidates = devices ? devices->GetDeviceList_IoModules(header.Get_BaseSettings__Id(), ownIp, offline)
                           : QVector<address_book_device_info_typedef>();

    m_local = std::make_unique<Repeater>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Repeater>(deviceImage, imageSize, sectionOffset);
    ChangeMark::clearAll(this);
    QComboBox* localRelay = ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay;
    QComboBox* remoteDevice = ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice;
    QComboBox* remoteRelay = ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay;
    m_gates->setOpenFeatures({{RemoteMode, m_repeaterAvailable},
                              {DisabledMode, m_repeaterAvailable || !m_fixedLocalRelay},
                              {LocalMode, m_repeaterAvailable || m_fixedLocalRelay},
                              {LocalOutputs, !m_repeaterAvailable || m_localOutputs}});

    if (!m_repeaterAvailable) {
        // A fixed display: the stored section is not shown and nothing is written.
        ComboField::fill(localRelay, {QStringLiteral("1")}, {1});
        ComboField::fill(remoteDevice, {QStringLiteral("-")});
        ComboField::fill(remoteRelay, {QStringLiteral("-")});
        localRelay->setCurrentIndex(0);
        showMode(m_fixedLocalRelay ? RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY : RINGTONE_REPEATER__MODE3__DISABLED);
        return;
    }

    ComboField::fill(localRelay, {QStringLiteral("1"), QStringLiteral("2")}, {1, 2});
    const unsigned char mode = m_local->Get_RingtoneRepeaterSettings__Mode();
    unsigned char storedIp[4] = {};
    m_local->Get_RingtoneRepeaterSettings__DeviceIpAddress(storedIp);
    const unsigned short storedId = m_local->Get_RingtoneRepeaterSettings__DeviceId();
    int chosen = 0;
    if (mode == RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY) {
        chosen = CandidateLabels::indexOf(m_candidates, storedId, storedIp);
        if (chosen < 0) {
            m_candidates.append(CandidateLabels::notFound(storedId, storedIp, tr("Relay ")));
            chosen = m_candidates.size() - 1;
        }
    }
    if (m_candidates.isEmpty()) {
        ComboField::fill(remoteDevice, {tr("No Device Found")});
        ComboField::fill(remoteRelay, {QStringLiteral("-"), QStringLiteral("-")}, {1, 2});
        remoteDevice->setCurrentIndex(0);
    } else {
        CandidateLabels::fillDevices(remoteDevice, m_candidates);
        const QSignalBlocker blocker(remoteDevice);
        remoteDevice->setCurrentIndex(chosen);
        CandidateLabels::fillOutputs(remoteRelay, m_candidates.at(chosen));
    }
    if (mode == RINGTONE_REPEATER__MODE3__DISABLED) {
        const QSignalBlocker a(localRelay);
        const QSignalBlocker b(remoteRelay);
        localRelay->setCurrentIndex(0);
        remoteRelay->setCurrentIndex(0);
    } else {
        m_localRelay->load();
        m_remoteRelay->load();
    }
    if (mode >= RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY && mode <= RINGTONE_REPEATER__MODE3__DISABLED)
        showMode(mode);
    else {
        qDebug() << "ERROR LOADING RINGTONE REPEATER SETTINGS!!";
        showMode(0); // no radio checked: nothing shows a mode that is not stored
    }
}

// Checks the radio of `mode` (none for another value) and enables only that mode's group.
void widget_ringtone_repeater_settings::showMode(unsigned char mode)
{
    QRadioButton* radios[] = {ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay,
                              ui->radio_RingtoneRepeater__MODE2_TrigRemoteRelay, ui->radio_RingtoneRepeater__MODE3_Disabled};
    const QList<QWidget*> groups[] = {
        {ui->lblRingtoneRepeater_MODE1_1, ui->lblRingtoneRepeater_MODE1_2, ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay},
        {ui->lblRingtoneRepeater_MODE2_1, ui->lblRingtoneRepeater_MODE2_2, ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice,
         ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay},
        {ui->lblRingtoneRepeater_MODE3_1}};
    for (int i = 0; i < 3; ++i) {
        const bool on = mode == i + 1;
        const QSignalBlocker blocker(radios[i]);
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(on);
        radios[i]->setAutoExclusive(true);
        for (QWidget* w : groups[i])
            w->setEnabled(on);
    }
}

void widget_ringtone_repeater_settings::OnRadioButton_Clicked()
{
    if (!m_local || !m_repeaterAvailable)
        return;
    static const unsigned char noAddress[4] = {0, 0, 0, 0};
    if (ui->radio_RingtoneRepeater__MODE2_TrigRemoteRelay->isChecked()) {
        if (m_candidates.isEmpty()) {
            PanelMessages::showMessageBox(this, tr("No Device found, cannot enable remote ringtone repeater"), 2);
            showMode(m_local->Get_RingtoneRepeaterSettings__Mode());
            return;
        }
        qDebug() << "MODE 2:   TRIG REMOTE RELAY";
        const int index = qMax(0, ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice->currentIndex());
        m_local->Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY);
        m_local->Set_RingtoneRepeaterSettings__DeviceId(m_candidates.at(index).DeviceID);
        m_local->Set_RingtoneRepeaterSettings__DeviceIpAddress(m_candidates.at(index).IpAddress);
        const int relay = m_remoteRelay->valueAt(ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay->currentIndex());
        if (relay > 0)
            m_local->Set_RingtoneRepeaterSettings__OutputId(uint32_t(relay));
        showMode(RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY);
    } else if (ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay->isChecked()) {
        qDebug() << "MODE 1:   TRIG LOCAL RELAY";
        m_local->Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY);
        const int relay = m_localRelay->valueAt(ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay->currentIndex());
        if (relay > 0)
            m_local->Set_RingtoneRepeaterSettings__OutputId(uint32_t(relay));
        m_local->Set_RingtoneRepeaterSettings__DeviceId(0);
        m_local->Set_RingtoneRepeaterSettings__DeviceIpAddress(noAddress);
        showMode(RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY);
    } else if (ui->radio_RingtoneRepeater__MODE3_Disabled->isChecked()) {
        qDebug() << "MODE 3:   DISABLED";
        m_local->Set_RingtoneRepeaterSettings__Mode(RINGTONE_REPEATER__MODE3__DISABLED);
        m_local->Set_RingtoneRepeaterSettings__DeviceId(0);
        m_local->Set_RingtoneRepeaterSettings__DeviceIpAddress(noAddress);
        m_local->Set_RingtoneRepeaterSettings__OutputId(1);
        showMode(RINGTONE_REPEATER__MODE3__DISABLED);
    } else {
        qDebug() << "ERROR CHANGING RADIOBUTTON RINGTONE REPEATER";
        return;
    }
    CheckParametersChanged();
}

// A relay combo wrote the relay number; the other relay combo shows the same number.
void widget_ringtone_repeater_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_local || !m_repeaterAvailable)
        return;
    m_localRelay->load();
    m_remoteRelay->load();
    CheckParametersChanged();
}

void widget_ringtone_repeater_settings::onDeviceChosen(int index)
{
    if (!m_local || !m_repeaterAvailable || index < 0 || index >= m_candidates.size())
        return;
    m_local->Set_RingtoneRepeaterSettings__DeviceId(m_candidates.at(index).DeviceID);
    m_local->Set_RingtoneRepeaterSettings__DeviceIpAddress(m_candidates.at(index).IpAddress);
    CandidateLabels::fillOutputs(ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay, m_candidates.at(index));
    m_remoteRelay->load();
    CheckParametersChanged();
}

void widget_ringtone_repeater_settings::CheckParametersChanged()
{
    ChangeCheck check;
    ChangeMark::clearAll(this);
    check.difference(m_local->Get_RingtoneRepeaterSettings__Mode() != m_device->Get_RingtoneRepeaterSettings__Mode());
    unsigned char localIp[4] = {};
    unsigned char deviceIp[4] = {};
    m_local->Get_RingtoneRepeaterSettings__DeviceIpAddress(localIp);
    m_device->Get_RingtoneRepeaterSettings__DeviceIpAddress(deviceIp);
    const bool mode2 = ui->radio_RingtoneRepeater__MODE2_TrigRemoteRelay->isChecked();
    const bool targetDiffers = m_local->Get_RingtoneRepeaterSettings__DeviceId() !=
                                   m_device->Get_RingtoneRepeaterSettings__DeviceId() ||
                               std::memcmp(localIp, deviceIp, 4) != 0;
    check.difference(targetDiffers);
    ChangeMark::mark(ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice, targetDiffers && mode2);
    const bool relayDiffers =
        m_local->Get_RingtoneRepeaterSettings__OutputId() != m_device->Get_RingtoneRepeaterSettings__OutputId();
    check.difference(relayDiffers);
    if (ui->radio_RingtoneRepeater__MODE1_TrigLocalRelay->isChecked())
        ChangeMark::mark(ui->cmb_RingtoneRepeater_MODE1_ChooseLocalRelay, relayDiffers);
    else if (mode2)
        ChangeMark::mark(ui->cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay, relayDiffers);
    emit EepromSection__RingtoneRepeaterParametersChanged(check.changed(), true);
}
