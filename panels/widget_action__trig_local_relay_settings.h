/*
 * Declares the local output editor, which adds only a form; SetWidgetParameters comes from the
 * relay output base.
 */
#pragma once

#include "relayoutputactioneditor.h"

namespace Ui {
class widget_action__trig_local_relay_settings;
}

class widget_action__trig_local_relay_settings : public RelayOutputActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__trig_local_relay_settings(QWidget* parent = nullptr);
    ~widget_action__trig_local_relay_settings() override;

private:
    Ui::widget_action__trig_local_relay_settings* ui;
};
