#include "widget_8128_calibration.h"
#include "ui_widget_8128_calibration.h"

#include "config8129calibrationpage.h"
#include "panels/panelstyles.h"
#include "panels/qlineedittz8130blockid.h"
#include "panels/qlineedittz8130doorid.h"
#include "panels/qlineedittz8130phoneid.h"

namespace {

// An ID field's text as the call takes it: its decimal number (0 when none), low 8 bits.
uint8_t idOf(const QLineEdit* field)
{
    return static_cast<uint8_t>(field->text().toUInt() & 0xFF);
}

} // namespace

widget_8128_calibration::widget_8128_calibration(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_8128_calibration)
{
    m_component = RazevoraviFactory::create();
    m_callWindow = new Config8129CalibrationPage(this);
    ui->setupUi(this);

    const QString valid = PanelStyles::ValidLineEdit;
    const QString invalid = PanelStyles::ErrorLineEditCentred;
    m_doorId = new QLineEditTZ8130DoorId(valid, invalid, ui->le_DoorId);
    m_blockId = new QLineEditTZ8130BlockId(valid, invalid, ui->le_BlockId);
    m_phoneId = new QLineEditTZ8130PhoneId(valid, invalid, ui->le_PhoneId);

    connect(ui->btn_CalibApt, &QPushButton::released, this, &widget_8128_calibration::OnCalibApt);
    connect(ui->btn_CalibDoor, &QPushButton::released, this, &widget_8128_calibration::OnCalibDoor);
    connect(m_component, &RazevoraviManager::started, m_callWindow, &Config8129CalibrationPage::OnStartCalibration);
    connect(m_component, &RazevoraviManager::stopped, m_callWindow, &Config8129CalibrationPage::OnStopCalibration);
    connect(m_component, &RazevoraviManager::error, this, &widget_8128_calibration::on_error);
    connect(m_component, &RazevoraviManager::value_received, m_callWindow,
            &Config8129CalibrationPage::OnEchoAmplitudeReceived);
    connect(m_callWindow, &Config8129CalibrationPage::close_call, m_component, &RazevoraviManager::stop_calibration);
    connect(m_callWindow, &Config8129CalibrationPage::close_call, this, &widget_8128_calibration::on_stop);
    connect(m_phoneId, &QLineEditTZ8130PhoneId::value_changed, this, &widget_8128_calibration::OnPhoneChanged);
    connect(m_doorId, &QLineEditTZ8130DoorId::value_changed, this, &widget_8128_calibration::OnDoorChanged);
    // Whether a call runs, so that deleting the page can end it.
    connect(m_component, &RazevoraviManager::started, this, [this] { m_callRunning = true; });
    connect(m_component, &RazevoraviManager::stopped, this, [this] { m_callRunning = false; });

    ui->label_Error->clear();
    m_doorId->setText(QStringLiteral("1"));
    m_phoneId->setText(QStringLiteral("3"));
    m_blockId->setText(QStringLiteral("1"));
    hide();
}

widget_8128_calibration::~widget_8128_calibration()
{
    // A call left running would go on talking to the device after the page is gone.
    if (m_callRunning)
        m_component->stop_calibration();
    disconnect(ui->btn_CalibApt, nullptr, this, nullptr);
    disconnect(ui->btn_CalibDoor, nullptr, this, nullptr);
    disconnect(m_component, nullptr, nullptr, nullptr);
    disconnect(m_callWindow, nullptr, nullptr, nullptr);
    disconnect(m_phoneId, nullptr, this, nullptr);
    disconnect(m_doorId, nullptr, this, nullptr);
    delete m_doorId;
    delete m_phoneId;
    delete m_component;
    delete m_callWindow;
    delete ui;
}

void widget_8128_calibration::SetLocalIpAddress(const QString& address)
{
    m_localAddress = QHostAddress(address);
}

void widget_8128_calibration::SetDeviceIpAddress(const QString& address)
{
    m_deviceAddress = QHostAddress(address);
}

void widget_8128_calibration::SetSDK8129ProtocolPort(uint16_t port)
{
    m_devicePort = port;
}

void widget_8128_calibration::OnCalibApt()
{
    const uint8_t phone = idOf(m_phoneId);
    const uint8_t block = idOf(m_blockId);
    if (!m_component->start_apartment_calibration(m_localAddress.toString(), LocalCalibrationPort,
                                                  m_deviceAddress.toString(), m_devicePort, phone, block))
        return;
    ui->label_Error->setText(tr(" Calling Phone Id:") + QString::number(phone) + QStringLiteral(" Block Id:") +
                             QString::number(block));
}

void widget_8128_calibration::OnCalibDoor()
{
    const uint8_t door = idOf(m_doorId);
    if (!m_component->start_door_calibration(m_localAddress.toString(), LocalCalibrationPort,
                                             m_deviceAddress.toString(), m_devicePort, door))
        return;
    ui->label_Error->setText(tr(" Calling Door Id:") + QString::number(door));
}

void widget_8128_calibration::on_stop()
{
    ui->label_Error->clear();
}

void widget_8128_calibration::on_error(RazevoraviManager_ErrorEnum error)
{
    switch (error) {
    case RAZEVORAVI_ERROR__NO_ANSWER: ui->label_Error->setText(tr("Missing answer from device")); break;
    case RAZEVORAVI_ERROR__DEVICE_BUSY: ui->label_Error->setText(tr("Device busy")); break;
    case RAZEVORAVI_ERROR__CALL_8129_FAILED: ui->label_Error->setText(tr("Error calling TZ8129 device")); break;
    default: ui->label_Error->clear(); break;
    }
}

void widget_8128_calibration::OnPhoneChanged()
{
    ui->btn_CalibApt->setEnabled(m_phoneId->isValid());
}

void widget_8128_calibration::OnDoorChanged()
{
    ui->btn_CalibDoor->setEnabled(m_doorId->isValid());
}
