#include "callbuttoneditor.h"
#include "ui_callbuttoneditor.h"

#include "callbuttonassignments.h"
#include "common/genlib_cascade.h"
#include "devicemodel/outdoorpanelbuttontables.h"
#include "devicemodel/outdoorpanelcallbuttons.h"
#include "panels/panelmessages.h"
#include "panels/widget_door_panel_cascade_settings.h"
#include "panels/widget_door_panel_sip_call_settings.h"

#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using Tables = OutdoorPanelButtonTables;

void putInto(QWidget* host, QWidget* panel)
{
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

} // namespace

CallButtonEditor::CallButtonEditor(QWidget* parent) : QWidget(parent), ui(new Ui::CallButtonEditor)
{
    ui->setupUi(this);
    m_cascade = new widget_door_panel_cascade_settings(this);
    putInto(ui->widgetCascadeSettings, m_cascade);
    m_sipCall = new widget_door_panel_sip_call_settings(this);
    putInto(ui->widgetDoorPanelSipCallSettings, m_sipCall);
    connect(m_sipCall, &widget_door_panel_sip_call_settings::ButtonOrApt__SipCall_ParametersChanged, this,
            &CallButtonEditor::OnButtonOrApt__SipCall_ParametersChanged);

    ui->lblIntercomsCalledBy->setText(tr("Call Intercoms:"));
    QTableWidget* table = ui->tableDevicesLinkedToAButton;
    table->setColumnWidth(0, 180);
    table->setColumnWidth(1, 50);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->cmbChooseButton, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CallButtonEditor::OnCmbChooseButtonCurrentIndexChanged);
    connect(ui->chkCascadeEnabled, &QCheckBox::clicked, this, &CallButtonEditor::OnCheckBox_EnableCascade_Clicked);
    ui->chkCascadeEnabled->installEventFilter(this);
}

CallButtonEditor::~CallButtonEditor()
{
    delete ui;
}

unsigned char* CallButtonEditor::editedCascade() const
{
    return m_setup.edited ? m_setup.edited->Get_CascadeSettings_Ptr() : nullptr;
}

unsigned char* CallButtonEditor::deviceCascade() const
{
    return m_setup.device ? m_setup.device->Get_CascadeSettings_Ptr() : nullptr;
}

void CallButtonEditor::Load(const Setup& setup)
{
    m_setup = setup;
    const CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    // Asked at every use: the images are the dialog's members and never move.
    m_cascade->SetWidgetParameters(
        InternalButton1, uint8_t(buttons.count(InternalButton1)), Tables::ButtonCount,
        [this] { return CascadeRows{editedCascade(), Tables::ButtonCount}; },
        [this] { return CascadeRows{deviceCascade(), Tables::ButtonCount}; }, m_setup.cascadeSupported,
        m_setup.advancedSupported);
    {
        const QSignalBlocker blocker(ui->cmbChooseButton);
        FillPanelButtonComboBox();
    }
    ui->btnIdentifyButton->setText(tr("Identify Button"));
    ui->btnIdentifyButton->setEnabled(true);
    ui->lbl_identifyButton->clear();
    m_identifyMode = false;
    OnCmbChooseButtonCurrentIndexChanged(InternalButton1);
}

void CallButtonEditor::FillPanelButtonComboBox()
{
    ui->cmbChooseButton->clear();
    for (int n = 1; n <= 40; ++n)
        ui->cmbChooseButton->addItem(tr("BUTTON EXT. ") + QString::number(n));
    ui->cmbChooseButton->addItem(tr("BUTTON INT. 1"));
    ui->cmbChooseButton->addItem(tr("BUTTON INT. 2"));
    ui->cmbChooseButton->setCurrentIndex(InternalButton1);
}

int CallButtonEditor::chosenButton() const
{
    return ui->cmbChooseButton->currentIndex();
}

bool CallButtonEditor::cascadeChecked() const
{
    return ui->chkCascadeEnabled->isChecked();
}

