#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

class ComboField;

namespace Ui {
class widget_action__call_apt_idx_settings;
}

// Type 14: act as if a call button had been pressed: external buttons 1 to 40 (index 0 to 39),
// internal buttons 1 and 2 (40, 41).
class widget_action__call_apt_idx_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__call_apt_idx_settings(QWidget* parent = nullptr);
    ~widget_action__call_apt_idx_settings() override;

    void SetWidgetParameters(action_settings__call_apt_idx_typedef* edited,
                             action_settings__call_apt_idx_typedef* device);

public slots:
    // The installer picked a button (the field has already stored it).
    void OnComboBoxParameter_CurrentIndexChanged(int);

private:
    void CheckParametersChanged();

    Ui::widget_action__call_apt_idx_settings* ui;
    ComboField* m_button = nullptr;
    action_settings__call_apt_idx_typedef* m_edited = nullptr;
    const action_settings__call_apt_idx_typedef* m_device = nullptr;
};
