#include "widget_device_input_settings.h"
#include "ui_widget_device_input_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "panelmessages.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_input_settings.h"


widget_device_input_settings::widget_device_input_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_device_input_settings)
{
    ui->setupUi(this);
    m_name = DeviceTextInput(ui->txtInputName, NameMaxLength + 1, ui->lblInputName__Warnings);
    ui->lblInputName__Warnings->hide();
}

widget_device_input_settings::~widget_device_input_settings()
{
    delete ui;
}

void widget_device_input_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                       uint32_t imageSize, uint32_t sectionOffset,
                                                       uint32_t inputNumber)
{
    const uint16_t modelId = eeprom__base(localImage, imageSize).Get_BaseSettings__ModelId();
    m_inputNumber = inputNumber;
    m_localBell = false;
    switch (modelId) {
    case 17: case 19: case 21: case 22: case 24: case 27:
        m_localBell = true;
        break;
    case 16: case 18: case 20: case 25: case 26: case 28:
        break;
    default:
        PanelMessages::showMessageBox(this, tr("ERROR INPUT, MODEL NOT FOUND"), 3);
        break;
    }

    m_local = std::make_unique<eeprom__section_input_settings>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<eeprom__section_input_settings>(deviceImage, imageSize, sectionOffset);

    ui->chkUseInputAsLocalBell->setVisible(m_localBell);
    m_nameInvalid = false;
    ChangeMark::clear(ui->txtInputName);

    disconnect(ui->chkUseInputAsLocalBell, &QCheckBox::clicked, this,
               &widget_device_input_settings::OnCheckBoxParameter_Changed);
    disconnect(ui->txtInputName, &QLineEdit::textChanged, this,
               &widget_device_input_settings::OnTextBoxParameter_TextEdited);
    if (m_localBell) {
        const unsigned char mode = m_local->Get_InputSettings__Mode();
        if (mode == IN_MODE__LOCAL_BELL)
            ui->chkUseInputAsLocalBell->setChecked(true);
        else if (mode == IN_MODE__DO_ACTION)
            ui->chkUseInputAsLocalBell->setChecked(false);
    }
    m_name.load(m_local->Get_InputSettings__Name());
    connect(ui->chkUseInputAsLocalBell, &QCheckBox::clicked, this,
            &widget_device_input_settings::OnCheckBoxParameter_Changed);
    connect(ui->txtInputName, &QLineEdit::textChanged, this,
            &widget_device_input_settings::OnTextBoxParameter_TextEdited);
}

void widget_device_input_settings::OnTextBoxParameter_TextEdited(QString)
{
    if (!m_local)
        return;
    m_nameInvalid = false;
    DeviceTextInput::cutToLength(ui->txtInputName, NameMaxLength);
    // A blank name is refused as the devices always refused it; a character the device code page
    // lacks is refused too (shown, never stored as '?').
    if (m_name.checkNotBlank())
        m_local->Set_InputSettings__Name(ui->txtInputName->text());
    else
        m_nameInvalid = true;
    CheckParametersChanged();
}

void widget_device_input_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_localBell || !m_local)
        return;
    if (ui->chkUseInputAsLocalBell->isChecked()) {
        m_local->Set_InputSettings__Mode(IN_MODE__LOCAL_BELL);
        emit InputActionSettings_SetEnabled(m_inputNumber, false);
    } else {
        m_local->Set_InputSettings__Mode(IN_MODE__DO_ACTION);
        emit InputActionSettings_SetEnabled(m_inputNumber, true);
    }
    CheckParametersChanged();
}

void widget_device_input_settings::CheckParametersChanged()
{
    if (m_nameInvalid) {
        emit EepromSection__InputParametersChanged(true, false);
        return;
    }
    ChangeCheck check;
    check.field(ui->txtInputName, m_local->Get_InputSettings__Name() != m_device->Get_InputSettings__Name());
    check.difference(m_local->Get_InputSettings__Mode() != m_device->Get_InputSettings__Mode());
    emit EepromSection__InputParametersChanged(check.changed(), check.valid());
}
