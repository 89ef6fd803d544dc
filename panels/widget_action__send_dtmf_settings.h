#pragma once

#include "actioneditorbase.h"

#include "devicemodel/section__action_settings.h"

namespace Ui {
class widget_action__send_dtmf_settings;
}

// Type 9: DTMF tones sent during a SIP call, with an optional description. The DTMF box keeps only
// tones: digits, "*" and "#".
class widget_action__send_dtmf_settings : public ActionEditorBase
{
    Q_OBJECT

public:
    explicit widget_action__send_dtmf_settings(QWidget* parent = nullptr);
    ~widget_action__send_dtmf_settings() override;

    void SetWidgetParameters(action_settings__send_dtmf_typedef* edited,
                             action_settings__send_dtmf_typedef* device);

public slots:
    void OnTextBoxParameterChanged(QString);

private:
    void CheckParametersChanged();

    Ui::widget_action__send_dtmf_settings* ui;
    action_settings__send_dtmf_typedef* m_edited = nullptr;
    const action_settings__send_dtmf_typedef* m_device = nullptr;
    bool m_invalid = false;
};
