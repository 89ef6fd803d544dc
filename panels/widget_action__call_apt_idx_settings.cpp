#include "widget_action__call_apt_idx_settings.h"

#include "changecheck.h"
#include "combofield.h"

#include "ui_widget_action__call_apt_idx_settings.h"

#include <QDebug>

widget_action__call_apt_idx_settings::widget_action__call_apt_idx_settings(QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__call_apt_idx_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy, {QStringLiteral("lblApt_ID__Warnings")});
    m_button = new ComboField(
        ui->cmbChooseButton, [this] { return m_edited ? int(m_edited->AptIdx) : -1; },
        [this](int value) {
            if (m_edited)
                m_edited->AptIdx = quint16(value);
        },
        this);
    connect(m_button, &ComboField::edited, this,
            &widget_action__call_apt_idx_settings::OnComboBoxParameter_CurrentIndexChanged);
}

widget_action__call_apt_idx_settings::~widget_action__call_apt_idx_settings()
{
    delete ui;
}

void widget_action__call_apt_idx_settings::SetWidgetParameters(action_settings__call_apt_idx_typedef* edited,
                                                               action_settings__call_apt_idx_typedef* device)
{
    m_edited = edited;
    m_device = device;
    QStringList buttons;
    for (int n = 1; n <= 40; ++n)
        buttons << tr("BUTTON EXT. ") + QString::number(n);
    buttons << tr("BUTTON INT. 1") << tr("BUTTON INT. 2");
    ComboField::fill(ui->cmbChooseButton, buttons);
    // An index no button has shows no selection and stays as stored until a button is picked.
    m_button->load();
    CheckParametersChanged();
}

void widget_action__call_apt_idx_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    qDebug() << "widget_action__call_apt_idx_settings::OnComboBoxParameter_CurrentIndexChanged()";
    CheckParametersChanged();
}

void widget_action__call_apt_idx_settings::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(ui->cmbChooseButton, m_edited->AptIdx != m_device->AptIdx);
    check.difference(m_edited->ActionType != m_device->ActionType);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
