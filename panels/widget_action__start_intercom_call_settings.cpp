/*
 * Ties the intercom call form and its record type to the shared target-device editor: the
 * constructor hands over the widgets, and SetWidgetParameters passes both records as field
 * pointers together with the intercoms to offer.
 */
#include "widget_action__start_intercom_call_settings.h"

#include "ui_widget_action__start_intercom_call_settings.h"

namespace {
widget_action__start_intercom_call_settings::Target targetOf(action_settings__start_intercom_call_typedef* r)
{
    return {&r->ActionType, &r->IntercomId, r->IntercomIp, r->IntercomDescription, &r->IntercomListenPort};
}
} // namespace

widget_action__start_intercom_call_settings::widget_action__start_intercom_call_settings(QWidget* parent)
    : TargetDeviceActionEditor(
          parent, "widget_action__start_intercom_call_settings::OnComboBoxParameter_CurrentIndexChanged()"),
      ui(new Ui::widget_action__start_intercom_call_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
    bindChooser(ui->cmbIntercom);
}

widget_action__start_intercom_call_settings::~widget_action__start_intercom_call_settings()
{
    delete ui;
}

void widget_action__start_intercom_call_settings::SetWidgetParameters(
    action_settings__start_intercom_call_typedef* edited,
    action_settings__start_intercom_call_typedef* device,
    const QVector<address_book_device_info_typedef>& candidates)
{
    // Both records go through the same targetOf, so the edited and the device side are described
    // field for field alike.
    loadRecords(targetOf(edited), targetOf(device), candidates);
}
