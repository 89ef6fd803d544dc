/*
 * Declares the editor for the TZ8135 current door panel output, a type-only editor with its own
 * form and a typed setter.
 */
#pragma once

#include "typeonlyactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__trig_current_door_panel_relay_tz8135_settings;
}

class widget_action__trig_current_door_panel_relay_tz8135_settings : public TypeOnlyActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__trig_current_door_panel_relay_tz8135_settings(QWidget* parent = nullptr);
    ~widget_action__trig_current_door_panel_relay_tz8135_settings() override;

    void SetWidgetParameters(action_settings__trig_current_door_panel_relay_tz8135_typedef* edited,
                             action_settings__trig_current_door_panel_relay_tz8135_typedef* device);

private:
    /* Created in the constructor and deleted in the destructor, like the forms of the sibling
       editors. */
    Ui::widget_action__trig_current_door_panel_relay_tz8135_settings* ui;
};
