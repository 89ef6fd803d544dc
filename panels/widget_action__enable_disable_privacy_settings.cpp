#include "widget_action__enable_disable_privacy_settings.h"

#include "ui_widget_action__enable_disable_privacy_settings.h"

widget_action__enable_disable_privacy_settings::widget_action__enable_disable_privacy_settings(
    QWidget* parent)
    : TypeOnlyActionEditor(parent), ui(new Ui::widget_action__enable_disable_privacy_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
}

widget_action__enable_disable_privacy_settings::~widget_action__enable_disable_privacy_settings()
{
    delete ui;
}

void widget_action__enable_disable_privacy_settings::SetWidgetParameters(
    action_settings__enable_disable_privacy_typedef* edited,
    action_settings__enable_disable_privacy_typedef* device)
{
    loadRecords(edited, device);
}