void CallButtonEditor::appendRow(const QString& label, unsigned short id)
{
    QTableWidget* table = ui->tableDevicesLinkedToAButton;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setRowHeight(row, 18);
    auto* item = new QTableWidgetItem(label);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, 0, item);
    auto* remove = new QToolButton(table);
    remove->setText(QStringLiteral("X"));
    connect(remove, &QToolButton::clicked, this, [this, id] { OnBtnDeleteRemoteDeviceFromButtonClicked(id); });
    table->setCellWidget(row, 1, remove);
}

void CallButtonEditor::OnCmbChooseButtonCurrentIndexChanged(int index)
{
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(index))
        return;
    const CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    QTableWidget* table = ui->tableDevicesLinkedToAButton;
    table->clearContents();
    table->setRowCount(0);
    const int n = buttons.count(index);
    for (int i = 0; i < n; ++i) {
        const unsigned short id = buttons.entryId(index, i);
        appendRow(buttons.tableLabel(id), id);
    }
    showSipCall(index);
    {
        const QSignalBlocker blocker(ui->chkCascadeEnabled);
        const unsigned char mode = GENLIB__Get_CascadeRow_Mode(editedCascade(), uint32_t(index));
        if (mode == 0) {
            ui->chkCascadeEnabled->setChecked(false);
            emit WidthWanted(false);
        } else if (mode == 1 || mode == 2) {
            ui->chkCascadeEnabled->setChecked(true);
            emit WidthWanted(true);
        }
    }
    m_cascade->CurrentFlat_Changed(uint32_t(index), uint8_t(n));
    FillIntercomsAvailableToAddComboBox(index);
}

void CallButtonEditor::showSipCall(int button)
{
    const unsigned char type = m_setup.edited->Get_SipAddressBookElement__Type(uint16_t(button));
    const QString text =
        type != 0 ? m_setup.edited->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t(button))
                  : QString();
    m_sipCall->UpdateWidget(m_setup.sipClientEnabled, m_setup.directIpCallAllowed, button, type, text);
}

void CallButtonEditor::SipClientSwitched(bool enabled)
{
    m_setup.sipClientEnabled = enabled;
    if (m_setup.edited && CallButtonAssignments::isChooserButton(chosenButton()))
        showSipCall(chosenButton());
}

void CallButtonEditor::FillIntercomsAvailableToAddComboBox(int button)
{
    ui->cmbIntercomsAvailableToAdd->clear();
    ui->btnAddIntercomToButton->setEnabled(false);
    const CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    ui->cmbIntercomsAvailableToAdd->addItems(buttons.available(button));
    ui->btnAddIntercomToButton->setEnabled(ui->cmbIntercomsAvailableToAdd->count() > 0);
}

void CallButtonEditor::on_btnAddIntercomToButton_clicked()
{
    const int button = chosenButton();
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(button))
        return;
    if (ui->tableDevicesLinkedToAButton->rowCount() >= CallButtonAssignments::MaxDevices) {
        PanelMessages::showMessageBox(this,
                                      tr("CANNOT ADD MORE THAN ") + QStringLiteral("16") +
                                          tr(" DEVICES TO ONE BUTTON"),
                                      2);
        return;
    }
    QComboBox* available = ui->cmbIntercomsAvailableToAdd;
    if (available->count() == 0)
        return;
    if (available->count() == 1)
        ui->btnAddIntercomToButton->setEnabled(false);
    const QString label = available->currentText();
    CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    unsigned short id = 0;
    if (buttons.add(button, label, &id) != CallButtonAssignments::Add::Added)
        return;
    available->removeItem(available->currentIndex());
    appendRow(label, id);
    if (cascadeChecked())
        m_cascade->AddMonitor_ToThisFlat(uint8_t(buttons.count(button)));
    emit OwnFieldsEdited();
}

