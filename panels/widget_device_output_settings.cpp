#include "widget_device_output_settings.h"
#include "ui_widget_device_output_settings.h"

#include "candidatelabels.h"
#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "firmwaregates.h"
#include "panelmessages.h"

#include "devicemodel/eeprom__section_output_settings.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QTimer>

#include <cstring>

namespace {

using Output = eeprom__section_output_settings;
enum Feature { Remotization };

QStringList secondsTexts()
{
    QStringList texts{QStringLiteral("1 ") + widget_device_output_settings::tr("Second")};
    for (int n = 2; n <= widget_device_output_settings::MaxSeconds; ++n)
        texts << QString::number(n) + widget_device_output_settings::tr(" Seconds");
    return texts;
}

QVector<int> oneTo(int last)
{
    QVector<int> values;
    for (int n = 1; n <= last; ++n)
        values << n;
    return values;
}

} // namespace

widget_device_output_settings::widget_device_output_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_device_output_settings)
{
    ui->setupUi(this);
    m_trigTimer = new QTimer(this);
    m_trigTimer->setObjectName(QStringLiteral("triggerTimer"));
    connect(m_trigTimer, &QTimer::timeout, this, &widget_device_output_settings::OnTimer1Elapsed);
    m_name = DeviceTextInput(ui->txtOutputName, NameMaxLength + 1, ui->lblOutputName__Warnings);
    ui->lblOutputName__Warnings->hide();

    // The closing time (normal mode) and the pulse length (pulses mode) are one stored field.
    auto readSeconds = [this] { return m_local ? int(m_local->Get_OutputSettings__ClosingTime()) : -1; };
    auto writeSeconds = [this](int seconds) { m_local->Set_OutputSettings__ClosingTime(uint16_t(seconds)); };
    m_closingTime = new ComboField(ui->cmbMODE1_Normal__ClosingTime, readSeconds, writeSeconds, this);
    m_pulseLength = new ComboField(ui->cmbMODE3_RingtoneRepeater__PulseLength, readSeconds, writeSeconds, this);
    m_pulses = new ComboField(
        ui->cmbMODE3_RingtoneRepeater__Pulses,
        [this] { return m_local ? int(m_local->Get_OutputSettings__RingToneRepeaterModeNumberOfPulses()) : -1; },
        [this](int pulses) { m_local->Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(uint16_t(pulses)); }, this);
    m_remoteOutput = new ComboField(
        ui->cmbRemotizeOutput_SelectOutput,
        [this] { return m_local ? int(m_local->Get_OutputSettings__RemoteDeviceToTrigRelayId()) : -1; },
        [this](int relay) { m_local->Set_OutputSettings__RemoteDeviceToTrigRelayId(uint32_t(relay)); }, this);
    for (ComboField* field : {m_closingTime, m_pulseLength, m_pulses, m_remoteOutput})
        connect(field, &ComboField::edited, this, &widget_device_output_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->cmbRemotizeOutput_SelectDevice, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { writeRemoteTarget(); });
    for (QRadioButton* radio : {ui->radio_MODE1_Normal, ui->radio_MODE2_Latch, ui->radio_MODE3_RingtoneRepeater})
        connect(radio, &QRadioButton::clicked, this, &widget_device_output_settings::OnRadioButton_Clicked);
    connect(ui->txtOutputName, &QLineEdit::textChanged, this, &widget_device_output_settings::OnTextBoxParameter_TextEdited);
    connect(ui->chkRemotizeOutput, &QCheckBox::clicked, this, &widget_device_output_settings::OnCheckBoxParameter_Changed);
    m_gates = new FirmwareGates(this, {{Remotization, {}, {ui->chkRemotizeOutput},
                                        PanelMessages::firmwareUnsupportedChoiceText()}});
}

widget_device_output_settings::~widget_device_output_settings()
{
    delete ui;
}

