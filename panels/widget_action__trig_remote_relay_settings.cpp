/*
 * Edits an action that switches an output of another device, chosen through two linked choosers:
 * the device, then one of its outputs. Loading matches the stored target against the candidates,
 * adds a row built from the record when none matches, and offers a repair button when only the
 * stored output name is out of step. Each pick refills the outputs, writes the whole target into
 * the edited record and reports through CheckParametersChanged. m_rows runs parallel to the device
 * chooser, so both have to be filled in the same order.
 */
#include "widget_action__trig_remote_relay_settings.h"

#include "actiontext.h"
#include "changecheck.h"

#include "common/devicetextcodec.h"

#include "ui_widget_action__trig_remote_relay_settings.h"

#include <QDebug>
#include <QSignalBlocker>

#include <cstring>

namespace {
// Width in bytes of the stored description and output name; it bounds the read of a field that has
// no NUL.
constexpr uint32_t TextWidth = 128;
// A name picked in the choosers is stored as devices keep it: 31 bytes and the NUL.
constexpr uint32_t PickedNameSize = 32;
} // namespace

widget_action__trig_remote_relay_settings::widget_action__trig_remote_relay_settings(QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__trig_remote_relay_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
    showRepair(false);
    connect(ui->cmbChooseDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_action__trig_remote_relay_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->cmbChooseRelay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_action__trig_remote_relay_settings::OnComboBoxParameter_CurrentIndexChanged);
}

widget_action__trig_remote_relay_settings::~widget_action__trig_remote_relay_settings()
{
    delete ui;
}

void widget_action__trig_remote_relay_settings::showRepair(bool visible)
{
    ui->lblFixRelayName->setVisible(visible);
    ui->btnFixRelayName->setVisible(visible);
}

bool widget_action__trig_remote_relay_settings::matchesRecord(const ActionTargetRow& row) const
{
    return ActionDeviceChooser::matches(row, m_edited->RemoteDeviceId, m_edited->RemoteDeviceIp,
                                        m_edited->RemoteDeviceDescription, TextWidth);
}

// Compares in the device's encoding rather than as text, so the name is right only if it encodes
// to the very bytes stored. The range check has to come first: output 0 would index before the
// array, and names are read for at most 16 outputs.
bool widget_action__trig_remote_relay_settings::storedNameIsRight(const ActionTargetRow& row) const
{
    const quint32 output = m_edited->OutputId;
    return output >= 1 && output <= row.device.NumOfOutputs && output <= 16 &&
           DeviceTextCodec::toDevice(row.device.OutputNames[output - 1]) ==
               QByteArray(m_edited->OutputName, int(qstrnlen(m_edited->OutputName, TextWidth)));
}

void widget_action__trig_remote_relay_settings::fillOutputs(const ActionTargetRow& row)
{
    ui->cmbChooseRelay->clear();
    for (uint32_t k = 1; k <= qMin<uint32_t>(row.device.NumOfOutputs, 16); ++k)
        ui->cmbChooseRelay->addItem(QString::number(k) + QStringLiteral(" -  ") +
                                    row.device.OutputNames[k - 1]);
}

void widget_action__trig_remote_relay_settings::SetWidgetParameters(
    action_settings__trig_remote_relay_typedef* edited, action_settings__trig_remote_relay_typedef* device,
    const QVector<address_book_device_info_typedef>& candidates)
{
    m_edited = edited;
    m_device = device;
    // Clearing and refilling fire currentIndexChanged; unblocked, the handler would write the
    // first listed device over the stored target while it is still being loaded.
    const QSignalBlocker deviceBlocker(ui->cmbChooseDevice);
    const QSignalBlocker relayBlocker(ui->cmbChooseRelay);
    ui->cmbChooseDevice->setStyleSheet(QString());
    ui->cmbChooseRelay->setStyleSheet(QString());
    ui->cmbChooseDevice->clear();
    ui->cmbChooseRelay->clear();
    m_rows.clear();
    showRepair(false);

    bool found = false;
    bool nameRight = false;
    for (const address_book_device_info_typedef& candidate : candidates) {
        const ActionTargetRow row = ActionDeviceChooser::candidate(candidate);
        if (matchesRecord(row)) {
            found = true;
            // One listed entry with the right name is enough, so a device listed twice raises no
            // repair offer because of the entry that differs.
            nameRight = nameRight || storedNameIsRight(row);
        }
    }
    if (!found) {
        ActionTargetRow row = ActionDeviceChooser::stored(m_edited->RemoteDeviceId, m_edited->RemoteDeviceIp,
                                                          m_edited->RemoteDeviceDescription, TextWidth);
        // The real output count is not known here, so two are offered. With OutputId 2 named Gate
        // the rows are Relay 1 and Gate; with OutputId 5 neither row takes the stored name and no
        // output is selected.
        row.device.NumOfOutputs = 2;
        for (int k = 1; k <= 2; ++k) {
            row.device.OutputNames[k - 1] = m_edited->OutputId == quint32(k)
                                                ? ActionText::read(m_edited->OutputName)
                                                : tr("Relay ") + QString::number(k);
        }
        m_rows << row;
        ActionDeviceChooser::addEntry(ui->cmbChooseDevice, row, false);
    } else if (!nameRight) {
        showRepair(true);
    }
    for (const address_book_device_info_typedef& candidate : candidates) {
        m_rows << ActionDeviceChooser::candidate(candidate);
        ActionDeviceChooser::addEntry(ui->cmbChooseDevice, m_rows.last(), true);
    }
    // The same device listed twice: the later entry is shown.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!matchesRecord(m_rows.at(i)))
            continue;
        ui->cmbChooseDevice->setCurrentIndex(i);
        fillOutputs(m_rows.at(i));
        // OutputId counts from 1 and rows from 0: output 3 selects row 2, while 0 or a number past
        // the list selects none.
        const quint32 output = m_edited->OutputId;
        ui->cmbChooseRelay->setCurrentIndex(
            output >= 1 && output <= quint32(ui->cmbChooseRelay->count()) ? int(output) - 1 : -1);
    }
    CheckParametersChanged();
}

