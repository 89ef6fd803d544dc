#pragma once

#include "typeonlyactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__reject_incoming_call_close_conversation_settings;
}

class widget_action__reject_incoming_call_close_conversation_settings : public TypeOnlyActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__reject_incoming_call_close_conversation_settings(QWidget* parent = nullptr);
    ~widget_action__reject_incoming_call_close_conversation_settings() override;

    void SetWidgetParameters(action_settings__reject_incoming_call_close_conversation_typedef* edited,
                             action_settings__reject_incoming_call_close_conversation_typedef* device);

private:
    Ui::widget_action__reject_incoming_call_close_conversation_settings* ui;
};