void widget_device_output_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                        uint32_t imageSize, uint32_t sectionOffset, bool offline,
                                                        NorvaDevices* devices, uint32_t outputNumber)
{
    const DeviceFirmware firmware = DeviceFirmware::ofImage(localImage, imageSize);
    const eeprom__base header(localImage, imageSize);
    unsigned char ownIp[4] = {};
    header.Get_BaseSettings__IpAddress(ownIp);
    const unsigned short ownId = header.Get_BaseSettings__Id();
    m_offline = offline;
    switch (firmware.modelId) {
    case 16: case 18: case 25: case 26: case 28: case 20:
        m_candidates = devices ? devices->GetDeviceList_DoorPanelsAndIoModules(ownId, ownIp, offline)
                               : QVector<address_book_device_info_typedef>();
        break;
    case 17: case 19: case 21: case 24: case 27:
        m_candidates = devices ? devices->GetDeviceList_IoModules(ownId, ownIp, offline)
                               : QVector<address_book_device_info_typedef>();
        break;
    case 22:
        PanelMessages::showMessageBox(this, tr("ERROR 8118: NO OUT"), 3);
        return;
    default:
        m_candidates.clear();
        break;
    }
    m_outputNumber = outputNumber;
    m_unsaved = false;
    m_remotizationAvailable = false;
    m_pulsesAvailable = false;
    switch (firmware.modelId) {
    case 16: case 18:
        m_remotizationAvailable = firmware.atLeast(2, 1, 0, false);
        break;
    case 25: case 26: case 28:
        m_remotizationAvailable = true;
        break;
    case 17: case 19: case 21: case 27: case 20:
        m_remotizationAvailable = true;
        m_pulsesAvailable = true;
        break;
    case 24:
        m_remotizationAvailable = m_pulsesAvailable = firmware.atLeast(1, 1, 0, false);
        if (!m_remotizationAvailable) {
            // No section until the next load: the controls write nothing and the test does nothing.
            m_local.reset();
            m_device.reset();
            return;
        }
        break;
    default:
        break;
    }
    m_gates->setOpenFeatures({{Remotization, m_remotizationAvailable}});
    m_local = std::make_unique<Output>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Output>(deviceImage, imageSize, sectionOffset);

    const QList<QWidget*> pulsesGroup{ui->label_MODE3_RingtoneRepeater_1, ui->label_MODE3_RingtoneRepeater_2,
                                      ui->label_MODE3_RingtoneRepeater_3, ui->cmbMODE3_RingtoneRepeater__PulseLength,
                                      ui->cmbMODE3_RingtoneRepeater__Pulses};
    ui->radio_MODE3_RingtoneRepeater->setEnabled(m_pulsesAvailable);
    for (QWidget* w : pulsesGroup)
        w->setEnabled(m_pulsesAvailable);
    if (m_pulsesAvailable) {
        QStringList texts;
        for (int n = 1; n <= MaxPulses; ++n)
            texts << QString::number(n);
        ComboField::fill(ui->cmbMODE3_RingtoneRepeater__Pulses, texts, oneTo(MaxPulses));
        m_pulses->load();
    }
    ComboField::fill(ui->cmbMODE1_Normal__ClosingTime, secondsTexts(), oneTo(MaxSeconds));
    ComboField::fill(ui->cmbMODE3_RingtoneRepeater__PulseLength, secondsTexts(), oneTo(MaxSeconds));
    m_closingTime->load();
    m_pulseLength->load();
    m_name.load(m_local->Get_OutputSettings__Name());
    showMode(m_local->Get_OutputSettings__Mode());

    ui->lblOutputName__Warnings->hide();
    {
        const QSignalBlocker a(ui->cmbRemotizeOutput_SelectDevice);
        const QSignalBlocker b(ui->cmbRemotizeOutput_SelectOutput);
        ui->cmbRemotizeOutput_SelectDevice->clear();
        ui->cmbRemotizeOutput_SelectOutput->clear();
    }
    const QSignalBlocker blockBox(ui->chkRemotizeOutput);
    if (!m_remotizationAvailable) {
        ui->chkRemotizeOutput->setChecked(false);
        showRemotization(false);
    } else {
        CandidateLabels::fillDevices(ui->cmbRemotizeOutput_SelectDevice, m_candidates);
        if (!m_candidates.isEmpty())
            on_cmbRemotizeOutput_SelectDevice_currentIndexChanged(0);
        if (!m_local->Get_OutputSettings__IsRemotized()) {
            ui->chkRemotizeOutput->setChecked(false);
            showRemotization(false);
        } else {
            ui->chkRemotizeOutput->setChecked(true);
            showRemotization(true);
            unsigned char storedIp[4] = {};
            m_local->Get_OutputSettings__RemoteDeviceToTrigIp(storedIp);
            const unsigned short storedId = m_local->Get_OutputSettings__RemoteDeviceToTrigId();
            int match = -1;
            for (int i = 0; i < m_candidates.size(); ++i) {
                if (m_candidates.at(i).DeviceID == storedId && std::memcmp(m_candidates.at(i).IpAddress, storedIp, 4) == 0)
                    match = i; // the last one wins
            }
            if (match < 0) {
                m_candidates.append(CandidateLabels::notFound(storedId, storedIp, tr("Output ")));
                match = m_candidates.size() - 1;
                const QSignalBlocker blocker(ui->cmbRemotizeOutput_SelectDevice);
                ui->cmbRemotizeOutput_SelectDevice->addItem(
                    CandidateLabels::label(storedId, m_candidates.at(match).Description));
            }
            {
                const QSignalBlocker blocker(ui->cmbRemotizeOutput_SelectDevice);
                ui->cmbRemotizeOutput_SelectDevice->setCurrentIndex(match);
            }
            on_cmbRemotizeOutput_SelectDevice_currentIndexChanged(match);
        }
    }
    ChangeMark::clearAll(this);
    m_nameInvalid = false;
}

