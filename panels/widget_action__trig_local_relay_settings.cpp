/*
 * Ties the local output form to the shared relay output editor; there is no setter here, since
 * widget_action_settings calls the one inherited from the base.
 */
#include "widget_action__trig_local_relay_settings.h"

#include "ui_widget_action__trig_local_relay_settings.h"

widget_action__trig_local_relay_settings::widget_action__trig_local_relay_settings(QWidget* parent)
    : RelayOutputActionEditor(
          parent, "widget_action__trig_local_relay_settings::OnComboBoxParameter_CurrentIndexChanged()"),
      ui(new Ui::widget_action__trig_local_relay_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
    bindChooser(ui->cmbChooseRelay);
}

widget_action__trig_local_relay_settings::~widget_action__trig_local_relay_settings()
{
    delete ui;
}
