/*
 * Edits one section of the dialog's working image in place and keeps comparing it with the same
 * section of the device image. SetWidgetParameters() builds both views and loads the controls.
 * From then on the check box and the radio buttons write their field in their own slots, while the
 * combos write through the setters given to their ComboField. All three slots end in
 * CheckParametersChanged(), which marks the combos and emits the result. Without a supporting
 * firmware both views are null and the slots do nothing.
 */
#include "widget_wiegand_settings.h"

#include "ui_widget_wiegand_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "firmwaregates.h"
#include "loadguard.h"

#include "devicemodel/eeprom__section_wiegand_settings.h"

#include <QDebug>

namespace {

// Key of the only gate: the constructor ties it to the check box and SetWidgetParameters() opens
// or closes it.
enum Feature
{
    Section
};

// Items and stored values of a microsecond choice: first, first + step, ... last.
void fillMicroseconds(QComboBox* combo, int first, int last, int step)
{
    QStringList texts;
    QVector<int> values;
    // Both ends are included: 20 to 200 in steps of 10 gives 19 items, 800 to 2000 in steps of 100
    // gives 13. The stored value is the number of microseconds itself, not the index.
    for (int v = first; v <= last; v += step) {
        texts << QStringLiteral("%1 us").arg(v);
        values << v;
    }
    ComboField::fill(combo, texts, values);
}

} // namespace

widget_wiegand_settings::widget_wiegand_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_wiegand_settings)
{
    ui->setupUi(this);
    m_gates = new FirmwareGates(this, {{Section, {}, {ui->chkWiegandIsEnabled}, QString()}});

    using View = eeprom__section_wiegand_settings;
    // The lambda fetches the view at each use instead of keeping a pointer, because every load
    // replaces m_work and an unsupported one leaves it null.
    const auto view = [this] { return m_work.get(); };
    // The order matters: CheckParametersChanged() pairs these entries by index with its list of
    // differences.
    m_combos = {
        ComboField::ofView(ui->cmbKeyLength, view, &View::Get_WiegandSettings__KeyLength,
                           &View::Set_WiegandSettings__KeyLength, this),
        ComboField::ofView(ui->cmbPulseLength, view, &View::Get_WiegandSettings__PulseLength,
                           &View::Set_WiegandSettings__PulseLength, this),
        ComboField::ofView(ui->cmbPulsesDistance, view, &View::Get_WiegandSettings__DistanceBetweenPulses,
                           &View::Set_WiegandSettings__DistanceBetweenPulses, this),
        ComboField::ofView(ui->cmbTrigLocalRelay, view, &View::Get_WiegandSettings__LocalRelayToTrigID,
                           &View::Set_WiegandSettings__LocalRelayToTrigID, this),
    };
    for (ComboField* f : m_combos)
        connect(f, &ComboField::edited, this,
                &widget_wiegand_settings::OnComboBoxParameter_CurrentIndexChanged);
    // clicked comes from the user only and not from setChecked(), so loading the controls does not
    // run these slots.
    connect(ui->chkWiegandIsEnabled, &QCheckBox::clicked, this,
            &widget_wiegand_settings::OnCheckBoxParameter_Changed);
    connect(ui->radio26Bits, &QRadioButton::clicked, this, &widget_wiegand_settings::OnRadioButton_Clicked);
    connect(ui->radio34Bits, &QRadioButton::clicked, this, &widget_wiegand_settings::OnRadioButton_Clicked);
}

// Defined here and not in the header, where the section class is only declared: the unique_ptr
// members need its full type to delete it.
widget_wiegand_settings::~widget_wiegand_settings()
{
    delete ui;
}