void widget_device_output_settings::showMode(int mode)
{
    const QList<QWidget*> groups[] = {
        {ui->label_MODE1_Normal_1, ui->label_MODE1_Normal_2, ui->cmbMODE1_Normal__ClosingTime},
        {ui->label_MODE2_Latch},
        {ui->label_MODE3_RingtoneRepeater_1, ui->label_MODE3_RingtoneRepeater_2, ui->label_MODE3_RingtoneRepeater_3,
         ui->cmbMODE3_RingtoneRepeater__PulseLength, ui->cmbMODE3_RingtoneRepeater__Pulses}};
    QRadioButton* radios[] = {ui->radio_MODE1_Normal, ui->radio_MODE2_Latch, ui->radio_MODE3_RingtoneRepeater};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(radios[i]);
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(i == mode);
        radios[i]->setAutoExclusive(true);
        for (QWidget* w : groups[i])
            w->setEnabled(i == mode);
    }
}

void widget_device_output_settings::showRemotization(bool show)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cmbRemotizeOutput_SelectDevice), static_cast<QWidget*>(ui->cmbRemotizeOutput_SelectOutput),
                       static_cast<QWidget*>(ui->lblRemotizeOutput__SelectDevice),
                       static_cast<QWidget*>(ui->lblRemotizeOutput__SelectOutput)})
        w->setVisible(show);
}

void widget_device_output_settings::on_cmbRemotizeOutput_SelectDevice_currentIndexChanged(int index)
{
    if (index < 0 || index >= m_candidates.size())
        return;
    CandidateLabels::fillOutputs(ui->cmbRemotizeOutput_SelectOutput, m_candidates.at(index));
    if (m_local)
        m_remoteOutput->load();
}

// The installer chose a remote device: its ID and address are the target (its outputs listed).
void widget_device_output_settings::writeRemoteTarget()
{
    const int index = ui->cmbRemotizeOutput_SelectDevice->currentIndex();
    if (!m_local || index < 0 || index >= m_candidates.size() || !ui->chkRemotizeOutput->isChecked())
        return;
    m_local->Set_OutputSettings__RemoteDeviceToTrigId(m_candidates.at(index).DeviceID);
    m_local->Set_OutputSettings__RemoteDeviceToTrigIp(m_candidates.at(index).IpAddress);
    CheckParametersChanged();
}

