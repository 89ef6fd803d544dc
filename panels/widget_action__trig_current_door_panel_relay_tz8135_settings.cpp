/*
 * Ties the form for the TZ8135 current door panel output to the shared type-only editor; nothing
 * is bound beyond the placeholder, as the form offers no setting to choose.
 */
#include "widget_action__trig_current_door_panel_relay_tz8135_settings.h"

#include "ui_widget_action__trig_current_door_panel_relay_tz8135_settings.h"

widget_action__trig_current_door_panel_relay_tz8135_settings::
    widget_action__trig_current_door_panel_relay_tz8135_settings(QWidget* parent)
    : TypeOnlyActionEditor(parent), ui(new Ui::widget_action__trig_current_door_panel_relay_tz8135_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
}

widget_action__trig_current_door_panel_relay_tz8135_settings::
    ~widget_action__trig_current_door_panel_relay_tz8135_settings()
{
    delete ui;
}

void widget_action__trig_current_door_panel_relay_tz8135_settings::SetWidgetParameters(
    action_settings__trig_current_door_panel_relay_tz8135_typedef* edited,
    action_settings__trig_current_door_panel_relay_tz8135_typedef* device)
{
    // The whole records are handed over, without picking out fields as the camera recall editors
    // do.
    loadRecords(edited, device);
}