void widget_action__trig_remote_relay_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    qDebug() << "widget_action__trig_remote_relay_settings::OnComboBoxParameter_CurrentIndexChanged()";
    if (!m_edited)
        return;
    showRepair(false);
    const int d = ui->cmbChooseDevice->currentIndex();
    // Read before fillOutputs clears the chooser, so the position survives a change of device:
    // output 2 stays output 2 if the new device has it, while output 4 falls back to output 1 on a
    // device with two.
    int r = ui->cmbChooseRelay->currentIndex();
    if (d < 0 || d >= m_rows.size())
        return;
    const ActionTargetRow& row = m_rows.at(d);
    {
        const QSignalBlocker blocker(ui->cmbChooseRelay);
        fillOutputs(row);
        // A device chosen while no output is shown starts on output 1.
        if (r < 0 || r >= ui->cmbChooseRelay->count())
            r = 0;
        ui->cmbChooseRelay->setCurrentIndex(r);
    }
    m_edited->RemoteDeviceId = row.device.DeviceID;
    std::memcpy(m_edited->RemoteDeviceIp, row.device.IpAddress, 4);
    ActionText::write(m_edited->RemoteDeviceDescription, row.device.Description);
    m_edited->OutputId = quint32(r + 1);
    // A device without outputs ends up as output 1 with an empty name.
    ActionText::write(m_edited->OutputName, PickedNameSize,
                      r < int(row.device.NumOfOutputs) ? row.device.OutputNames[r] : QString());
    CheckParametersChanged();
}

// Connected by name through setupUi, so slot and button have to be renamed together. The relay
// chooser needs no refill, because it already lists the device's own names; only the record's copy
// changes.
void widget_action__trig_remote_relay_settings::on_btnFixRelayName_clicked()
{
    if (!m_edited)
        return;
    // The device's current name of the stored output, from the last entry that is the stored device.
    const ActionTargetRow* match = nullptr;
    for (const ActionTargetRow& row : qAsConst(m_rows)) {
        if (matchesRecord(row))
            match = &row;
    }
    const quint32 output = m_edited->OutputId;
    if (!match || output < 1 || output > qMin<uint32_t>(match->device.NumOfOutputs, 16))
        return;
    const QString name = match->device.OutputNames[output - 1];
    qDebug().noquote() << "ActionSettings_OutputName: " + ActionText::read(m_edited->OutputName);
    qDebug().noquote() << "Device_OutputName: " + name;
    qDebug() << "FIX!!";
    ActionText::write(m_edited->OutputName, name);
    CheckParametersChanged();
    showRepair(false);
}

void widget_action__trig_remote_relay_settings::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(ui->cmbChooseDevice,
                m_edited->RemoteDeviceId != m_device->RemoteDeviceId ||
                    std::memcmp(m_edited->RemoteDeviceIp, m_device->RemoteDeviceIp, 4) != 0);
    check.field(ui->cmbChooseRelay,
                !ActionText::same(m_edited->RemoteDeviceDescription, m_device->RemoteDeviceDescription) ||
                    m_edited->OutputId != m_device->OutputId ||
                    !ActionText::same(m_edited->OutputName, m_device->OutputName));
    // The type has no widget in this form, so its difference counts without marking one.
    check.difference(m_edited->ActionType != m_device->ActionType);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