void widget_device_output_settings::OnRadioButton_Clicked()
{
    if (!m_local)
        return;
    if (ui->radio_MODE1_Normal->isChecked()) {
        showMode(OUTPUT_MODE_TIMED);
        m_local->Set_OutputSettings__Mode(OUTPUT_MODE_TIMED);
        const int seconds = m_closingTime->valueAt(ui->cmbMODE1_Normal__ClosingTime->currentIndex());
        if (seconds > 0)
            m_local->Set_OutputSettings__ClosingTime(uint16_t(seconds));
    } else if (ui->radio_MODE2_Latch->isChecked()) {
        showMode(OUTPUT_MODE_LATCH);
        m_local->Set_OutputSettings__Mode(OUTPUT_MODE_LATCH);
    } else if (ui->radio_MODE3_RingtoneRepeater->isChecked()) {
        showMode(OUTPUT_MODE_RINGTONE_REPEATER);
        m_local->Set_OutputSettings__Mode(OUTPUT_MODE_RINGTONE_REPEATER);
        const int seconds = m_pulseLength->valueAt(ui->cmbMODE3_RingtoneRepeater__PulseLength->currentIndex());
        if (seconds > 0)
            m_local->Set_OutputSettings__ClosingTime(uint16_t(seconds));
        const int pulses = m_pulses->valueAt(ui->cmbMODE3_RingtoneRepeater__Pulses->currentIndex());
        if (pulses > 0)
            m_local->Set_OutputSettings__RingToneRepeaterModeNumberOfPulses(uint16_t(pulses));
    }
    CheckParametersChanged();
}

// A combo wrote its own field; both time combos show the one seconds field.
void widget_device_output_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_local)
        return;
    m_closingTime->load();
    m_pulseLength->load();
    CheckParametersChanged();
}

void widget_device_output_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_local)
        return;
    qDebug() << "widget_device_output_settings::OnCheckBoxParameter_Changed()";
    const bool checked = ui->chkRemotizeOutput->isChecked();
    if (checked && m_candidates.isEmpty()) {
        PanelMessages::showMessageBox(this, tr("No Device found, cannot enable relay remotization"), 2);
        ui->chkRemotizeOutput->setChecked(false);
        return;
    }
    if (checked && !m_remotizationAvailable) {
        PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
        ui->chkRemotizeOutput->setChecked(false);
        return;
    }
    showRemotization(checked);
    static const unsigned char noAddress[4] = {0, 0, 0, 0};
    if (checked) {
        if (!m_local->Get_OutputSettings__IsRemotized()) {
            qDebug() << "**************   REMOTIZZAZIONE USCITA ATTIVATA!!";
            const QSignalBlocker blocker(ui->cmbRemotizeOutput_SelectDevice);
            ui->cmbRemotizeOutput_SelectDevice->setCurrentIndex(0);
            on_cmbRemotizeOutput_SelectDevice_currentIndexChanged(0);
            const QSignalBlocker blockOutput(ui->cmbRemotizeOutput_SelectOutput);
            ui->cmbRemotizeOutput_SelectOutput->setCurrentIndex(0);
        }
        const int index = qMax(0, ui->cmbRemotizeOutput_SelectDevice->currentIndex());
        m_local->Set_OutputSettings__IsRemotized(true);
        m_local->Set_OutputSettings__RemoteDeviceToTrigId(m_candidates.at(index).DeviceID);
        m_local->Set_OutputSettings__RemoteDeviceToTrigIp(m_candidates.at(index).IpAddress);
        const int relay = m_remoteOutput->valueAt(ui->cmbRemotizeOutput_SelectOutput->currentIndex());
        m_local->Set_OutputSettings__RemoteDeviceToTrigRelayId(uint32_t(relay > 0 ? relay : 1));
    } else {
        if (m_local->Get_OutputSettings__IsRemotized())
            qDebug() << "**************   REMOTIZZAZIONE USCITA DISATTIVATA!!";
        m_local->Set_OutputSettings__IsRemotized(false);
        m_local->Set_OutputSettings__RemoteDeviceToTrigId(0);
        m_local->Set_OutputSettings__RemoteDeviceToTrigIp(noAddress);
        m_local->Set_OutputSettings__RemoteDeviceToTrigRelayId(1);
    }
    CheckParametersChanged();
}

