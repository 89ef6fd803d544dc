#pragma once

#include "typeonlyactioneditor.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__enable_disable_privacy_settings;
}

class widget_action__enable_disable_privacy_settings : public TypeOnlyActionEditor
{
    Q_OBJECT

public:
    explicit widget_action__enable_disable_privacy_settings(QWidget* parent = nullptr);
    ~widget_action__enable_disable_privacy_settings() override;

    void SetWidgetParameters(action_settings__enable_disable_privacy_typedef* edited,
                             action_settings__enable_disable_privacy_typedef* device);

private:
    Ui::widget_action__enable_disable_privacy_settings* ui;
};