void widget_wiegand_settings::SetWidgetParameters(unsigned char* workingImage, unsigned char* deviceImage,
                                                  uint32_t imageSize, uint32_t sectionOffset, bool supported)
{
    // Lives until the function returns, so it covers the filling of the combos as well as the
    // loading of the values.
    LoadGuard guard = LoadGuard::forFields(this);
    ComboField::fill(ui->cmbKeyLength, {tr("2 Bytes"), tr("3 Bytes"), tr("4 Bytes")}, {1, 2, 3});
    fillMicroseconds(ui->cmbPulseLength, 20, 200, 10);
    fillMicroseconds(ui->cmbPulsesDistance, 800, 2000, 100);
    ComboField::fill(ui->cmbTrigLocalRelay, {QStringLiteral("1"), QStringLiteral("2")}, {1, 2});
    m_gates->setOpen(Section, supported);
    ChangeMark::clearAll(this);

    if (!supported) {
        // Nothing of the section is read or written until a load with a supporting firmware.
        m_work.reset();
        m_device.reset();
        ui->chkWiegandIsEnabled->setChecked(false);
        ui->radio26Bits->setChecked(true);
        ui->radio34Bits->setChecked(false);
        for (ComboField* f : m_combos)
            f->combo()->clear();
        SetControlsEnabled(false);
        return;
    }
    m_work = std::make_unique<eeprom__section_wiegand_settings>(workingImage, imageSize, sectionOffset);
    m_device = std::make_unique<eeprom__section_wiegand_settings>(deviceImage, imageSize, sectionOffset);
    const unsigned char bits = m_work->Get_WiegandSettings__BitsToSend();
    // Another stored value, such as 0, leaves the radio buttons as they were and the image
    // unchanged until the user clicks one.
    if (bits == 1 || bits == 2) {
        ui->radio26Bits->setChecked(bits == 1);
        ui->radio34Bits->setChecked(bits == 2);
    }
    for (ComboField* f : m_combos)
        f->load();
    ui->chkWiegandIsEnabled->setChecked(m_work->Get_WiegandSettings__Enabled());
    SetControlsEnabled(ui->chkWiegandIsEnabled->isChecked());
}

// The check box is left out, so that a disabled section can be enabled again.
void widget_wiegand_settings::SetControlsEnabled(bool enabled)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->radio26Bits, ui->radio34Bits, ui->cmbKeyLength,
                                         ui->cmbPulseLength, ui->cmbPulsesDistance, ui->cmbTrigLocalRelay})
        w->setEnabled(enabled);
}

void widget_wiegand_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_work)
        return;
    // Stored before the comparison, which reads the flag back from the working view to decide on
    // the colours. The other fields keep their values when the section is disabled.
    m_work->Set_WiegandSettings__Enabled(ui->chkWiegandIsEnabled->isChecked());
    SetControlsEnabled(ui->chkWiegandIsEnabled->isChecked());
    CheckParametersChanged();
}

void widget_wiegand_settings::OnRadioButton_Clicked()
{
    if (!m_work)
        return;
    // Stored as 1 for 26 bits and 2 for 34; anything but a clear choice of 26 is stored as 2.
    const bool bits26 = ui->radio26Bits->isChecked() && !ui->radio34Bits->isChecked();
    m_work->Set_WiegandSettings__BitsToSend(bits26 ? 1 : 2);
    CheckParametersChanged();
}

void widget_wiegand_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    // Nothing is stored here: the comparison reads the working view, so it counts on the
    // ComboField having written the value before it emits edited.
    CheckParametersChanged();
}

void widget_wiegand_settings::CheckParametersChanged()
{
    if (!m_work || !m_device)
        return;
    const eeprom__section_wiegand_settings& w = *m_work;
    const eeprom__section_wiegand_settings& d = *m_device;
    // The combos of a disabled section keep no colour, though their differences still count.
    const bool colour = w.Get_WiegandSettings__Enabled();
    ChangeCheck check;
    check.difference(w.Get_WiegandSettings__Enabled() != d.Get_WiegandSettings__Enabled());
    check.difference(w.Get_WiegandSettings__BitsToSend() != d.Get_WiegandSettings__BitsToSend());
    // Same order as m_combos. A combo added there needs its entry here too, or the loop below
    // reads past the end of the array.
    const bool differs[] = {
        w.Get_WiegandSettings__KeyLength() != d.Get_WiegandSettings__KeyLength(),
        w.Get_WiegandSettings__PulseLength() != d.Get_WiegandSettings__PulseLength(),
        w.Get_WiegandSettings__DistanceBetweenPulses() != d.Get_WiegandSettings__DistanceBetweenPulses(),
        w.Get_WiegandSettings__LocalRelayToTrigID() != d.Get_WiegandSettings__LocalRelayToTrigID(),
    };
    for (size_t i = 0; i < m_combos.size(); ++i) {
        ChangeMark::mark(m_combos[i]->combo(), colour && differs[i]);
        check.difference(differs[i]);
    }
    emit EepromSection__WiegandParametersChanged(check.changed(), check.valid());
}
