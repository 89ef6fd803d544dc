#include "widget_action__disabled_settings.h"

#include "ui_widget_action__disabled_settings.h"

widget_action__disabled_settings::widget_action__disabled_settings(QWidget* parent)
    : TypeOnlyActionEditor(parent), ui(new Ui::widget_action__disabled_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy);
}

widget_action__disabled_settings::~widget_action__disabled_settings()
{
    delete ui;
}

void widget_action__disabled_settings::SetWidgetParameters(action_settings__disabled_typedef* edited,
                                                           action_settings__disabled_typedef* device)
{
    loadRecords(edited, device);
}