void CallButtonEditor::OnBtnDeleteRemoteDeviceFromButtonClicked(int deviceId)
{
    const int button = chosenButton();
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(button))
        return;
    CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    int row = -1;
    for (int i = 0; i < buttons.count(button) && row < 0; ++i) {
        if (buttons.entryId(button, i) == deviceId)
            row = i;
    }
    if (row < 0)
        return;
    QTableWidget* table = ui->tableDevicesLinkedToAButton;
    const QString label = table->item(row, 0) ? table->item(row, 0)->text() : QString();
    table->removeRow(row);
    bool offerAgain = false;
    buttons.remove(button, uint16_t(deviceId), &offerAgain);
    if (offerAgain) {
        ui->cmbIntercomsAvailableToAdd->addItem(label);
        ui->btnAddIntercomToButton->setEnabled(true);
    }
    if (cascadeChecked()) {
        if (buttons.count(button) > 1) {
            m_cascade->RemoveMonitor_FromThisFlat(uint8_t(row));
        } else {
            ui->chkCascadeEnabled->setChecked(false);
            OnCheckBox_EnableCascade_Clicked(false);
        }
    }
    emit OwnFieldsEdited();
}

void CallButtonEditor::OnCheckBox_EnableCascade_Clicked(bool)
{
    const int button = chosenButton();
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(button))
        return;
    const CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    const int n = buttons.count(button);
    if (cascadeChecked()) {
        GENLIB__Set_CascadeRow_StandardMode(editedCascade(), uint8_t(n), uint32_t(button), 20);
        emit WidthWanted(true);
    } else {
        GENLIB__Clear_CascadeRow(editedCascade(), uint32_t(button));
        emit WidthWanted(false);
    }
    m_cascade->CurrentFlat_Changed(uint32_t(button), uint8_t(n));
}

void CallButtonEditor::OnButtonOrApt__SipCall_ParametersChanged(unsigned char callType, QString text)
{
    qDebug() << "OnButtonOrApt__SipCall_ParametersChanged";
    const int button = chosenButton();
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(button))
        return;
    const uint16_t b = uint16_t(button);
    if (callType == 1)
        m_setup.edited->Set_SipAddressBookElement__SipID_ToCall(b, text);
    else if (callType == 0)
        m_setup.edited->Remove_SipAddressBookElement(b);
    else if (callType == 2)
        m_setup.edited->Set_SipAddressBookElement__DirectIpAndPort_ToCall(b, text);
    emit OwnFieldsEdited();
}

void CallButtonEditor::on_btnIdentifyButton_clicked()
{
    if (m_setup.offline) {
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
        return;
    }
    ui->btnIdentifyButton->setText(tr("Press a Button.."));
    ui->btnIdentifyButton->setEnabled(false);
    ui->lbl_identifyButton->clear();
    m_identifyMode = true;
}

void CallButtonEditor::OnOutdoorPanelButtonPressed(unsigned short deviceId, unsigned short button)
{
    // The socket passes only presses from the configuration address of the sending device.
    if (!m_identifyMode || deviceId == 0 || deviceId != m_setup.deviceId ||
        !CallButtonAssignments::isIdentifiable(button))
        return;
    ui->lbl_identifyButton->setText(tr("Detected Button ") + CallButtonAssignments::buttonText(button));
    m_identifyMode = false;
    ui->btnIdentifyButton->setText(tr("Identify Another Button"));
    ui->btnIdentifyButton->setEnabled(true);
    ui->cmbChooseButton->setCurrentIndex(button - 1);
}

void CallButtonEditor::ReloadCascade()
{
    const int button = chosenButton();
    if (!m_setup.edited || !CallButtonAssignments::isChooserButton(button))
        return;
    const CallButtonAssignments buttons(m_setup.edited, m_setup.devices, m_setup.offline);
    m_cascade->SetWidgetParameters(
        uint32_t(button), uint8_t(buttons.count(button)), Tables::ButtonCount,
        [this] { return CascadeRows{editedCascade(), Tables::ButtonCount}; },
        [this] { return CascadeRows{deviceCascade(), Tables::ButtonCount}; }, m_setup.cascadeSupported,
        m_setup.advancedSupported);
}

bool CallButtonEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->chkCascadeEnabled && !m_setup.cascadeSwitchUsable) {
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        // The space bar toggles a check box too: refused the same way.
        const bool key = event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (press || key) {
            PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