void widget_device_output_settings::OnTextBoxParameter_TextEdited(QString)
{
    if (!m_local)
        return;
    m_nameInvalid = false;
    DeviceTextInput::cutToLength(ui->txtOutputName, NameMaxLength);
    if (m_name.checkNotBlank()) {
        m_local->Set_OutputSettings__Name(ui->txtOutputName->text());
        emit OutputNameChanged();
    } else {
        m_nameInvalid = true;
    }
    CheckParametersChanged();
}

void widget_device_output_settings::CheckParametersChanged()
{
    m_unsaved = true;
    ChangeCheck check;
    const bool secondsDiffer = m_local->Get_OutputSettings__ClosingTime() != m_device->Get_OutputSettings__ClosingTime();
    check.difference(secondsDiffer);
    ChangeMark::mark(ui->cmbMODE1_Normal__ClosingTime, secondsDiffer && ui->radio_MODE1_Normal->isChecked());
    ChangeMark::mark(ui->cmbMODE3_RingtoneRepeater__PulseLength,
                     secondsDiffer && ui->radio_MODE3_RingtoneRepeater->isChecked());
    check.difference(m_local->Get_OutputSettings__Mode() != m_device->Get_OutputSettings__Mode());
    check.field(ui->txtOutputName, m_local->Get_OutputSettings__Name() != m_device->Get_OutputSettings__Name());
    if (m_remotizationAvailable) {
        check.difference(m_local->Get_OutputSettings__IsRemotized() != m_device->Get_OutputSettings__IsRemotized());
        unsigned char localIp[4] = {};
        unsigned char deviceIp[4] = {};
        m_local->Get_OutputSettings__RemoteDeviceToTrigIp(localIp);
        m_device->Get_OutputSettings__RemoteDeviceToTrigIp(deviceIp);
        check.field(ui->cmbRemotizeOutput_SelectDevice,
                    std::memcmp(localIp, deviceIp, 4) != 0 ||
                        m_local->Get_OutputSettings__RemoteDeviceToTrigId() != m_device->Get_OutputSettings__RemoteDeviceToTrigId());
        check.field(ui->cmbRemotizeOutput_SelectOutput, m_local->Get_OutputSettings__RemoteDeviceToTrigRelayId() !=
                                                            m_device->Get_OutputSettings__RemoteDeviceToTrigRelayId());
    }
    if (m_pulsesAvailable)
        check.field(ui->cmbMODE3_RingtoneRepeater__Pulses,
                    m_local->Get_OutputSettings__RingToneRepeaterModeNumberOfPulses() !=
                        m_device->Get_OutputSettings__RingToneRepeaterModeNumberOfPulses());
    check.invalid(m_nameInvalid);
    if (!check.changed())
        m_unsaved = false;
    emit EepromSection__OutputParametersChanged(check.changed(), check.valid());
}

void widget_device_output_settings::on_btnTrigOutput_clicked()
{
    if (m_offline) {
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
        return;
    }
    if (m_unsaved) {
        PanelMessages::showMessageBox(this, tr("Please save device changes before test relay"), 2);
        return;
    }
    if (!m_local)
        return;
    emit TrigOutput(m_outputNumber);
    int lockMs = -1;
    switch (m_local->Get_OutputSettings__Mode()) {
    case OUTPUT_MODE_TIMED:
        lockMs = m_local->Get_OutputSettings__ClosingTime() * 1000;
        break;
    case OUTPUT_MODE_LATCH:
        lockMs = LatchLockMs;
        break;
    case OUTPUT_MODE_RINGTONE_REPEATER: {
        const int pulses = m_local->Get_OutputSettings__RingToneRepeaterModeNumberOfPulses();
        lockMs = m_local->Get_OutputSettings__ClosingTime() * pulses * 1000 * (pulses > 1 ? 2 : 1);
        break;
    }
    default:
        return;
    }
    ui->btnTrigOutput->setText(tr("Output Enabled"));
    ui->btnTrigOutput->setEnabled(false);
    m_trigTimer->start(lockMs);
}

void widget_device_output_settings::OnTimer1Elapsed()
{
    ui->btnTrigOutput->setText(tr("Trig Output"));
    ui->btnTrigOutput->setEnabled(true);
    m_trigTimer->stop();
}
