#include "widget_advanced_camera_settings.h"
#include "ui_widget_advanced_camera_settings.h"

#include "cautiononce.h"
#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"

#include "devicemodel/eeprom__section_camera_advanced_settings.h"

#include <QDebug>

namespace {

using Camera = eeprom__section_camera_advanced_settings;

// The stored level of a field, or -1 when its byte is no level (the combo then shows none).
int levelOf(const Camera* view, uint32_t field, unsigned char (Camera::*get)() const)
{
    if (!view || !view->storesLevel(field))
        return -1;
    return (view->*get)();
}

} // namespace

widget_advanced_camera_settings::widget_advanced_camera_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_advanced_camera_settings)
{
    ui->setupUi(this);
    QStringList levels;
    for (int shown = -5; shown <= 5; ++shown)
        levels << QString::number(shown);
    for (QComboBox* combo : {ui->cmbBrightnessValue, ui->cmbContrastValue, ui->cmbSaturationValue})
        ComboField::fill(combo, levels);

    m_brightness = new ComboField(
        ui->cmbBrightnessValue,
        [this] { return levelOf(m_local.get(), Camera::Brightness, &Camera::Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel); },
        [this](int v) { m_local->Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(uint8_t(v)); }, this);
    m_contrast = new ComboField(
        ui->cmbContrastValue,
        [this] { return levelOf(m_local.get(), Camera::Contrast, &Camera::Get_AdvancedCameraSettings_OnboardCameraContrastLevel); },
        [this](int v) { m_local->Set_AdvancedCameraSettings_OnboardCameraContrastLevel(uint8_t(v)); }, this);
    // One combo for both saturation fields (U and V).
    m_saturation = new ComboField(
        ui->cmbSaturationValue,
        [this] { return levelOf(m_local.get(), Camera::SaturationU, &Camera::Get_AdvancedCameraSettings_OnboardCameraSaturationULevel); },
        [this](int v) {
            m_local->Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(uint8_t(v));
            m_local->Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(uint8_t(v));
        },
        this);
    for (ComboField* field : {m_brightness, m_contrast, m_saturation})
        connect(field, &ComboField::edited, this, &widget_advanced_camera_settings::OnComboBoxParameter_CurrentIndexChanged);

    m_caution = new CautionOnce(this,
                                tr("Take care changing these values! \n(Remember to make a 'TEST VIDEO CALL' from the "
                                   "monitor to check the new settings)"),
                                {ui->cmbBrightnessValue, ui->cmbContrastValue, ui->cmbSaturationValue,
                                 ui->btnRestoreDefaultValues});
}

widget_advanced_camera_settings::~widget_advanced_camera_settings()
{
    delete ui;
}

void widget_advanced_camera_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                          uint32_t imageSize, uint32_t sectionOffset)
{
    m_local = std::make_unique<Camera>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Camera>(deviceImage, imageSize, sectionOffset);
    m_offset = sectionOffset;
    ChangeMark::clearAll(this);
    for (ComboField* field : {m_brightness, m_contrast, m_saturation})
        field->load();
    if (m_local->Get_AdvancedCameraSettings_OnboardCameraSaturationULevel() !=
        m_local->Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel())
        qDebug() << "ERROR IN EEPROM CAMERA ADVANCED SETTINGS";
    m_caution->arm();
}

void widget_advanced_camera_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_advanced_camera_settings::on_btnRestoreDefaultValues_clicked()
{
    if (!m_local)
        return;
    constexpr int levelZero = 5; // shown as 0
    for (ComboField* field : {m_brightness, m_contrast, m_saturation}) {
        if (field->combo()->currentIndex() != levelZero)
            field->choose(levelZero);
    }
}

void widget_advanced_camera_settings::CheckIfParametersChanged__AndEmitSignal()
{
    if (!m_local)
        return;
    if (m_local->Get_AdvancedCameraSettings_OnboardCameraSaturationULevel() !=
        m_local->Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel())
        qDebug() << "ERROR SATURATION SETTINGS 1";
    if (m_device->Get_AdvancedCameraSettings_OnboardCameraSaturationULevel() !=
        m_device->Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel())
        qDebug() << "ERROR SATURATION SETTINGS 2";
    // Bytes, not levels, are compared: a byte that is no level reads as level 0, and the
    // installer's pick of -5 over it must still count as a change.
    auto differs = [this](uint32_t field) {
        return m_local->Get_ByteFromEEPROM(m_offset + field) != m_device->Get_ByteFromEEPROM(m_offset + field);
    };
    ChangeCheck check;
    check.field(ui->cmbBrightnessValue, differs(Camera::Brightness));
    check.field(ui->cmbContrastValue, differs(Camera::Contrast));
    check.field(ui->cmbSaturationValue, differs(Camera::SaturationU) || differs(Camera::SaturationV));
    emit EepromSection__AdvancedCameraParametersChanged(check.changed(), true);
}
