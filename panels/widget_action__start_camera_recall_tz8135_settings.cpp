/*
 * Ties the TZ8135 camera recall form to the shared number-choice editor; the target is a plain
 * number in the record, so SetWidgetParmeters takes no list of devices.
 */
#include "widget_action__start_camera_recall_tz8135_settings.h"

#include "ui_widget_action__start_camera_recall_tz8135_settings.h"

widget_action__start_camera_recall_tz8135_settings::widget_action__start_camera_recall_tz8135_settings(
    QWidget* parent)
    : NumberChoiceActionEditor(
          parent,
          "widget_action__start_camera_recall_tz8135_settings::OnComboBoxParameter_CurrentIndexChanged()"),
      ui(new Ui::widget_action__start_camera_recall_tz8135_settings)
{
    // Has to come first: the widgets that finishForm and bindChooser receive are created here.
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
    bindChooser(ui->cmbChooseDoorPanel, 15);
}

widget_action__start_camera_recall_tz8135_settings::~widget_action__start_camera_recall_tz8135_settings()
{
    delete ui;
}

void widget_action__start_camera_recall_tz8135_settings::SetWidgetParmeters(
    action_settings__start_camera_recall_tz8135_typedef* edited,
    action_settings__start_camera_recall_tz8135_typedef* device)
{
    loadRecords(&edited->ActionType, &edited->DoorPanelId, &device->ActionType, &device->DoorPanelId);
}
