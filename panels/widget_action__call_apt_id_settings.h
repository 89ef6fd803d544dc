#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__call_apt_id_settings;
}

// Type 13: call the apartment with a given number (1 to 6 characters 0-9 and A-F).
class widget_action__call_apt_id_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__call_apt_id_settings(QWidget* parent = nullptr);
    ~widget_action__call_apt_id_settings() override;

    void SetWidgetParameters(action_settings__call_apt_id_typedef* edited,
                             action_settings__call_apt_id_typedef* device);

public slots:
    void OnTextBoxParameterChanged(QString);

private:
    void CheckParametersChanged();

    Ui::widget_action__call_apt_id_settings* ui;
    action_settings__call_apt_id_typedef* m_edited = nullptr;
    const action_settings__call_apt_id_typedef* m_device = nullptr;
    bool m_invalid = false;
};
