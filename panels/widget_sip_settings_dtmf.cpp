#include "widget_sip_settings_dtmf.h"
#include "ui_widget_sip_settings_dtmf.h"

#include "changecheck.h"
#include "changemark.h"
#include "loadguard.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_sip_settings_dtmf.h"

#include <QDebug>

namespace {

// Only what a DTMF keypad sends: the digits 0 to 9, '*' and '#'. Other number characters (such as
// "½" or Arabic-Indic digits) are no DTMF tones and some would reach the device as '?'.
QString dtmfOnly(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') || c == QLatin1Char('#'))
            out.append(c);
    }
    return out;
}

} // namespace

widget_sip_settings_dtmf::widget_sip_settings_dtmf(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_sip_settings_dtmf)
{
    ui->setupUi(this);
}

widget_sip_settings_dtmf::~widget_sip_settings_dtmf()
{
    delete ui;
}

void widget_sip_settings_dtmf::connectSlots(bool on)
{
    for (QLineEdit* edit : {ui->txtSipDtmf1, ui->txtSipDtmf2, ui->txtSipDtmfSwitchCamera}) {
        disconnect(edit, &QLineEdit::textChanged, this, &widget_sip_settings_dtmf::OnTextBoxParameter_TextEdited);
        if (on)
            connect(edit, &QLineEdit::textChanged, this, &widget_sip_settings_dtmf::OnTextBoxParameter_TextEdited);
    }
    for (QCheckBox* box : {ui->chkEnableDtmfType_RFC2833, ui->chkEnableDtmfType_SIPINFO}) {
        disconnect(box, &QCheckBox::clicked, this, &widget_sip_settings_dtmf::OnCheckBoxParameter_Changed);
        if (on)
            connect(box, &QCheckBox::clicked, this, &widget_sip_settings_dtmf::OnCheckBoxParameter_Changed);
    }
}

void widget_sip_settings_dtmf::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                   uint32_t imageSize, uint32_t sectionOffset)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->txtSipDtmf1), static_cast<QWidget*>(ui->lblSipDtmf1),
                       static_cast<QWidget*>(ui->txtSipDtmf2), static_cast<QWidget*>(ui->lblSipDtmf2),
                       static_cast<QWidget*>(ui->txtSipDtmfSwitchCamera),
                       static_cast<QWidget*>(ui->lblSipDtmfSwitchCamera)})
        w->show();
    switch (eeprom__base(localImage, imageSize).Get_BaseSettings__ModelId()) {
    case 17: case 19: case 21: case 22: // intercoms: the methods only
        ui->txtSipDtmf1->hide();
        ui->lblSipDtmf1->hide();
        ui->txtSipDtmf2->hide();
        ui->lblSipDtmf2->hide();
        ui->txtSipDtmfSwitchCamera->hide();
        ui->lblSipDtmfSwitchCamera->hide();
        break;
    case 25: case 26: case 28: // door panels with one camera
        ui->txtSipDtmfSwitchCamera->hide();
        ui->lblSipDtmfSwitchCamera->hide();
        break;
    default:
        break;
    }
    m_local = std::make_unique<eeprom__section_sip_settings_dtmf>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<eeprom__section_sip_settings_dtmf>(deviceImage, imageSize, sectionOffset);
    connectSlots(false);
    UpdateWidgetsFromLocalImage();
    connectSlots(true);
}

void widget_sip_settings_dtmf::UpdateWidgetsFromLocalImage()
{
    const LoadGuard guard = LoadGuard::forFields(this);
    ui->txtSipDtmf1->setText(m_local->Get_SipSettingsDtmf__Dtmf_Relay_1());
    ui->txtSipDtmf2->setText(m_local->Get_SipSettingsDtmf__Dtmf_Relay_2());
    ui->txtSipDtmfSwitchCamera->setText(m_local->Get_SipSettingsDtmf__Dtmf_SwitchCamera());
    ChangeMark::clearAll(this);
    ui->chkEnableDtmfType_RFC2833->setChecked(m_local->Get_SipSettingsDtmf__RFC2833_Enabled());
    ui->chkEnableDtmfType_SIPINFO->setChecked(m_local->Get_SipSettingsDtmf__SIPINFO_Enabled());
}

void widget_sip_settings_dtmf::OnTextBoxParameter_TextEdited(QString)
{
    if (!m_local)
        return;
    qDebug() << "text";
    struct Code
    {
        QLineEdit* edit;
        void (eeprom__section_sip_settings_dtmf::*set)(const QString&);
    };
    const Code codes[] = {
        {ui->txtSipDtmf1, &eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_Relay_1},
        {ui->txtSipDtmf2, &eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_Relay_2},
        {ui->txtSipDtmfSwitchCamera, &eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_SwitchCamera},
    };
    for (const Code& code : codes) {
        const QString filtered = dtmfOnly(code.edit->text());
        if (filtered != code.edit->text()) {
            const int cursor = code.edit->cursorPosition();
            const QSignalBlocker blocker(code.edit);
            code.edit->setText(filtered);
            code.edit->setCursorPosition(qMin(cursor, filtered.size()));
        }
        ((*m_local).*code.set)(filtered);
    }
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_sip_settings_dtmf::OnCheckBoxParameter_Changed(bool)
{
    if (!m_local)
        return;
    qDebug() << "widget_sip_settings_dtmf::OnCheckBoxParameter_Changed";
    m_local->Set_SipSettingsDtmf__RFC2833_Enabled(ui->chkEnableDtmfType_RFC2833->isChecked());
    m_local->Set_SipSettingsDtmf__SIPINFO_Enabled(ui->chkEnableDtmfType_SIPINFO->isChecked());
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_sip_settings_dtmf::CheckIfParametersChanged__AndEmitSignal()
{
    ChangeCheck check;
    check.field(ui->txtSipDtmf1, m_local->Get_SipSettingsDtmf__Dtmf_Relay_1() != m_device->Get_SipSettingsDtmf__Dtmf_Relay_1());
    check.field(ui->txtSipDtmf2, m_local->Get_SipSettingsDtmf__Dtmf_Relay_2() != m_device->Get_SipSettingsDtmf__Dtmf_Relay_2());
    check.field(ui->txtSipDtmfSwitchCamera, m_local->Get_SipSettingsDtmf__Dtmf_SwitchCamera() !=
                                                m_device->Get_SipSettingsDtmf__Dtmf_SwitchCamera());
    check.difference(m_local->Get_SipSettingsDtmf__RFC2833_Enabled() != m_device->Get_SipSettingsDtmf__RFC2833_Enabled());
    check.difference(m_local->Get_SipSettingsDtmf__SIPINFO_Enabled() != m_device->Get_SipSettingsDtmf__SIPINFO_Enabled());
    emit EepromSection__DtmfParametersChanged(check.changed(), true);
}
