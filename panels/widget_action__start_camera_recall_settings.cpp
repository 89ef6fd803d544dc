/*
 * Ties the camera recall form and its record type to the shared target-device editor: the
 * constructor hands over the widgets, and SetWidgetParameters hands over both records as sets of
 * field pointers plus the devices to offer.
 */
#include "widget_action__start_camera_recall_settings.h"

#include "ui_widget_action__start_camera_recall_settings.h"

namespace {
widget_action__start_camera_recall_settings::Target targetOf(action_settings__start_camera_recall_typedef* r)
{
    // The addresses taken here lead into the record itself, so the record has to stay in place for
    // as long as the editor uses the Target.
    return {&r->ActionType, &r->DoorPanelId, r->DoorPanelIp, r->DoorPanelDescription,
            &r->DoorPanelListenPort};
}
} // namespace

widget_action__start_camera_recall_settings::widget_action__start_camera_recall_settings(QWidget* parent)
    : TargetDeviceActionEditor(
          parent, "widget_action__start_camera_recall_settings::OnComboBoxParameter_CurrentIndexChanged()"),
      ui(new Ui::widget_action__start_camera_recall_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
    bindChooser(ui->cmbChooseDoorPanel);
}

widget_action__start_camera_recall_settings::~widget_action__start_camera_recall_settings()
{
    delete ui;
}

void widget_action__start_camera_recall_settings::SetWidgetParameters(
    action_settings__start_camera_recall_typedef* edited,
    action_settings__start_camera_recall_typedef* device,
    const QVector<address_book_device_info_typedef>& candidates)
{
    loadRecords(targetOf(edited), targetOf(device), candidates);
}
