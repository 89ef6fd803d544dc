#include "widget_action__reject_incoming_call_close_conversation_settings.h"

#include "ui_widget_action__reject_incoming_call_close_conversation_settings.h"

widget_action__reject_incoming_call_close_conversation_settings::
    widget_action__reject_incoming_call_close_conversation_settings(QWidget* parent)
    : TypeOnlyActionEditor(parent),
      ui(new Ui::widget_action__reject_incoming_call_close_conversation_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
}

widget_action__reject_incoming_call_close_conversation_settings::
    ~widget_action__reject_incoming_call_close_conversation_settings()
{
    delete ui;
}

void widget_action__reject_incoming_call_close_conversation_settings::SetWidgetParameters(
    action_settings__reject_incoming_call_close_conversation_typedef* edited,
    action_settings__reject_incoming_call_close_conversation_typedef* device)
{
    loadRecords(edited, device);
}
